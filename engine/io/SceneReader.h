#pragma once
// Reads the text of a scene or template file into a description (SceneDescription.h), checking
// its shape: the top-level {"objects": [...]}, every object's keys, names, tags, layers and
// transform, component types, and template instances, which are expanded in place from the
// template's own checked description. Field values are only collected here; PreparedScene loads
// and checks them. The file format is described in engine/io/README.md.
#include <filesystem>
#include <string_view>

#include "engine/io/LoadProblems.h"
#include "engine/io/SceneDescription.h"
#include "engine/io/TemplateSource.h"

namespace engine {

// Limits that keep a hostile or broken file from exhausting the stack or the memory.
inline constexpr int kMaxObjectDepth = 200;          // nesting of children
inline constexpr size_t kMaxFileObjects = 200000;   // objects after expanding templates

// True when reading found no problem. Problems go to `problems` (whose file name error lines
// use); `out` holds whatever could be read.
bool ReadSceneText(std::string_view text, TemplateSource& templates, LoadProblems& problems, SceneDescription& out);
bool ReadSceneFile(const std::filesystem::path& file, TemplateSource& templates, LoadProblems& problems,
                   SceneDescription& out);

}  // namespace engine
