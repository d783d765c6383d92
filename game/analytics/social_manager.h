// The place for a social-platform SDK; there is none, so it starts nothing.
#pragma once

#include "engine/core/component.h"

namespace ck {

class SocialManager : public Component {
public:
    void Initialize() {}
};

}  // namespace ck
