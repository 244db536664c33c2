#include "platform/windows/ConsoleQuit.h"

#include "platform/QuitRequest.h"

#include <windows.h>

namespace mirelock {

namespace {

BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (ConsoleQuit::Respond(event)) {
    case ConsoleQuit::Answer::Quit:
        return TRUE;
    case ConsoleQuit::Answer::QuitAndWait:
        // The frame loop sees the request at its next frame and the process ends with the
        // game; this thread only keeps Windows from ending it first.
        Sleep(ConsoleQuit::kWaitMs);
        return TRUE;
    case ConsoleQuit::Answer::NotOurs:
    case ConsoleQuit::Answer::EndNow:
        break;
    }
    return FALSE;
}

} // namespace

ConsoleQuit::Answer ConsoleQuit::Respond(unsigned long event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return QuitRequest::Ask() ? Answer::Quit : Answer::EndNow;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        QuitRequest::Ask();
        return Answer::QuitAndWait;
    default:
        return Answer::NotOurs;
    }
}

void ConsoleQuit::Install() {
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

} // namespace mirelock
