// An offscreen renderer for tests that draw, or a skip with the reason when this machine cannot make a
// GL context (CI without Mesa still passes).
//
// Before the first context it keeps Mesa's libraries loaded for good: SDL unloads them when the context
// goes, and LeakSanitizer then reports what they had allocated as leaks. It also keeps llvmpipe to two
// threads so parallel test processes do not fight over every core.
#pragma once

#include <dlfcn.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/render.h"

namespace ck::testing {

inline void PrepareOffscreenGl() {
    static const bool prepared = [] {
        setenv("LP_NUM_THREADS", "2", 0);
        for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libLLVM-15.so.1", "swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        return true;
    }();
    (void)prepared;
}

// A renderer of `width` x `height` on SDL's offscreen driver, or nullptr with `why` filled in.
inline std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height, std::string& why) {
    PrepareOffscreenGl();
    Renderer::Options options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.vsync = false;
    auto created = Renderer::Create(options);
    why = created.error;
    return std::move(created.renderer);
}

// A fixture with a renderer of `size` (set it in the derived fixture's constructor); skips when there is
// no context. Global render values are reset around each test.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        renderer = MakeOffscreenRenderer(size.x, size.y, why);
        if (!renderer) GTEST_SKIP() << "no OpenGL context on this machine: " << why;
        RenderSettings::Reset();
        Shader::ClearGlobals();
    }
    void TearDown() override {
        renderer.reset();
        RenderSettings::Reset();
        Shader::ClearGlobals();
    }

    glm::ivec2 size{64, 64};
    std::unique_ptr<Renderer> renderer;
};

}  // namespace ck::testing
