// Pictures by name: grid prefixes, duplicates, missing files and the frame handle rules.

#include "system/SystemFixture.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::SystemFixture;

// One row of the name-field table: the raw first field of a list row, the name the entry should be
// found under, its kind, and the frame count and per-frame size expected from a 120 x 50 picture.
struct GridCase {
    const char *field;
    const char *name;
    const char *kind;
    int frames;
    int frameWidth;
    int frameHeight;
};

TEST(ImageRegistry, NameFieldGridRules) {
    // Traced rows: "[4,2]icon" gives 4 * 2 = 8 frames of 120 / 4 = 30 by 50 / 2 = 25. "[3,0]door"
    // loses its prefix but stays normal with one whole frame. "]x[1,2]late" keeps its brackets in
    // the name, because a prefix counts only at the start. "[99999,99999]huge" also falls back to
    // one normal frame.
    const GridCase cases[] = {
        {"[4,2]icon", "icon", "div", 8, 30, 25},
        {"[3,0]door", "door", "normal", 1, 120, 50},
        {"[blend]glass0", "glass0", "normal", 1, 120, 50},
        {"[2,2]", "", "div", 4, 60, 25},
        {"plain", "plain", "normal", 1, 120, 50},
        {"[ 2 , 1 ]spaced", "spaced", "div", 2, 60, 50},
        {"[-1,2]negative", "negative", "normal", 1, 120, 50},
        {"[]empty", "empty", "normal", 1, 120, 50},
        {"[2x,1y]trailing", "trailing", "div", 2, 60, 50},
        {"]x[1,2]late", "x[1,2]late", "normal", 1, 120, 50},
        {"[99999,99999]huge", "huge", "normal", 1, 120, 50},
    };
    for (const GridCase &c : cases) {
        // A fresh fixture for each row, so every case starts with an empty registry and a fake
        // video that has opened nothing.
        SystemFixture f;
        f.Png("resource/image/p.png", 120, 50);
        // The name field and the path are joined by a tab, and the row ends in CR LF, the only
        // line end the list reader accepts.
        f.Build(std::string(c.field) + "\tresource/image/p.png\r\n");
        const ImageEntry *entry = f.system->images->Find(c.name);
        ASSERT_NE(entry, nullptr) << c.field;
        EXPECT_EQ(entry->kind, c.kind) << c.field;
        EXPECT_EQ(f.system->GetImageFrameCount(c.name), c.frames) << c.field;
        EXPECT_EQ(f.system->GetImageWidth(c.name), c.frameWidth) << c.field;
        EXPECT_EQ(f.system->GetImageHeight(c.name), c.frameHeight) << c.field;
        // There is one handle per frame, so the handle count must equal the frame count, including
        // the single handle of a normal entry.
        EXPECT_EQ(static_cast<int>(entry->handles.size()), c.frames) << c.field;
    }
}

TEST(ImageRegistry, FirstRowOfANameWinsAndLaterDuplicatesLoadNothing) {
    SystemFixture f;
    f.Png("resource/image/a.png", 10, 20);
    f.Png("resource/image/b.png", 30, 40);
    // Both rows use the name "door". The second row is dropped before its file is opened, so the
    // width stays 10, from a.png.
    f.Build("door\tresource/image/a.png\r\n[2,1]door\tresource/image/b.png\r\n");
    EXPECT_EQ(f.system->GetImageWidth("door"), 10);
    EXPECT_EQ(f.system->images->entries.size(), 1u);
    // imagePaths records every path the fake video loaded, so a size of one shows b.png was never
    // read.
    EXPECT_EQ(f.platform->video.imagePaths.size(), 1u); // b.png was never opened
}

