// Every game event record and the enumerations they carry.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/platform/event_analytics.h"
#include "game/core/event.h"
#include "game/core/event_enums.h"

namespace ck {

class Savable;
class Collectible;

// Level flow ---------------------------------------------------------------------------------------

// The player asked to start the level with this index.
class LevelStartRequested : public Event<LevelStartRequested> {
public:
    explicit LevelStartRequested(int32_t index) : Index(index) {}
    const int32_t Index;
};

class LevelStarted : public Event<LevelStarted> {
public:
    LevelStarted(int32_t levelIndex, bool restart) : LevelIndex(levelIndex), Restart(restart) {}
    // The level number shown to the player.
    int32_t DisplayIndex() const { return LevelIndex + 1; }
    const int32_t LevelIndex;
    const bool Restart;
};

// The runner fills the three counts with 0.
class LevelFinished : public Event<LevelFinished> {
public:
    LevelFinished(int32_t levelIndex, ck::LevelResult levelResult, int32_t ballsLeft, int32_t shotsFired,
                  int32_t rechargeCount)
        : LevelIndex(levelIndex),
          LevelResult(levelResult),
          BallsLeft(ballsLeft),
          ShotsFired(shotsFired),
          RechargeCount(rechargeCount) {}
    // The level number shown to the player.
    int32_t DisplayIndex() const { return LevelIndex + 1; }
    const int32_t LevelIndex;
    const ck::LevelResult LevelResult;
    const int32_t BallsLeft;
    const int32_t ShotsFired;
    const int32_t RechargeCount;
};

class LevelProgressAdded : public Event<LevelProgressAdded> {
public:
    LevelProgressAdded(float progress, float totalProgress, float requiredProgress)
        : Progress(progress), TotalProgress(totalProgress), RequiredProgress(requiredProgress) {}
    const float Progress;  // this addition
    const float TotalProgress;
    const float RequiredProgress;
};

class LevelSummaryStarted : public Event<LevelSummaryStarted> {};
class LevelSummaryFinished : public Event<LevelSummaryFinished> {};
class LevelTransitionStarted : public Event<LevelTransitionStarted> {};
class LevelTransitionFinished : public Event<LevelTransitionFinished> {};
class ReviveUsed : public Event<ReviveUsed> {};
class ReviveDeclined : public Event<ReviveDeclined> {};

class PauseToggled : public Event<PauseToggled> {
public:
    explicit PauseToggled(bool isPaused) : IsPaused(isPaused) {}
    const bool IsPaused;
};

// Read back through Last() by screens that open after the points were earned.
class ScoreAdded : public Event<ScoreAdded> {
public:
    ScoreAdded(int32_t score, int32_t totalScore, glm::vec3 sourcePosition)
        : Score(score), TotalScore(totalScore), SourcePosition(sourcePosition) {}
    const int32_t Score;       // this addition
    const int32_t TotalScore;  // the level's score after it
    const glm::vec3 SourcePosition;
};

class ComboMultiplierChanged : public Event<ComboMultiplierChanged> {
public:
    explicit ComboMultiplierChanged(int32_t comboMultiplier) : ComboMultiplier(comboMultiplier) {}
    const int32_t ComboMultiplier;
};

// Screens and navigation ---------------------------------------------------------------------------

class BackToHomeRequested : public Event<BackToHomeRequested> {};
class SettingsPanelRequested : public Event<SettingsPanelRequested> {};
class CollectionPanelRequested : public Event<CollectionPanelRequested> {};
class DeveloperPanelRequested : public Event<DeveloperPanelRequested> {};
class RewardPanelRequested : public Event<RewardPanelRequested> {};
class PolicyAccepted : public Event<PolicyAccepted> {};

class RatingSubmitted : public Event<RatingSubmitted> {
public:
    explicit RatingSubmitted(int32_t rating) : Rating(rating) {}
    const int32_t Rating;
};

class ReferenceResolutionChanged : public Event<ReferenceResolutionChanged> {};
class LocalizationChanged : public Event<LocalizationChanged> {};

// Advertising and purchases ------------------------------------------------------------------------

class AdRequested : public Event<AdRequested> {
public:
    AdRequested(ck::AdType adType, std::string sourceId, bool ignoreNoAds)
        : AdType(adType), SourceId(std::move(sourceId)), IgnoreNoAds(ignoreNoAds) {}
    const ck::AdType AdType;
    const std::string SourceId;  // the placement that asks
    const bool IgnoreNoAds;
};

class AdStarted : public Event<AdStarted> {};

class AdFinished : public Event<AdFinished> {
public:
    AdFinished(ck::AdType adType, ck::AdResult adResult, std::string sourceId)
        : AdType(adType), AdResult(adResult), SourceId(std::move(sourceId)) {}
    const ck::AdType AdType;
    const ck::AdResult AdResult;
    const std::string SourceId;
};

class AdLureShown : public Event<AdLureShown> {
public:
    explicit AdLureShown(std::string sourceId) : SourceId(std::move(sourceId)) {}
    const std::string SourceId;  // the offer that was shown
};

class NoAdsPurchaseRequested : public Event<NoAdsPurchaseRequested> {};
class NoAdsPurchaseCompleted : public Event<NoAdsPurchaseCompleted> {};
class NoAdsActivated : public Event<NoAdsActivated> {};
class IAPRestoreRequested : public Event<IAPRestoreRequested> {};

// Collections --------------------------------------------------------------------------------------

// The collectible is a component of a scene object: the record holds a reference that reads empty once
// that object is gone, and takes the id and the kind at once, so they stay readable after it.
class CollectibleUnlocked : public Event<CollectibleUnlocked> {
public:
    // Defined with the collectible. Without one (nullptr) the id is empty and the kind None.
    explicit CollectibleUnlocked(ck::Collectible* collectible);
    std::string CollectibleId() const { return collectibleId; }
    ck::CollectibleType CollectibleType() const { return collectibleType; }
    const Ref<ck::Collectible> Collectible;

private:
    std::string collectibleId;
    ck::CollectibleType collectibleType = ck::CollectibleType::None;
};

class CollectionElementFeatured : public Event<CollectionElementFeatured> {
public:
    explicit CollectionElementFeatured(std::shared_ptr<const ck::Collectible> collectible)
        : Collectible(std::move(collectible)) {}
    const std::shared_ptr<const ck::Collectible> Collectible;
};

class CollectionSectionChanged : public Event<CollectionSectionChanged> {
public:
    explicit CollectionSectionChanged(ck::CollectibleType type) : Type(type) {}
    const ck::CollectibleType Type;  // the section now shown
};

// Stored values ------------------------------------------------------------------------------------

// A savable's value changed; every save set rewrites its document.
class SavableChanged : public Event<SavableChanged> {
public:
    explicit SavableChanged(std::shared_ptr<ck::Savable> savable) : Savable(std::move(savable)) {}
    const std::shared_ptr<ck::Savable> Savable;
};

// A preferences key was deleted (Prefs::Delete, Prefs::DeleteAll); the save sets reload.
class PrefsChanged : public Event<PrefsChanged> {};

// Feedback -----------------------------------------------------------------------------------------

class VibrationRequested : public Event<VibrationRequested> {
public:
    explicit VibrationRequested(ck::VibrationType vibrationType) : VibrationType(vibrationType) {}
    const ck::VibrationType VibrationType;
};

class CameraBlinkRequested : public Event<CameraBlinkRequested> {};

class CameraShakeRequested : public Event<CameraShakeRequested> {
public:
    explicit CameraShakeRequested(float intensity) : Intensity(intensity) {}
    const float Intensity;
};

// Touch gestures -----------------------------------------------------------------------------------
// Positions are screen pixels; IsOverUI tells whether the touch began over a UI element.

class TapDetected : public Event<TapDetected> {
public:
    TapDetected(glm::vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
    const glm::vec2 Position;
    const bool IsOverUI;
};

class HoldStartDetected : public Event<HoldStartDetected> {
public:
    HoldStartDetected(glm::vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
    const glm::vec2 Position;
    const bool IsOverUI;
};

class HoldEndDetected : public Event<HoldEndDetected> {
public:
    HoldEndDetected(glm::vec2 position, float duration, bool isOverUI)
        : Position(position), Duration(duration), IsOverUI(isOverUI) {}
    const glm::vec2 Position;
    const float Duration;  // seconds
    const bool IsOverUI;
};

class SwipeStartDetected : public Event<SwipeStartDetected> {
public:
    SwipeStartDetected(glm::vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
    const glm::vec2 Position;
    const bool IsOverUI;
};

class SwipeEndDetected : public Event<SwipeEndDetected> {
public:
    SwipeEndDetected(SwipeDirection direction, glm::vec2 startPosition, glm::vec2 endPosition, bool isOverUI)
        : Direction(direction), StartPosition(startPosition), EndPosition(endPosition), IsOverUI(isOverUI) {}
    const SwipeDirection Direction;
    const glm::vec2 StartPosition;
    const glm::vec2 EndPosition;
    const bool IsOverUI;
};

// Daily activity and analytics ---------------------------------------------------------------------

class DailyActivityDetected : public Event<DailyActivityDetected> {
public:
    DailyActivityDetected(bool isFirstDailySession, int32_t consecutiveDaysCount)
        : IsFirstDailySession(isFirstDailySession), ConsecutiveDaysCount(consecutiveDaysCount) {}
    const bool IsFirstDailySession;
    const int32_t ConsecutiveDaysCount;
};

// A parameter attached to every analytics event; ValueFunc is asked for its value each time one is sent.
class AnalyticsParameterRegistered : public Event<AnalyticsParameterRegistered> {
public:
    AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc)
        : Name(std::move(name)), ValueFunc(std::move(valueFunc)) {}
    const std::string Name;
    const std::function<std::string()> ValueFunc;
};

// Parameters keep their order: the event's own first, in declaration order, then the global ones.
class AnalyticsEventInvoked : public Event<AnalyticsEventInvoked> {
public:
    AnalyticsEventInvoked(std::string eventId, EventParameters parameters)
        : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}
    const std::string EventId;
    const EventParameters Parameters;
};

// EventProcessed, raised by the bus after every other event, is declared with the bus in event.h.

}  // namespace ck
