// The window, the GL context through SDL2 and libepoxy, and the frame.
#include "engine/render/renderer.h"

#include <algorithm>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/detail/gl_device.h"
#include "engine/render/detail/scene_drawer.h"
#include "engine/render/overlay_painter.h"
#include "engine/render/texture.h"

namespace ck {

namespace render_detail {
// Opens an SDL window with a GL context and drives each frame through it. Create makes the
// context, then the device and the scene drawer that depend on it, and registers the one current
// renderer. Render draws the cameras, runs post-processing, copies the shared target to the window
// if one was used and finishes with overlays; Present then swaps. Install ties these steps to a
// runtime's render stage. Window's destructor undoes only what was reached, so Create can return
// early at any point.
struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    ~Window() {
        // Reverse order of creation: the context goes before its window, and both before video
        // shuts down.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};
}  // namespace render_detail

namespace {

// Not owning: Create sets it and the destructor clears it, which is what allows another renderer
// afterwards.
Renderer* current = nullptr;

// SDL reads these attributes while creating the window and the context, so this has to run before
// both on every attempt. The reset drops values left by an earlier attempt.
void RequestContext(bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

// Defined here because the header only forward-declares the types its unique_ptr members own.
Renderer::Renderer() = default;

Renderer* Renderer::Current() {
    return current;
}

Renderer::CreateResult Renderer::Create(const Options& options) {
    if (current) return {nullptr, "a renderer exists already"};
    auto window = std::make_unique<render_detail::Window>();
    // The driver hint only matters while video starts; later renderers choose again.
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // A copy, because setting the hint below can free the text SDL returned.
    std::string previousHint = hint ? hint : "";
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Put back before the error check, so a failed start also leaves the hint as it was; null
    // restores the unset state.
    if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, hint ? previousHint.c_str() : nullptr);
    if (started != 0) return {nullptr, std::string("no video output: ") + SDL_GetError()};
    window->videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver ? driver : "none";

    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    std::string failure;
    // Desktop GL 3.3 core first, then OpenGL ES 3.0 (or the other way round); multisampling is dropped
    // before giving up.
    for (bool gles : {options.gles, !options.gles}) {
        // With 4 samples and gles false the attempts are 3.3 core with 4, 3.3 core with 0, ES 3.0
        // with 4, then ES 3.0 with 0. The first context obtained ends both loops.
        for (int samples : {options.samples, 0}) {
            RequestContext(gles, samples);
            if (!window->window) {
                window->window =
                    SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(options.width, 1), std::max(options.height, 1), flags);
                if (!window->window) {
                    failure = SDL_GetError();
                    continue;
                }
            }
            window->context = SDL_GL_CreateContext(window->window);
            if (window->context) break;
            failure = SDL_GetError();
            // The window's pixel format may be what failed: start over with a fresh one.
            SDL_DestroyWindow(window->window);
            window->window = nullptr;
            // When the requested count is 0 as well, this avoids repeating the same attempt.
            if (samples == 0) break;
        }
        if (window->context) break;
    }
    if (!window->context)
        return {nullptr, "no OpenGL 3.3 or OpenGL ES 3.0 context on the '" + driverName +
                             "' video driver: " + failure};
    SDL_GL_MakeCurrent(window->window, window->context);
    // Both epoxy queries need a current context, hence the MakeCurrent just before.
    bool gles = !epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    // Epoxy reports the version as ten times major plus minor: desktop 3.2 gives 32 and is
    // refused, while ES 3.0 gives 30 and passes.
    if (version < 30 || (!gles && version < 33)) {
        return {nullptr, "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                             " is too old on the '" + driverName + "' video driver (3.3 or ES 3.0 needed)"};
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->window = std::move(window);
    renderer->device = std::make_unique<render_detail::Device>(gles);
    renderer->drawer = std::make_unique<render_detail::SceneDrawer>(*renderer->device);
    current = renderer.get();
    // Must be read before RefreshSize overwrites it, as the destructor restores this value.
    renderer->screenBefore = Input::ScreenSize();
    renderer->RefreshSize();
    ck::Log("render")->debug("{} on the '{}' video driver, {}x{}", renderer->GlVersion(), driverName,
                             renderer->Size().x, renderer->Size().y);
    return {std::move(renderer), {}};
}

Renderer::~Renderer() {
    // The pointer is compared before it is used, so a runtime that is no longer current is not
    // touched.
    if (runtime && Runtime::Current() == runtime) runtime->RemoveHook(runtimeHook);
    // Free what this context holds while it is still current; the rest is dropped with it.
    screenTarget.reset();
    RenderTexture::ClearTemporaryPool();
    // The drawer was built on the device and goes first; the window follows last because its
    // destructor deletes the context.
    drawer.reset();
    device.reset();
    window.reset();
    if (current == this) current = nullptr;
    Input::SetScreenSize(screenBefore);
}

glm::ivec2 Renderer::Size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window->window, &w, &h);
    // At least one pixel each way, so a drawable reported as 0 by 0 still gives usable target
    // sizes.
    return {std::max(w, 1), std::max(h, 1)};
}

void Renderer::SetSize(glm::ivec2 pixels) {
    SDL_SetWindowSize(window->window, std::max(pixels.x, 1), std::max(pixels.y, 1));
    RefreshSize();
}

glm::ivec2 Renderer::RefreshSize() {
    glm::ivec2 size = Size();
    // lastSize starts at zero and Size is at least 1, so the first call always publishes the size
    // to Input.
    if (size != lastSize) {
        lastSize = size;
        Input::SetScreenSize(size);
    }
    return size;
}

std::string Renderer::VideoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

std::string Renderer::GlVersion() const {
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(v ? v : "?") + " (" + (r ? r : "?") + ")";
}

bool Renderer::IsGles() const {
    return device->Gles();
}

void Renderer::Render(Scene& scene) {
    // The device's counters start from zero here and are copied to stats at the end, so Stats
    // describes one whole Render.
    device->Stats() = {};
    glm::ivec2 size = RefreshSize();
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::AllCameras())
        if (&c->GetScene() == &scene) cameras.push_back(c);
    bool toScreen =
        std::any_of(cameras.begin(), cameras.end(), [](Camera* c) { return !c->TargetTexture(); });
    // A post-processing pass needs a texture to work on, so a single one sends every screen camera
    // through the shared target.
    bool intermediate =
        toScreen && (!postProcess.empty() || std::any_of(cameras.begin(), cameras.end(), [](Camera* c) {
            return !c->TargetTexture() && c->DepthTextureMode();
        }));
    // Kept between frames and rebuilt only when the drawable size changes.
    if (intermediate && (!screenTarget || screenTarget->Size() != size)) {
        screenTarget = std::make_shared<RenderTexture>(
            RenderTextureDescriptor{size.x, size.y, TextureFormat::RGBA8, 24});
        screenTarget->SetName("Screen");
    }
    // No camera draws to the window, so it is cleared to black rather than showing leftovers. The
    // scissor test is turned off because it would limit the clear.
    if (!toScreen) {
        device->BindTarget(nullptr, false, size);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : cameras) {
        // A camera's own texture wins, then the shared screen target; null means the window
        // itself.
        RenderTexture* target = camera->TargetTexture() ? camera->TargetTexture().get()
                                : intermediate          ? screenTarget.get()
                                                        : nullptr;
        drawer->DrawCamera(*camera, target, size);
        // Null only occurs when no passes are installed, since any pass forces the shared target.
        // Cameras with their own texture are post-processed too.
        if (target) {
            CameraFrame frame{*camera, *target};
            for (std::size_t i = 0; i < postProcess.size(); ++i)
                postProcess[i].run(frame);
        }
    }
    // Copied once after all cameras, so several screen cameras build up one picture, and before
    // the overlays, which therefore stay out of post-processing.
    if (intermediate) device->BlitToWindow(*screenTarget, size);
    if (!overlays.empty()) {
        OverlayPainter painter(*device, size);
        for (std::size_t i = 0; i < overlays.size(); ++i)
            overlays[i].run(painter);
        // The painter queues its geometry, so the last batch would be lost without this.
        painter.Flush();
    }
    // Leaves the window bound for whatever follows the frame.
    device->BindTarget(nullptr, false, size);
    RenderTexture::AgeTemporaries();
    stats = device->Stats();
}

void Renderer::RenderCamera(Camera& camera) {
    glm::ivec2 size = RefreshSize();
    drawer->DrawCamera(camera, camera.TargetTexture().get(), size);
    device->BindTarget(nullptr, false, size);
}

void Renderer::Present() {
    SDL_GL_SwapWindow(window->window);
}

void Renderer::Finish() {
    glFinish();
}

Image Renderer::ReadPixels() const {
    return device->ReadPixels(nullptr, Size());
}

std::optional<Image> Renderer::TakeCapture() {
    std::optional<Image> out;
    // The swap leaves the member empty, so a second call returns nothing until another frame is
    // captured.
    out.swap(capture);
    return out;
}

void Renderer::Install(Runtime& rt) {
    // Installing again detaches the earlier hook first, so one renderer does not present twice a
    // frame.
    if (runtime && Runtime::Current() == runtime) runtime->RemoveHook(runtimeHook);
    runtime = &rt;
    // The hook captures this renderer, which is why the destructor has to remove it.
    runtimeHook = rt.AddHook(Runtime::Stage::Render, [this] {
        if (runtime->HasScene()) {
            Render(runtime->ActiveScene());
        } else {
            device->BindTarget(nullptr, false, RefreshSize());
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // Read between drawing and Present, because the back buffer's contents are undefined after
        // a swap.
        if (captureNext) {
            capture = ReadPixels();
            captureNext = false;
        }
        Present();
    });
}

Renderer::HookId Renderer::AddPostProcess(std::function<void(CameraFrame&)> pass) {
    postProcess.push_back({nextHook, std::move(pass)});
    // Passes and overlays share this counter, which starts at 1: a pass added first gets 1 and an
    // overlay after it 2. An id thus matches in one list only, and 0 can stand for no hook.
    return nextHook++;
}

void Renderer::RemovePostProcess(HookId id) {
    std::erase_if(postProcess, [id](const auto& h) { return h.id == id; });
}

Renderer::HookId Renderer::AddOverlay(std::function<void(OverlayPainter&)> overlay) {
    overlays.push_back({nextHook, std::move(overlay)});
    return nextHook++;
}

void Renderer::RemoveOverlay(HookId id) {
    std::erase_if(overlays, [id](const auto& h) { return h.id == id; });
}

std::string Renderer::CompileShader(const Shader& shader, int pass,
                                    const std::vector<std::string>& keywords) {
    return device->CompileError(shader, pass, keywords);
}

}  // namespace ck
