// model_maker OUTPUT_DIR: writes every model of the game as OUTPUT_DIR/<name>.glb.
// Run through scripts/make-models; the files it writes are committed in assets/models/.
#include <filesystem>
#include <iostream>

#include "Figures.h"
#include "GltfWriter.h"
#include "Places.h"
#include "Vessels.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: model_maker OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  int failures = 0, written = 0;
  for (auto make : {&model_maker::MakeVessels, &model_maker::MakeFigures, &model_maker::MakePlaces})
    for (const model_maker::ModelPlan& model : make()) {
      std::string error;
      if (!model_maker::WriteGlb(model, out / (model.name + ".glb"), &error)) {
        std::cerr << "model_maker: " << model.name << ": " << error << "\n";
        ++failures;
      } else {
        ++written;
      }
    }
  std::cout << "model_maker: " << written << " models written to " << out.string() << "\n";
  return failures ? 1 : 0;
}
