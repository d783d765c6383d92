// A headless UI scene for the UI tests: a runtime with scripted input, a canvas at the reference
// resolution, and helpers that place elements in canvas units.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace ck::testing {

class UiTest : public ::testing::Test {
public:
    static constexpr float Frame = 1.0f / 60.0f;

    UiTest() {
        runtime.RegisterScene(0, "ui", [](Scene&) {});
        runtime.LoadScene(0);
        Input::Install(runtime);
        Input::SetScreenSize({1080, 1920});
        Screen::ClearSafeAreaInsets();
    }
    ~UiTest() override {
        Input::Reset();
        Input::SetScreenSize({1080, 1920});
        Screen::ClearSafeAreaInsets();
    }

    Scene& S() { return ActiveScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step();
    }

    // A root canvas scaled from `reference`, with an event system created before it.
    RectTransform& MakeCanvas(glm::vec2 reference = {1080, 1920}, float match = 0.0f,
                              const char* name = "Canvas") {
        if (!EventSystem::Current()) S().CreateGameObject("EventSystem").AddComponent<EventSystem>();
        RectTransform& root = RectTransform::Create(S(), name);
        root.GetGameObject().AddComponent<Canvas>();
        auto& scaler = root.GetGameObject().AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution(reference);
        scaler.SetMatchWidthOrHeight(match);
        return root;
    }
    // An element with the given anchors, pivot, anchored position and size delta (canvas units).
    RectTransform& Element(RectTransform& parent, std::string name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                           glm::vec2 pivot, glm::vec2 position, glm::vec2 sizeDelta) {
        RectTransform& rt = RectTransform::Create(S(), std::move(name), &parent);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(sizeDelta);
        return rt;
    }
    // A fixed-size element centred at `center` from the parent's centre.
    RectTransform& Box(RectTransform& parent, std::string name, glm::vec2 center, glm::vec2 size) {
        return Element(parent, std::move(name), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), center,
                       size);
    }
    UiImage& AddImage(RectTransform& rt, glm::vec4 color = glm::vec4(1.0f)) {
        auto& image = rt.GetGameObject().AddComponent<UiImage>();
        image.SetColor(color);
        return image;
    }
    Button& MakeButton(RectTransform& parent, std::string name, glm::vec2 center, glm::vec2 size) {
        RectTransform& rt = Box(parent, std::move(name), center, size);
        AddImage(rt);
        return rt.GetGameObject().AddComponent<Button>();
    }

    // Screen pixels of a point given in canvas units from the canvas's centre (factor 1 screens).
    static glm::vec2 Px(glm::vec2 fromCenter) { return glm::vec2(540, 960) + fromCenter; }

    Runtime runtime{[] {
        Runtime::Options o;
        o.frameTime = Frame;
        return o;
    }()};
    ScriptedInput input;
};

}  // namespace ck::testing
