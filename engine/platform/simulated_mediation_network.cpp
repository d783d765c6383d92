// The simulated mediation network and its full-screen ad.
#include "engine/platform/simulated_mediation_network.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/core.h"
#include "engine/core/log.h"
#include "engine/ui/ui.h"

namespace ck {
namespace {

// Plays the part of an ad network on a clock of its own, which only Advance moves. Initialize and
// Load put timed tasks in a queue, and calls that must answer the game later put notifications in
// another; Advance delivers the notifications, runs the tasks that are due, then updates the ad on
// screen. Show uses up a ready ad, stops game time and builds the screen, and Close undoes both
// and queues the hidden callback. For a rewarded ad the reward is reported when the countdown
// ends, before the hidden callback, and a skipped ad reports none.
constexpr int kScreenSortingOrder = 10000;  // above every game canvas

// Rounds to one decimal: 1.46 becomes "1.5 s".
std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", t);
    return text;
}

// Uses one point as both anchor and pivot, so `position` is the offset between the same point of
// parent and element. With the top centre {0.5, 1} and {0, -160}, the element's top edge lies 160
// units below the parent's.
RectTransform& Element(Scene& scene, RectTransform& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size) {
    RectTransform& rt = RectTransform::Create(scene, name, &parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

// Stretches the element over its parent: the anchors sit on opposite corners and both offsets are
// zero, so it follows the parent's size.
RectTransform& FillParent(Scene& scene, RectTransform& parent, const std::string& name) {
    RectTransform& rt = RectTransform::Create(scene, name, &parent);
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetOffsetMin({0.0f, 0.0f});
    rt.SetOffsetMax({0.0f, 0.0f});
    return rt;
}

UiText& Text(RectTransform& element, const std::string& text, float size, glm::vec4 color, bool bold) {
    auto& label = element.GetGameObject().AddComponent<UiText>();
    label.SetText(text);
    label.SetFontSize(size);
    // The text may shrink to half its size to fit: a 90 unit title goes down to 45 at the least.
    label.SetMinFontSize(size * 0.5f);
    label.SetColor(color);
    label.SetBold(bold);
    // Labels let touches through, so a press on a button's text reaches the button below it.
    label.SetRaycastTarget(false);
    return label;
}

Button& TextButton(Scene& scene, RectTransform& parent, const std::string& name, const std::string& text,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face) {
    RectTransform& rt = Element(scene, parent, name, anchor, position, size);
    auto& image = rt.GetGameObject().AddComponent<UiImage>();
    image.SetColor(face);
    // A radius of half the height gives round ends: 80 for a button 160 high, whose label is then
    // 72 (0.45 of the height).
    image.SetSprite(Sprite::RoundedRect(size.y / 2));
    Button& button = rt.GetGameObject().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    Text(FillParent(scene, rt, "Label"), text, size.y * 0.45f, glm::vec4(1.0f), true);
    return button;
}

// A root canvas over everything, its background taking every touch.
RectTransform& ScreenRoot(Scene& scene, const std::string& name, glm::vec4 background) {
    RectTransform& root = RectTransform::Create(scene, name);
    GameObject& go = root.GetGameObject();
    go.AddComponent<Canvas>().SetSortingOrder(kScreenSortingOrder);
    auto& scaler = go.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution(CanvasScaler::DefaultReferenceResolution);
    scaler.SetMatchWidthOrHeight(1.0f);
    RectTransform& back = FillParent(scene, root, "Background");
    back.GetGameObject().AddComponent<UiImage>().SetColor(background);
    return root;
}

}  // namespace

// The parameter hides the member and has been moved from, so the seed and fill rate are read
// through `this->options`. The member `options` must stay declared before `random`, since members
// are initialised in declaration order and the generator needs the seed.
SimulatedMediationNetwork::SimulatedMediationNetwork(Options options)
    : options(std::move(options)), random(this->options.seed) {
    this->options.fillRate = std::clamp(this->options.fillRate, 0.0f, 1.0f);
}

// Detaches first so that no frame calls Advance on a dying object. An ad still on screen gives the
// game its time scale back, and both screens go because their buttons hold `this`. No hidden
// callback is sent: queued notifications and tasks are dropped with the object.
SimulatedMediationNetwork::~SimulatedMediationNetwork() {
    Detach();
    if (showing.active) Time::SetTimeScale(showing.previousTimeScale);
    RemoveScreen(showing.root);
    RemoveScreen(debugRoot);
}

// Listeners are called in the order they were added and stay for the network's lifetime. One added
// after initialisation hears nothing until Initialize is called again.
void SimulatedMediationNetwork::AddInitializedListener(InitializedCallback callback) {
    initializedListeners.push_back(std::move(callback));
}
void SimulatedMediationNetwork::AddInterstitialLoadFailedListener(LoadFailedCallback callback) {
    interstitialLoadFailed.push_back(std::move(callback));
}
void SimulatedMediationNetwork::AddInterstitialHiddenListener(HiddenCallback callback) {
    interstitialHidden.push_back(std::move(callback));
}
void SimulatedMediationNetwork::AddRewardedLoadFailedListener(LoadFailedCallback callback) {
    rewardedLoadFailed.push_back(std::move(callback));
}
void SimulatedMediationNetwork::AddRewardedHiddenListener(HiddenCallback callback) {
    rewardedHidden.push_back(std::move(callback));
}
void SimulatedMediationNetwork::AddRewardedRewardReceivedListener(RewardCallback callback) {
    rewardReceived.push_back(std::move(callback));
}

void SimulatedMediationNetwork::SetSdkKey(const std::string& sdkKey) {
    // Only whether a key was given is kept, not the key itself; an empty key counts as none.
    keySet = !sdkKey.empty();
}

void SimulatedMediationNetwork::Initialize() {
    if (initialized) {
        // Calling again once initialised repeats the callback, but through the queue, so the
        // caller is never called back from inside its own call.
        Notify([this] {
            for (auto& listener : initializedListeners)
                listener();
        });
        return;
    }
    // A call while offline is dropped without queuing anything, and a second call during the delay
    // does not start another task.
    if (initializing || !options.online) return;
    if (!keySet) {
        Log("ads")->warn("the simulated network was started without an SDK key; it stays uninitialised");
        return;
    }
    initializing = true;
    // The task may capture `this` because the network owns the queue and destroys it with itself.
    // It runs inside Advance, so it can call the listeners directly.
    tasks.push_back({now + options.initDelay, [this] {
                         initializing = false;
                         initialized = true;
                         Log("ads")->info("simulated mediation network initialised after {}",
                                          Seconds(options.initDelay));
                         for (auto& listener : initializedListeners)
                             listener();
                     }});
}

// Finds the unit by id and kind together, so one id used for both kinds has two states, and adds
// it when new. Adding can move the vector's elements: don't keep the returned reference across
// another call that may add a unit.
SimulatedMediationNetwork::UnitState& SimulatedMediationNetwork::Unit(const std::string& adUnitId,
                                                                      bool rewarded) {
    for (UnitState& unit : units)
        if (unit.adUnitId == adUnitId && unit.rewarded == rewarded) return unit;
    units.push_back(UnitState{adUnitId, rewarded});
    return units.back();
}

// Looks up without adding, so asking whether an unknown unit is ready leaves no row on the
// diagnostic screen.
const SimulatedMediationNetwork::UnitState* SimulatedMediationNetwork::FindUnit(const std::string& adUnitId,
                                                                                bool rewarded) const {
    for (const UnitState& unit : units)
        if (unit.adUnitId == adUnitId && unit.rewarded == rewarded) return &unit;
    return nullptr;
}

// Decides the outcome at once but reports it after the load latency. A load asked for before
// initialisation therefore fails as NotInitialized even if initialisation completes in the
// meantime.
void SimulatedMediationNetwork::Load(const std::string& adUnitId, bool rewarded) {
    UnitState& unit = Unit(adUnitId, rewarded);
    if (unit.loading || unit.ready) return;  // one ad per unit at a time
    unit.loading = true;
    unit.loads += 1;
    int error = 0;
    if (!options.online)
        error = AdLoadError::NoNetwork;
    else if (!initialized)
        error = AdLoadError::NotInitialized;
    else if (std::uniform_real_distribution<float>(0.0f, 1.0f)(random) >= options.fillRate)
        error = AdLoadError::NoFill;
    tasks.push_back({now + options.loadLatency, [this, adUnitId, rewarded, error] {
                         // Looked up again instead of capturing the reference, which would dangle
                         // if another unit had been added during the wait.
                         UnitState& u = Unit(adUnitId, rewarded);
                         // Cleared before the listeners run, so that a listener can call Load
                         // again for the same unit; otherwise its retry would be ignored.
                         u.loading = false;
                         u.lastError = error;
                         u.lastResultAt = now;
                         if (error == 0) {
                             // A filled load calls no listener: the game learns of it by asking
                             // whether the unit is ready.
                             u.ready = true;
                             return;
                         }
                         u.failures += 1;
                         for (auto& listener : rewarded ? rewardedLoadFailed : interstitialLoadFailed)
                             listener(adUnitId, error);
                     }});
}

bool SimulatedMediationNetwork::IsReady(const std::string& adUnitId, bool rewarded) const {
    const UnitState* unit = FindUnit(adUnitId, rewarded);
    // Nothing is ready while an ad is on screen, even a unit that finished loading meanwhile; it
    // becomes ready once that ad closes.
    return initialized && unit && unit->ready && !showing.active;
}

void SimulatedMediationNetwork::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, placement, false);
}

