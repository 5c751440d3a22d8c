// Desktop backend: the demo scene (see DemoScene.h).
#include "engine/desktop/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/desktop/FrameMath.h"
#include "engine/procedural/Caustics.h"

namespace engine {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// A low-poly hull: a box tapered to a bow, with vertex colours (red below the waterline, grey above).
MeshData HullMesh() {
  MeshData m;
  const float w = 2.0f, h = 1.6f, l = 9.0f, bow = 3.0f;
  // Deck outline (y = h) and keel outline (y = 0), stern at -l/2, bow point at +l/2 + bow.
  const std::vector<Float3> deck = {{-w, h, -l / 2}, {w, h, -l / 2}, {w, h, l / 2}, {0, h, l / 2 + bow}, {-w, h, l / 2}};
  const std::vector<Float3> keel = {{-w * 0.7f, 0, -l / 2}, {w * 0.7f, 0, -l / 2}, {w * 0.7f, 0, l / 2}, {0, 0, l / 2 + bow * 0.7f}, {-w * 0.7f, 0, l / 2}};
  // Appends position and colour together, so the two arrays stay in step, and returns the new
  // vertex's index for the triangle lists.
  const auto add = [&](const Float3& p, const Rgba& c) {
    m.positions.insert(m.positions.end(), p.begin(), p.end());
    m.colors.insert(m.colors.end(), {c.r, c.g, c.b, c.a});
    return static_cast<std::uint32_t>(m.VertexCount() - 1);
  };
  const Rgba grey{0.62f, 0.64f, 0.66f, 1}, red{0.62f, 0.14f, 0.12f, 1}, deckColor{0.50f, 0.42f, 0.32f, 1};
  const std::size_t n = deck.size();
  // The modulo joins the last corner back to the first. The keel corners are red and the deck
  // corners grey, so the colour blends up the side instead of changing at a sharp line.
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    // Outward winding: the side quad seen from outside runs keel -> deck.
    const std::uint32_t a = add(keel[i], red), b = add(keel[j], red), c = add(deck[j], grey), d = add(deck[i], grey);
    m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
  }
  const std::uint32_t centre = add({0, h, 0.5f}, deckColor);
  std::vector<std::uint32_t> ring;
  for (const Float3& p : deck) ring.push_back(add(p, deckColor));
  // The ring is walked backwards (i + 1 before i), which makes the deck triangles face up;
  // swapping the two would turn them downwards.
  for (std::size_t i = 0; i < n; ++i) m.indices.insert(m.indices.end(), {centre, ring[(i + 1) % n], ring[i]});
  return m;
}

// The light cone of the lighthouse lamp: an open pyramid fading towards its base.
MeshData ConeMesh(float angle, float range, const Rgba& color) {
  MeshData m;
  const float a = std::tan(angle * kDegrees * 0.5f) * range;
  const Float3 points[] = {{0, 0, 0}, {a, a, range}, {-a, a, range}, {-a, -a, range}, {a, -a, range}};
  for (int i = 0; i < 5; ++i) {
    m.positions.insert(m.positions.end(), points[i].begin(), points[i].end());
    m.colors.insert(m.colors.end(), {color.r, color.g, color.b, i == 0 ? 0.35f : 0.0f});
  }
  m.indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
  return m;
}

MaterialDesc Lit(Rgba color) {
  MaterialDesc m;
  m.color = color;
  return m;
}

}  // namespace

// Primitives are asked of the renderer, while the hull, the cone and the caustics textures are
// created here, and the destructor destroys just those. A new mesh made with CreateMesh needs its
// own DestroyMesh there.
DemoScene::DemoScene(GlRenderer& renderer) : renderer_(renderer) {
  hull_ = renderer.CreateMesh(HullMesh(), "demo hull");
  cone_ = renderer.CreateMesh(ConeMesh(28, 30, {1.0f, 0.9f, 0.6f, 1}), "demo light cone");
  bridge_ = renderer.Primitive(PrimitiveShape::Cube);
  funnel_ = renderer.Primitive(PrimitiveShape::Cylinder);
  mast_ = renderer.Primitive(PrimitiveShape::Capsule);
  island_ = renderer.Primitive(PrimitiveShape::Sphere);
  lighthouse_ = renderer.Primitive(PrimitiveShape::Cylinder);
  for (const ImageData& frame : MakeCausticsFrames(128, 16)) caustics_.push_back(renderer.CreateTexture(frame, {}, "caustics"));
}

