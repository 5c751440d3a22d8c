/*
 * Turns the live scene objects into one RenderFrame per camera. Build first gathers what the
 * cameras share (sky, fog, lights, projector) and lists of drawables with their layers, then gives
 * each camera a copy holding only what its culling mask admits. Along the way the two Upload
 * methods turn meshes and textures into renderer handles, kept in caches that hold their sources
 * weakly, so an unchanged resource is sent once. Collect is a separate step that frees the handles
 * whose sources are gone.
 */
#include "engine/desktop/SceneFrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/desktop/FrameMath.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorCorrectionCurves.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/WakeEmitter.h"

namespace engine {
namespace {

Rgba ToRgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Float3 ToFloat3(const Vector3& v) { return {v.x, v.y, v.z}; }
using frame_math::ToFloat4x4;
Rgba Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The shader name alone makes a renderer a sea. No material means an ordinary mesh.
bool IsSea(const Material* m) { return m && m->shader == "Sea"; }

}  // namespace

// Calls into the renderer for each cached handle, so the renderer must outlive this builder.
SceneFrameBuilder::~SceneFrameBuilder() {
  for (auto& [key, e] : meshes_) renderer_.DestroyMesh(e.handle);
  for (auto& [key, e] : textureUploads_) renderer_.DestroyTexture(e.handle);
}

// Gives the handle for a mesh, sending its data only when the mesh is new, its version has moved
// on or the renderer no longer holds it. A null mesh or one without indices gives the none handle,
// which Build takes as nothing to draw.
MeshHandle SceneFrameBuilder::Upload(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh || mesh->data().indices.empty()) return {};
  MeshEntry& e = meshes_[mesh.get()];
  // The cache key is a bare address, which a new mesh can reuse after the old one is freed. The
  // weak pointer tells them apart. A newly inserted entry has an empty weak pointer and so counts
  // as replaced too.
  const bool replaced = e.source.expired() || e.source.lock() != mesh;
  if (replaced || e.version != mesh->version() || !renderer_.IsAlive(e.handle)) {
    // Same mesh with new contents: updated in place, so the handle stays the same.
    if (!replaced && renderer_.IsAlive(e.handle)) {
      renderer_.UpdateMesh(e.handle, mesh->data());
    } else {
      renderer_.DestroyMesh(e.handle);
      e.handle = renderer_.CreateMesh(mesh->data(), mesh->name);
    }
    // Source and version are recorded together after the upload; without them the next call would
    // send the mesh again.
    e.source = mesh;
    e.version = mesh->version();
  }
  return e.handle;
}

// Pictures with pixels in memory follow the same cache rules as meshes. Those with only a file go
// through the named texture store and never enter textureUploads_, so neither Collect nor the
// destructor here destroys them.
TextureHandle SceneFrameBuilder::Upload(const std::shared_ptr<Texture>& texture) {
  if (!texture) return {};
  if (!texture->pixels()) {
    // A packaged picture: the file the model located.
    if (texture->file.empty()) return {};
    return textures_.Named(texture->file.parent_path(), texture->file.filename().string(), "texture");
  }
  TextureEntry& e = textureUploads_[texture.get()];
  const bool replaced = e.source.expired() || e.source.lock() != texture;
  if (replaced || e.version != texture->version() || !renderer_.IsAlive(e.handle)) {
    if (!replaced && renderer_.IsAlive(e.handle)) {
      renderer_.UpdateTexture(e.handle, *texture->pixels());
    } else {
      renderer_.DestroyTexture(e.handle);
      e.handle = renderer_.CreateTexture(*texture->pixels(), {}, texture->name);
    }
    e.source = texture;
    e.version = texture->version();
  }
  return e.handle;
}

// Frees the renderer's copies of meshes and textures that nobody owns any more. A frame built
// earlier may still hold such a handle, which then draws nothing. The iterator moves on through
// erase's result, as the erased one is no longer valid.
void SceneFrameBuilder::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      renderer_.DestroyMesh(it->second.handle);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textureUploads_.begin(); it != textureUploads_.end();) {
    if (it->second.source.expired()) {
      renderer_.DestroyTexture(it->second.handle);
      it = textureUploads_.erase(it);
    } else {
      ++it;
    }
  }
}

