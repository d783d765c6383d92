// Every game event record and the enumerations they carry.
#pragma once

#include <memory>

#include "game/core/event.h"

namespace ck {

class Savable;

// Stored values ------------------------------------------------------------------------------------

// A savable's value changed; every save set rewrites its document.
class SavableChanged : public Event<SavableChanged> {
public:
    explicit SavableChanged(std::shared_ptr<ck::Savable> savable) : Savable(std::move(savable)) {}
    const std::shared_ptr<ck::Savable> Savable;
};

// A preferences key was deleted (Prefs::Delete, Prefs::DeleteAll); the save sets reload.
class PrefsChanged : public Event<PrefsChanged> {};

}  // namespace ck
