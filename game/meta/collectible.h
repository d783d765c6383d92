// A collectible: an item template of the box game that the player unlocks, and how unlocks are stored.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "game/core/event_enums.h"

namespace ck {

class Texture;

class Collectible : public Component {
public:
    // The suffix Instantiate gives a copy's name; a copy shares its template's id.
    static constexpr std::string_view InstanceTag = "(Clone)";

    // Scene data.
    CollectibleType type = CollectibleType::None;
    std::shared_ptr<Texture> preview;
    // Rendered at run time by the collection screen; never stored.
    std::shared_ptr<Texture> runtimePreview;

    CollectibleType Type() const { return type; }
    // The run-time preview once one is set, else the authored one.
    std::shared_ptr<Texture> Preview() const { return runtimePreview ? runtimePreview : preview; }
    void SetPreview(std::shared_ptr<Texture> value) { runtimePreview = std::move(value); }

    // The carrying object's name without any "(Clone)".
    std::string UniqueId() const;
    // Kind None always is; the others when the collection in the game state holds the id.
    bool IsUnlocked() const;
    // Stores the unlock and the last unlocked id, then raises CollectibleUnlocked, whether or not it was
    // unlocked already (the callers offer only locked ones).
    void Unlock();
};

}  // namespace ck
