// Direct access to the preferences store for the game, announcing deletions so the save sets reload.
#pragma once

#include <string>
#include <string_view>

namespace ck {

// Goes to the current store (Preferences()). The setters neither commit nor raise anything; Delete and
// DeleteAll raise PrefsChanged (the save sets reload) but do not commit either: the next Save, or the
// next write of a save set, does.
class Prefs {
public:
    Prefs() = delete;

    // Commits the store. Returns false when the commit failed (logged; the changes stay pending).
    static bool Save();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // Stored as an int, true as 1 and false as 0. Reads true exactly when the stored int is 1, so a key
    // holding 2 reads false.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);

    static void Delete(std::string_view key);
    static void DeleteAll();
};

}  // namespace ck
