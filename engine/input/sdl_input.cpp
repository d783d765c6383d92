// SDL events to Input's queue.
#include "engine/input/sdl_input.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/log.h"

namespace ck {
namespace {

// Translates SDL events into Input events: SdlInput registers Poll as a source on construction,
// and each poll empties SDL's queue, mapping keys through FromKeycode and mouse positions through
// ToPixels. heldKeys mirrors the keys reported as down so that losing focus can release them, and
// primaryFinger ties the pointer to one touch until it lifts. Screen size and quit requests bypass
// Input's queue and take effect during the poll itself. The letter, digit and function key ranges
// rely on Key listing them in the same unbroken order as SDL.
Key FromKeycode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        default: return Key::Unknown;
    }
}

// Window coordinates (y down, in window units) to drawable pixels with y up.
glm::vec2 ToPixels(Uint32 windowId, int x, int y) {
    glm::ivec2 window(0), drawable(0);
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        SDL_GetWindowSize(w, &window.x, &window.y);
        SDL_GL_GetDrawableSize(w, &drawable.x, &drawable.y);
    }
    // With both sizes equal the scale is 1, and only the y flip remains.
    if (window.x <= 0 || window.y <= 0 || drawable.x <= 0 || drawable.y <= 0)
        window = drawable = Input::ScreenSize();  // no window: events were pushed by hand
    glm::vec2 scale = glm::vec2(drawable) / glm::vec2(window);
    // The + 1 sends the bottom row to 0: with a window 800 units high and a drawable of 1600
    // pixels, y = 799 gives 1600 - 800 * 2 = 0 and y = 0 gives 1598.
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(drawable.y) - (static_cast<float>(y) + 1.0f) * scale.y};
}

}  // namespace

SdlInput::SdlInput() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
        ck::Log("input")->error("no SDL events: {}", SDL_GetError());
    else
        started = true;
    // Registered even when SDL failed to start; Poll then returns at once.
    source = Input::AddSource([this] { Poll(); });
}

SdlInput::~SdlInput() {
    // The source's callback captures this, so it must be gone before the object is.
    Input::RemoveSource(source);
    // SDL counts subsystem starts, so this undoes only the constructor's own.
    if (started) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlInput::ReleaseHeldKeys() {
    for (Key k : heldKeys)
        Input::Queue({InputEvent::Type::KeyUp, k});
    heldKeys.clear();
}

void SdlInput::Poll() {
    if (!started) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: quitRequested = true; break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                Key key = FromKeycode(e.key.keysym.sym);
                // Unmapped keys are dropped here; otherwise they would all share the Key::Unknown
                // slot.
                if (key == Key::Unknown) break;
                bool down = e.type == SDL_KEYDOWN;
                Input::Queue({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, key});
                auto it = std::find(heldKeys.begin(), heldKeys.end(), key);
                if (down && it == heldKeys.end()) heldKeys.push_back(key);
                if (!down && it != heldKeys.end()) heldKeys.erase(it);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Input::Queue({e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                            : InputEvent::Type::PointerUp,
                              Key::Unknown, ToPixels(e.button.windowID, e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::Queue({InputEvent::Type::PointerMove, Key::Unknown,
                              ToPixels(e.motion.windowID, e.motion.x, e.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                long long finger = static_cast<long long>(e.tfinger.fingerId);
                // Once the first finger lifts, the pointer waits for a new SDL_FINGERDOWN: a
                // second finger still on the screen does not take over, since its id does not
                // match -1.
                if (e.type == SDL_FINGERDOWN && primaryFinger < 0) primaryFinger = finger;
                if (finger != primaryFinger) break;
                glm::vec2 size(Input::ScreenSize());
                // SDL gives finger positions as fractions from 0 to 1 with y down. The clamp keeps
                // the far edge on the last pixel: on a screen 1080 wide, x = 1.0 becomes 1079.
                glm::vec2 p = glm::clamp(glm::vec2(e.tfinger.x, 1.0f - e.tfinger.y) * size, glm::vec2(0.0f),
                                         size - 1.0f);
                InputEvent::Type type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                                        : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                                 : InputEvent::Type::PointerMove;
                Input::Queue({type, Key::Unknown, p});
                if (e.type == SDL_FINGERUP) primaryFinger = -1;
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
                        glm::ivec2 drawable(0);
                        SDL_GL_GetDrawableSize(w, &drawable.x, &drawable.y);
                        Input::SetScreenSize(drawable);
                    } else {
                        // Without a window to ask, the size carried by the event is used.
                        Input::SetScreenSize({e.window.data1, e.window.data2});
                    }
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    ReleaseHeldKeys();
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    quitRequested = true;
                }
                break;
            default: break;
        }
    }
}

}  // namespace ck
