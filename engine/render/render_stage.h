// When a renderer feature's pass runs within a camera's frame.
#pragma once

namespace ck {

// Passes run in ascending order of their stage; passes of one stage in the order they were queued. The
// engine hands a camera's picture over once it has drawn everything, so that is the one stage so far.
enum class RenderStage { AfterTransparents = 500 };

}  // namespace ck
