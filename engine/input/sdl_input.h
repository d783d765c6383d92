// The window's input: SDL keyboard, mouse and touch events fed into Input's queue.
//
// At the start of every input stage it drains SDL's event queue: keys (repeats ignored), the left mouse
// button and the first finger become key and pointer events, positions in drawable pixels with y up
// (SDL's y runs down: it is flipped); other mouse buttons and further fingers are ignored, and mouse
// events SDL synthesises from touches are dropped so a touch counts once. A window resize sets
// Input::SetScreenSize to the new drawable size; losing focus releases the keys it holds; a quit
// request (window closed, SIGINT) is remembered for the main loop. Main thread only.
#pragma once

#include <vector>

#include "engine/input/input.h"

namespace ck {

class SdlInput {
public:
    // Starts SDL's event subsystem (the window's renderer may have started it already).
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    bool QuitRequested() const { return quitRequested; }
    void ClearQuitRequest() { quitRequested = false; }

    // Drains SDL's queue now (the input stage calls this through Input::AddSource).
    void Poll();

private:
    void ReleaseHeldKeys();

    Input::SourceId source = 0;
    std::vector<Key> heldKeys;
    long long primaryFinger = -1;  // SDL finger id of the touch that is the pointer, -1 for none
    bool quitRequested = false;
    bool started = false;
};

}  // namespace ck
