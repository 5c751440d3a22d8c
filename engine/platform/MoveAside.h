#pragma once
// Keeping a damaged file instead of losing it: the progress store and the settings file both move
// a file they cannot read out of the way, under a name that says what it was and when, so that
// nothing stored is thrown away and the game can write a good file in its place.
#include <string>
#include <string_view>

namespace engine {

// Renames `path` to "<path>.<label>-<local time>" (adding "-2", "-3"... when that name is taken).
// Returns the new name, or empty with `error` set when the file cannot be moved.
std::string MoveAside(const std::string& path, std::string_view label, std::string& error);

}  // namespace engine
