// Keys and the primary pointer, as the game reads them: held, pressed this frame, released this frame.
//
// Sources (the window's SDL events, or a scripted source for tests and bots) queue raw events; at the
// start of every frame the runtime's input stage applies them, so a press and a release inside one
// frame are both seen. Pointer positions are pixels with the origin at the bottom left (y up).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace ck {

class Runtime;

enum class Key : std::uint16_t {
    Unknown,
    Left,
    Right,
    Up,
    Down,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
// "Left", "Space", "A", "F1"...; Key::Unknown for a name it does not know.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

struct InputEvent {
    enum class Type : std::uint8_t { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp };
    Type type;
    Key key = Key::Unknown;
    glm::vec2 position{0.0f};
};

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);

    // The primary pointer: the first touch or the left mouse button (button 0).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();
    static int TouchCount();  // 1 while the primary pointer is down

    static glm::ivec2 ScreenSize();
    static void SetScreenSize(glm::ivec2 pixels);

    // Queues a raw event for the next input stage (sources call this; tests may too).
    static void Queue(const InputEvent& event);
    // A source is asked for its events at the start of every input stage, before they are applied.
    using SourceId = std::uint64_t;
    static SourceId AddSource(std::function<void()> poll);
    static void RemoveSource(SourceId id);
    // Applies the queued events: the start of a frame. Installed as the runtime's input hook.
    static void BeginFrame();
    // Registers BeginFrame on the runtime's input stage and clears all state.
    static void Install(Runtime& runtime);
    static void Reset();
};

// Scripted input for tests and bots: events scheduled by frame number, fed through the same queue.
class ScriptedInput {
public:
    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;

    // Press and release a key: down at the next frame, up at the one after.
    void TapKey(Key key);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Pointer down at the next frame and up at the one after, at `position` (pixels, y up).
    void Tap(glm::vec2 position);
    void PointerDown(glm::vec2 position);
    void PointerMove(glm::vec2 position);
    void PointerUp(glm::vec2 position);
    // Schedules an event `framesAhead` frames from now (1 = the next frame).
    void At(int framesAhead, const InputEvent& event);
    bool Idle() const { return pending.empty(); }

private:
    void Feed();
    struct Timed {
        std::int64_t frame;
        InputEvent event;
    };
    Input::SourceId source;
    std::deque<Timed> pending;
};

}  // namespace ck
