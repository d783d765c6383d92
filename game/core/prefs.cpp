// The game's static access to the preferences store.
#include "game/core/prefs.h"

#include "engine/platform/prefs_store.h"
#include "game/core/events.h"

namespace ck {

bool Prefs::Save() {
    return Preferences().Save();
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Preferences().GetInt(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) {
    Preferences().SetInt(key, value);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Preferences().GetFloat(key, defaultValue);
}

void Prefs::SetFloat(std::string_view key, float value) {
    Preferences().SetFloat(key, value);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Preferences().GetString(key, defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Preferences().SetString(key, value);
}

bool Prefs::GetBool(std::string_view key, bool defaultValue) {
    // The default passes through the same comparison as 1 or 0, so a missing key yields exactly
    // defaultValue.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void Prefs::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void Prefs::Delete(std::string_view key) {
    Preferences().DeleteKey(key);
    // Raised after the deletion, so that a save set reloading in answer no longer finds the key;
    // the other way round it could load the deleted value again. It is raised whether or not the
    // key existed.
    PrefsChanged().Invoke();
}

void Prefs::DeleteAll() {
    Preferences().DeleteAll();
    // One event serves for all the keys, again only once they are gone.
    PrefsChanged().Invoke();
}

}  // namespace ck
