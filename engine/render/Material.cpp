/*
 * Builds materials from JSON files or from pieces of a model, and stores their named properties.
 * LoadMaterial is registered as the loader for the material type; it starts from Material::Create
 * and then applies each key through the same setters that other code uses. Textures, colours,
 * vectors and floats live in four separate maps, and every setter raises version_. The shader name
 * and the switches are plain public fields, so writing them leaves version_ as it was.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/AssetFiles.h"
#include "engine/render/Model.h"

namespace engine {
namespace {
using nlohmann::json;

// The length must be exactly n, and a wrong length leaves `out` untouched. A bad element is found
// only after the earlier ones were written, so callers use `out` only on true.
bool ReadFloats(const json& v, float* out, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}

bool ReadColor(const json& v, Color& c) {
  float f[4] = {0, 0, 0, 1};
  // With three numbers the first call fails on length before writing, so alpha keeps its preset 1:
  // [0.5, 0.2, 0] becomes (0.5, 0.2, 0, 1).
  if (ReadFloats(v, f, 4) || ReadFloats(v, f, 3)) {
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
  return false;
}

std::shared_ptr<Asset> LoadMaterial(const std::string& name) {
  std::string model, piece;
  // A model piece has no JSON file of its own: the whole model is loaded and asked for the
  // material.
  if (SplitModelPieceName(name, model, piece)) {
    const auto m = Assets::Load<Model>(model);
    return m ? m->FindMaterial(piece) : nullptr;
  }
  auto file = AssetFiles::PathFor("Material", "materials", name + ".json");
  if (!file) return nullptr;
  auto text = AssetFiles::ReadText(*file);
  if (!text) return nullptr;
  const std::string where = "Material \"" + name + "\" (" + file->string() + ")";
  // The `false` turns off exceptions, so malformed text comes back as a discarded value and is
  // caught below.
  json j = json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error(where + ": not a JSON object");
    return nullptr;
  }
  // Keys absent from the file keep the defaults set here. A bad entry is logged and skipped, and
  // the rest still loads.
  auto m = Material::Create(name);
  auto bad = [&](const std::string& at, const std::string& what) { Log::Error(where + ": " + at + ": " + what); };
  // nlohmann's default object iterates in sorted key order, not file order. "color" therefore
  // comes before "colors", and a "_Color" inside "colors" wins over "color".
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    if (key == "shader") {
      if (v.is_string()) m->shader = v.get<std::string>();
      else bad(key, "expected a shader name");
    } else if (key == "transparent" || key == "lit" || key == "vertexColors" || key == "doubleSided") {
      bool* flag = key == "transparent" ? &m->transparent
                   : key == "lit"       ? &m->lit
                   : key == "vertexColors" ? &m->vertexColors
                                            : &m->doubleSided;
      if (v.is_boolean()) *flag = v.get<bool>();
      else bad(key, "expected true or false");
    } else if (key == "color") {
      Color c;
      if (ReadColor(v, c)) m->SetColor(c);
      else bad(key, "expected a colour [r, g, b, a]");
    } else if (key == "textures" || key == "colors" || key == "vectors" || key == "floats") {
      if (!v.is_object()) {
        bad(key, "expected an object of named properties");
        continue;
      }
      for (auto p = v.begin(); p != v.end(); ++p) {
        const std::string at = key + "." + p.key();
        const json& pv = p.value();
        if (key == "textures") {
          if (!pv.is_string()) {
            // Only a wrong JSON type is reported here; when the load returns null the property
            // just stays unset.
            bad(at, "expected a texture name");
          } else if (auto t = Assets::Load<Texture>(pv.get<std::string>())) {
            m->SetTexture(p.key(), t);
          }
        } else if (key == "colors") {
          Color c;
          if (ReadColor(pv, c)) m->SetColor(p.key(), c);
          else bad(at, "expected a colour [r, g, b, a]");
        } else if (key == "vectors") {
          float f[4];
          if (ReadFloats(pv, f, 4)) m->SetVector(p.key(), {f[0], f[1], f[2], f[3]});
          else bad(at, "expected four numbers");
        } else {
          if (pv.is_number() && std::isfinite(pv.get<double>())) m->SetFloat(p.key(), pv.get<float>());
          else bad(at, "expected a number");
        }
      }
    } else {
      bad(key, "unknown key");
    }
  }
  return m;
}

// The flag exists only for its initializer, which registers the loader as a side effect.
[[maybe_unused]] const bool registered = [] {
  Assets::RegisterLoader(Material::AssetTypeName(), &LoadMaterial);
  return true;
}();

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";
}  // namespace

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->shader = std::move(shader);
  // Written straight into the map so version_ stays 1. Without this entry color() would answer
  // black, the fallback of GetColor.
  m->colors_.emplace(kColor, Color::white());
  return m;
}

std::shared_ptr<Material> Material::Copy(const Material& original) {
  // The maps are copied but hold shared pointers, so both materials use the same texture objects.
  // Later Set calls on one do not affect the other.
  auto m = std::make_shared<Material>(original);
  m->version_ = 1;
  return m;
}

Color Material::color() const { return GetColor(kColor); }
void Material::SetColor(Color c) { SetColor(kColor, c); }
std::shared_ptr<Texture> Material::mainTexture() const { return GetTexture(kMainTex); }
void Material::SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  // A null texture is stored as an entry too: GetTexture then answers null while HasProperty
  // answers true.
  textures_.insert_or_assign(std::string(property), std::move(texture));
  ++version_;
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}
void Material::SetColor(std::string_view property, Color c) {
  colors_.insert_or_assign(std::string(property), c);
  ++version_;
}
Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::black() : it->second;
}
void Material::SetVector(std::string_view property, Vector4 v) {
  vectors_.insert_or_assign(std::string(property), v);
  ++version_;
}
Vector4 Material::GetVector(std::string_view property) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? Vector4{} : it->second;
}
void Material::SetFloat(std::string_view property, float f) {
  floats_.insert_or_assign(std::string(property), f);
  ++version_;
}
float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}
bool Material::HasProperty(std::string_view property) const {
  // One name may sit in several maps at once, since each kind is looked up separately.
  return textures_.count(property) || colors_.count(property) || vectors_.count(property) || floats_.count(property);
}

}  // namespace engine
