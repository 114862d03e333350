/*
 * Turns SDL events into touches and back-key presses for the director, and hands quitting and
 * moves to or from the background to the caller as a Result. Touch positions are converted to
 * design coordinates on the way. The mouse acts as one touch with a fixed id, while each finger
 * gets a number of its own that lasts from its down event to its up event.
 */
#include "engine/platform/sdl/SdlInput.h"

#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

// 0 stands for an unknown finger. Only a down event asks to create, and a number is not handed out
// again, since nextFinger_ just counts up.
int SdlInput::fingerId(SDL_FingerID finger, bool create) {
    if (auto found = fingers_.find(finger); found != fingers_.end()) return found->second;
    if (!create) return 0;
    return fingers_[finger] = nextFinger_++;
}

SdlInput::Result SdlInput::handle(const SDL_Event& event) {
    Director* director = Director::getInstance();
    TouchDispatcher* touches = director->getTouchDispatcher();
    auto design = [&](float x, float y) { return director->convertToDesign(Vec2(x, y)); };

    switch (event.type) {
        case SDL_QUIT:
            return Result::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return Result::Background;
        case SDL_APP_DIDENTERFOREGROUND:
            return Result::Foreground;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The frame size has to follow the window, as finger positions below are
                    // scaled by it.
                    director->setFrameSize(static_cast<float>(event.window.data1),
                                           static_cast<float>(event.window.data2));
                    return Result::None;
                case SDL_WINDOWEVENT_MINIMIZED:
                    return Result::Background;
                case SDL_WINDOWEVENT_RESTORED:
                    return Result::Foreground;
                default:
                    return Result::None;
            }
        case SDL_KEYDOWN:
            // Holding the key sends repeats, which are dropped so that one press goes back once.
            if (!event.key.repeat && (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                      event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                director->dispatchBackKey();
            }
            return Result::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events made from their fingers; the fingers count.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return Result::None;
            }
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                // A second press before the release is ignored, so a Began is not sent twice for
                // one Ended.
                if (mouseDown_) return Result::None;
                mouseDown_ = true;
                touches->dispatchTouch(
                    TouchPhase::Began, kMouseTouchId,
                    design(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            } else if (mouseDown_) {
                // A release with no press on record does not get here and sends nothing.
                mouseDown_ = false;
                touches->dispatchTouch(
                    TouchPhase::Ended, kMouseTouchId,
                    design(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            }
            return Result::None;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                touches->dispatchTouch(
                    TouchPhase::Moved, kMouseTouchId,
                    design(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            return Result::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const Size& frame = director->getFrameSize();
            // At a frame width of 640, an x of 0.25 becomes 160 before the conversion to design
            // coordinates.
            const Vec2 at = design(event.tfinger.x * frame.width, event.tfinger.y * frame.height);
            const int id = fingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            // Motion or release of a finger whose down event was not seen is dropped.
            if (id == 0) return Result::None;
            if (event.type == SDL_FINGERDOWN) {
                touches->dispatchTouch(TouchPhase::Began, id, at);
            } else if (event.type == SDL_FINGERMOTION) {
                touches->dispatchTouch(TouchPhase::Moved, id, at);
            } else {
                touches->dispatchTouch(TouchPhase::Ended, id, at);
                // Forgotten after Ended, so that if SDL uses the same finger id again it counts as
                // a new touch.
                fingers_.erase(event.tfinger.fingerId);
            }
            return Result::None;
        }
        default:
            return Result::None;
    }
}

}  // namespace engine
