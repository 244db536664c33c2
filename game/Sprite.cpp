#include "game/Sprite.h"

#include "game/GAME.h"

namespace mirelock {

Sprite::Sprite(GAME *owner, int x, int y, std::string imageName, Activity activity)
    : owner(owner), active(activity == Activity::Active ? 1 : 0), x(x), y(y),
      width(owner->GetImageWidth(imageName)), height(owner->GetImageHeight(imageName)), state(0),
      frame(0), imageName(std::move(imageName)) {}

int Sprite::IsHovered() const {
    if (!active) {
        return 0;
    }
    const Input &input = *owner->input;
    if (x - width / 2 > input.mouseX || input.mouseX > x + width / 2) {
        return 0;
    }
    return (y - height / 2 <= input.mouseY && input.mouseY <= y + height / 2) ? 1 : 0;
}

int Sprite::IsClicked() const {
    if (owner->input->mouseLeft != 1 || !IsHovered()) {
        return 0;
    }
    owner->NoteClickAnswered();
    return 1;
}

void Sprite::Draw() const {
    owner->DrawImage(x - width / 2, y - height / 2, imageName, frame, Transparency::Transparent,
                     DebugFrame::Off);
}

} // namespace mirelock
