// The coloured badge behind a count: a pill that keeps its height and widens with the digits of the
// TextMesh on its parent object.
#pragma once

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ck {

class TextMesh;

class CountBadge : public Component {
public:
    // Room around the digits, in lines of the text's height.
    float padding = 0.7f;
    // The badge's height, in lines of the text's height.
    float height = 1.25f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Ref<TextMesh> text;
    std::size_t shownLength = static_cast<std::size_t>(-1);
    float shownSize = -1.0f;
};

}  // namespace ck
