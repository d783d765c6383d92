// Collections: the one settings asset that lists every collectible of the game.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/core/settings_asset_singleton.h"
#include "game/meta/collectible.h"

namespace ck {

template <class T = void>
class Collection;

// The abstract collection, found among the game's settings assets.
template <>
class Collection<void> : public SettingsAsset, public SettingsAssetSingleton<Collection<void>> {
public:
    // Built anew at every call; an entry is nullptr where a template carries no Collectible (or is gone).
    virtual std::vector<Collectible*> Collectibles() const = 0;
};

// A collection over templates of component type T (scene objects that Instantiate copies).
template <class T>
class Collection : public Collection<void> {
public:
    std::vector<Ref<T>> Templates;

    std::vector<Collectible*> Collectibles() const override {
        std::vector<Collectible*> out;
        out.reserve(Templates.size());
        for (const Ref<T>& entry : Templates) {
            T* t = entry.Get();
            out.push_back(t ? t->GetGameObject().template GetComponent<Collectible>() : nullptr);
        }
        return out;
    }
};

}  // namespace ck
