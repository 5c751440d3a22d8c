#pragma once
// Scenes and templates (prefabs) from data files: assets/scenes/<Name>.json and
// assets/prefabs/<Name>.json, in the format described in engine/io/README.md.
//
// A file is read into a description, every field value is loaded and every reference checked,
// and only then are its objects created. A file with any problem creates nothing: each problem
// is one error line naming the file, the object path and the field, and a scene load fails so
// that the game stays on the scene it had. Missing assets are the one exception: reported the
// same way, but the file still loads with the field left empty.
//
// Templates are read once per world and kept as objects of World::templateScene() (never
// active, never searched); a program that plays world after world and shares its caches
// (engine/core/ProgramCaches.h) reads each file once for all its worlds (SceneFileCache.h), though
// every world still creates its own objects. Instantiate copies them:
//   GameObject* prefab = World::Current().GetSystem<SceneLoader>().Template("Missile");
//   if (prefab) Instantiate(prefab, muzzle->position(), muzzle->rotation());
//
// Watching (naval --watch, a designer editing files while the game runs): every scene load first
// looks whether a template file read before has changed on disk and, if so, reads every template
// again, so that the restarted level shows the edit. A file whose new version has a problem is
// read in its last good version instead (after the error lines), so that the game plays on. The
// running level never changes under the player: only loads look at the files.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/io/PreparedScene.h"
#include "engine/io/SceneDescription.h"
#include "engine/io/SceneFileCache.h"
#include "engine/io/TemplateSource.h"

namespace engine {

class GameObject;
class LoadProblems;
class Scene;

class SceneLoader : public WorldSystem, public TemplateSource {
 public:
  // Fills `scene`, which a scene builder is building, from assets/scenes/<name>.json.
  bool LoadScene(const std::string& name, Scene& scene);
  // The same from any file (tests, tools).
  bool LoadFile(const std::filesystem::path& file, Scene& scene);

  // The template read from assets/prefabs/<name>.json, or null after error lines.
  GameObject* Template(const std::string& name);
  // The name `go` was loaded under when it is a template's root object, else empty.
  std::string TemplateName(const GameObject* go) const;

  // Reads and checks a scene file without creating any object; false when it has a problem
  // (missing assets included). Templates it uses are loaded as usual (while watching, broken ones
  // in their last good version).
  bool CheckFile(const std::filesystem::path& file);

  // Whether files may change while the game runs (see the top of this file). Off by default: then
  // each template is read once per world and a broken file stays broken until the next start.
  void SetWatching(bool watching) { watching_ = watching; }
  bool watching() const { return watching_; }
  // Watching, with the last good versions `game` keeps: a check of the files (SceneFileWatch)
  // then reads them as the game's next load will.
  void WatchWithLastGoodOf(const SceneLoader& game) {
    watching_ = true;
    lastGood_ = game.lastGood_;
  }
  // The problem lines each file had when it was last read ("assets/prefabs/Ship.json" -> lines),
  // missing assets included; files last read without a problem are absent.
  const std::map<std::string, std::vector<std::string>, std::less<>>& fileProblems() const { return fileProblems_; }
  // Files (as error lines name them) whose last good version is in play because the one on disk
  // has problems.
  const std::set<std::string, std::less<>>& playingLastGood() const { return playingLastGood_; }

  // TemplateSource
  const SceneDescription* TemplateDescription(const std::string& name, std::string& why) override;
  GameObject* TemplateObject(const std::string& name, std::string& why) override;

 private:
  struct PreparedFile {
    std::shared_ptr<const SceneDescription> desc;
    PreparedScene scene;  // reads values in place from *desc
  };
  // Reads and prepares `file` as loading does (a template: exactly one root object). While
  // watching, a file whose version on disk has problems is prepared from its last good text.
  // Null after the error lines.
  std::unique_ptr<PreparedFile> PrepareForLoad(const std::filesystem::path& file, bool isTemplate);
  // `uses` gets the templates the file's instances were expanded from.
  std::unique_ptr<PreparedFile> PrepareText(std::string_view text, bool isTemplate, LoadProblems& problems,
                                            std::vector<SceneFileCache::TemplateUse>* uses = nullptr);
  // The file as an earlier world read it, when its text and every template it expanded are the
  // same: its templates are asked for in the order the reader asked, then the description is
  // prepared. False when there is no such reading (nothing was reported); true with `out` null
  // when the preparation had problems.
  bool PrepareAsRead(const SceneFileCache::File& read, LoadProblems& problems, std::unique_ptr<PreparedFile>& out);
  void NoteProblems(const LoadProblems& problems);
  // Notes that the file being read expanded template `name` (see reading_).
  void NoteUse(const std::string& name, const std::shared_ptr<const SceneDescription>& desc);
  // Watching: when a template file read before changed, appeared or went, retires every template
  // so that the load reads them again.
  void ForgetChangedTemplates();

  struct Loaded {
    std::shared_ptr<const SceneDescription> desc;
    Ref<GameObject> object;
  };
  std::map<std::string, Loaded, std::less<>> templates_;
  std::set<std::string, std::less<>> failed_;  // reported once; not read again in this world
  std::vector<std::string> loading_;          // templates being read, outermost first
  // The files being read by the reader (not yet prepared), innermost last, each with the depth of
  // loading_ it reads at and the templates it has expanded so far.
  struct Reading {
    size_t depth = 0;
    std::vector<SceneFileCache::TemplateUse> uses;
  };
  std::vector<Reading> reading_;

  // Watching.
  struct FileStamp {
    bool exists = false;
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp StampOf(const std::filesystem::path& file);
  bool watching_ = false;
  std::map<std::string, FileStamp, std::less<>> templateStamps_;  // by template name, as last read
  std::map<std::string, std::string, std::less<>> lastGood_;      // file -> text that last loaded
  std::map<std::string, std::vector<std::string>, std::less<>> fileProblems_;
  std::set<std::string, std::less<>> playingLastGood_;
  // Template objects replaced by a fresh read: the scene being left may still point at them, so
  // they go at the next replacement, when that scene is long gone.
  std::vector<Ref<GameObject>> retired_;
};

}  // namespace engine
