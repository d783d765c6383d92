// Where this installation keeps its files (preferences, analytics lines, logs).
#pragma once

#include <filesystem>

namespace ck {

// $XDG_DATA_HOME/crowdkit when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/crowdkit
// (the account's home from the password database when HOME is unset). The folder is not created here;
// whoever writes into it creates it.
std::filesystem::path DefaultDataDir();

}  // namespace ck
