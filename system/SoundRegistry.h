#pragma once

// Every sound effect and music track by its short name, loaded once at start-up from
// "sound.txt", with a load report "sound_error.txt" written next to the list at every start.

#include "platform/Platform.h"
#include "system/Catalogue.h"

#include <map>
#include <string>

namespace mirelock {

class SoundRegistry {
public:
    // Reads configDirectory + "sound.txt", loads every row and writes the report. A list that
    // cannot be opened is fatal (message, exit code 1), and then no report is written.
    // The catalogue translates the fatal message; the load report stays Japanese, as other
    // programs read it.
    SoundRegistry(Platform &platform, const std::string &musicDirectory,
                  const std::string &configDirectory, const Catalogue &catalogue = Catalogue());

    // -1 for a name that is not registered (nothing is added); else the platform's result.
    int Play(const std::string &name, PlayType playType, PlayStart fromTop);
    int Stop(const std::string &name);
    int SetVolume(int volume, const std::string &name);
    int SetLoopPosition(int milliseconds, const std::string &name);

    Platform &platform;
    // Name to platform handle; a failed load keeps its failed handle (not positive).
    std::map<std::string, int> handles;

private:
    // The stored handle of a name, or nullptr without adding the name.
    const int *Find(const std::string &name) const;
};

} // namespace mirelock