void SimulatedMediationNetwork::ShowRewarded(const std::string& adUnitId, const std::string& placement) {
    Show(adUnitId, placement, true);
}

void SimulatedMediationNetwork::Show(const std::string& adUnitId, const std::string& placement,
                                     bool rewarded) {
    if (!IsReady(adUnitId, rewarded)) {
        // As a network does when asked to show what it does not have: nothing appears, the ad is "hidden".
        Log("ads")->warn("show of a {} ad that is not ready (placement {})",
                         rewarded ? "rewarded" : "interstitial", placement);
        Notify([this, adUnitId, rewarded] {
            for (auto& listener : rewarded ? rewardedHidden : interstitialHidden)
                listener(adUnitId);
        });
        return;
    }
    // The ad is used up here, so showing this unit again needs a new load.
    Unit(adUnitId, rewarded).ready = false;
    showing = Showing{};
    showing.active = true;
    showing.rewarded = rewarded;
    showing.adUnitId = adUnitId;
    showing.placement = placement;
    showing.endsAt = now + (rewarded ? options.rewardedSeconds : options.interstitialSeconds);
    // Must be read before the scale is set to 0, or closing would leave the game frozen. A game
    // that was already paused at 0 goes back to 0.
    showing.previousTimeScale = Time::TimeScale();
    Time::SetTimeScale(0.0f);
    BuildAdScreen();
}

