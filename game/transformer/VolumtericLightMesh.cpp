/*
 * Keeps a cone mesh in step with the spot light on the same object. Start finds or adds the mesh
 * filter and looks up the light; Update then rebuilds the mesh from the light's current settings
 * and hands it to the filter. Without a light, Update does nothing.
 */
#include "game/transformer/VolumtericLightMesh.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

NAVAL_REFLECT(VolumtericLightMesh) {
  r.Field("filter", &VolumtericLightMesh::filter)
      .Field("_light", &VolumtericLightMesh::_light)
      .Field("maxOpacity", &VolumtericLightMesh::maxOpacity);
}

void VolumtericLightMesh::Start() {
  // Both references are looked up on this object, replacing whatever the reflected fields held.
  filter = gameObject()->GetComponent<engine::MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
  _light = gameObject()->GetComponent<engine::Light>();
  if (!_light) {
    engine::Log::Error("VolumtericLightMesh on '" + gameObject()->name + "': no Light on the object");
    return;
  }
  if (_light->lightType != engine::LightType::Spot) _light->lightType = engine::LightType::Spot;
}

void VolumtericLightMesh::Update() {
  if (!_light || !filter) return;
  _mesh = BuildCone(_light->spotAngle, _light->range, _light->color, maxOpacity);
  filter->mesh = _mesh;
}

std::shared_ptr<engine::Mesh> VolumtericLightMesh::BuildCone(float spotAngle, float range, engine::Color color,
                                                             float maxOpacity) {
  constexpr float kDegToRad = 3.14159265358979f / 180.0f;
  // Half the opening angle gives half the base's side: 90 degrees at range 10 gives tan(45) * 10 =
  // 10. The angle must stay below 180, where the tangent runs off.
  float a = std::tan(spotAngle * kDegToRad * 0.5f) * range;
  auto mesh = engine::Mesh::Create("VolumetricLight");
  mesh->SetVertices({{0, 0, 0}, {a, a, range}, {-a, a, range}, {-a, -a, range}, {a, -a, range}});
  engine::Color apex = color;
  apex.a = color.a * maxOpacity;
  engine::Color base = color;
  base.a = 0;
  mesh->SetColors({apex, base, base, base, base});
  // Four sides share vertex 0, the apex.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1});
  mesh->RecalculateNormals();
  return mesh;
}
