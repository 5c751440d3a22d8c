#pragma once
// How a surface is drawn: a shader name, named properties (textures, colours, vectors, floats) and a
// few drawing switches the desktop renderer understands.
//
// Loaded by name from assets/materials/<name>.json:
//   { "shader": "Standard", "color": [1, 1, 1, 1], "transparent": false, "lit": true,
//     "vertexColors": false, "doubleSided": false,
//     "textures": {"_MainTex": "hull"}, "colors": {"_EmissionColor": [0, 0, 0, 1]},
//     "vectors": {"_CustomUVS": [0, 0, 1, 1]}, "floats": {"_Night": 1} }
// A missing file or a bad entry gives one error line naming the material and the entry.
//
// Well-known properties: "_Color" (color(), white when unset), "_MainTex" (mainTexture()),
// "_EmissionColor" (added after lighting), "_ShadowTex" (a projector's picture), "_Night" (a skybox
// material: 1 draws the night sky). Getters of a property that is not set answer 0 / black / none.
//
// Backend: read the switches and properties each frame; version() changes with every Set call.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Asset {
 public:
  static const char* AssetTypeName() { return "Material"; }
  static std::shared_ptr<Material> Create(std::string name = "Material", std::string shader = "Standard");
  // A separate copy with the same shader, switches and properties (a renderer's own material).
  static std::shared_ptr<Material> Copy(const Material& original);

  std::string shader = "Standard";
  bool transparent = false;   // blended over what is behind, no depth write
  bool lit = true;            // false: colour as is
  bool vertexColors = false;  // multiply by the mesh's vertex colours
  bool doubleSided = false;

  Color color() const;
  void SetColor(Color c);
  std::shared_ptr<Texture> mainTexture() const;
  void SetMainTexture(std::shared_ptr<Texture> texture);

  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;
  void SetVector(std::string_view property, Vector4 v);
  Vector4 GetVector(std::string_view property) const;
  void SetFloat(std::string_view property, float f);
  float GetFloat(std::string_view property) const;
  void SetInt(std::string_view property, int i) { SetFloat(property, static_cast<float>(i)); }
  int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
  bool HasProperty(std::string_view property) const;

  const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, Vector4, std::less<>>& vectors() const { return vectors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  std::uint64_t version() const { return version_; }

 private:
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, float, std::less<>> floats_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
