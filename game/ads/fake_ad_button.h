// One outcome button of a simulated ad: raises AdFinished with its type and result under the source id
// of the most recent AdRequested.
#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "game/core/events.h"
#include "game/core/fields.h"

namespace ck {

class FakeAdButton : public Component {
public:
    // Scene data.
    AdType adType = AdType::Rewarded;
    AdResult adResult = AdResult::Watched;

    // A screen layout's parameters.
    static constexpr auto Fields() {
        using F = FieldMaker<FakeAdButton>;
        return std::array{F::Enum<&FakeAdButton::adType>("adType"),
                          F::Enum<&FakeAdButton::adResult>("adResult")};
    }

    // Remembers the request's source id, whatever the simulated-ads setting.
    void OnAdRequested(const AdRequested& eventData);
    void OnClick();

    const std::string& SourceId() const { return sourceId; }

protected:
    // Binds the Button on the same object and registers the listener.
    void Awake() override;

private:
    std::string sourceId;
    Subscriptions subscriptions;
};

}  // namespace ck