TEST(ImageRegistry, MissingFilesRegisterWithZeroSizeAndAnInvalidHandle) {
    SystemFixture f;
    f.dir.Write("resource/image/text.png", "not a picture");
    // Three failures register anyway: a missing file, the same missing file behind a grid prefix,
    // and a file whose bytes are not a picture. The "lonely" row has one field and no path.
    f.Build("gone\tresource/image/gone.png\r\n"
            "[2,2]sheet\tresource/image/gone.png\r\n"
            "text\tresource/image/text.png\r\n"
            "lonely\r\n");
    for (const char *name : {"gone", "sheet", "text"}) {
        EXPECT_EQ(f.system->GetImageWidth(name), 0) << name;
        // Even the 2 x 2 "sheet" reports handle -1 for frame 0, so a failed load gives no
        // per-frame handles to use.
        EXPECT_EQ(f.system->images->GetHandle(name, 0), -1) << name;
    }
    EXPECT_EQ(f.system->images->Find("lonely"), nullptr); // a name without a path is skipped
}

TEST(ImageRegistry, LfOnlyListRegistersOnlyTheFirstNameWithARunOnPath) {
    SystemFixture f;
    f.Png("resource/image/a.png", 10, 10);
    f.Png("resource/image/b.png", 10, 10);
    // Without CR the whole text is one line, which splits into "a", "resource/image/a.png\nb" and
    // "resource/image/b.png\n". Only "a" is registered, with a path that names no file.
    f.Build("a\tresource/image/a.png\nb\tresource/image/b.png\n");
    ASSERT_EQ(f.system->images->entries.size(), 1u);
    EXPECT_EQ(f.system->GetImageWidth("a"), 0); // its path runs on into the next line
}

TEST(ImageRegistry, GetHandleClampsFramesAndUnknownNamesGiveMinusOne) {
    SystemFixture f;
    f.Png("resource/image/s.png", 80, 20);
    // A 4 x 2 grid on 80 x 20 gives 8 frames of 20 x 10. Frames 0 to 7 map to their own handles.
    f.Build("[4,2]sheet\tresource/image/s.png\r\n");
    const std::vector<int> &handles = f.system->images->Find("sheet")->handles;
    ASSERT_EQ(handles.size(), 8u);
    EXPECT_EQ(f.system->images->GetHandle("sheet", 3), handles[3]);
    EXPECT_EQ(f.system->images->GetHandle("sheet", 7), handles[7]);
    // Frames 8, -1 and 100 fall outside 0..7 and get frame 0's handle. Frame 0 is listed as the
    // in-range case.
    for (int outside : {8, -1, 0, 100}) {
        EXPECT_EQ(f.system->images->GetHandle("sheet", outside), handles[0]) << outside;
    }
    EXPECT_EQ(f.system->images->GetHandle("nothing", 0), -1);
    EXPECT_EQ(f.system->GetImageWidth("nothing"), 0);
    EXPECT_EQ(f.system->GetImageFrameCount("nothing"), 0);
    EXPECT_EQ(f.system->images->Find("nothing"), nullptr); // lookups never add
}

TEST(ImageRegistry, MissingListIsFatalWithTheListPath) {
    // For "sound.txt" an empty image list is written first, so the image list opens and the fatal
    // error can only come from the missing sound list.
    for (const char *missing : {"image.txt", "sound.txt"}) {
        test::TempDir dir;
        if (std::string(missing) != "image.txt") {
            dir.Write("resource/config/image.txt", "");
        }
        FakePlatform platform(dir.Path());
        try {
            SYSTEM system(platform, "resource/image", "resource/music", "resource/config");
            // Reached only if the constructor returns instead of throwing FatalExit.
            FAIL() << "no fatal error for a missing " << missing;
        } catch (const FatalExit &exit) {
            EXPECT_EQ(exit.code, 1);
            // The message ends with the configuration directory, a slash, and the list's file
            // name.
            EXPECT_EQ(exit.message, "[ERROR]ファイルオープンに失敗しました.\n>resource/config/" +
                                        std::string(missing));
        }
    }
}

TEST(ImageRegistry, ConfigurationDirectoryOfAnyLength) {
    test::TempDir dir;
    std::string deep;
    for (int i = 0; i < 150; ++i) {
        deep += "dd/"; // 450 characters, beyond any fixed path buffer
    }
    // 150 times "dd/" is 450 characters. Dropping the last slash leaves 449, with no trailing
    // slash for the constructor to rely on.
    deep.pop_back();
    WriteFakePng(dir.File("p.png"), 5, 6);
    dir.Write(deep + "/image.txt", "p\tp.png\r\n");
    dir.Write(deep + "/sound.txt", "");
    FakePlatform platform(dir.Path());
    // Image and music directories are empty, so "p.png" in the list resolves against the
    // platform's root.
    SYSTEM system(platform, "", "", deep);
    EXPECT_EQ(system.GetImageHeight("p"), 6);
}