// Never negative, even when one long step carries the clock past the end.
float SimulatedMediationNetwork::CountdownLeft() const {
    if (!showing.active || showing.countdownOver) return 0.0f;
    return static_cast<float>(std::max(0.0, showing.endsAt - now));
}

void SimulatedMediationNetwork::Advance(float seconds) {
    // A negative step counts as zero, so the clock never runs backwards.
    now += std::max(0.0f, seconds);
    // Notifications queued by calls since the last advance, then the tasks that are due, in time order.
    auto due = std::move(notifications);
    notifications.clear();
    for (auto& notification : due)
        notification();
    // Stable, so tasks due at the same time run in the order they were queued.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) { return a.at < b.at; });
    std::vector<Task> ready;
    // Finds the first task still in the future. At a clock of 2.0, tasks at 1.5 and 2.0 run and
    // one at 2.5 stays.
    auto split = std::find_if(tasks.begin(), tasks.end(), [this](const Task& t) { return t.at > now; });
    ready.assign(std::make_move_iterator(tasks.begin()), std::make_move_iterator(split));
    // Due tasks leave the queue before any of them runs, because running one can queue another and
    // invalidate the iterators. A task queued that way waits for the next Advance, even with no
    // delay.
    tasks.erase(tasks.begin(), split);
    for (Task& task : ready)
        task.run();

    if (!showing.active) return;
    if (!showing.root) {
        // The scene under the ad went away (a reload): the ad went with it.
        Close(true);
        return;
    }
    if (!showing.countdownOver && now >= showing.endsAt) {
        // Set before the reward is reported, so the reward comes once per ad and PressClose
        // already works from inside a reward listener.
        showing.countdownOver = true;
        if (GameObject* close = showing.closeButton.Get()) close->SetActive(true);
        if (GameObject* skip = showing.skipButton.Get()) skip->SetActive(false);
        if (showing.rewarded) {
            // A copy, because a listener may close the ad, which resets `showing` and its id while
            // the remaining listeners still need it.
            const std::string unit = showing.adUnitId;
            for (auto& listener : rewardReceived)
                listener(unit, options.rewardLabel, options.rewardAmount);
        }
    }
    if (UiText* text = showing.countdown.Get()) {
        // Rounds up, so 4.2 seconds left reads "5" and "0" is not shown while time remains.
        const int left = static_cast<int>(std::ceil(CountdownLeft()));
        text->SetText(showing.countdownOver
                          ? std::string(showing.rewarded ? "Reward earned" : "Thanks for watching")
                          : std::to_string(left));
    }
}

