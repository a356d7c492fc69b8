#pragma once

#include <QString>

namespace korvo {

// A folder of the user's where the program keeps its own files, or none.
struct UserFolder {
    QString path;              // absolute; empty when the environment names none
    const char* variable = ""; // the variable that names it first ("XDG_DATA_HOME"), for messages

    bool exists() const { return !path.isEmpty(); }
};

// Where the user's data lives: $XDG_DATA_HOME, or $HOME/.local/share when that
// is unset, empty or relative (a relative path is invalid by the XDG rule and
// is ignored). With neither an absolute XDG_DATA_HOME nor an absolute HOME
// there is none: nothing is ever written relative to the current folder or
// to "/". On Windows, Qt's AppData folder (QStandardPaths).
UserFolder userDataFolder();

// Where files the program can make again live: $XDG_CACHE_HOME, or
// $HOME/.cache, by the same rule. On Windows, Qt's cache folder.
UserFolder userCacheFolder();

} // namespace korvo
