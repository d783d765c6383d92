// The shared screens' panels, fields, handlers and components.
#include "game/frame/screen_bindings.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "engine/ui/ui.h"
#include "game/ads/ads_messages.h"
#include "game/ads/fake_ad_button.h"
#include "game/ads/fake_ad_panel.h"
#include "game/ads/fake_ads_toggle.h"
#include "game/ads/iap_restore_button.h"
#include "game/ads/mediation_debug_button.h"
#include "game/ads/no_ads_button.h"
#include "game/core/events.h"
#include "game/feedback/score_feedback_message.h"
#include "game/frame/screen_settings.h"
#include "game/ui/app_version_display.h"
#include "game/ui/counter.h"
#include "game/ui/currency_counter.h"
#include "game/ui/home_panel.h"
#include "game/ui/level_index_display.h"
#include "game/ui/level_panel.h"
#include "game/ui/level_summary_panel.h"
#include "game/ui/level_transition_panel.h"
#include "game/ui/policy_button.h"
#include "game/ui/policy_panel.h"
#include "game/ui/rate_panel.h"
#include "game/ui/revive_panel.h"
#include "game/ui/score_counter.h"
#include "game/ui/settings_button.h"
#include "game/ui/settings_panel.h"
#include "game/ui/terms_button.h"
#include "game/ui/ui_particle_jump_animation.h"
#include "game/ui/ui_shake_animation.h"

