// The button that opens the terms-of-service page in the browser.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/pointer_event_data.h"

namespace ck {

class TermsButton : public Component, public PointerClickHandler {
public:
    static inline const std::string TermsUrl = std::string(WebsiteBaseUrl) + std::string(TermsOfServicePath);

    // Plays the button feedback, then opens TermsUrl.
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace ck
