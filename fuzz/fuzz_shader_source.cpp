// Any bytes as a shader's text: splitting it into passes and reading their directives must never crash,
// and a shader that loads has sound passes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/shader.h"

namespace {

void Expect(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ck::SetLogLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto loaded = ck::Shader::FromSource("fuzz", text);
    Expect(!loaded.shader != loaded.error.empty());
    if (!loaded.shader) return 0;
    const ck::Shader& shader = *loaded.shader;
    Expect(shader.PassCount() > 0);
    for (int i = 0; i < shader.PassCount(); ++i) {
        const ck::ShaderPass& pass = shader.Pass(i);
        Expect(!pass.fragment.empty() && pass.vertex != " ");
        Expect(pass.vertexLine >= 1 && pass.fragmentLine >= 1);
        Expect(shader.FindPass(pass.name) <= i);
    }
    (void)shader.DefaultRenderQueue();
    return 0;
}
