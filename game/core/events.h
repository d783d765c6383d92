// Every game event record and the enumerations they carry. Each record lists its fields (fields.h) and
// marks what analytics sends: the record with AnalyticsEvent, its parameters with .Analytics().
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
#include "game/core/fields.h"

namespace ck {

// Declares the messages the game raises, each a class that passes itself to Event as template
// argument. What a record carries is set by its constructor and has no setter, so one listener
// cannot alter a record's members for the next. Fields() describes the data as a compile-time list
// of descriptors, which fields.cpp reads without knowing the class; a record that declares no
// Fields() has no data. The AnalyticsEvent mark on a class and the .Analytics() mark on a field
// are separate choices: the first selects the event, the second the values that go with it.
class Savable;
class Collectible;

// Level flow ---------------------------------------------------------------------------------------

// The player asked to start the level with this index.
class LevelStartRequested : public Event<LevelStartRequested> {
public:
    explicit LevelStartRequested(int32_t index) : Index(index) {}
    const int32_t Index;
    static constexpr auto Fields() {
        using F = FieldMaker<LevelStartRequested>;
        using R = LevelStartRequested;
        // std::array deduces its element type from the list, so each FieldMaker call, marked or
        // not, has to yield the same type. The member is given as a template argument, so one
        // compile-time list serves all records of the class. The text name is separate: renaming
        // the member leaves the name seen in logs and analytics as it was.
        return std::array{F::Int<&R::Index>("Index")};
    }
};

class LevelStarted : public Event<LevelStarted> {
public:
    LevelStarted(int32_t levelIndex, bool restart) : LevelIndex(levelIndex), Restart(restart) {}
    // The level number shown to the player.
    int32_t DisplayIndex() const { return LevelIndex + 1; }
    // Counts from 0, as DisplayIndex() shows: index 4 is level 5 to the player. Analytics receives
    // the 4, not the 5.
    const int32_t LevelIndex;
    const bool Restart;
    static constexpr bool AnalyticsEvent = true;
    // For LevelStarted(4, false), FieldsSuffix turns this list into {LevelIndex=4, Restart=false},
    // in the order given here.
    static constexpr auto Fields() {
        using F = FieldMaker<LevelStarted>;
        using R = LevelStarted;
        return std::array{F::Int<&R::LevelIndex>("LevelIndex").Analytics(), F::Bool<&R::Restart>("Restart")};
    }
};

// The runner fills the three counts with 0.
class LevelFinished : public Event<LevelFinished> {
public:
    // The parameter type is written ck::LevelResult because the member LevelResult hides the
    // enum's name inside the class. The same spelling is needed in the other records whose member
    // is named after its type. The three counts are neighbouring int32_t values, so the compiler
    // does not notice two of them swapped.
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
    // Listed by name: Completed rather than 1. A value outside the names would appear as its
    // number.
    const ck::LevelResult LevelResult;
    const int32_t BallsLeft;
    const int32_t ShotsFired;
    const int32_t RechargeCount;
    static constexpr bool AnalyticsEvent = true;
    static constexpr auto Fields() {
        using F = FieldMaker<LevelFinished>;
        using R = LevelFinished;
        return std::array{F::Int<&R::LevelIndex>("LevelIndex").Analytics(),
                          F::Enum<&R::LevelResult>("LevelResult").Analytics(),
                          F::Int<&R::BallsLeft>("BallsLeft").Analytics(),
                          F::Int<&R::ShotsFired>("ShotsFired").Analytics(),
                          F::Int<&R::RechargeCount>("RechargeCount").Analytics()};
    }
};

class LevelProgressAdded : public Event<LevelProgressAdded> {
public:
    // Three floats in a row: the order is this addition, the total, the requirement, and a mix-up
    // would still compile. No sum or limit is checked, so TotalProgress may exceed
    // RequiredProgress.
    LevelProgressAdded(float progress, float totalProgress, float requiredProgress)
        : Progress(progress), TotalProgress(totalProgress), RequiredProgress(requiredProgress) {}
    const float Progress;  // this addition
    const float TotalProgress;
    const float RequiredProgress;
    static constexpr auto Fields() {
        using F = FieldMaker<LevelProgressAdded>;
        using R = LevelProgressAdded;
        return std::array{F::Float<&R::Progress>("Progress"), F::Float<&R::TotalProgress>("TotalProgress"),
                          F::Float<&R::RequiredProgress>("RequiredProgress")};
    }
};

// Carries no data: the type alone is the message, as with the other records here that have no
// constructor.
class LevelSummaryStarted : public Event<LevelSummaryStarted> {};
class LevelSummaryFinished : public Event<LevelSummaryFinished> {};
class LevelTransitionStarted : public Event<LevelTransitionStarted> {};
class LevelTransitionFinished : public Event<LevelTransitionFinished> {};
// Marked for analytics without fields, so it has no parameters of its own to send.
class ReviveUsed : public Event<ReviveUsed> {
public:
    static constexpr bool AnalyticsEvent = true;
};
class ReviveDeclined : public Event<ReviveDeclined> {
public:
    static constexpr bool AnalyticsEvent = true;
};

class PauseToggled : public Event<PauseToggled> {
public:
    explicit PauseToggled(bool isPaused) : IsPaused(isPaused) {}
    const bool IsPaused;
    static constexpr auto Fields() {
        using F = FieldMaker<PauseToggled>;
        using R = PauseToggled;
        return std::array{F::Bool<&R::IsPaused>("IsPaused")};
    }
};

// Read back through Last() by screens that open after the points were earned.
class ScoreAdded : public Event<ScoreAdded> {
public:
    // totalScore already includes score: for 50 points on top of 100, the record is built with 50
    // and 150.
    ScoreAdded(int32_t score, int32_t totalScore, glm::vec3 sourcePosition)
        : Score(score), TotalScore(totalScore), SourcePosition(sourcePosition) {}
    const int32_t Score;       // this addition
    const int32_t TotalScore;  // the level's score after it
    const glm::vec3 SourcePosition;
    static constexpr auto Fields() {
        using F = FieldMaker<ScoreAdded>;
        using R = ScoreAdded;
        return std::array{F::Int<&R::Score>("Score"), F::Int<&R::TotalScore>("TotalScore"),
                          F::Floats<&R::SourcePosition>("SourcePosition")};
    }
};

class ComboMultiplierChanged : public Event<ComboMultiplierChanged> {
public:
    explicit ComboMultiplierChanged(int32_t comboMultiplier) : ComboMultiplier(comboMultiplier) {}
    const int32_t ComboMultiplier;
    static constexpr bool AnalyticsEvent = true;
    static constexpr auto Fields() {
        using F = FieldMaker<ComboMultiplierChanged>;
        using R = ComboMultiplierChanged;
        return std::array{F::Int<&R::ComboMultiplier>("ComboMultiplier").Analytics()};
    }
};

// Screens and navigation ---------------------------------------------------------------------------

class BackToHomeRequested : public Event<BackToHomeRequested> {};
class SettingsPanelRequested : public Event<SettingsPanelRequested> {};
class CollectionPanelRequested : public Event<CollectionPanelRequested> {
public:
    static constexpr bool AnalyticsEvent = true;
};
class DeveloperPanelRequested : public Event<DeveloperPanelRequested> {};
class RewardPanelRequested : public Event<RewardPanelRequested> {};
class PolicyAccepted : public Event<PolicyAccepted> {};

class RatingSubmitted : public Event<RatingSubmitted> {
public:
    explicit RatingSubmitted(int32_t rating) : Rating(rating) {}
    // Stored and sent as given: the class sets no range, so the raiser decides which values may
    // occur.
    const int32_t Rating;
    static constexpr bool AnalyticsEvent = true;
    static constexpr auto Fields() {
        using F = FieldMaker<RatingSubmitted>;
        using R = RatingSubmitted;
        return std::array{F::Int<&R::Rating>("Rating").Analytics()};
    }
};

// Neither this record nor LocalizationChanged says what the new state is, so a listener has to
// read it from its source.
class ReferenceResolutionChanged : public Event<ReferenceResolutionChanged> {};
class LocalizationChanged : public Event<LocalizationChanged> {};

// Advertising and purchases ------------------------------------------------------------------------

class AdRequested : public Event<AdRequested> {
public:
    // sourceId is taken by value and moved in, so a caller that hands over a temporary pays for no
    // copy. Once stored it is const, and moving the record would copy the string.
    AdRequested(ck::AdType adType, std::string sourceId, bool ignoreNoAds)
        : AdType(adType), SourceId(std::move(sourceId)), IgnoreNoAds(ignoreNoAds) {}
    const ck::AdType AdType;
    const std::string SourceId;  // the placement that asks
    const bool IgnoreNoAds;
    static constexpr bool AnalyticsEvent = true;
    static constexpr auto Fields() {
        using F = FieldMaker<AdRequested>;
        using R = AdRequested;
        return std::array{F::Enum<&R::AdType>("AdType").Analytics(),
                          F::String<&R::SourceId>("SourceId", true).Analytics(),
                          F::Bool<&R::IgnoreNoAds>("IgnoreNoAds")};
    }
};

// Tells neither the type nor the placement; those are in AdRequested and AdFinished.
class AdStarted : public Event<AdStarted> {};

class AdFinished : public Event<AdFinished> {
public:
    AdFinished(ck::AdType adType, ck::AdResult adResult, std::string sourceId)
        : AdType(adType), AdResult(adResult), SourceId(std::move(sourceId)) {}
    const ck::AdType AdType;
    // NoConnection and NotReady are possible results too, so an AdFinished does not by itself mean
    // that an ad was seen.
    const ck::AdResult AdResult;
    const std::string SourceId;
    static constexpr bool AnalyticsEvent = true;
    static constexpr auto Fields() {
        using F = FieldMaker<AdFinished>;
        using R = AdFinished;
        return std::array{F::Enum<&R::AdType>("AdType").Analytics(),
                          F::Enum<&R::AdResult>("AdResult").Analytics(),
                          F::String<&R::SourceId>("SourceId", true).Analytics()};
    }
};

class AdLureShown : public Event<AdLureShown> {
public:
    // The explicit here, and on the other one-argument constructors, keeps a plain string or
    // number from turning into a record unasked.
    explicit AdLureShown(std::string sourceId) : SourceId(std::move(sourceId)) {}
    const std::string SourceId;  // the offer that was shown
    static constexpr bool AnalyticsEvent = true;
    static constexpr auto Fields() {
        using F = FieldMaker<AdLureShown>;
        using R = AdLureShown;
        return std::array{F::String<&R::SourceId>("SourceId", true).Analytics()};
    }
};

class NoAdsPurchaseRequested : public Event<NoAdsPurchaseRequested> {
public:
    static constexpr bool AnalyticsEvent = true;
};
class NoAdsPurchaseCompleted : public Event<NoAdsPurchaseCompleted> {
public:
    static constexpr bool AnalyticsEvent = true;
};
class NoAdsActivated : public Event<NoAdsActivated> {};
class IAPRestoreRequested : public Event<IAPRestoreRequested> {};

// Collections --------------------------------------------------------------------------------------

// The collectible is a component of a scene object: the record holds a reference that reads empty once
// that object is gone, and takes the id and the kind at once, so they stay readable after it.
class CollectibleUnlocked : public Event<CollectibleUnlocked> {
public:
    // Defined with the collectible. Without one (nullptr) the id is empty and the kind None.
    explicit CollectibleUnlocked(ck::Collectible* collectible);
    // Returns a copy of the id taken at construction, so it needs no live collectible.
    std::string CollectibleId() const { return collectibleId; }
    // Inside the class this name means the getter, which is why the enum is written
    // ck::CollectibleType in the private member as well.
    ck::CollectibleType CollectibleType() const { return collectibleType; }
    // May read empty even in a record that was built with a collectible; test it before use, and
    // take the id and the kind from the getters instead.
    const Ref<ck::Collectible> Collectible;

