/*
 * Places a picture by its centre, tests the pointer against an inclusive box around it, and draws
 * it from that box's top-left corner.
 */
#include "game/Sprite.h"

#include "system/SYSTEM.h"

namespace mirelock {

Sprite::Sprite(SYSTEM &system, int x, int y, std::string imageName, Activity activity)
    : system(system), active(activity == Activity::Active), x(x), y(y),
      width(system.GetImageWidth(imageName)), height(system.GetImageHeight(imageName)), state(0),
      frame(0), imageName(std::move(imageName)) {}

bool Sprite::IsHovered() const {
    if (!active) {
        return false;
    }
    const Input &input = *system.input;
    // Half sizes use integer division, so a sprite 41 wide at x 100 answers from 80 to 120.
    if (x - width / 2 > input.mouseX || input.mouseX > x + width / 2) {
        return false;
    }
    return y - height / 2 <= input.mouseY && input.mouseY <= y + height / 2;
}

bool Sprite::IsClicked() const {
    // Only a left-button value of exactly 1 counts as a click.
    if (system.input->mouseLeft != 1 || !IsHovered()) {
        return false;
    }
    system.input->AnswerClick();
    return true;
}

void Sprite::Draw() const {
    system.DrawImage(x - width / 2, y - height / 2, imageName, frame, Transparency::Transparent,
                     DebugFrame::Off);
}

} // namespace mirelock
