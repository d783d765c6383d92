// The window, its OpenGL context and the frame: every camera of the scene, the post-processing passes,
// the overlays (UI), then the picture on screen.
//
// One frame (Render):
//   1. cameras in Camera::AllCameras() order draw their scene into their target: opaque batches, then
//      transparent ones back to front, then world-space text (TextMesh);
//   2. after each camera, the post-processing passes (AddPostProcess) get the camera and its colour
//      target and may replace what it holds (blits through temporaries, composite back);
//   3. screen cameras draw into one screen-sized colour target whenever a post-processing pass is
//      installed or a camera wants a depth texture; that target is then copied to the window;
//   4. overlays (AddOverlay) draw on top in screen pixels.
// Present shows the frame. Without a display, Options::offscreen (or SDL_VIDEODRIVER=offscreen) gives a
// real context on Mesa's software renderer with a readable default framebuffer.
//
// A window only stays responsive while its events are drained: pair it with SdlInput
// (engine/input/sdl_input.h). One renderer at a time, main thread only. Meshes, textures, materials and
// shaders may outlive it: their GPU storage goes with the context and is made again if a later renderer draws
// them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"

namespace ck {

class Camera;
class OverlayPainter;
class RenderTexture;
class Runtime;
class Scene;
class Shader;

namespace render_detail {
class Device;
struct Window;
class SceneDrawer;
}  // namespace render_detail

// What the last Render drew; draw calls include blits, text and overlays.
struct FrameStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    int instances = 0;  // mesh instances drawn, once per material pass
    int batches = 0;    // instanced mesh draws
    int cameras = 0;
    // Main-thread time spent deciding what to draw: culling, batching, laying out world text (the GL
    // calls and the driver's work not included).
    double prepareMilliseconds = 0.0;
};

// Handed to post-processing passes, once per camera per frame.
struct CameraFrame {
    Camera& camera;
    RenderTexture& colorTarget;  // what the camera drew (with its depth); the pass leaves its result here
};

class Renderer {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "crowdkit";
        bool offscreen = false;  // SDL's offscreen video driver: no window, no display needed
        bool resizable = true;
        bool vsync = true;
        int samples = 0;    // multisampling of the window; ignored where unavailable
        bool gles = false;  // ask for OpenGL ES 3.0 first (as phones run), desktop GL 3.3 core after
    };
    struct CreateResult {
        std::unique_ptr<Renderer> renderer;
        std::string error;  // one line, for the user: why there is no GL context
    };
    [[nodiscard]] static CreateResult Create(const Options& options);
    static Renderer* Current();

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Drawable size in pixels (can differ from the window's size on high-density screens). While the
    // renderer lives, Input::ScreenSize follows it; the size from before comes back when it goes.
    glm::ivec2 Size() const;
    // Resizes the window (tests, and --size); the drawable follows.
    void SetSize(glm::ivec2 pixels);
    std::string VideoDriver() const;
    std::string GlVersion() const;
    bool IsGles() const;

    void Render(Scene& scene);
    // Draws one camera into its target now, without post-processing or overlays (Camera::Render).
    void RenderCamera(Camera& camera);
    void Present();
    // Waits until the GPU has finished everything asked of it (timing, and before reading a picture).
    void Finish();
    const FrameStats& Stats() const { return stats; }

    // The window's back buffer, bottom row first (call after Render, before Present).
    Image ReadPixels() const;
    // Keeps a copy of the next frame drawn by the runtime hook; TakeCapture hands it over once.
    void CaptureNextFrame() { captureNext = true; }
    std::optional<Image> TakeCapture();

    // Renders the runtime's active scene and presents, at its render stage, every frame. The hook is
    // removed with the renderer (while that runtime is still current).
    void Install(Runtime& runtime);

    using HookId = std::uint64_t;
    // Passes run in the order they were added, for every camera (a pass that only wants the main
    // camera checks it).
    HookId AddPostProcess(std::function<void(CameraFrame&)> pass);
    void RemovePostProcess(HookId id);
    HookId AddOverlay(std::function<void(OverlayPainter&)> overlay);
    void RemoveOverlay(HookId id);

    // Compiles one variant of a shader pass now rather than at its first draw (keywords as a material
    // enables them); returns the compiler's or linker's message, empty when it compiles.
    std::string CompileShader(const Shader& shader, int pass, const std::vector<std::string>& keywords);

    render_detail::Device& GetDevice() { return *device; }

private:
    Renderer();
    void DrawCameras(Scene* scene);
    glm::ivec2 RefreshSize();

    std::unique_ptr<render_detail::Window> window;
    std::unique_ptr<render_detail::Device> device;
    std::unique_ptr<render_detail::SceneDrawer> drawer;
    std::shared_ptr<RenderTexture> screenTarget;
    FrameStats stats;
    bool captureNext = false;
    std::optional<Image> capture;
    Runtime* runtime = nullptr;
    std::uint64_t runtimeHook = 0;
    template <class F>
    struct Hook {
        HookId id;
        F run;
    };
    std::vector<Hook<std::function<void(CameraFrame&)>>> postProcess;
    std::vector<Hook<std::function<void(OverlayPainter&)>>> overlays;
    HookId nextHook = 1;
    glm::ivec2 lastSize{0};
    glm::ivec2 screenBefore{0};
};

}  // namespace ck
