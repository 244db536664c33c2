#pragma once

// Builds SYSTEM on the recording backend from lists written into a temporary folder.

#include "platform/fake/FakePlatform.h"
#include "support/TempDir.h"
#include "system/SYSTEM.h"

#include <memory>
#include <string>

namespace mirelock::test {

struct SystemFixture {
    TempDir dir;
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<SYSTEM> system;

    // imageList and soundList are the lists' bytes; a sound list of "" still exists (empty).
    void Build(const std::string &imageList, const std::string &soundList = "") {
        dir.Write("resource/config/image.txt", imageList);
        dir.Write("resource/config/sound.txt", soundList);
        platform = std::make_unique<FakePlatform>(dir.Path());
        system = std::make_unique<SYSTEM>(*platform, "resource/image", "resource/music",
                                          "resource/config");
    }
    void Png(const std::string &path, int width, int height) {
        WriteFakePng(dir.File(path), width, height);
    }
};

} // namespace mirelock::test
