// The user's data folder of the game, where the local service keeps its files.
#pragma once

#include <string>

namespace port::steam {

// $XDG_DATA_HOME/pollimo when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/pollimo (home from $HOME, else the user's account). An OS path
// without a trailing '/'; empty when no home folder is known.
std::string getUserDataFolder();

// Creates the folder and its missing parents; true when it exists afterwards.
bool ensureFolder(const std::string& folder);

}  // namespace port::steam