TEST(ImageRegistry, TheRecordingVideoTakesOnlyWhatTheGameTakes) {
    test::TempDir dir;
    WriteFakePng(dir.File("whole.png"), 5, 6);
    const std::string whole = dir.Read("whole.png");
    // Cut after the header's size: the sizes are there, the picture is not.
    dir.Write("header-only.png", whole.substr(0, 24));
    std::string badChecksum = whole;
    // Flips one bit at byte 30, inside the picture data, while the header before it stays
    // untouched.
    badChecksum[30] ^= 1;
    dir.Write("bad-checksum.png", badChecksum);
    FakePlatform platform(dir.Path());
    // Only the whole file loads. A file cut after its header or damaged in its data gives -1, just
    // as the game's own loader refuses it.
    EXPECT_GT(platform.LoadImage("whole.png"), 0);
    EXPECT_EQ(platform.LoadImage("header-only.png"), -1);
    EXPECT_EQ(platform.LoadImage("bad-checksum.png"), -1);
}

} // namespace
} // namespace mirelock

namespace mirelock {
namespace {

// A language's pictures replace the originals of the same name and size while it is in use;
// a picture of another size, one that does not load or a name the game does not have is
// ignored, and Japanese always shows the originals.
TEST(ImageRegistryLanguages, PicturesOfTheLanguageReplaceTheirOriginalsOnlyAtTheSameSize) {
    test::SystemFixture f;
    f.Png("resource/image/title.png", 640, 480);
    f.Png("resource/image/back_but.png", 120, 40);
    f.Png("resource/image/en/title.png", 640, 480);
    f.Png("resource/image/en/back_but.png", 100, 40);
    f.dir.Write("resource/config/image-en.txt", "title\tresource/image/en/title.png\r\n"
                                                "back_but\tresource/image/en/back_but.png\r\n"
                                                "ghost\tresource/image/en/title.png\r\n"
                                                "[5,1]answer1\tresource/image/en/missing.png\r\n");
    f.Build("title\tresource/image/title.png\r\nback_but\tresource/image/back_but.png\r\n");
    ImageRegistry &images = *f.system->images;
    const auto path = [&](const char *name) {
        // The handle of frame 0 indexes the fake video's list of loaded paths, which shows which
        // file is behind each name.
        return f.platform->video.imagePaths[images.GetHandle(name, 0)];
    };
    // Two rounds show that switching languages back and forth gives the same result each time,
    // with no entries piling up.
    for (int round = 0; round < 2; ++round) {
        f.system->SetLanguage(Language::English);
        EXPECT_EQ(path("title"), "resource/image/en/title.png");
        // The English back_but is 100 x 40 against the original 120 x 40, so it is ignored.
        // "ghost" has no original and is not added, and "answer1" names a missing file.
        EXPECT_EQ(path("back_but"), "resource/image/back_but.png") << "another size: ignored";
        EXPECT_EQ(images.Find("ghost"), nullptr);
        EXPECT_EQ(images.entries.size(), 2u);
        f.system->SetLanguage(Language::Japanese);
        EXPECT_EQ(path("title"), "resource/image/title.png");
    }
}

TEST(ImageRegistryLanguages, WithoutTheLanguagesListThePicturesStay) {
    test::SystemFixture f;
    f.Png("resource/image/title.png", 640, 480);
    f.Build("title\tresource/image/title.png\r\n");
    // There is no image-en.txt here, so switching to English must leave the original path in place
    // rather than fail.
    f.system->SetLanguage(Language::English);
    EXPECT_EQ(f.platform->video.imagePaths[f.system->images->GetHandle("title", 0)],
              "resource/image/title.png");
}

} // namespace
} // namespace mirelock