namespace ck {
namespace {

using Field = ScreenBindings::Field;
using Kind = ScreenBindings::FieldKind;

// Builds the table that ties screen layouts to C++: for each panel type, its fields and how an
// element is stored in them; for each action, what it wires to a button; for each behaviour, its
// parameters and the component it adds. Take makes the setter for the plain case, a Ref member
// filled with the element itself or with a component found through it, while other fields bring
// their own lambdas. Frame assembles all of this once, and TextOf, ParamsOf and SetParams are the
// helpers for reading elements and described fields.
template <class P, class T>
Field Take(Kind kind, Ref<T> P::*member) {
    // The cast to P is static, so a field made here must be listed under the panel type that owns
    // the member. A toggle is looked up through the element's children, while any other component
    // must sit on the element itself.
    return {kind, [kind, member](Panel& p, GameObject& e) {
                if constexpr (std::is_same_v<T, GameObject>)
                    static_cast<P&>(p).*member = &e;
                else
                    static_cast<P&>(p).*member =
                        kind == Kind::Toggle ? e.GetComponentInChildren<T>(true) : e.GetComponent<T>();
            }};
}

}  // namespace

// Text on the element itself wins over that of its "Label" child. The result is null when neither
// place has a UiText, so a field set from it can end up empty.
UiText* ScreenBindings::TextOf(GameObject& element) {
    if (auto* text = element.GetComponent<UiText>()) return text;
    Transform* label = element.GetTransform().Find("Label");
    return label ? label->GetGameObject().GetComponent<UiText>() : nullptr;
}

// Derives the parameter list from a component's field descriptions, so that names, kinds and
// choices are written down once. Only params and choices are filled in here.
ScreenBindings::Behaviour ScreenBindings::ParamsOf(std::span<const ck::Field> fields) {
    Behaviour behaviour;
    for (const ck::Field& f : fields) {
        const std::string name(f.name);
        if (f.kind == ck::FieldKind::Bool) {
            behaviour.params[name] = ParamKind::Bool;
        } else if (f.kind == ck::FieldKind::Enum) {
            // An enum is given by name, so its permitted names go along as the choices to check
            // against.
            behaviour.params[name] = ParamKind::Name;
            behaviour.choices[name].assign(f.names.begin(), f.names.end());
        } else {
            // Whole and fractional numbers share this kind; SetParams tells them apart again by
            // the field's own kind.
            behaviour.params[name] = ParamKind::Number;
        }
    }
    return behaviour;
}

// The counterpart of ParamsOf: it fetches each argument under the field's name and writes it into
// the component. `component` is untyped, so it must point to an object of the class that `fields`
// describes, and `args` must hold a value for each field.
void ScreenBindings::SetParams(void* component, std::span<const ck::Field> fields, const Args& args) {
    for (const ck::Field& f : fields) {
        const std::string name(f.name);
        // Numbers for an Int field are rounded to the nearest whole, so 2.6 becomes 3 and is not
        // cut to 2.
        FieldValue value;
        if (f.kind == ck::FieldKind::Bool)
            value = args.Bool(name);
        else if (f.kind == ck::FieldKind::Enum)
            value = args.Name(name);
        else if (f.kind == ck::FieldKind::Int)
            value = static_cast<std::int64_t>(std::lround(args.Number(name)));
        else
            value = static_cast<double>(args.Number(name));
        // The layout's reader has checked each against its kind and choices.
        [[maybe_unused]] const std::string error = SetField(component, f, value);
        // An empty string means the field was set. The variable is marked maybe_unused because
        // assert expands to nothing when NDEBUG is defined.
        assert(error.empty());
    }
}

// The lambda runs on the first call only, which lets the table be filled step by step and still be
// const afterwards. C++ guards the initialisation of a local static, so simultaneous first calls
// build it once. Inside, each panel is registered with AddPanel before its entry in `panels` is
// filled in.
const ScreenBindings& ScreenBindings::Frame() {
    static const ScreenBindings frame = [] {
        ScreenBindings b;
        b.AddPanel<HomePanel>("HomePanel");
        // This assignment replaces the whole set of fields, so marking some of them optional has
        // to come after it.
        b.panels["HomePanel"].fields = {
            {"playButton", Take(Kind::Button, &HomePanel::playButton)},
            {"collectionButton", Take(Kind::Button, &HomePanel::collectionButton)}};
        // A home screen may start levels some other way (the runner's has no play button), and a game
        // without collections shows no button for them.
        for (const char* name : {"playButton", "collectionButton"})
            b.panels["HomePanel"].fields[name].optional = true;
        b.AddPanel<LevelPanel>("LevelPanel");
        b.AddPanel<SettingsPanel>("SettingsPanel");
        // These are Toggle fields, so a layout can name a row or wrapper element with the actual
        // toggle below it.
        b.panels["SettingsPanel"].fields = {
            {"musicSettingToggle", Take(Kind::Toggle, &SettingsPanel::musicSettingToggle)},
            {"audioSettingToggle", Take(Kind::Toggle, &SettingsPanel::audioSettingToggle)},
            {"vibrationsSettingToggle", Take(Kind::Toggle, &SettingsPanel::vibrationsSettingToggle)}};
        b.AddPanel<PolicyPanel>("PolicyPanel");
        b.panels["PolicyPanel"].fields = {{"acceptButton", Take(Kind::Button, &PolicyPanel::acceptButton)}};

        b.AddPanel<LevelSummaryPanel>("LevelSummaryPanel");
        // It has to be a reference: with a copy, the registered type would never get the configure
        // step and the fields set below.
        PanelType& summary = b.panels["LevelSummaryPanel"];
        // Copies the summary's tuning values from the screen settings into the panel. The cast
        // relies on being given a LevelSummaryPanel, the type registered under this name.
        summary.configure = [](Panel& p, const ScreenSettings& s) {
            auto& panel = static_cast<LevelSummaryPanel&>(p);
            panel.scoreToCurrencyMultiplier = s.scoreToCurrencyMultiplier;
            panel.scoreToRewardProgressMultiplierCurve = s.scoreToRewardProgressMultiplierCurve;
            panel.conversionAnimationDelay = s.conversionAnimationDelay;
            panel.conversionAnimationDuration = s.conversionAnimationDuration;
            panel.buttonsAnimationDuration = s.buttonsAnimationDuration;
            panel.declineAnimationDelay = s.declineAnimationDelay;
        };
        using Summary = LevelSummaryPanel;
        // Members are filled in three ways here. Take finds a component the element already has,
        // the two groups and the counter add a new component to the element, and the button text
        // goes through TextOf, which also accepts a "Label" child.
        summary.fields = {
            {"multiplyCurrencyButtonGroup",
             {Kind::Group,
              [](Panel& p, GameObject& e) {
                  // The group is created at the moment of binding, so an element should be bound
                  // to this field once; binding it again would add a second CanvasGroup.
                  static_cast<Summary&>(p).multiplyCurrencyButtonGroup = &e.AddComponent<CanvasGroup>();
              }}},
            {"multiplyCurrencyButton", Take(Kind::Button, &Summary::multiplyCurrencyButton)},
            {"declineCurrencyButtonGroup",
             {Kind::Group,
              [](Panel& p, GameObject& e) {
                  static_cast<Summary&>(p).declineCurrencyButtonGroup = &e.AddComponent<CanvasGroup>();
              }}},
            {"declineCurrencyButton", Take(Kind::Button, &Summary::declineCurrencyButton)},
            {"buttonText",
             {Kind::Text, [](Panel& p, GameObject& e) { static_cast<Summary&>(p).buttonText = TextOf(e); }}},
            {"currencyCounter",
             {Kind::Counter,
              [](Panel& p, GameObject& e) {
                  static_cast<Summary&>(p).currencyCounter = &e.AddComponent<Counter>();
              }}},
            {"currencyAnimation", Take(Kind::Animation, &Summary::currencyAnimation)}};
        // Decorations a summary may go without; its two buttons, the counter and the claim group it may not.
        for (const char* name : {"declineCurrencyButtonGroup", "buttonText", "currencyAnimation"})
            summary.fields[name].optional = true;

        b.AddPanel<RevivePanel>("RevivePanel");
        b.panels["RevivePanel"].fields = {
            {"buttonGroup",
             {Kind::Group,
              [](Panel& p, GameObject& e) {
                  static_cast<RevivePanel&>(p).buttonGroup = &e.AddComponent<CanvasGroup>();
              }}},
            {"reviveButton", Take(Kind::Button, &RevivePanel::reviveButton)},
            {"declineReviveButton", Take(Kind::Button, &RevivePanel::declineReviveButton)}};

        b.AddPanel<RatePanel>("RatePanel");
        PanelType& rate = b.panels["RatePanel"];
        rate.configure = [](Panel& p, const ScreenSettings& s) {
            static_cast<RatePanel&>(p).initialLevel = s.rateInitialLevel;
        };
        rate.fields = {{"rateSubmitButton", Take(Kind::Button, &RatePanel::rateSubmitButton)},
                       {"rateDeclineButton", Take(Kind::Button, &RatePanel::rateDeclineButton)},
                       {"stars", {Kind::Button, [](Panel& p, GameObject& e) {
                                      // Appends where the other fields assign, so several elements
                                      // can be bound to this one name. The vector keeps them in
                                      // the order they are bound: binding five star buttons leaves
                                      // five entries, the first one bound at index 0.
                                      static_cast<RatePanel&>(p).stars.push_back(e.GetComponent<Button>());
                                  }}}};
        b.AddPanel<LevelTransitionPanel>("LevelTransitionPanel");

        b.AddPanel<AdsMessages>("AdsMessages");
        // The members are GameObject references, so Take stores the elements themselves and needs
        // no particular component on them.
        b.panels["AdsMessages"].fields = {
            {"notReadyMessage", Take(Kind::Object, &AdsMessages::notReadyMessage)},
            {"noConnectionMessage", Take(Kind::Object, &AdsMessages::noConnectionMessage)}};
        b.AddPanel<FakeAdPanel>("FakeAdPanel");
        b.panels["FakeAdPanel"].fields = {
            {"interstitialAd", Take(Kind::Object, &FakeAdPanel::interstitialAd)},
            {"rewardedAd", Take(Kind::Object, &FakeAdPanel::rewardedAd)}};

        // Six actions are each backed by a component class of their own; backToHome below is only
        // a click listener.
        b.AddComponentAction<SettingsButton>("openSettings");
        b.AddComponentAction<PolicyButton>("openPrivacyPolicy");
        b.AddComponentAction<TermsButton>("openTerms");
        b.AddComponentAction<NoAdsButton>("buyNoAds");
        b.AddComponentAction<IAPRestoreButton>("restorePurchases");
        b.AddComponentAction<MediationDebugButton>("openAdDiagnostics");
        // The element must already carry a Button when this runs. The listener captures nothing
        // and raises a fresh BackToHomeRequested on each click, so it depends on no panel staying
        // alive.
        b.actions["backToHome"] = [](GameObject& button) {
            button.GetComponent<Button>()->OnClick().AddListener([] { BackToHomeRequested().Invoke(); });
        };

        b.AddComponentBehaviour<LevelIndexDisplay>("LevelIndexDisplay");
        b.AddComponentBehaviour<CurrencyCounter>("CurrencyCounter");
        b.AddComponentBehaviour<ScoreCounter>("ScoreCounter");
        b.AddComponentBehaviour<AppVersionDisplay>("AppVersionDisplay");
        b.AddComponentBehaviour<Mask>("Mask");
        b.AddDescribedBehaviour<UIShakeAnimation>("UIShakeAnimation");
        // Particles that fly from the element to `destination`.
        b.behaviours["UIParticleJumpAnimation"] = {
            {{"destination", ParamKind::Element},
             {"particleCount", ParamKind::Number},
             {"vibrationsEnabled", ParamKind::Bool},
             {"particleTemplate", ParamKind::Widget}},
            [](GameObject& element, const Args& args) {
                // The names read here must match those declared in the list above, in spelling and
                // in kind.
                auto& jump = element.AddComponent<UIParticleJumpAnimation>();
                // The start of the flight is not a parameter: it is the RectTransform of the
                // element that carries the behaviour.
                jump.source = element.GetComponent<RectTransform>();
                jump.destination = &args.Element("destination");
                // Numbers arrive as floating point, so the count is rounded: 4.9999 gives 5, where
                // a plain cast would give 4.
                jump.particleCount = static_cast<int>(std::lround(args.Number("particleCount")));
                jump.vibrationsEnabled = args.Bool("vibrationsEnabled");
                jump.particleTemplate = args.Template("particleTemplate");
            },
            false,
            {}};
        // A switch of the simulated ads (on a switch: its toggle's object).
        b.AddComponentBehaviour<FakeAdsToggle>("FakeAdsToggle");
        // A button of the simulated ad screen: the outcome it reports for its type of ad.
        b.AddDescribedBehaviour<FakeAdButton>("FakeAdButton", true);
        b.behaviours["ScoreFeedbackMessage"] = {{{"graphicTemplate", ParamKind::Widget}},
                                                [](GameObject& element, const Args& args) {
                                                    auto& popups =
                                                        element.AddComponent<ScoreFeedbackMessage>();
                                                    // The template is assigned after AddComponent
                                                    // returns, so the component cannot count on it while
                                                    // it is being added.
                                                    popups.graphicTemplate = args.Template("graphicTemplate");
                                                },
                                                false,
                                                {}};
        return b;
    }();
    return frame;
}

}  // namespace ck