DemoScene::~DemoScene() {
  renderer_.DestroyMesh(hull_);
  renderer_.DestroyMesh(cone_);
  for (TextureHandle t : caustics_) renderer_.DestroyTexture(t);
}

// The turn is applied before the move, so the step already follows the new heading. Full input
// turns 60 degrees, sails 12 units and climbs 6 units per second; the height is held within
// 1.5..60.
void DemoScene::Steer(float forward, float turn, float rise, float seconds) {
  yaw_ += turn * 60.0f * seconds;
  const float speed = 12.0f * seconds * forward;
  eye_[0] += std::sin(yaw_ * kDegrees) * speed;
  eye_[2] += std::cos(yaw_ * kDegrees) * speed;
  eye_[1] = std::clamp(eye_[1] + rise * 6.0f * seconds, 1.5f, 60.0f);
}

// Keeps no state between calls: the whole picture follows from the arguments, the eye, the night
// flag and the burst start, so equal inputs give an equal frame. The time must not be negative,
// since it is converted to an unsigned texture index below.
RenderFrame DemoScene::Frame(float time, int width, int height) const {
  using namespace frame_math;
  RenderFrame f;
  f.time = time;
  // The target lies 10 units ahead and 1.6 below the eye, a fixed downward look of about 9
  // degrees.
  const Float3 look = {eye_[0] + std::sin(yaw_ * kDegrees) * 10, eye_[1] - 1.6f, eye_[2] + std::cos(yaw_ * kDegrees) * 10};
  f.camera.view = LookAt(eye_, look);
  // A height of 0 is raised to 1 here so that the aspect ratio never divides by zero.
  f.camera.projection = Perspective(60, static_cast<float>(width) / static_cast<float>(std::max(height, 1)), 0.3f, 2000);
  f.camera.position = eye_;

  f.sky = night_ ? SkyDesc::Night() : SkyDesc::Day();
  f.fog.enabled = true;
  f.fog.mode = FogDesc::Mode::ExponentialSquared;
  f.fog.density = 0.006f;
  f.fog.color = night_ ? Rgba{0.05f, 0.07f, 0.13f, 1} : Rgba{0.68f, 0.79f, 0.88f, 1};
  f.lighting.ambient = night_ ? Rgba{0.10f, 0.12f, 0.2f, 1} : Rgba{0.38f, 0.42f, 0.50f, 1};
  f.lighting.directional.push_back({{-0.3f, -0.6f, -0.4f}, night_ ? Rgba{0.3f, 0.35f, 0.5f, 1} : Rgba{1.0f, 0.95f, 0.85f, 1}, 0.9f});
  f.sea.enabled = true;
  f.sea.height = 0;

  // The player's ship, rolling gently.
  const Float3 shipPos = {0, -0.6f + 0.12f * std::sin(time * 1.3f), 0};
  const Float4x4 ship = Placement(shipPos, 20);
  f.meshes.push_back({hull_, ship, [] { MaterialDesc m; m.vertexColors = true; m.flatShading = true; return m; }()});
  f.meshes.push_back({bridge_, Multiply(ship, Placement({0, 2.4f, -1.5f}, 0, {2.4f, 1.6f, 3.0f})), Lit({0.85f, 0.86f, 0.88f, 1})});
  f.meshes.push_back({funnel_, Multiply(ship, Placement({0, 3.6f, 1.0f}, 0, {1.0f, 0.9f, 1.0f})), Lit({0.20f, 0.22f, 0.26f, 1})});
  f.meshes.push_back({mast_, Multiply(ship, Placement({0, 4.2f, -2.2f}, 0, {0.25f, 1.3f, 0.25f})), Lit({0.75f, 0.75f, 0.78f, 1})});

  // An island with a lighthouse whose lamp sweeps round.
  const Float3 islandPos = {-26, -3.0f, 34};
  f.meshes.push_back({island_, Placement(islandPos, 0, {22, 8, 18}), Lit({0.76f, 0.70f, 0.50f, 1})});
  f.meshes.push_back({lighthouse_, Placement({-26, 3.0f, 34}, 0, {1.6f, 3.0f, 1.6f}), Lit({0.92f, 0.92f, 0.90f, 1})});
  // 40 degrees per second makes one turn in 9 seconds. The spot light and the drawn cone both take
  // their heading from this value, so they turn together.
  const float sweep = time * 40.0f;
  const Float3 lamp = {-26, 6.4f, 34};
  const Float3 beam = {std::sin(sweep * kDegrees), -0.25f, std::cos(sweep * kDegrees)};
  f.lighting.spots.push_back({lamp, beam, {1.0f, 0.85f, 0.55f, 1}, 2.5f, 60, 28});
  MaterialDesc glow;
  glow.lit = false;
  glow.vertexColors = true;
  glow.transparent = true;
  glow.doubleSided = true;
  // Keeps the caustics projected further down from showing on the beam.
  glow.receiveProjection = false;
  const float pitch = std::asin(-beam[1]);
  Float4x4 coneModel = Placement(lamp, sweep);
  const float cp = std::cos(pitch), sp = std::sin(pitch);
  // Stored column by column: the third column sends the cone's +Z axis to (0, -sp, cp), here about
  // (0, -0.25, 0.97). The tilt stands on the right of the product below, so it acts before the
  // sweep; the other order would tilt about a fixed world axis.
  const Float4x4 tilt = {1, 0, 0, 0, 0, cp, sp, 0, 0, -sp, cp, 0, 0, 0, 0, 1};  // nose down by `pitch`
  f.meshes.push_back({cone_, Multiply(coneModel, tilt), glow});
  f.meshes.push_back({island_, Placement(lamp, 0, {0.9f, 0.9f, 0.9f}), [] {
                        MaterialDesc m;
                        m.lit = false;
                        m.color = {1.0f, 0.9f, 0.6f, 1};
                        return m;
                      }()});

  // Buoys in a row.
  for (int i = 0; i < 5; ++i) {
    // The index shifts the phase by one radian per buoy, so the row does not bob in unison.
    const float bob = 0.15f * std::sin(time * 2.0f + static_cast<float>(i));
    f.meshes.push_back({island_, Placement({14.0f + 5.0f * static_cast<float>(i), bob, 10.0f + 6.0f * static_cast<float>(i)}, 0, {1.2f, 1.2f, 1.2f}),
                        Lit(i % 2 ? Rgba{0.9f, 0.85f, 0.2f, 1} : Rgba{0.85f, 0.2f, 0.15f, 1})});
  }

  // Caustics thrown straight down onto the island's beach, cycling at 15 frames per second.
  if (!caustics_.empty()) {
    f.projector.enabled = true;
    f.projector.texture = caustics_[static_cast<std::size_t>(time * 15.0f) % caustics_.size()];
    // Up is +Z here because the view runs straight down Y, and an up vector parallel to the view
    // leaves the sideways axis undefined.
    const Float4x4 down = LookAt({-26, 30, 34}, {-26, 0, 34}, {0, 0, 1});
    Float4x4 ortho = kIdentity4x4;  // 40 x 40 units, depth 0..60
    ortho[0] = ortho[5] = 1.0f / 20.0f;
    // Depth d below the projector maps to d / 30 - 1: 0 gives -1, the ground at 30 gives 0, and 60
    // gives 1.
    ortho[10] = -2.0f / 60.0f;
    ortho[14] = -1.0f;
    f.projector.viewProjection = Multiply(ortho, down);
    f.projector.color = {0.7f, 0.95f, 1.0f, 1};
    f.projector.intensity = 0.5f;
  }

  // A particle burst over the water ahead of the ship: flame puffs that rise and fade into smoke.
  const Float3 burst = {10, 1.5f, 22};
  // The burst repeats every 3 seconds and Fire merely restarts the cycle. With the initial start
  // of -100, time 0 gives an age of 1, so a burst is under way from the first frame. The max
  // covers a start later than the time.
  const float age = std::fmod(std::max(time - burstStart_, 0.0f), 3.0f);
  for (int i = 0; i < 40; ++i) {
    // Angle and spread come from the index alone, so a puff keeps its path from frame to frame
    // with nothing stored. 2.39996 radians is the golden angle, which scatters the puffs evenly
    // round the circle; the spread lies in 0.4..1.
    const float a = static_cast<float>(i) * 2.39996f, spread = 0.4f + 0.6f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
    const float t = age * (0.7f + 0.3f * spread);
    const Float3 p = {burst[0] + std::cos(a) * spread * 4.0f * t, burst[1] + 3.0f * t - 0.6f * t * t + spread,
                      burst[2] + std::sin(a) * spread * 4.0f * t};
    // Taken from the shared age, not the puff's own t, so all the puffs reach zero alpha together
    // and the jump back to age 0 is hidden.
    const float life = std::clamp(1.0f - age / 3.0f, 0.0f, 1.0f);
    const bool fire = i % 3 != 0;
    BillboardDesc b;
    b.position = p;
    b.size = fire ? 1.2f + 1.5f * t : 2.0f + 2.5f * t;
    b.rotation = a * 40.0f;
    b.color = fire ? Rgba{1.0f, 0.5f + 0.3f * life, 0.12f, 0.45f * life} : Rgba{0.35f, 0.35f, 0.38f, 0.7f * life};
    b.additive = fire;
    f.billboards.push_back(b);
  }

  // A missile's smoke trail arcing from the ship towards the burst.
  LineStripDesc trail;
  for (int i = 0; i <= 24; ++i) {
    const float s = static_cast<float>(i) / 24.0f;
    // The height runs from 4 up to 6 halfway and back to 4. The ship's y is left out, so the trail
    // does not bob with the hull.
    trail.points.push_back({shipPos[0] + (burst[0] - shipPos[0]) * s, 4.0f + 8.0f * s * (1 - s), shipPos[2] + 3 + (burst[2] - shipPos[2] - 3) * s});
    trail.colors.push_back({0.9f, 0.9f, 0.92f, 0.15f + 0.6f * s});
  }
  trail.width = 0.35f;
  f.lines.push_back(trail);

  // The UI: a panel with a title, a label and a bar filled to kBarFill, and a help line at the bottom.
  UiDraw panel;
  panel.rect = kPanel;
  panel.color = {0.05f, 0.08f, 0.12f, 0.72f};
  f.ui.push_back(panel);
  UiDraw title;
  title.kind = UiDraw::Kind::Text;
  title.rect = {kPanel.x + 20, kPanel.y + 14, kPanel.width - 40, 40};
  title.text = "Naval Demo";
  title.fontSize = 34;
  title.bold = true;
  title.color = {1, 1, 1, 1};
  f.ui.push_back(title);
  // A copy keeps each field not set again, so bold has to be switched off here. The 70 % in the
  // text is fixed and must be changed along with kBarFill.
  UiDraw label = title;
  label.rect = {kPanel.x + 20, kPanel.y + 58, kPanel.width - 40, 26};
  label.text = "Hull integrity 70 %";
  label.fontSize = 20;
  label.bold = false;
  label.color = {0.85f, 0.9f, 0.95f, 1};
  f.ui.push_back(label);
  UiDraw back;
  back.rect = kBar;
  back.color = kBarBackColor;
  f.ui.push_back(back);
  UiDraw fill;
  fill.rect = {kBar.x, kBar.y, kBar.width * kBarFill, kBar.height};
  fill.color = kBarColor;
  f.ui.push_back(fill);
  UiDraw help = label;
  // Placed from the window's height, unlike the panel: at 720 the line covers y 680 to 712.
  help.rect = {0, static_cast<float>(height) - 40, static_cast<float>(width), 32};
  help.text = "WASD / arrows: sail   Q/E: height   Space: fire   N: night   Esc: quit";
  help.align = UiTextAlign::MiddleCenter;
  help.fontSize = 18;
  help.color = {1, 1, 1, 0.9f};
  f.ui.push_back(help);
  return f;
}

}  // namespace engine
