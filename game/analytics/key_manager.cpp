// Reading the key store; its values never reach a message.
#include "game/analytics/key_manager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/runtime_platform.h"

namespace ck {
namespace {

using Json = nlohmann::json;

// Reads the service keys from JSON through the field descriptions, registers them as a settings
// asset and picks the key that fits the running platform.
const std::string& Empty() {
    // Key() returns a reference, so the empty text has to outlive the call; a local string would
    // leave it dangling.
    static const std::string empty;
    return empty;
}

}  // namespace

const std::string& MobileKeyPair::Key() const {
    switch (CurrentPlatform()) {
        case RuntimePlatform::Desktop: return Empty();
        case RuntimePlatform::Android: return androidKey;
        default: return iOSKey;
    }
}

KeyManager KeyManager::FromJson(const Json& document) {
    KeyManager keys;
    ReadFields(keys, document, "");
    return keys;
}

std::shared_ptr<KeyManager> KeyManager::LoadShipped() {
    // Loading comes before installing: if it throws, the KeyManager registered earlier stays in
    // place.
    auto keys = std::make_shared<KeyManager>(SettingsAssets::Load<KeyManager>(FileName));
    Install(keys);
    return keys;
}

void KeyManager::Install(std::shared_ptr<KeyManager> keys) {
    // A null pointer unregisters the asset, leaving no KeyManager.
    if (keys)
        SettingsAssets::Add(AssetName, std::move(keys));
    else
        SettingsAssets::Remove(AssetName);
}

}  // namespace ck
