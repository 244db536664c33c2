/*
 * Builds a full fake resource set in a TempDir, driven by two tables. Each image in kImages gets a
 * picture at resource/image/<name>.png from WriteFakePng, made at the size in the table. Each
 * sound in kSounds gets a file at resource/music/<name>.ogg. Each file also gets a line in
 * resource/config/image.txt or resource/config/sound.txt, and each list is written once, after all
 * the files it names.
 */
#include "support/TestResources.h"

#include "platform/fake/FakePlatform.h"

namespace mirelock::test {

namespace {

// Sizes follow the art: sheets are laid out in one row of frames unless stated.
constexpr TestImage kImages[] = {
    {"[1,2]wall", 640, 360},
    {"[1,2]floor", 640, 360},
    {"f3_back", 640, 180},
    {"kabe", 64, 64},
    {"[3,1]glass0", 1920, 360},
    {"awa", 24, 24},
    {"door", 80, 140},
    {"desk", 160, 80},
    {"key", 16, 28},
    {"[2,1]glass", 320, 260},
    {"message", 16, 12},
    {"[2,1]mouse", 64, 32},
    {"[6,1]icon", 288, 48},
    {"breaker", 40, 60},
    {"[2,1]lamp", 120, 40},
    {"chest", 90, 130},
    {"planter", 50, 70},
    {"yuka", 60, 34},
    {"gas", 30, 60},
    {"Chandelier", 200, 60},
    {"chandelier2_000", 200, 60},
    {"balance", 100, 60},
    {"dai", 40, 200},
    {"ude", 360, 14},
    {"sara2", 100, 20},
    {"sara", 150, 20},
    {"bika_800ml", 70, 100},
    {"bika_500ml", 52, 78},
    {"can0", 40, 120},
    {"can1", 40, 60},
    {"can2", 40, 100},
    {"can3", 40, 90},
    {"can4", 40, 110},
    {"can5", 40, 70},
    {"can6", 40, 80},
    {"can7", 40, 80},
    {"can8", 40, 50},
    {"back_but", 100, 40},
    {"kanryo_but", 100, 40},
    {"pour_but", 110, 30},
    {"drain_but", 110, 30},
    {"move_but", 110, 30},
    {"chan_back", 640, 360},
    {"chan_sara0", 80, 40},
    {"chan_sara1", 80, 40},
    {"chan_sara2", 80, 40},
    {"chan_sara3", 80, 40},
    {"chan_sara4", 80, 40},
    {"silver_dish", 60, 24},
    {"object", 60, 50},
    {"shadow", 640, 360},
    {"shadow2", 640, 360},
    {"[3,1]zou", 150, 90},
    {"[2,1]panel", 160, 60},
    {"switch", 60, 20},
    {"logo", 160, 100},
    {"title", 640, 480},
    {"button", 120, 40},
    {"boss_5", 640, 480},
    {"[5,1]answer1", 1000, 80},
    {"[5,1]answer2", 1000, 80},
    {"[5,1]answer3", 1000, 80},
    {"[5,1]answer4", 1000, 80},
    {"gameover", 640, 360},
    {"clear", 640, 360},
    {"trueend", 640, 360},
    {"staffroll", 640, 480},
    {"staffroll_word", 640, 960},
    {"odd", 51, 77}, // no art of the game: a picture of odd size, for the hot spot rule
};

// Each name becomes resource/music/<name>.ogg and one line of sound.txt, in this order.
constexpr const char *kSounds[] = {
    "attack", "clash",     "damege", "door_moving", "explosion", "fire",   "get",
    "item",   "move_rack", "moving", "pi",          "spark",     "switch", "tyumm",
    "water",  "qiv_op",    "babble", "qiv_ken",     "hashi_qiv",
};

} // namespace

void WriteGameResources(const TempDir &dir) {
    std::string imageList;
    for (const TestImage &image : kImages) {
        std::string field = image.nameField;
        // The grid prefix is cut off for the file name: for "[1,2]wall", find gives 4 and the name
        // is "wall". For "kabe", which has no ']', find gives npos, npos + 1 wraps to 0, and the
        // whole field is kept.
        std::string name = field.substr(field.find(']') + 1);
        std::string path = "resource/image/" + name + ".png";
        WriteFakePng(dir.File(path), image.width, image.height);
        // The list keeps the field with its prefix, one tab, the relative path and CRLF, e.g.
        // "[1,2]wall\tresource/image/wall.png\r\n".
        imageList += field + "\t" + path + "\r\n";
    }
    // Written after the loop, so every line names a picture that is already on disk.
    dir.Write("resource/config/image.txt", imageList);

    std::string soundList;
    for (const char *name : kSounds) {
        std::string path = "resource/music/" + std::string(name) + ".ogg";
        // The file holds only the four bytes "OggS".
        dir.Write(path, "OggS");
        soundList += std::string(name) + "\t" + path + "\r\n";
    }
    dir.Write("resource/config/sound.txt", soundList);
}

} // namespace mirelock::test