// Refuses until the countdown has ended, so a direct call obeys the same rule as the hidden
// button.
bool SimulatedMediationNetwork::PressClose() {
    if (!showing.active || !showing.countdownOver) return false;
    Close(false);
    return true;
}

bool SimulatedMediationNetwork::PressSkip() {
    // Only a rewarded ad can be skipped, and only before its reward is earned; afterwards
    // PressClose is the way out.
    if (!showing.active || !showing.rewarded || showing.countdownOver) return false;
    Close(true);
    return true;
}

void SimulatedMediationNetwork::Close(bool skipped) {
    if (!showing.active) return;
    // The kind and id are copied because `showing` is reset below, before the log line and the
    // notification use them.
    const bool rewarded = showing.rewarded;
    const std::string unit = showing.adUnitId;
    Time::SetTimeScale(showing.previousTimeScale);
    // Must come before the reset, which would drop the reference to the screen and leave it in the
    // scene.
    RemoveScreen(showing.root);
    showing = Showing{};
    Log("ads")->info("{} ad closed{}", rewarded ? "rewarded" : "interstitial", skipped ? " early" : "");
    Notify([this, unit, rewarded] {
        for (auto& listener : rewarded ? rewardedHidden : interstitialHidden)
            listener(unit);
    });
}

// Works when the screen has already gone with its scene: nothing is destroyed and the reference is
// just cleared.
void SimulatedMediationNetwork::RemoveScreen(Ref<GameObject>& root) {
    if (GameObject* go = root.Get()) go->GetScene().Destroy(*go);
    root = nullptr;
}

void SimulatedMediationNetwork::BuildAdScreen() {
    Runtime* runtime = Runtime::Current();
    // Without a scene the ad counts as showing but has no root, so the next Advance closes it as
    // skipped and still sends the hidden callback.
    if (!runtime || !runtime->HasScene()) return;
    Scene& scene = runtime->ActiveScene();
    const bool rewarded = showing.rewarded;
    RectTransform& root = ScreenRoot(scene, "SimulatedAd", glm::vec4(0.06f, 0.07f, 0.12f, 0.97f));
    showing.root = &root.GetGameObject();
    const glm::vec2 top{0.5f, 1.0f}, centre{0.5f, 0.5f}, bottom{0.5f, 0.0f};
    Text(Element(scene, root, "Title", top, {0.0f, -160.0f}, {960.0f, 120.0f}),
         rewarded ? "Rewarded Ad" : "Interstitial Ad", 90.0f, glm::vec4(1.0f), true);
    Text(Element(scene, root, "Placement", top, {0.0f, -290.0f}, {960.0f, 70.0f}),
         "simulated network - placement " + showing.placement, 44.0f, glm::vec4(0.7f, 0.75f, 0.85f, 1.0f),
         false);
    // The "creative": a bright card where a real ad's picture would be.
    RectTransform& creative = Element(scene, root, "Creative", centre, {0.0f, 60.0f}, {820.0f, 820.0f});
    auto& card = creative.GetGameObject().AddComponent<UiImage>();
    card.SetColor(rewarded ? glm::vec4(0.98f, 0.72f, 0.16f, 1.0f) : glm::vec4(0.27f, 0.62f, 0.98f, 1.0f));
    card.SetSprite(Sprite::RoundedRect(60.0f));
    card.SetRaycastTarget(false);
    showing.countdown =
        &Text(FillParent(scene, creative, "Countdown"),
              std::to_string(static_cast<int>(std::ceil(CountdownLeft()))), 220.0f, glm::vec4(1.0f), true);
    Button& close = TextButton(scene, root, "AdClose", "Close", bottom, {0.0f, 170.0f}, {560.0f, 160.0f},
                               glm::vec4(0.2f, 0.75f, 0.35f, 1.0f));
    close.OnClick().AddListener([this] { PressClose(); });
    showing.closeButton = &close.GetGameObject();
    // Inactive until Advance sees the countdown end; an interstitial therefore offers no button
    // before that.
    close.GetGameObject().SetActive(false);
    if (rewarded) {
        Button& skip = TextButton(scene, root, "AdSkip", "Skip (no reward)", {1.0f, 1.0f}, {-40.0f, -40.0f},
                                  {420.0f, 100.0f}, glm::vec4(0.35f, 0.36f, 0.42f, 1.0f));
        skip.OnClick().AddListener([this] { PressSkip(); });
        showing.skipButton = &skip.GetGameObject();
    }
}

