// Loading, writing and listening of a save set.
#include "game/core/savable_set.h"

namespace ck {

SavableSet::SavableSet(std::string key) : serializer(std::move(key)), savables(serializer.Deserialize()) {
    Event<SavableChanged>::AddListener<&SavableSet::OnSavableChanged>(this);
    Event<PrefsChanged>::AddListener<&SavableSet::OnPrefsChanged>(this);
}

SavableSet::~SavableSet() {
    Event<SavableChanged>::RemoveListener<&SavableSet::OnSavableChanged>(this);
    Event<PrefsChanged>::RemoveListener<&SavableSet::OnPrefsChanged>(this);
}

void SavableSet::OnSavableChanged(const SavableChanged&) {
    serializer.Serialize(savables);
}

void SavableSet::OnPrefsChanged(const PrefsChanged&) {
    savables = serializer.Deserialize();
}

}  // namespace ck