    static constexpr bool AnalyticsEvent = true;
    // The reference is not data: its two properties stand for it.
    static constexpr auto Fields() {
        using F = FieldMaker<CollectibleUnlocked>;
        using R = CollectibleUnlocked;
        // Property takes a getter instead of a data member, so the value is read by a call. A
        // record built with nullptr therefore lists an empty CollectibleId and the kind None.
        return std::array{F::Property<&R::CollectibleId>("CollectibleId").Analytics(),
                          F::Property<&R::CollectibleType>("CollectibleType").Analytics()};
    }

private:
    std::string collectibleId;
    ck::CollectibleType collectibleType = ck::CollectibleType::None;
};

class CollectionElementFeatured : public Event<CollectionElementFeatured> {
public:
    // The record shares ownership, so the collectible lives at least as long as the record does.
    // The reference in CollectibleUnlocked gives no such hold.
    explicit CollectionElementFeatured(std::shared_ptr<const ck::Collectible> collectible)
        : Collectible(std::move(collectible)) {}
    // The empty list below has to name its type, as std::array cannot deduce an element type from
    // nothing. FieldsSuffix then returns an empty text, without even the braces.
    const std::shared_ptr<const ck::Collectible> Collectible;
    // The collectible is listed with its class.
    static constexpr std::array<Field, 0> Fields() { return {}; }
};

class CollectionSectionChanged : public Event<CollectionSectionChanged> {
public:
    explicit CollectionSectionChanged(ck::CollectibleType type) : Type(type) {}
    const ck::CollectibleType Type;  // the section now shown
    static constexpr auto Fields() {
        using F = FieldMaker<CollectionSectionChanged>;
        using R = CollectionSectionChanged;
        return std::array{F::Enum<&R::Type>("Type")};
    }
};

// Stored values ------------------------------------------------------------------------------------

// A savable's value changed; every save set rewrites its document.
class SavableChanged : public Event<SavableChanged> {
public:
    // The pointer is shared, not the value copied: a listener that looks later sees the savable as
    // it is then, not as it was when the event was raised.
    explicit SavableChanged(std::shared_ptr<ck::Savable> savable) : Savable(std::move(savable)) {}
    const std::shared_ptr<ck::Savable> Savable;
    // The savable's class name.
    static void WriteSavable(const void* record, nlohmann::json& out);
    // Custom is given no reader, so SetField refuses the field and it can only be shown. The
    // writer must be static, since the descriptor stores a plain function pointer and hands it the
    // record as an untyped pointer.
    static constexpr auto Fields() {
        using F = FieldMaker<SavableChanged>;
        return std::array{F::Custom("Savable", nullptr, &WriteSavable)};
    }
};

// A preferences key was deleted (Prefs::Delete, Prefs::DeleteAll); the save sets reload.
class PrefsChanged : public Event<PrefsChanged> {};

// Feedback -----------------------------------------------------------------------------------------

class VibrationRequested : public Event<VibrationRequested> {
public:
    explicit VibrationRequested(ck::VibrationType vibrationType) : VibrationType(vibrationType) {}
    const ck::VibrationType VibrationType;
    static constexpr auto Fields() {
        using F = FieldMaker<VibrationRequested>;
        using R = VibrationRequested;
        return std::array{F::Enum<&R::VibrationType>("VibrationType")};
    }
};

class CameraBlinkRequested : public Event<CameraBlinkRequested> {};

class CameraShakeRequested : public Event<CameraShakeRequested> {
public:
    explicit CameraShakeRequested(float intensity) : Intensity(intensity) {}
    // No range is set here. A value of 0.3f is listed as 0.3, since floats are written by their
    // shortest decimal.
    const float Intensity;
    static constexpr auto Fields() {
        using F = FieldMaker<CameraShakeRequested>;
        using R = CameraShakeRequested;
        return std::array{F::Float<&R::Intensity>("Intensity")};
    }
};

// Touch gestures -----------------------------------------------------------------------------------
// Positions are screen pixels; IsOverUI tells whether the touch began over a UI element.

class TapDetected : public Event<TapDetected> {
public:
    TapDetected(glm::vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
    const glm::vec2 Position;
    // The record can hold either value, so a listener meant for the scene alone has to test it
    // itself.
    const bool IsOverUI;
    static constexpr auto Fields() {
        using F = FieldMaker<TapDetected>;
        using R = TapDetected;
        return std::array{F::Floats<&R::Position>("Position"), F::Bool<&R::IsOverUI>("IsOverUI")};
    }
};

class HoldStartDetected : public Event<HoldStartDetected> {
public:
    HoldStartDetected(glm::vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
    const glm::vec2 Position;
    const bool IsOverUI;
    static constexpr auto Fields() {
        using F = FieldMaker<HoldStartDetected>;
        using R = HoldStartDetected;
        return std::array{F::Floats<&R::Position>("Position"), F::Bool<&R::IsOverUI>("IsOverUI")};
    }
};

class HoldEndDetected : public Event<HoldEndDetected> {
public:
    HoldEndDetected(glm::vec2 position, float duration, bool isOverUI)
        : Position(position), Duration(duration), IsOverUI(isOverUI) {}
    const glm::vec2 Position;
    const float Duration;  // seconds
    // Still about where the touch began: one that started on a button and slid off it keeps true,
    // whatever Position says.
    const bool IsOverUI;
    static constexpr auto Fields() {
        using F = FieldMaker<HoldEndDetected>;
        using R = HoldEndDetected;
        return std::array{F::Floats<&R::Position>("Position"), F::Float<&R::Duration>("Duration"),
                          F::Bool<&R::IsOverUI>("IsOverUI")};
    }
};

class SwipeStartDetected : public Event<SwipeStartDetected> {
public:
    SwipeStartDetected(glm::vec2 position, bool isOverUI) : Position(position), IsOverUI(isOverUI) {}
    const glm::vec2 Position;
    const bool IsOverUI;
    static constexpr auto Fields() {
        using F = FieldMaker<SwipeStartDetected>;
        using R = SwipeStartDetected;
        return std::array{F::Floats<&R::Position>("Position"), F::Bool<&R::IsOverUI>("IsOverUI")};
    }
};

class SwipeEndDetected : public Event<SwipeEndDetected> {
public:
    // The raiser supplies direction; it is not worked out from the two positions here, and nothing
    // compares them. The travel is EndPosition minus StartPosition: from (100, 200) to (400, 210)
    // it is (300, 10).
    SwipeEndDetected(SwipeDirection direction, glm::vec2 startPosition, glm::vec2 endPosition, bool isOverUI)
        : Direction(direction), StartPosition(startPosition), EndPosition(endPosition), IsOverUI(isOverUI) {}
    const SwipeDirection Direction;
    const glm::vec2 StartPosition;
    const glm::vec2 EndPosition;
    const bool IsOverUI;
    static constexpr auto Fields() {
        using F = FieldMaker<SwipeEndDetected>;
        using R = SwipeEndDetected;
        return std::array{F::Enum<&R::Direction>("Direction"), F::Floats<&R::StartPosition>("StartPosition"),
                          F::Floats<&R::EndPosition>("EndPosition"), F::Bool<&R::IsOverUI>("IsOverUI")};
    }
};

// Daily activity and analytics ---------------------------------------------------------------------

class DailyActivityDetected : public Event<DailyActivityDetected> {
public:
    DailyActivityDetected(bool isFirstDailySession, int32_t consecutiveDaysCount)
        : IsFirstDailySession(isFirstDailySession), ConsecutiveDaysCount(consecutiveDaysCount) {}
    const bool IsFirstDailySession;
    const int32_t ConsecutiveDaysCount;
    static constexpr bool AnalyticsEvent = true;
    static constexpr auto Fields() {
        using F = FieldMaker<DailyActivityDetected>;
        using R = DailyActivityDetected;
        return std::array{F::Bool<&R::IsFirstDailySession>("IsFirstDailySession").Analytics(),
                          F::Int<&R::ConsecutiveDaysCount>("ConsecutiveDaysCount").Analytics()};
    }
};

// A parameter attached to every analytics event; ValueFunc is asked for its value each time one is sent.
class AnalyticsParameterRegistered : public Event<AnalyticsParameterRegistered> {
public:
    AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc)
        : Name(std::move(name)), ValueFunc(std::move(valueFunc)) {}
    const std::string Name;
    // Called long after this event is over, so whatever the function captures must still be valid
    // then; a captured reference to a local of the raiser would dangle.
    const std::function<std::string()> ValueFunc;
    static constexpr auto Fields() {
        using F = FieldMaker<AnalyticsParameterRegistered>;
        using R = AnalyticsParameterRegistered;
        // ValueFunc is code, not data: not listed.
        return std::array{F::String<&R::Name>("Name", true)};
    }
};

// Parameters keep their order: the event's own first, in declaration order, then the global ones.
class AnalyticsEventInvoked : public Event<AnalyticsEventInvoked> {
public:
    AnalyticsEventInvoked(std::string eventId, EventParameters parameters)
        : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}
    const std::string EventId;
    const EventParameters Parameters;
    // nlohmann::json objects sort their keys and hold each name once, so the listing neither
    // follows the order of Parameters nor keeps repeats: the names b, a are written as a, b.
    static void WriteParameters(const void* record, nlohmann::json& out);
    // Neither field is marked and the class has no AnalyticsEvent, so this record does not count
    // as an analytics event itself.
    static constexpr auto Fields() {
        using F = FieldMaker<AnalyticsEventInvoked>;
        using R = AnalyticsEventInvoked;
        return std::array{F::String<&R::EventId>("EventId", true),
                          F::Custom("Parameters", nullptr, &WriteParameters)};
    }
};

// EventProcessed, raised by the bus after every other event, is declared with the bus in event.h.

}  // namespace ck
