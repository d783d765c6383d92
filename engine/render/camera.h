// The camera component: what part of the world is drawn where, and the conversions between world,
// viewport (0..1) and screen (pixels, origin bottom left, y up — as Input reports the pointer) points.
//
// A camera looks along its object's forward (+z), with +x to the right and +y up on screen. Its
// viewport rect is a fraction of its target: the TargetTexture when set, else the screen
// (Input::ScreenSize, which the renderer keeps equal to the window's drawable size).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace ck {

class RenderTexture;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera final : public Component {
public:
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera" (in the order they were enabled);
    // nullptr when there is none.
    static Camera* Main();
    // Enabled cameras on active objects, in drawing order: those with a target texture first, then by
    // Depth (lower first), ties in the order they were enabled.
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float NearClipPlane() const { return nearClip; }
    void SetNearClipPlane(float value) { nearClip = value; }
    float FarClipPlane() const { return farClip; }
    void SetFarClipPlane(float value) { farClip = value; }
    bool Orthographic() const { return orthographic; }
    void SetOrthographic(bool value) { orthographic = value; }
    float OrthographicSize() const { return orthographicSize; }  // half the view's height, world units
    void SetOrthographicSize(float value) { orthographicSize = value; }

    ClearFlags GetClearFlags() const { return clearFlags; }
    void SetClearFlags(ClearFlags value) { clearFlags = value; }
    glm::vec4 BackgroundColor() const { return backgroundColor; }
    void SetBackgroundColor(glm::vec4 value) { backgroundColor = value; }
    // Viewport as a fraction of the target: (x, y, width, height), (0, 0) bottom left.
    glm::vec4 Rect() const { return rect; }
    void SetRect(glm::vec4 value) { rect = value; }
    float Depth() const { return depth; }
    void SetDepth(float value) { depth = value; }
    // Layers drawn: bit n for GameObject::Layer() n.
    std::uint32_t CullingMask() const { return cullingMask; }
    void SetCullingMask(std::uint32_t value) { cullingMask = value; }
    // Draw into this texture instead of the screen (it needs a depth buffer for 3D); nullptr: the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> value) { targetTexture = std::move(value); }
    // When on, the scene's depth after the opaque objects is the global texture "_CameraDepthTexture".
    bool DepthTextureMode() const { return depthTextureMode; }
    void SetDepthTextureMode(bool value) { depthTextureMode = value; }

    glm::ivec2 TargetSize() const;
    // The viewport in target pixels: (x, y, width, height).
    glm::vec4 PixelRect() const;
    float Aspect() const;  // viewport width / height

    // World to camera space, the GL convention (the camera looks down -z there).
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    // x, y: screen pixels; z: distance in front of the camera along its forward, world units.
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ViewportPointToRay(glm::vec2 viewport) const;

    // Draws this camera once, now, into its target (for pictures made at start-up). Does nothing
    // without a renderer.
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    std::shared_ptr<RenderTexture> targetTexture;
    bool depthTextureMode = false;
};

}  // namespace ck
