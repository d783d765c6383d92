// The button that opens the privacy-policy page in the browser.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/pointer_event_data.h"

namespace ck {

class PolicyButton : public Component, public PointerClickHandler {
public:
    static inline const std::string PolicyUrl = std::string(WebsiteBaseUrl) + std::string(PrivacyPolicyPath);

    // Plays the button feedback, then opens PolicyUrl.
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace ck
