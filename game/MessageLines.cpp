/*
 * Keeps one window as holder of the shared lines and passes read checks and hiding on to it.
 */
#include "game/MessageLines.h"

#include "game/MessageWindow.h"

namespace mirelock {

void MessageLines::Take(MessageWindow *window) {
    if (holder && holder != window) {
        holder->YieldLines();
    }
    holder = window;
}

void MessageLines::Release(const MessageWindow *window) {
    if (holder == window) {
        holder = nullptr;
    }
}

bool MessageLines::IsRead() const {
    // With no holder, the lines count as read, so a waiting scene moves on.
    return !holder || holder->IsRead();
}

void MessageLines::Hide() {
    if (holder) {
        holder->Hide();
    }
}

} // namespace mirelock