// Builds the lines from the current state, one for each unit after the general ones. The numbering
// runs across both kinds in the order the units were first loaded.
std::vector<std::string> SimulatedMediationNetwork::DiagnosticLines() const {
    std::vector<std::string> lines;
    lines.push_back(std::string("SDK key: ") + (keySet ? "set" : "missing"));
    lines.push_back(std::string("state: ") + (initialized      ? "initialised"
                                              : initializing   ? "initialising"
                                              : options.online ? "not started"
                                                               : "offline"));
    // Lines longer than 159 characters are cut by snprintf, not written past the buffer.
    char text[160];
    std::snprintf(text, sizeof text,
                  "fill rate %.0f%%, load %.1f s, consent %s, age-restricted %s, do-not-sell %s",
                  options.fillRate * 100.0f, options.loadLatency, hasUserConsent ? "yes" : "no",
                  ageRestricted ? "yes" : "no", doNotSell ? "yes" : "no");
    lines.push_back(text);
    int index = 0;
    for (const UnitState& unit : units) {
        const char* state = unit.ready ? "ready" : unit.loading ? "loading" : "idle";
        // A negative time means no result yet and must be tested first, since lastError is 0 then
        // too and would read as filled.
        std::string last = unit.lastResultAt < 0 ? "no result yet"
                           : unit.lastError == 0 ? "filled at " + Seconds(unit.lastResultAt)
                                                 : "failed (" + std::to_string(unit.lastError) + ") at " +
                                                       Seconds(unit.lastResultAt);
        // Ad-unit ids come from the key store: they are numbered here, never shown.
        std::snprintf(text, sizeof text, "%s unit %d: %s, %d loads, %d failed, %s",
                      unit.rewarded ? "rewarded" : "interstitial", ++index, state, unit.loads, unit.failures,
                      last.c_str());
        lines.push_back(text);
    }
    if (units.empty()) lines.push_back("no ad units loaded yet");
    return lines;
}

void SimulatedMediationNetwork::ShowMediationDebugger() {
    // Removes the old screen first, so that repeated calls leave one debugger, rebuilt with fresh
    // lines.
    RemoveScreen(debugRoot);
    BuildDebugScreen();
}

void SimulatedMediationNetwork::BuildDebugScreen() {
    Runtime* runtime = Runtime::Current();
    if (!runtime || !runtime->HasScene()) return;
    Scene& scene = runtime->ActiveScene();
    RectTransform& root = ScreenRoot(scene, "MediationDebugger", glm::vec4(0.04f, 0.05f, 0.08f, 0.96f));
    debugRoot = &root.GetGameObject();
    Text(Element(scene, root, "Title", {0.5f, 1.0f}, {0.0f, -120.0f}, {960.0f, 110.0f}), "Mediation debugger",
         72.0f, glm::vec4(1.0f), true);
    float y = -280.0f;
    // The lines are read once, so an open debugger doesn't change until it is shown again.
    for (const std::string& line : DiagnosticLines()) {
        UiText& text = Text(Element(scene, root, "Line", {0.5f, 1.0f}, {0.0f, y}, {980.0f, 80.0f}), line,
                            38.0f, glm::vec4(0.85f, 0.9f, 1.0f, 1.0f), false);
        text.SetAlignment(TextAlign::Left);
        // Rows are 80 high and 90 apart, a gap of 10: the first three start at -280, -370 and
        // -460.
        y -= 90.0f;
    }
    Button& close = TextButton(scene, root, "DebuggerClose", "Close", {0.5f, 0.0f}, {0.0f, 170.0f},
                               {560.0f, 160.0f}, glm::vec4(0.35f, 0.36f, 0.42f, 1.0f));
    close.OnClick().AddListener([this] { RemoveScreen(debugRoot); });
}

void SimulatedMediationNetwork::Attach(Runtime& runtime) {
    // Drops an earlier hook, so that attaching twice doesn't run the clock at double speed.
    Detach();
    attached = &runtime;
    // Unscaled time is needed because a shown ad sets the time scale to 0; on scaled time its own
    // countdown would never end.
    hook = runtime.AddHook(Runtime::Stage::Input, [this] { Advance(Time::UnscaledDeltaTime()); });
}

// Can be called repeatedly. The runtime is held by plain pointer, so it must outlive the
// attachment.
void SimulatedMediationNetwork::Detach() {
    if (attached) attached->RemoveHook(hook);
    attached = nullptr;
}

}  // namespace ck
