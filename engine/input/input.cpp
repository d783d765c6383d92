// Input state, key names and the scripted source.
#include "engine/input/input.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace ck {
namespace {

// Keeps one shared input state that moves on once a frame: sources and callers put raw events in a
// queue, and BeginFrame polls the sources, clears the last frame's edges and applies the queue in
// order. The getters only read that state, so held, down and up stay the same between two
// BeginFrame calls unless Reset clears them. ScriptedInput is one such source: it holds events
// sorted by frame number and hands over those that are due when it is polled.
constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

struct State {
    std::bitset<kKeys> held, down, up;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    glm::vec2 pointer{0.0f};
    glm::ivec2 screen{1080, 1920};
    std::vector<InputEvent> queue;
    std::vector<std::pair<Input::SourceId, std::function<void()>>> sources;
    Input::SourceId nextSource = 1;
};

State& S() {
    static State state;
    return state;
}

// Indexed by the value of Key, so the order must match the enum; a key added there without a name
// here would leave the last entry empty instead of failing to compile.
constexpr std::array<std::string_view, kKeys> kNames = {
    "Unknown", "Left", "Right", "Up", "Down", "Space", "Return", "Escape", "Backspace", "Tab", "A",  "B",
    "C",       "D",    "E",     "F",  "G",    "H",     "I",      "J",      "K",         "L",   "M",  "N",
    "O",       "P",    "Q",     "R",  "S",    "T",     "U",      "V",      "W",         "X",   "Y",  "Z",
    "0",       "1",    "2",     "3",  "4",    "5",     "6",      "7",      "8",         "9",   "F1", "F2",
    "F3",      "F4",   "F5",    "F6", "F7",   "F8",    "F9",     "F10",    "F11",       "F12"};

std::size_t Index(Key k) {
    return static_cast<std::size_t>(k);
}

}  // namespace

Key KeyFromName(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    return Index(key) < kNames.size() ? kNames[Index(key)] : "Unknown";
}

bool Input::GetKey(Key key) {
    // The bitset's operator[] checks no range, so the key must be below Key::Count.
    return S().held[Index(key)];
}
bool Input::GetKeyDown(Key key) {
    return S().down[Index(key)];
}
bool Input::GetKeyUp(Key key) {
    return S().up[Index(key)];
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().pointerHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().pointerDown;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().pointerUp;
}
glm::vec2 Input::MousePosition() {
    return S().pointer;
}
int Input::TouchCount() {
    return S().pointerHeld ? 1 : 0;
}
glm::ivec2 Input::ScreenSize() {
    return S().screen;
}
void Input::SetScreenSize(glm::ivec2 pixels) {
    // At least 1 by 1, so that the SDL source, which divides by this size for events without a
    // window, does not divide by zero.
    S().screen = glm::max(pixels, glm::ivec2(1));
}

void Input::Queue(const InputEvent& event) {
    S().queue.push_back(event);
}

Input::SourceId Input::AddSource(std::function<void()> poll) {
    S().sources.emplace_back(S().nextSource, std::move(poll));
    return S().nextSource++;
}

void Input::RemoveSource(SourceId id) {
    auto& v = S().sources;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const auto& p) { return p.first == id; }), v.end());
}

void Input::BeginFrame() {
    auto& s = S();
    // Polled before the queue is read, so what a source queues now counts in this same frame,
    // after events already queued by hand.
    for (std::size_t i = 0; i < s.sources.size(); ++i)
        s.sources[i].second();
    s.down.reset();
    s.up.reset();
    s.pointerDown = s.pointerUp = false;
    for (const auto& e : s.queue) {
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                // Only a change from released to held counts as a press; a second KeyDown while
                // held sets no new edge. A press and release in one frame leave down and up both
                // set and held false.
                if (!s.held[Index(e.key)]) s.down[Index(e.key)] = true;
                s.held[Index(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp:
                if (s.held[Index(e.key)]) s.up[Index(e.key)] = true;
                s.held[Index(e.key)] = false;
                break;
            case InputEvent::Type::PointerDown:
                if (!s.pointerHeld) s.pointerDown = true;
                s.pointerHeld = true;
                s.pointer = e.position;
                break;
            case InputEvent::Type::PointerMove: s.pointer = e.position; break;
            case InputEvent::Type::PointerUp:
                if (s.pointerHeld) s.pointerUp = true;
                s.pointerHeld = false;
                s.pointer = e.position;
                break;
        }
    }
    s.queue.clear();
}

void Input::Reset() {
    auto& s = S();
    // Registered sources, the screen size and the last pointer position survive a reset.
    s.held.reset();
    s.down.reset();
    s.up.reset();
    s.pointerHeld = s.pointerDown = s.pointerUp = false;
    s.queue.clear();
}

void Input::Install(Runtime& runtime) {
    Reset();
    runtime.AddHook(Runtime::Stage::Input, [] { BeginFrame(); });
}

// ---- ScriptedInput --------------------------------------------------------------------------------

ScriptedInput::ScriptedInput() : source(Input::AddSource([this] { Feed(); })) {}

ScriptedInput::~ScriptedInput() {
    Input::RemoveSource(source);
}
void ScriptedInput::At(int framesAhead, const InputEvent& event) {
    // Zero or negative counts become 1: at frame 10, At(0, e) is due at frame 11.
    Timed t{Time::FrameCount() + std::max(1, framesAhead), event};
    // upper_bound inserts after entries of the same frame, so events for one frame are fed in the
    // order they were scheduled.
    auto it = std::upper_bound(pending.begin(), pending.end(), t.frame,
                               [](std::int64_t f, const Timed& x) { return f < x.frame; });
    pending.insert(it, t);
}

void ScriptedInput::TapKey(Key key) {
    At(1, {InputEvent::Type::KeyDown, key});
    At(2, {InputEvent::Type::KeyUp, key});
}
void ScriptedInput::PressKey(Key key) {
    At(1, {InputEvent::Type::KeyDown, key});
}
void ScriptedInput::ReleaseKey(Key key) {
    At(1, {InputEvent::Type::KeyUp, key});
}
void ScriptedInput::Tap(glm::vec2 p) {
    At(1, {InputEvent::Type::PointerDown, Key::Unknown, p});
    At(2, {InputEvent::Type::PointerUp, Key::Unknown, p});
}
void ScriptedInput::PointerDown(glm::vec2 p) {
    At(1, {InputEvent::Type::PointerDown, Key::Unknown, p});
}
void ScriptedInput::PointerMove(glm::vec2 p) {
    At(1, {InputEvent::Type::PointerMove, Key::Unknown, p});
}
void ScriptedInput::PointerUp(glm::vec2 p) {
    At(1, {InputEvent::Type::PointerUp, Key::Unknown, p});
}

void ScriptedInput::Feed() {
    // pending is sorted by frame, so looking at the front is enough; <= also delivers events whose
    // frame passed without a poll.
    while (!pending.empty() && pending.front().frame <= Time::FrameCount()) {
        Input::Queue(pending.front().event);
        pending.pop_front();
    }
}

}  // namespace ck
