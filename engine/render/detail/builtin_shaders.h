// Source text of the shaders the engine ships (Shader::Find names them).
#pragma once

#include <string_view>

namespace ck::render_detail {

// nullptr for a name that is not built in.
const char* BuiltinShaderSource(std::string_view name);

}  // namespace ck::render_detail
