// The scene and template reader (engine/io/SceneReader.h) on made-up files. An input is a scene
// file, or a template file, a line "---", and a scene file that may place it as {"template": "T"}
// (so expanding fuzzed templates is fuzzed too).
#include <map>
#include <memory>
#include <string_view>

#include "FuzzTarget.h"
#include "engine/io/LoadProblems.h"
#include "engine/io/SceneReader.h"

namespace {
// Offers the reader one template, T, parsed on first request and then remembered: desc_ holds a
// success and failed_ a failure, so a scene naming T many times parses its text once.
class OneTemplate : public engine::TemplateSource {
 public:
  explicit OneTemplate(std::string_view text) : text_(text) {}
  const engine::SceneDescription* TemplateDescription(const std::string& name, std::string& why) override {
    if (name != "T" || text_.empty()) {
      why = "unknown template \"" + name + "\"";
      return nullptr;
    }
    // reading_ is set only while T's own text is being parsed with this object as its source, so a
    // request arriving now comes from inside T. Refusing it stops endless recursion.
    if (reading_) {
      why = "cyclic template: T -> T";
      return nullptr;
    }
    if (!desc_ && !failed_) {
      reading_ = true;
      engine::LoadProblems problems("prefabs/T.json");
      auto desc = std::make_unique<engine::SceneDescription>();
      // A template needs exactly one root: none or two count as a failure even if the text reads
      // cleanly.
      failed_ = !engine::ReadSceneText(text_, *this, problems, *desc) || desc->roots.size() != 1;
      if (!failed_) desc_ = std::move(desc);
      reading_ = false;
    }
    if (!desc_) why = "template \"T\" did not load";
    return desc_.get();
  }
  engine::GameObject* TemplateObject(const std::string&, std::string& why) override {
    why = "no template objects while fuzzing";
    return nullptr;
  }

 private:
  // A view into the caller's input string, which must outlive this object.
  std::string_view text_;
  std::unique_ptr<engine::SceneDescription> desc_;
  bool reading_ = false;
  bool failed_ = false;
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input = fuzz::Text(data, size);
  std::string_view scene = input;
  std::string_view templateText;
  // The first separator splits the input, and its five characters include both newlines:
  // "A\n---\nB" cuts at 1 and leaves "A" and "B".
  if (const size_t cut = input.find("\n---\n"); cut != std::string::npos) {
    templateText = std::string_view(input).substr(0, cut);
    scene = std::string_view(input).substr(cut + 5);
  }
  OneTemplate templates(templateText);
  engine::LoadProblems problems("scenes/Fuzz.json");
  engine::SceneDescription desc;
  const bool ok = engine::ReadSceneText(scene, templates, problems, desc);
  if (ok != (problems.errors() == 0)) fuzz::Fault("the reader's verdict and its error count disagree");
  return 0;
}
