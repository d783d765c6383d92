// Loading, writing and listening of a save set.
#include "game/core/savable_set.h"

namespace ck {

// Members initialise in declaration order, so the serializer exists before its Deserialize fills
// the list. Listening starts only after that, once there is a loaded list to write.
SavableSet::SavableSet(std::string key) : serializer(std::move(key)), savables(serializer.Deserialize()) {
    subscriptions += Event<SavableChanged>::AddListener<&SavableSet::OnSavableChanged>(this);
    subscriptions += Event<PrefsChanged>::AddListener<&SavableSet::OnPrefsChanged>(this);
}

void SavableSet::OnSavableChanged(const SavableChanged&) {
    serializer.Serialize(savables);
}

void SavableSet::OnPrefsChanged(const PrefsChanged&) {
    savables = serializer.Deserialize();
}

}  // namespace ck