// Frames come out in the order of Camera::allCameras, and with no camera the result is empty.
// Width and height are the window's in pixels and serve only to place viewports.
std::vector<RenderFrame> SceneFrameBuilder::Build(int width, int height) {
  std::vector<RenderFrame> frames;
  const std::vector<Camera*> cameras = Camera::allCameras();
  if (cameras.empty()) return frames;

  // What every camera shares: the scene's look, its lights and its drawables.
  RenderFrame shared;
  shared.quality = quality_;
  shared.time = Time::time();
  const std::shared_ptr<Material>& skybox = RenderSettings::skybox.get();
  const bool storm = skybox && skybox->GetFloat("_Storm") >= 0.5f;
  // Night wins over storm when both are set.
  shared.sky = RenderSettings::nightSky() ? SkyDesc::Night() : storm ? SkyDesc::Storm() : SkyDesc::Day();
  if (const Light* sun = RenderSettings::sun.get(); sun && sun->isActiveAndEnabled()) {
    const Vector3 f = sun->transform()->forward();
    // The light's forward is the way it travels, while the sky wants the direction towards the
    // sun, hence the signs. Without an active sun the preset's own direction stays.
    shared.sky.sunDirection = {-f.x, -f.y, -f.z};
  }
  shared.fog.enabled = RenderSettings::fog;
  shared.fog.color = ToRgba(RenderSettings::fogColor);
  shared.fog.mode = RenderSettings::fogMode == FogMode::Linear        ? FogDesc::Mode::Linear
                    : RenderSettings::fogMode == FogMode::Exponential ? FogDesc::Mode::Exponential
                                                                      : FogDesc::Mode::ExponentialSquared;
  shared.fog.density = RenderSettings::fogDensity;
  shared.fog.start = RenderSettings::fogStartDistance;
  shared.fog.end = RenderSettings::fogEndDistance;
  const Color& ambient = RenderSettings::ambientLight;
  const float ai = RenderSettings::ambientIntensity;
  shared.lighting.ambient = {ambient.r * ai, ambient.g * ai, ambient.b * ai, 1};
  for (Light* light : FindObjectsOfType<Light>()) {
    if (!light->isActiveAndEnabled()) continue;
    const Transform* t = light->transform();
    if (light->lightType == LightType::Directional) {
      shared.lighting.directional.push_back({ToFloat3(t->forward()), ToRgba(light->color), light->intensity});
    } else {
      // A point light travels as a spot with a 360 degree cone, which the renderer treats as
      // shining all around.
      shared.lighting.spots.push_back({ToFloat3(t->position()), ToFloat3(t->forward()), ToRgba(light->color), light->intensity,
                                       light->range, light->lightType == LightType::Point ? 360.0f : light->spotAngle});
    }
  }
  // A frame has room for one projector, so the first active one with a usable picture is taken and
  // the search ends.
  for (Projector* p : FindObjectsOfType<Projector>()) {
    if (!p->isActiveAndEnabled() || !p->material) continue;
    const TextureHandle picture = Upload(p->material->GetTexture("_ShadowTex"));
    if (picture.IsNone()) continue;
    shared.projector.enabled = true;
    shared.projector.texture = picture;
    shared.projector.viewProjection = ToFloat4x4(p->viewProjection());
    shared.projector.color = ToRgba(p->material->color());
    break;
  }

  // Drawables with the layer they are on, so each camera can leave out what it does not see.
  std::vector<MeshDraw> meshes;
  // Runs parallel to `meshes`: both must grow together, or the masks would be tested against the
  // wrong layer. The billboard and line lists follow the same rule.
  std::vector<int> meshLayers;
  struct SeaCandidate {
    int layer;
    SeaDesc sea;
  };
  std::vector<SeaCandidate> seas;
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    const std::shared_ptr<Material> material = r->sharedMaterial();
    const int layer = r->gameObject()->layer();
    if (IsSea(material.get())) {
      // A sea takes only its height, layer and material from the scene object. Its mesh is not
      // uploaded, since the renderer makes the surface itself.
      SeaDesc sea;
      sea.enabled = true;
      sea.height = r->transform()->position().y;
      const Color c = material->color();
      sea.deepColor = ToRgba(c);
      // Crests are the deep colour lightened, red the most: a red of 0.05 becomes 0.05 x 1.4 + 0.1
      // = 0.17. The cap keeps bright colours within 0..1.
      sea.crestColor = {std::min(1.0f, c.r * 1.4f + 0.1f), std::min(1.0f, c.g * 1.3f + 0.1f), std::min(1.0f, c.b * 1.2f + 0.1f), 1};
      sea.opacity = c.a;
      sea.reflectSky = true;
      if (material->HasProperty("_WaveHeight")) sea.waveHeight = material->GetFloat("_WaveHeight");
      if (material->HasProperty("_WaveLength")) sea.waveLength = material->GetFloat("_WaveLength");
      if (material->HasProperty("_WaveSpeed")) sea.waveSpeed = material->GetFloat("_WaveSpeed");
      seas.push_back({layer, sea});
      continue;
    }
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    if (!filter) continue;
    const MeshHandle handle = Upload(filter->mesh);
    if (handle.IsNone()) continue;
    MeshDraw d;
    d.mesh = handle;
    d.model = ToFloat4x4(r->transform()->localToWorldMatrix());
    if (material) {
      d.material.color = ToRgba(material->color());
      d.material.vertexColors = material->vertexColors;
      d.material.lit = material->lit;
      d.material.transparent = material->transparent;
      d.material.doubleSided = material->doubleSided;
      d.material.emissive = ToRgba(material->GetColor("_EmissionColor"));
      d.material.texture = Upload(material->mainTexture());
      // An explicit specular value wins. Otherwise metallic is mapped onto 0.2..0.8, so 0.5 gives
      // 0.5. With neither, the description's default of 0 stays.
      if (material->HasProperty("_Specular")) d.material.specular = material->GetFloat("_Specular");
      else if (material->HasProperty("_Metallic")) d.material.specular = 0.2f + 0.6f * material->GetFloat("_Metallic");
      if (material->HasProperty("_Glossiness")) d.material.glossiness = material->GetFloat("_Glossiness");
      d.material.detail = material->GetFloat("_DetailStrength");
      if (material->HasProperty("_DetailScale")) d.material.detailScale = material->GetFloat("_DetailScale");
    }
    meshes.push_back(d);
    meshLayers.push_back(layer);
  }
  std::vector<BillboardDesc> billboards;
  std::vector<int> billboardLayers;
  std::vector<LineStripDesc> lines;
  std::vector<int> lineLayers;
  for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
    const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4 toWorld = ps->transform()->localToWorldMatrix();
    const Color tint = ps->material ? ps->material->color() : Color::white();
    const TextureHandle texture = ps->material ? Upload(ps->material->mainTexture()) : TextureHandle{};
    const ParticleLifetimeModule& over = ps->overLifetime;
    // Restarted from the same seed for each system in each build, so the nth particle keeps its
    // base angle from frame to frame while the list's order holds. A seed carried over would make
    // the puffs flicker.
    std::uint32_t spin = 0x2545F491u;
    if (ps->main.streak > 0) {
      // Drops: each a short line back along its motion, fading toward its tail.
      for (const Particle& p : ps->particles()) {
        const Vector3 head = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        const Vector3 motion = local ? toWorld.MultiplyVector(p.velocity) : p.velocity;
        // Full strength until the last third of life, then down to 0: with a lifetime of 3 and an
        // age of 2.5 this is 0.5 / 1 = 0.5. A lifetime of zero or less skips the division and does
        // not fade.
        const float left = p.lifetime > 0 ? std::clamp((p.lifetime - p.age) / (p.lifetime / 3.0f), 0.0f, 1.0f) : 1.0f;
        const Rgba c = {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * left};
        LineStripDesc streak;
        streak.points = {ToFloat3(head), ToFloat3(head - motion * ps->main.streak)};
        streak.colors = {c, {c.r, c.g, c.b, c.a * 0.15f}};
        streak.width = p.size;
        lines.push_back(std::move(streak));
        lineLayers.push_back(ps->gameObject()->layer());
      }
      continue;
    }
    for (const Particle& p : ps->particles()) {
      BillboardDesc b;
      b.position = ToFloat3(local ? toWorld.MultiplyPoint3x4(p.position) : p.position);
      b.size = p.size;
      Color c = p.color;
      if (over.enabled) {
        const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
        // Scales from 1 at birth to endSize at death: an endSize of 3 gives double size at half
        // life.
        b.size *= 1.0f + (over.endSize - 1.0f) * t;
        c = Color::Lerp(p.color, over.endColor, t);
        // Each puff turned its own way, so a cloud of them does not read as a grid of discs.
        spin = spin * 1664525u + 1013904223u;
        // The top 8 bits pick one of 256 base angles, as the low bits of such a generator repeat
        // quickly: 64 gives 90 degrees. Age then adds a slow turn of 20 degrees per time unit.
        b.rotation = static_cast<float>(spin >> 24) * (360.0f / 256.0f) + p.age * 20.0f;
      }
      // Fade over the last third of each particle's life so puffs melt away instead of vanishing.
      const float left = p.lifetime > 0 ? std::clamp((p.lifetime - p.age) / (p.lifetime / 3.0f), 0.0f, 1.0f) : 1.0f;
      b.color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * left};
      b.additive = ps->additive;
      b.texture = texture;
      billboards.push_back(b);
      billboardLayers.push_back(ps->gameObject()->layer());
    }
  }
  for (LineRenderer* lr : FindObjectsOfType<LineRenderer>()) {
    // A line needs two points, and the colour step below divides by the number of points less one.
    if (!lr->isActiveAndEnabled() || lr->positionCount() < 2) continue;
    LineStripDesc line;
    const std::vector<Vector3> points = lr->WorldPositions();
    const std::shared_ptr<Material> material = lr->sharedMaterial();
    const Color tint = material ? material->color() : Color::white();
    for (std::size_t i = 0; i < points.size(); ++i) {
      line.points.push_back(ToFloat3(points[i]));
      // Colours are spread by point index, not by length along the line: the third of five points
      // gets 2 / 4, halfway.
      Rgba c = Lerp(lr->startColor, lr->endColor, static_cast<float>(i) / static_cast<float>(points.size() - 1));
      line.colors.push_back({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
    }
    // The ribbon has a single width, so the two ends are averaged: 0.2 and 0.4 with a multiplier
    // of 2 give 0.6.
    line.width = 0.5f * (lr->startWidth + lr->endWidth) * lr->widthMultiplier;
    line.loop = lr->loop;
    lines.push_back(std::move(line));
    lineLayers.push_back(lr->gameObject()->layer());
  }

  // Foam carries no layer: it reaches each camera that sees a sea, whatever layer its emitter is
  // on.
  std::vector<SeaDesc::Foam> foam;
  for (WakeEmitter* w : FindObjectsOfType<WakeEmitter>()) {
    if (!w->isActiveAndEnabled()) continue;
    for (const WakeEmitter::Foam& f : w->CurrentFoam()) foam.push_back({ToFloat3(f.from), ToFloat3(f.to), f.radius, f.strength});
  }

  for (std::size_t ci = 0; ci < cameras.size(); ++ci) {
    const Camera* cam = cameras[ci];
    RenderFrame f = shared;
    f.camera.view = ToFloat4x4(cam->worldToCameraMatrix());
    f.camera.projection = ToFloat4x4(cam->projectionMatrix());
    f.camera.position = ToFloat3(cam->transform()->position());
    f.camera.frontFaceClockwise = true;
    const Vector4 px = cam->pixelRect();  // bottom-left origin
    // Flips y from the bottom edge to the top: in a window 720 high, a rect at y 0 and 360 high
    // starts at 720 - 360 = 360.
    f.camera.viewport = {px.x, static_cast<float>(height) - (px.y + px.w), px.z, px.w};
    // A camera covering the window gets the zero rect, which the renderer reads as the whole
    // window.
    if (px.z >= static_cast<float>(width) && px.w >= static_cast<float>(height)) f.camera.viewport = {};
    f.camera.background = ToRgba(cam->backgroundColor);
    f.camera.background.a = 1;
    // Other clear flags leave both this and the sky off, so the camera draws over the picture
    // already there.
    f.camera.clearColor = cam->clearFlags == CameraClearFlags::Skybox || cam->clearFlags == CameraClearFlags::SolidColor;
    f.sky.enabled = cam->clearFlags == CameraClearFlags::Skybox;
    if (const auto* grade = cam->GetComponent<ColorCorrectionCurves>(); grade && grade->enabled()) {
      f.grading = {true, ToRgba(grade->tint), grade->saturation, grade->contrast, grade->brightness};
    }
    const LayerMask mask = cam->cullingMask;
    for (std::size_t i = 0; i < meshes.size(); ++i)
      if (mask.Contains(meshLayers[i])) f.meshes.push_back(meshes[i]);
    for (std::size_t i = 0; i < billboards.size(); ++i)
      if (mask.Contains(billboardLayers[i])) f.billboards.push_back(billboards[i]);
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (mask.Contains(lineLayers[i])) f.lines.push_back(lines[i]);
    // One sea per frame: the first in the list that this camera's mask admits.
    for (const SeaCandidate& s : seas)
      if (mask.Contains(s.layer)) {
        f.sea = s.sea;
        break;
      }
    const Vector3 eye = cam->transform()->position(), look = cam->transform()->forward();
    if (f.sea.enabled && !foam.empty()) {
      // The renderer draws a few dozen capsules: the ones nearest the eye.
      f.sea.foam = foam;
      // Measured from the eye to the capsule's midpoint on the horizontal plane. Squared distance
      // is enough for ordering and saves the root.
      const auto distance = [&](const SeaDesc::Foam& a) {
        const float dx = (a.from[0] + a.to[0]) * 0.5f - eye.x, dz = (a.from[2] + a.to[2]) * 0.5f - eye.z;
        return dx * dx + dz * dz;
      };
      // Sorted per camera, as each has its own nearest foam. The stable sort keeps equally distant
      // capsules in emitter order.
      std::stable_sort(f.sea.foam.begin(), f.sea.foam.end(), [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    }
    // The shadow map is cast from the first directional light, so without one there is nothing to
    // cast. Orthographic cameras get no shadows.
    if (!f.lighting.directional.empty() && cam->orthographic == false) {
      // Shadows over the ground the camera looks at: a square ahead of it on the water.
      f.shadows.enabled = true;
      // A higher eye sees more ground and gets a larger square: height 10 gives 130, and from 42.5
      // upwards it stays at 260. The lower bound holds for an eye below zero.
      f.shadows.distance = std::clamp(eye.y * 4.0f + 90.0f, 90.0f, 260.0f);
      // At 0.4 of the side the centre moves ahead by less than half a side, so the ground under
      // the eye stays inside: 52 ahead against 65 for a square of 130.
      const float ahead = f.shadows.distance * 0.4f;
      Vector3 flat{look.x, 0, look.z};
      // Looking straight up or down leaves almost no horizontal part to normalise, so +Z stands in
      // for it.
      flat = flat.sqrMagnitude() > 1e-6f ? flat.normalized() : Vector3{0, 0, 1};
      f.shadows.focus = {eye.x + flat.x * ahead, 0, eye.z + flat.z * ahead};
    }
    frames.push_back(std::move(f));
  }
  return frames;
}

}  // namespace engine
