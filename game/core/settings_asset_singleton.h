// Base of settings assets that exist once: data objects loaded from the game's packaged resources.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/core/settings_assets.h"

namespace ck {

// T is found among the assets registered with SettingsAssets (its own type or a derived one); with no
// candidate the result is nullptr and the next access searches again; two or more are an error.
template <class T>
class SettingsAssetSingleton {
public:
    SettingsAssetSingleton() = default;
    virtual ~SettingsAssetSingleton() = default;

    static std::shared_ptr<T> Instance() {
        if (auto cached = instance.lock()) return cached;
        auto found = SettingsAssets::FindAll<T>();
        if (found.size() > 1) throw std::logic_error("");
        if (found.size() == 1) instance = found.front();
        return found.empty() ? nullptr : found.front();
    }

private:
    static inline std::weak_ptr<T> instance;
};

}  // namespace ck
