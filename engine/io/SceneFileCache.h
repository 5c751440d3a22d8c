#pragma once
// Scene and template files read before, by file: the text as it was and the checked description
// it read into, with the templates its instances were expanded from. A program that plays world
// after world (engine/core/ProgramCaches.h) reads each file once; the next world's loader takes
// the description when the file's text is the same and so is every template it expanded (the
// very description read then), and only prepares and places it.
//
// Only files that read without a single problem (missing assets included) are kept, so a file
// with problems is read, and reported, in every world as before. The watching game (naval --watch)
// reads the files every time and keeps nothing here. Models placed by a file are taken as they
// were when it was first read.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/SceneDescription.h"

namespace engine {

class SceneFileCache {
 public:
  // A template the reader expanded (in the order the reader first asked for each) and the
  // description it got.
  struct TemplateUse {
    std::string name;
    std::shared_ptr<const SceneDescription> desc;
  };
  struct File {
    std::string text;
    std::shared_ptr<const SceneDescription> desc;
    std::vector<TemplateUse> uses;
  };

  // The file `key` as read from exactly `text`, or null.
  const File* Find(const std::string& key, std::string_view text) const;
  void Put(const std::string& key, File file);
  size_t size() const { return files_.size(); }

 private:
  std::map<std::string, File, std::less<>> files_;  // looked up only
};

}  // namespace engine
