// A headless scene for the screens and HUD widgets: fresh in-memory save sets, the shipped English
// texts, installed tweens, a feedback manager whose button feedback is a Selection haptic, and a record
// of every event raised.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs_store.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"
#include "game/core/events.h"
#include "game/core/game_settings.h"
#include "game/core/game_state.h"
#include "game/core/savables.h"
#include "game/feedback/feedback_event_manager.h"
#include "game/localization/localization_manager.h"
#include "game/ui/panel.h"

namespace ck::testing {

class ScreenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        GameState::DiscardDefaultForTesting();
        GameSettings::DiscardDefaultForTesting();
        SetPreferences(PrefsStore::InMemory());
        ASSERT_TRUE(SetDeviceLanguageOverride("English"));
        LocalizationManager::Reset();
        runtime.RegisterScene(0, "screens", [](Scene&) {});
        runtime.LoadScene(0);
        Tweens::Install(runtime);

        auto table = std::make_shared<FeedbackPlacementData>();
        table->feedbacks = {
            FeedbackEventData{FeedbackEventType::UIBUtton, VibrationType::Selection, nullptr}};
        Scene& scene = runtime.ActiveScene();
        Make<FeedbackEventManager>(scene.CreateGameObject("Feedback"),
                                   [&](FeedbackEventManager& m) { m.feedbackPlacementData = table; });

        subscriptions += EventProcessed::AddListener(this, [this](const EventProcessed& e) {
            events.emplace_back(e.InnerEvent->TypeName());
            if (auto v = std::dynamic_pointer_cast<const VibrationRequested>(e.InnerEvent))
                if (v->VibrationType == VibrationType::Selection) ++buttonFeedbacks;
        });
    }

    void TearDown() override {
        subscriptions.Release();
        Tweens::KillAll();
        LocalizationManager::Reset();
        ASSERT_TRUE(SetDeviceLanguageOverride(""));
    }

    // Adds T to an inactive object, lets `configure` fill its scene data, then activates the object, so
    // the component is created with its data in place, as the scene builder does it.
    template <class T>
    T& Make(GameObject& object, const std::function<void(T&)>& configure = {}) {
        const bool active = object.ActiveSelf();
        object.SetActive(false);
        T& component = object.AddComponent<T>();
        if (configure) configure(component);
        object.SetActive(active);
        return component;
    }

    // A panel of type P on its own object with a content group below it.
    template <class P>
    P& MakePanel(const std::string& name, const std::function<void(P&)>& configure = {}) {
        Scene& scene = runtime.ActiveScene();
        GameObject& root = scene.CreateGameObject(name);
        GameObject& content = scene.CreateGameObject(name + "Content");
        content.GetTransform().SetParent(&root.GetTransform());
        CanvasGroup& group = content.AddComponent<CanvasGroup>();
        return Make<P>(root, [&](P& panel) {
            panel.content = &group;
            if (configure) configure(panel);
        });
    }

    // A child object carrying a UI text whose authored text is `authored`.
    UiText& MakeText(GameObject& parent, const std::string& authored) {
        GameObject& label = runtime.ActiveScene().CreateGameObject("Label");
        label.GetTransform().SetParent(&parent.GetTransform());
        UiText& text = label.AddComponent<UiText>();
        text.SetText(authored);
        return text;
    }

    static bool IsShown(const Panel& panel) {
        const CanvasGroup* group = panel.content.Get();
        return group && group->GetGameObject().ActiveSelf() && group->BlocksRaycasts();
    }
    static bool IsHidden(const Panel& panel) {
        const CanvasGroup* group = panel.content.Get();
        return group && !group->GetGameObject().ActiveSelf();
    }

    // Enough frames for any show or hide (0.25 s) to end.
    void Settle() {
        for (int i = 0; i < 8; ++i)
            runtime.Step();
    }

    std::size_t Count(const std::string& type) const {
        std::size_t n = 0;
        for (const auto& e : events)
            n += e == type ? 1 : 0;
        return n;
    }

    Runtime runtime{[] {
        Runtime::Options o;
        o.frameTime = kFrame;
        return o;
    }()};
    std::vector<std::string> events;  // type names, in the order raised
    int buttonFeedbacks = 0;
    Subscriptions subscriptions;
};

}  // namespace ck::testing
