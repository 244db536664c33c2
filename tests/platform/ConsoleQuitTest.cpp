// The console's Ctrl+C, Ctrl+Break, close, log-off and shutdown ask the game to quit by its usual
// road; a second Ctrl+C ends it at once; events the game does not know are left to Windows.

#include "platform/windows/ConsoleQuit.h"
#include "platform/QuitRequest.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace mirelock {
namespace {

using Answer = ConsoleQuit::Answer;

// One process, one request: the steps run in order on the same flag.
TEST(ConsoleQuitTest, TheFirstRequestQuitsTheGameAndASecondCtrlCEndsItAtOnce) {
    struct Step {
        const char *name;
        unsigned long event;
        Answer answer;
        bool askedAfter;
    };
    const Step steps[] = {
        {"an unknown event", 99, Answer::NotOurs, false},
        {"Ctrl+C", CTRL_C_EVENT, Answer::Quit, true},
        {"Ctrl+C again", CTRL_C_EVENT, Answer::EndNow, true},
        {"Ctrl+Break after it", CTRL_BREAK_EVENT, Answer::EndNow, true},
        {"the console closed", CTRL_CLOSE_EVENT, Answer::QuitAndWait, true},
        {"log-off", CTRL_LOGOFF_EVENT, Answer::QuitAndWait, true},
        {"shutdown", CTRL_SHUTDOWN_EVENT, Answer::QuitAndWait, true},
    };
    for (const Step &step : steps) {
        EXPECT_EQ(ConsoleQuit::Respond(step.event), step.answer) << step.name;
        EXPECT_EQ(QuitRequest::Asked(), step.askedAfter) << step.name;
    }
}

} // namespace
} // namespace mirelock
