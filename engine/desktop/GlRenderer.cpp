// Desktop backend: the forward renderer on OpenGL 3.3 core through libepoxy.
//
// Map of this file:
//   [Programs]   compiling and linking, cached uniform locations
//   [Resources]  mesh and texture slots behind generation-checked handles
//   [Frame]      per-frame uniforms shared by the programs (fog, lights, camera)
//   [Passes]     sky, opaque meshes, sea, transparent meshes, lines and billboards, UI
#include "engine/desktop/GlRenderer.h"

#include "engine/desktop/GlApi.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/desktop/FrameMath.h"
#include "engine/desktop/GlShaderSources.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------- [Programs]

class GlProgram {
 public:
  // Returns false with the reason in error, if the caller gave one. The fragment stage is not
  // tried when the vertex stage fails. A program that does not link stays in id_, and the
  // destructor deletes it.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, std::string* error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error) : 0;
    if (!vs || !fs) {
      if (vs) glDeleteShader(vs);
      return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // GL keeps attached shaders until the program lets go of them, so they can be marked for
    // deletion whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
      if (error) *error = std::string("shader program ") + name + " does not link: " + InfoLog(id_, false);
      return false;
    }
    return true;
  }
  ~GlProgram() {
    if (id_) glDeleteProgram(id_);
  }
  // glUniform calls write to the program in use, so this comes before setting anything through
  // U().
  void Use() const { glUseProgram(id_); }
  // Asks GL for a location once and then serves it from the map. A name the linked program does
  // not use gives -1, which is cached too; GL ignores uniform calls on -1.
  GLint U(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(id_, uniform)).first;
    return it->second;
  }

 private:
  static std::string InfoLog(GLuint object, bool shader) {
    GLint length = 0;
    shader ? glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length) : glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    shader ? glGetShaderInfoLog(object, length, nullptr, log.data()) : glGetProgramInfoLog(object, length, nullptr, log.data());
    return log;
  }
  static GLuint Compile(GLenum type, const char* source, const char* name, std::string* error) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      if (error) *error = std::string("shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                          " does not compile: " + InfoLog(s, true);
      glDeleteShader(s);
      return 0;
    }
    return s;
  }
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

void SetMatrix(GLint location, const Float4x4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.data()); }
void SetColor3(GLint location, const Rgba& c, float scale = 1) { glUniform3f(location, c.r * scale, c.g * scale, c.b * scale); }

// Inverse transpose of the upper 3x3, for normals under non-uniform scale.
std::array<float, 9> NormalMatrix(const Float4x4& m) {
  // Reads the column-major matrix so that a, b, c is its first row. A model scaled by 2 along x
  // only has det 2 and gives 0.5, 1, 1 on the diagonal, which keeps normals perpendicular to the
  // stretched surface.
  const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // A model flattened to no volume has no inverse, so its normals pass through unchanged.
  if (std::abs(det) < 1e-12f) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const float s = 1.0f / det;
  // Column-major inverse transpose: the cofactor matrix divided by the determinant.
  return {A * s, -(b * i - c * h) * s, (b * f - c * e) * s, B * s, (a * i - c * g) * s, -(a * f - c * d) * s,
          C * s, -(a * h - b * g) * s, (a * e - b * d) * s};
}

// A vector too short to have a direction comes back as straight down, so a light without one
// shines from above and nothing is divided by zero.
Float3 Normalized(Float3 v) {
  const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return len > 1e-8f ? Float3{v[0] / len, v[1] / len, v[2] / len} : Float3{0, -1, 0};
}

// --------------------------------------------------------------------------------------- [Resources]

struct MeshSlot {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  bool hasNormals = false;
  bool alive = false;
  std::uint32_t generation = 0;
  std::string name;
};

// The options stay with the slot so that UpdateTexture uploads a new picture with the wrapping and
// filtering chosen at creation.
struct TextureSlot {
  GLuint id = 0;
  TextureOptions options;
  bool alive = false;
  std::uint32_t generation = 0;
  std::string name;
};

// Cells per side of the sea grid by quality: about a metre near the eye, tens of metres at the horizon.
constexpr std::array<int, 3> kSeaCells = {72, 128, 176};
// Shadow map texels per side by quality (none on low).
constexpr std::array<int, 3> kShadowSize = {0, 1024, 2048};
// Foam capsules the sea's shader loops over, by quality (every sea pixel pays for each).
constexpr std::array<int, 3> kMaxFoam = {0, 24, 48};

struct SeaGrid {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
  int cells = 0;
};

// Interleaved: position 3, normal 3, uv 2, colour 4.
constexpr int kMeshStride = 12;

// Missing streams are filled in, so that each mesh has the same vertex layout: normals and uvs
// with 0, colours with opaque white. Vertex 2 starts at float 24 and its uv at 24 + 6 = 30.
std::vector<float> Interleave(const MeshData& d) {
  const std::size_t n = d.VertexCount();
  std::vector<float> v(n * kMeshStride);
  for (std::size_t i = 0; i < n; ++i) {
    float* o = &v[i * kMeshStride];
    for (int k = 0; k < 3; ++k) o[k] = d.positions[i * 3 + k];
    for (int k = 0; k < 3; ++k) o[3 + k] = d.normals.empty() ? 0.0f : d.normals[i * 3 + k];
    for (int k = 0; k < 2; ++k) o[6 + k] = d.uvs.empty() ? 0.0f : d.uvs[i * 2 + k];
    for (int k = 0; k < 4; ++k) o[8 + k] = d.colors.empty() ? 1.0f : d.colors[i * 4 + k];
  }
  return v;
}

// Vertex of the streamed passes: world or pixel position, uv, colour.
struct StreamVertex {
  float x, y, z, u, v, r, g, b, a;
};

struct UiBatch {
  GLuint texture;  // 0: solid
  GLint first;
  GLsizei count;
  bool clip;
  PixelRect clipRect;
};

}  // namespace

struct GlRenderer::Impl {
  // As members, the programs are deleted after the body of ~Impl has run, so the GL context must
  // still be current then.
  GlProgram mesh, sky, sea, unlit, ui, depth;
  std::vector<MeshSlot> meshes;
  std::vector<TextureSlot> textures;
  // Indices of destroyed slots, used again before the arrays grow. Slots are not erased, because a
  // handle's index must keep pointing at the same place.
  std::vector<std::uint32_t> freeMeshes, freeTextures;
  std::array<MeshHandle, 6> primitives{};
  // Faces by style: 0 regular, 1 bold, 2 italic, 3 bold italic; missing ones fall back.
  std::array<std::unique_ptr<FontAtlas>, 4> fonts;
  std::array<TextureHandle, 4> atlases{};
  // A core profile needs a bound vertex array for a draw even when no attribute is read; DrawSky
  // binds this one.
  GLuint emptyVao = 0;
  std::array<SeaGrid, 3> seaGrids{};
  // The sun's shadow map of this frame (sized by quality); valid while shadowOn.
  GLuint shadowFbo = 0, shadowTexture = 0;
  int shadowSize = 0;
  bool shadowOn = false;
  Float4x4 shadowMatrix = kIdentity4x4;
  float shadowStrength = 0;
  GLuint streamVao = 0, streamVbo = 0;
  // DrawEffects and DrawUi each clear this, fill it and upload it before drawing, so the two
  // cannot be interleaved.
  std::vector<StreamVertex> stream;
  RenderStats stats;

  // Names still at 0 are ignored by the glDelete calls, so this also works after Create has
  // stopped at a shader that does not build.
  ~Impl() {
    for (MeshSlot& m : meshes) Release(m);
    for (TextureSlot& t : textures)
      if (t.id) glDeleteTextures(1, &t.id);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &streamVao);
    glDeleteBuffers(1, &streamVbo);
    for (SeaGrid& g : seaGrids) {
      glDeleteVertexArrays(1, &g.vao);
      const GLuint buffers[] = {g.vbo, g.ebo};
      glDeleteBuffers(2, buffers);
    }
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
  }
  // Zeroing the names lets ~Impl pass over destroyed slots and makes the next Upload build new
  // buffers.
  static void Release(MeshSlot& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
    m.vao = m.vbo = m.ebo = 0;
  }

  // Returns null for an empty handle, an index out of range, a destroyed mesh or an older
  // generation. The pointer holds only until CreateMesh grows the array, so do not keep it.
  MeshSlot* Find(MeshHandle h) {
    if (h.IsNone() || h.index >= meshes.size()) return nullptr;
    MeshSlot& s = meshes[h.index];
    return s.alive && s.generation == h.generation ? &s : nullptr;
  }
  TextureSlot* Find(TextureHandle h) {
    if (h.IsNone() || h.index >= textures.size()) return nullptr;
    TextureSlot& s = textures[h.index];
    return s.alive && s.generation == h.generation ? &s : nullptr;
  }
  // Bold adds 1 and italic adds 2, so bold italic asks for 3; if that is missing it tries bold,
  // then regular. The result 0 does not promise a loaded font, so callers check the pointer.
  int FontIndex(bool bold, bool italic) const {
    const int wanted = (bold ? 1 : 0) + (italic ? 2 : 0);
    if (fonts[static_cast<std::size_t>(wanted)]) return wanted;
    if (italic && fonts[bold ? 1 : 0]) return bold ? 1 : 0;
    return 0;
  }
  // 0 for a dead or empty handle, which the draw code treats as untextured.
  GLuint TextureId(TextureHandle h) {
    const TextureSlot* t = Find(h);
    return t ? t->id : 0;
  }

  // Creates the buffers on first use and refills them later; the size may change, because
  // glBufferData allocates anew. The data must have passed IsValid, since Interleave indexes the
  // streams without checks.
  void Upload(MeshSlot& s, const MeshData& d) {
    const std::vector<float> interleaved = Interleave(d);
    if (!s.vao) {
      glGenVertexArrays(1, &s.vao);
      glGenBuffers(1, &s.vbo);
      glGenBuffers(1, &s.ebo);
      glBindVertexArray(s.vao);
      glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
      const GLsizei stride = kMeshStride * sizeof(float);
      // Locations 0 to 3 are position, normal, uv and colour, in the order Interleave writes them.
      // The uv starts 6 floats in, at byte 24 of a 48-byte vertex.
      const int sizes[] = {3, 3, 2, 4}, offsets[] = {0, 3, 6, 8};
      for (GLuint a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[a] * sizeof(float)));
      }
    } else {
      glBindVertexArray(s.vao);
      // The vertex array brings back its index buffer but not GL_ARRAY_BUFFER, which is no part of
      // its state, so the vertex buffer is bound by hand.
      glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)), d.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    s.indexCount = static_cast<GLsizei>(d.indices.size());
    s.hasNormals = !d.normals.empty();
  }

  static void UploadTexture(const TextureSlot& t, const ImageData& image) {
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    const GLint wrap = t.options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint mag = t.options.linear ? GL_LINEAR : GL_NEAREST;
    // A mipmap filter on a texture that has only level 0 would make it incomplete, so without
    // mipmaps the minifying filter is the plain one.
    const GLint min = t.options.mipmaps ? (t.options.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    if (t.options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  }

  // A grid of cells over -1..1; the sea's vertex shader spreads it over the water's extent.
  static SeaGrid BuildSeaGrid(int cells) {
    // 72 cells give 73 x 73 = 5329 vertices and 72 x 72 x 6 = 31104 indices. Neighbouring cells
    // share vertices, so the surface has no cracks.
    SeaGrid g;
    g.cells = cells;
    std::vector<float> grid;
    std::vector<std::uint32_t> indices;
    const int n = cells + 1;
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        grid.push_back(-1.0f + 2.0f * static_cast<float>(x) / static_cast<float>(cells));
        grid.push_back(-1.0f + 2.0f * static_cast<float>(z) / static_cast<float>(cells));
      }
    for (int z = 0; z < cells; ++z)
      for (int x = 0; x < cells; ++x) {
        // a and b lie on one row, c and d on the next row in z. Both ways of splitting the cell
        // wind their triangles the same way round.
        const std::uint32_t a = static_cast<std::uint32_t>(z * n + x), b = a + 1, c = a + static_cast<std::uint32_t>(n), d = c + 1;
        // Alternate the diagonal so the facets do not line up in stripes.
        if ((x + z) % 2) indices.insert(indices.end(), {a, b, d, a, d, c});
        else indices.insert(indices.end(), {a, b, c, b, d, c});
      }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(grid.size() * sizeof(float)), grid.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(indices.size());
    return g;
  }

  // Position at float 0, uv at 3 and colour at 5 mirror StreamVertex, so a change to that struct
  // must be made here too. The buffer has no storage until the first FlushStream.
  void BuildStream() {
    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    const GLsizei stride = sizeof(StreamVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
  }
  // Uploads the whole stream and leaves its vertex array bound for the DrawStream calls that
  // follow. Vertices appended afterwards do not reach the GPU until the next flush.
  void FlushStream() {
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.size() * sizeof(StreamVertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(stream.size() * sizeof(StreamVertex)), stream.data());
  }
  void DrawStream(GLint first, GLsizei count) {
    glDrawArrays(GL_TRIANGLES, first, count);
    ++stats.drawCalls;
    stats.triangles += count / 3;
  }

  // ----------------------------------------------------------------------------------------- [Frame]

  void SetFog(GlProgram& p, const RenderFrame& f) {
    const int mode = !f.fog.enabled ? 0 : f.fog.mode == FogDesc::Mode::Linear ? 1 : f.fog.mode == FogDesc::Mode::Exponential ? 2 : 3;
    glUniform1i(p.U("uFogMode"), mode);
    SetColor3(p.U("uFogColor"), f.fog.color);
    glUniform3f(p.U("uFogParams"), f.fog.density, f.fog.start, f.fog.end);
    glUniform3f(p.U("uEye"), f.camera.position[0], f.camera.position[1], f.camera.position[2]);
  }

  static void SetGrading(GlProgram& p, const ColorGradingDesc& g) {
    glUniform1i(p.U("uGrade"), g.enabled);
    SetColor3(p.U("uGradeTint"), g.tint);
    glUniform3f(p.U("uGradeParams"), g.saturation, g.contrast, g.brightness);
  }

  // Takes the first two directional lights and the first eight spots and drops the rest, so the
  // order of the lists decides which ones count.
  void SetLights(GlProgram& p, const LightingDesc& l) {
    SetColor3(p.U("uAmbient"), l.ambient);
    const int dirs = static_cast<int>(std::min<std::size_t>(l.directional.size(), 2));
    glUniform1i(p.U("uDirCount"), dirs);
    static const char* const kDirDirection[] = {"uDirDirection[0]", "uDirDirection[1]"};
    static const char* const kDirColor[] = {"uDirColor[0]", "uDirColor[1]"};
    for (int i = 0; i < dirs; ++i) {
      const Float3 d = Normalized(l.directional[i].direction);
      glUniform3f(p.U(kDirDirection[i]), d[0], d[1], d[2]);
      SetColor3(p.U(kDirColor[i]), l.directional[i].color, l.directional[i].intensity);
    }
    const int spots = static_cast<int>(std::min<std::size_t>(l.spots.size(), 8));
    glUniform1i(p.U("uSpotCount"), spots);
    for (int i = 0; i < spots; ++i) {
      const SpotLightDesc& s = l.spots[static_cast<std::size_t>(i)];
      const std::string index = "[" + std::to_string(i) + "]";
      const Float3 d = Normalized(s.direction);
      glUniform3f(p.U(("uSpotPosition" + index).c_str()), s.position[0], s.position[1], s.position[2]);
      glUniform3f(p.U(("uSpotDirection" + index).c_str()), d[0], d[1], d[2]);
      SetColor3(p.U(("uSpotColor" + index).c_str()), s.color, s.intensity);
      // spotAngle is the full cone in degrees, so dividing by 360 gives the half angle in radians:
      // 60 becomes cos(30 degrees) = 0.866. From 180 on, -2 lies below any cosine, so no direction
      // falls outside the cone.
      const float cosHalf = s.spotAngle >= 180.0f ? -2.0f : std::cos(s.spotAngle * std::numbers::pi_v<float> / 360.0f);
      glUniform2f(p.U(("uSpotParams" + index).c_str()), std::max(s.range, 1e-3f), cosHalf);
    }
  }

  // The shadow map's uniforms for a program that reads it (texture unit 2).
  void SetShadow(GlProgram& p) {
    // Set even when there is no shadow, because a program keeps its uniforms and would otherwise
    // go on with those of an earlier frame.
    glUniform1i(p.U("uShadowOn"), shadowOn);
    glUniform1i(p.U("uShadowMap"), 2);
    SetMatrix(p.U("uShadowMatrix"), shadowMatrix);
    glUniform2f(p.U("uShadowParams"), shadowStrength, shadowSize > 0 ? 1.0f / static_cast<float>(shadowSize) : 0.0f);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowOn ? shadowTexture : 0);
    // The other passes bind their textures without choosing a unit, so unit 0 must be active
    // again.
    glActiveTexture(GL_TEXTURE0);
  }

  bool EnsureShadowTarget(int size) {
    if (size == shadowSize && shadowFbo) return true;
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;  // glDrawBuffers: OpenGL ES (WebGL 2) has no glDrawBuffer
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    shadowSize = complete ? size : 0;
    return complete;
  }

  // Draws the opaque casters' depth as the sun sees them, over the square around the focus.
  void DrawShadowMap(const RenderFrame& f) {
    // Off until the map is finished, so each early return leaves the frame without shadows rather
    // than with an old map.
    shadowOn = false;
    const int size = kShadowSize[static_cast<std::size_t>(f.quality)];
    if (!f.shadows.enabled || size == 0 || f.lighting.directional.empty() || f.shadows.distance <= 0) return;
    // The caller may be drawing into a framebuffer of its own, so the binding is read and put back
    // instead of assuming 0.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    // Quality sets the ceiling: where 2048 is allowed, a request for 1024 stays, 4096 becomes 2048
    // and 100 becomes 256.
    if (!EnsureShadowTarget(std::min(size, std::max(f.shadows.resolution, 256)))) {
      glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
      return;
    }
    const Float3 d = Normalized(f.lighting.directional[0].direction);
    // The map covers a square with sides of one distance. The eye stands two distances towards the
    // sun and the far plane lies at four: with distance 100 the focus is 200 deep in a range of
    // 400, leaving room for casters on both sides of it.
    const float half = f.shadows.distance * 0.5f, reach = f.shadows.distance * 2.0f;
    const Float3 focus = f.shadows.focus;
    // Snap the focus to whole texels so the shadows' edges do not crawl as the camera moves.
    const float texel = f.shadows.distance / static_cast<float>(shadowSize);
    const Float3 snapped = {std::round(focus[0] / texel) * texel, std::round(focus[1] / texel) * texel, std::round(focus[2] / texel) * texel};
    const Float3 eye = {snapped[0] - d[0] * reach, snapped[1] - d[1] * reach, snapped[2] - d[2] * reach};
    // LookAt needs an up vector that is not parallel to the view, so a nearly vertical sun uses z
    // instead of y.
    const Float3 up = std::abs(d[1]) > 0.99f ? Float3{0, 0, 1} : Float3{0, 1, 0};
    const Float4x4 lightViewProjection =
        frame_math::Multiply(frame_math::Orthographic(-half, half, -half, half, 0.5f, reach * 2.0f), frame_math::LookAt(eye, snapped, up));
    // Maps clip space from -1..1 to 0..1 on all three axes, because texture coordinates and stored
    // depths run from 0 to 1.
    const Float4x4 bias = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1};
    shadowMatrix = frame_math::Multiply(bias, lightViewProjection);
    shadowStrength = std::clamp(f.shadows.strength, 0.0f, 1.0f);

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    // glClear leaves the depth buffer untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Pushes the stored depth a little away from the sun, more on slopes, so that a lit surface
    // does not shade itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    SetCulling(false);  // thin plates and open shells cast from both sides
    depth.Use();
    for (const MeshDraw& m : f.meshes) {
      if (m.material.transparent || !m.material.castShadows || !m.material.lit) continue;
      MeshSlot* slot = Find(m.mesh);
      if (!slot || slot->indexCount == 0) continue;
      SetMatrix(depth.U("uLightModelViewProjection"), frame_math::Multiply(lightViewProjection, m.model));
      glBindVertexArray(slot->vao);
      glDrawElements(GL_TRIANGLES, slot->indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
      stats.triangles += slot->indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Only the framebuffer is put back. The viewport still has the map's size until Render sets
    // it.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    shadowOn = true;
  }

  static void SetCulling(bool enabled) {
    if (enabled) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
  }

  // ---------------------------------------------------------------------------------------- [Passes]

  void DrawSky(const RenderFrame& f, const Float4x4& viewProjection) {
    const SkyDesc& s = f.sky;
    sky.Use();
    SetMatrix(sky.U("uInverseViewProjection"), frame_math::Inverse(viewProjection));
    SetColor3(sky.U("uTop"), s.top);
    SetColor3(sky.U("uHorizon"), s.horizon);
    SetColor3(sky.U("uBottom"), s.bottom);
    const Float3 sun = Normalized(s.sunDirection);
    glUniform3f(sky.U("uSunDirection"), sun[0], sun[1], sun[2]);
    SetColor3(sky.U("uSunColor"), s.sunColor);
    // sunSize is the full width in degrees, halved here for the cosine. Without a size, 2 lies
    // above any cosine, so no direction reaches it.
    glUniform1f(sky.U("uSunCos"), s.sunSize > 0 ? std::cos(s.sunSize * std::numbers::pi_v<float> / 360.0f) : 2.0f);
    glUniform1f(sky.U("uStars"), std::clamp(s.stars, 0.0f, 1.0f));
    glUniform4f(sky.U("uFog"), f.fog.color.r, f.fog.color.g, f.fog.color.b, f.fog.enabled ? 0.85f : 0.0f);
    SetGrading(sky, f.grading);
    // The sky neither tests nor writes depth, so the cleared depth stays and the meshes and sea
    // draw over it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetCulling(false);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }

  // Sets what a run of DrawMesh calls has in common. Call it again after another program has been
  // in use, because DrawMesh does not select the program itself.
  void BeginMeshes(const RenderFrame& f, const Float4x4& viewProjection) {
    mesh.Use();
    SetMatrix(mesh.U("uViewProjection"), viewProjection);
    SetFog(mesh, f);
    SetGrading(mesh, f.grading);
    SetLights(mesh, f.lighting);
    SetShadow(mesh);
    glUniform1i(mesh.U("uTexture"), 0);
    glUniform1i(mesh.U("uProjectorTexture"), 1);
    // A missing projector texture leaves 0 on unit 1; DrawMesh makes the same check and then sets
    // uUseProjector to 0.
    const GLuint projector = f.projector.enabled ? TextureId(f.projector.texture) : 0;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, projector);
    glActiveTexture(GL_TEXTURE0);
    SetMatrix(mesh.U("uProjector"), f.projector.viewProjection);
    SetColor3(mesh.U("uProjectorColor"), f.projector.color, f.projector.intensity);
  }

  // Relies on BeginMeshes for the program and on the caller for blending and depth writes, so
  // opaque and transparent meshes share this code. A dead or empty mesh is skipped.
  void DrawMesh(const RenderFrame& f, const MeshDraw& d) {
    MeshSlot* m = Find(d.mesh);
    if (!m || m->indexCount == 0) return;
    const MaterialDesc& mat = d.material;
    SetMatrix(mesh.U("uModel"), d.model);
    const std::array<float, 9> normal = NormalMatrix(d.model);
    glUniformMatrix3fv(mesh.U("uNormalMatrix"), 1, GL_FALSE, normal.data());
    // The alpha of an opaque material is replaced by 1, so a leftover value in its colour does not
    // reach the shader.
    glUniform4f(mesh.U("uColor"), mat.color.r, mat.color.g, mat.color.b, mat.transparent ? mat.color.a : 1.0f);
    glUniform1i(mesh.U("uVertexColors"), mat.vertexColors);
    glUniform1i(mesh.U("uLit"), mat.lit);
    // Interleave stores zero normals for a mesh that has none, and those cannot be lit, so such a
    // mesh is shaded flat whatever its material says.
    glUniform1i(mesh.U("uFlat"), mat.flatShading || !m->hasNormals);
    SetColor3(mesh.U("uEmissive"), mat.emissive);
    glUniform2f(mesh.U("uSurface"), std::clamp(mat.specular, 0.0f, 1.0f), 8.0f + 120.0f * std::clamp(mat.glossiness, 0.0f, 1.0f));
    const float relief = f.quality == GraphicsQuality::Low ? 0.0f : std::clamp(mat.detail, 0.0f, 1.0f);
    glUniform2f(mesh.U("uDetail"), relief, mat.detailScale);
    const GLuint texture = TextureId(mat.texture);
    glUniform1i(mesh.U("uUseTexture"), texture != 0);
    glBindTexture(GL_TEXTURE_2D, texture);
    const bool projector = f.projector.enabled && mat.receiveProjection && mat.lit && TextureId(f.projector.texture) != 0;
    glUniform1i(mesh.U("uUseProjector"), projector);
    // Set for each draw, since a double-sided mesh would otherwise leave culling off for the next
    // one.
    SetCulling(!mat.doubleSided);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += m->indexCount / 3;
  }

  void DrawSea(const RenderFrame& f, const Float4x4& viewProjection) {
    const SeaDesc& s = f.sea;
    sea.Use();
    SetMatrix(sea.U("uViewProjection"), viewProjection);
    SetFog(sea, f);
    SetGrading(sea, f.grading);
    SetLights(sea, f.lighting);
    SetShadow(sea);
    const SeaGrid& grid = seaGrids[static_cast<std::size_t>(f.quality)];
    // Follow the eye in whole steps of the finest cell, so the surface does not swim as it moves.
    const float step = s.extent * 0.05f * 2.0f / static_cast<float>(grid.cells);
    const float cx = std::round(f.camera.position[0] / step) * step, cz = std::round(f.camera.position[2] / step) * step;
    glUniform3f(sea.U("uCenter"), cx, s.height, cz);
    glUniform3f(sea.U("uEyePos"), f.camera.position[0], f.camera.position[1], f.camera.position[2]);
    glUniform1f(sea.U("uExtent"), s.extent);
    glUniform3f(sea.U("uWave"), s.waveHeight, std::max(s.waveLength, 0.5f), s.waveSpeed);
    glUniform1i(sea.U("uSmooth"), f.quality == GraphicsQuality::Low ? 0 : 1);
    glUniform1f(sea.U("uTime"), f.time);
    SetColor3(sea.U("uDeep"), s.deepColor);
    SetColor3(sea.U("uCrestColor"), s.crestColor);
    glUniform1i(sea.U("uReflectSky"), s.reflectSky);
    SetColor3(sea.U("uSkyTop"), f.sky.top);
    SetColor3(sea.U("uSkyHorizon"), f.fog.enabled ? f.fog.color : f.sky.horizon);
    const int foam = static_cast<int>(std::min<std::size_t>(s.foam.size(), static_cast<std::size_t>(kMaxFoam[static_cast<std::size_t>(f.quality)])));
    glUniform1i(sea.U("uFoamCount"), foam);
    if (foam > 0) {
      std::vector<float> lines, sizes;
      for (int i = 0; i < foam; ++i) {
        const SeaDesc::Foam& fo = s.foam[static_cast<std::size_t>(i)];
        lines.insert(lines.end(), {fo.from[0], fo.from[2], fo.to[0], fo.to[2]});
        sizes.insert(sizes.end(), {std::max(fo.radius, 0.01f), std::clamp(fo.strength, 0.0f, 1.0f)});
      }
      glUniform4fv(sea.U("uFoamLine[0]"), foam, lines.data());
      glUniform2fv(sea.U("uFoamSize[0]"), foam, sizes.data());
    }
    const float opacity = std::clamp(s.opacity, 0.0f, 1.0f);
    glUniform1f(sea.U("uOpacity"), opacity);
    if (opacity < 1.0f) glEnable(GL_BLEND);
    SetCulling(false);
    glBindVertexArray(grid.vao);
    glDrawElements(GL_TRIANGLES, grid.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += grid.indexCount / 3;
    glDisable(GL_BLEND);
  }

  // right and up are half the quad's size and already turned, so each corner is the centre plus or
  // minus both. v is 0 at the top, which puts the image's first row there.
  void AppendQuad(const Float3& centre, const Float3& right, const Float3& up, const Rgba& c) {
    const auto corner = [&](float sx, float sy, float u, float v) {
      stream.push_back({centre[0] + right[0] * sx + up[0] * sy, centre[1] + right[1] * sx + up[1] * sy,
                        centre[2] + right[2] * sx + up[2] * sy, u, v, c.r, c.g, c.b, c.a});
    };
    corner(-1, -1, 0, 1), corner(1, -1, 1, 1), corner(1, 1, 1, 0);
    corner(-1, -1, 0, 1), corner(1, 1, 1, 0), corner(-1, 1, 0, 0);
  }

  // Builds a ribbon that faces the eye, two triangles for each segment, so its width is in world
  // units. A loop repeats its first point: 4 points give 5 stations, 4 segments and 24 vertices.
  void AppendLine(const LineStripDesc& line, const Float3& eye) {
    const std::size_t n = line.points.size();
    // Fewer than two points make no segment, and with a single open point count - 1 below would be
    // a division by zero.
    if (n < 2) return;
    const auto point = [&](std::size_t i) { return line.points[line.loop ? i % n : std::min(i, n - 1)]; };
    // Per-point colours are used only when there is exactly one for each point; otherwise the
    // whole line takes line.color.
    const auto color = [&](std::size_t i) { return line.colors.size() == n ? line.colors[i % n] : line.color; };
    const std::size_t count = line.loop ? n + 1 : n;
    std::vector<StreamVertex> edge;  // two per point: left and right side of the ribbon
    for (std::size_t i = 0; i < count; ++i) {
      const Float3 p = point(i);
      // The tangent runs from the previous point to the next. An open end uses itself for the
      // missing neighbour; a loop wraps round, so its first and last station get the same sides
      // and the seam closes.
      const Float3 prev = (i == 0 && !line.loop) ? p : point(i == 0 ? n - 1 : i - 1);
      const Float3 next = (i + 1 >= count && !line.loop) ? p : point(i + 1);
      const Float3 t = Normalized({next[0] - prev[0], next[1] - prev[1], next[2] - prev[2]});
      const Float3 toEye = {eye[0] - p[0], eye[1] - p[1], eye[2] - p[2]};
      // The cross product of tangent and eye direction lies across both the line and the view. It
      // vanishes where the line points straight at the eye, and Normalized then gives its fixed
      // fallback.
      Float3 side = Normalized({t[1] * toEye[2] - t[2] * toEye[1], t[2] * toEye[0] - t[0] * toEye[2], t[0] * toEye[1] - t[1] * toEye[0]});
      const float h = line.width * 0.5f;
      const Rgba c = color(i);
      const float v = static_cast<float>(i) / static_cast<float>(count - 1);
      edge.push_back({p[0] - side[0] * h, p[1] - side[1] * h, p[2] - side[2] * h, 0, v, c.r, c.g, c.b, c.a});
      edge.push_back({p[0] + side[0] * h, p[1] + side[1] * h, p[2] + side[2] * h, 1, v, c.r, c.g, c.b, c.a});
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
      const StreamVertex &a = edge[i * 2], &b = edge[i * 2 + 1], &c = edge[i * 2 + 2], &d = edge[i * 2 + 3];
      stream.insert(stream.end(), {a, b, d, a, d, c});
    }
  }

  // Lines, then alpha billboards back to front, then additive ones (their order does not matter).
  void DrawEffects(const RenderFrame& f, const Float4x4& viewProjection) {
    if (f.lines.empty() && f.billboards.empty()) return;
    const Float4x4& v = f.camera.view;
    // The first two rows of the view matrix are the camera's right and up axes in world space, so
    // billboards spanned by them face the camera.
    const Float3 right = {v[0], v[4], v[8]}, up = {v[1], v[5], v[9]}, eye = f.camera.position;
    stream.clear();
    for (const LineStripDesc& line : f.lines) AppendLine(line, eye);
    const GLsizei lineVertices = static_cast<GLsizei>(stream.size());

    std::vector<const BillboardDesc*> order;
    for (const BillboardDesc& b : f.billboards) order.push_back(&b);
    const auto distance = [&](const BillboardDesc* b) {
      const float dx = b->position[0] - eye[0], dy = b->position[1] - eye[1], dz = b->position[2] - eye[2];
      return dx * dx + dy * dy + dz * dz;
    };
    // Squared distances sort the same as real ones. The sort is stable, so billboards at equal
    // distance keep the frame's order and do not swap between frames.
    std::stable_sort(order.begin(), order.end(), [&](const BillboardDesc* a, const BillboardDesc* b) {
      if (a->additive != b->additive) return !a->additive;
      return distance(a) > distance(b);
    });
    // Runs of billboards sharing blend mode and texture become one draw.
    struct Run {
      GLint first;
      GLsizei count;
      bool additive;
      GLuint texture;
    };
    // Only neighbours are joined, because the sorted order has to hold: textures A, A, B, A with
    // the same blending give three runs.
    std::vector<Run> runs;
    for (const BillboardDesc* b : order) {
      const float a = b->rotation * std::numbers::pi_v<float> / 180.0f, c = std::cos(a), s = std::sin(a), h = b->size * 0.5f;
      // Turns the camera axes by the rotation: at 90 degrees r points along up and u along minus
      // right, a quarter turn anticlockwise. Both are scaled to half the size, as AppendQuad
      // expects.
      const Float3 r = {(right[0] * c + up[0] * s) * h, (right[1] * c + up[1] * s) * h, (right[2] * c + up[2] * s) * h};
      const Float3 u = {(up[0] * c - right[0] * s) * h, (up[1] * c - right[1] * s) * h, (up[2] * c - right[2] * s) * h};
      const GLuint texture = TextureId(b->texture);
      if (runs.empty() || runs.back().additive != b->additive || runs.back().texture != texture)
        runs.push_back({static_cast<GLint>(stream.size()), 0, b->additive, texture});
      AppendQuad(b->position, r, u, b->color);
      runs.back().count += 6;
    }
    if (stream.empty()) return;
    unlit.Use();
    SetMatrix(unlit.U("uViewProjection"), viewProjection);
    SetFog(unlit, f);
    SetGrading(unlit, f.grading);
    glUniform1i(unlit.U("uTexture"), 0);
    FlushStream();
    glEnable(GL_BLEND);
    // Depth is tested but not written, so solid things hide effects while effects do not cut holes
    // into each other.
    glDepthMask(GL_FALSE);
    SetCulling(false);
    if (lineVertices > 0) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glUniform1i(unlit.U("uShape"), 0);
      DrawStream(0, lineVertices);
    }
    for (const Run& run : runs) {
      glBlendFunc(GL_SRC_ALPHA, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      glUniform1i(unlit.U("uShape"), run.texture ? 2 : 1);
      glBindTexture(GL_TEXTURE_2D, run.texture);
      DrawStream(run.first, run.count);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  void AppendUiRect(const PixelRect& r, const PixelRect& uv, const Rgba& c) {
    const auto corner = [&](float sx, float sy) {
      stream.push_back({r.x + r.width * sx, r.y + r.height * sy, 0, uv.x + uv.width * sx, uv.y + uv.height * sy, c.r, c.g, c.b, c.a});
    };
    corner(0, 0), corner(1, 0), corner(1, 1);
    corner(0, 0), corner(1, 1), corner(0, 1);
  }

  // The slice of the rectangle swept from the origin edge's middle by `amount` of a turn: a fan of
  // triangles from the centre to points on the border, with the corners inside the sweep added so
  // every edge of the fan lies on the border.
  void AppendRadial(const UiDraw& d) {
    const float amount = std::clamp(d.radial.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const PixelRect& r = d.rect;
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f, hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    // Angles in y-down screen space, where a growing angle turns clockwise on the screen.
    constexpr float kPi = std::numbers::pi_v<float>;
    // The origin picks the starting edge: 0 bottom, 1 right, 2 top, 3 left. The mask keeps the
    // index inside the table.
    const float start = std::array<float, 4>{kPi * 0.5f, 0.0f, -kPi * 0.5f, kPi}[static_cast<std::size_t>(d.radial.origin) & 3];
    const float sweep = amount * 2.0f * kPi * (d.radial.clockwise ? 1.0f : -1.0f);
    // Angles relative to start at which the fan needs a vertex. A clockwise quarter from the top
    // of a square has start -90 degrees and sweep 90; the top right corner at -45 lands on 45, so
    // 0, 45 and 90 make two triangles filling the upper right quarter.
    std::vector<float> angles = {0.0f, sweep};
    for (float corner : {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
      // atan2 gives a corner's angle only up to whole turns, so shifted copies are tried to find
      // the one inside the sweep. A full turn takes in all four corners and gives five triangles.
      for (float turn = -2; turn <= 2; ++turn) {
        const float rel = corner + turn * 2.0f * kPi - start;
        if ((sweep > 0 && rel > 0 && rel < sweep) || (sweep < 0 && rel < 0 && rel > sweep)) angles.push_back(rel);
      }
    }
    std::sort(angles.begin(), angles.end());
    const auto border = [&](float rel) {
      const float a = start + rel, dx = std::cos(a), dy = std::sin(a);
      // The ray leaves the rectangle at the nearer of its vertical and horizontal borders. A ray
      // parallel to one pair gets 1e30 for it, so the other pair decides.
      const float t = std::min(std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f, std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f);
      return std::array<float, 2>{cx + dx * t, cy + dy * t};
    };
    const auto vertex = [&](float x, float y) {
      // Texture coordinates follow from the place in the whole rectangle, so the picture is cut
      // off at the slice and not squeezed into it.
      const float u = (x - r.x) / r.width, v = (y - r.y) / r.height;
      stream.push_back({x, y, 0, d.uv.x + d.uv.width * u, d.uv.y + d.uv.height * v, d.color.r, d.color.g, d.color.b, d.color.a});
    };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
      if (angles[i + 1] - angles[i] < 1e-6f) continue;
      const auto a = border(angles[i]), b = border(angles[i + 1]);
      vertex(cx, cy);
      vertex(a[0], a[1]);
      vertex(b[0], b[1]);
    }
  }

  // Paints the list in order, later entries on top. Positions are pixels from the top left of the
  // whole target, whatever viewport the camera used.
  void DrawUi(const RenderFrame& f, int width, int height) {
    if (f.ui.empty()) return;
    stream.clear();
    std::vector<UiBatch> batches;
    for (const UiDraw& d : f.ui) {
      GLuint texture = 0;
      const std::size_t before = stream.size();
      if (d.kind == UiDraw::Kind::Rect) {
        texture = TextureId(d.texture);
        if (d.radial.enabled) AppendRadial(d);
        else AppendUiRect(d.rect, d.uv, d.color);
      } else {
        const int face = FontIndex(d.bold, d.italic);
        const FontAtlas* font = fonts[static_cast<std::size_t>(face)].get();
        // FontIndex gives a face without a font only when the regular one is missing, which Create
        // has already logged, so the text is skipped silently.
        if (!font || d.text.empty()) continue;
        texture = TextureId(atlases[static_cast<std::size_t>(face)]);
        for (const GlyphQuad& q : font->Layout(d.text, d.fontSize, d.rect, d.align, d.wrap))
          AppendUiRect({q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0}, {q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0}, d.color);
      }
      const GLsizei added = static_cast<GLsizei>(stream.size() - before);
      if (added == 0) continue;
      UiBatch* last = batches.empty() ? nullptr : &batches.back();
      const bool sameClip = last && last->clip == d.clip &&
                            (!d.clip || (last->clipRect.x == d.clipRect.x && last->clipRect.y == d.clipRect.y &&
                                         last->clipRect.width == d.clipRect.width && last->clipRect.height == d.clipRect.height));
      // Joins only the batch right before, so the painting order holds. Three rectangles with
      // textures A, B, A therefore stay three draws, while several lines of text in one face and
      // one clip become a single draw.
      if (last && last->texture == texture && sameClip) last->count += added;
      else batches.push_back({texture, static_cast<GLint>(before), added, d.clip, d.clipRect});
    }
    if (stream.empty()) return;
    glViewport(0, 0, width, height);
    ui.Use();
    glUniform2f(ui.U("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(ui.U("uTexture"), 0);
    FlushStream();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetCulling(false);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: half-transparent paint
    // gives 0.5 + 1 x 0.5 = 1, where the colour's factors would give 0.5 x 0.5 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiBatch& b : batches) {
      if (b.clip) {
        glEnable(GL_SCISSOR_TEST);
        const int x = static_cast<int>(std::floor(b.clipRect.x)), y = static_cast<int>(std::floor(b.clipRect.y));
        const int w = static_cast<int>(std::ceil(b.clipRect.width)), h = static_cast<int>(std::ceil(b.clipRect.height));
        // GL counts scissor rows from the bottom and the UI from the top: with height 600, a clip
        // at y = 10 that is 100 high starts at 600 - 10 - 100 = 490. GL rejects negative sizes, so
        // they become 0 and hide the batch.
        glScissor(x, height - y - h, std::max(w, 0), std::max(h, 0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glUniform1i(ui.U("uUseTexture"), b.texture != 0);
      glBindTexture(GL_TEXTURE_2D, b.texture);
      DrawStream(b.first, b.count);
    }
    // The scissor also limits glClear, so left on it would crop the clearing of the next shadow
    // map.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    // DrawShadowMap does not switch the depth test on itself, so it has to be on again when the
    // frame ends.
    glEnable(GL_DEPTH_TEST);
  }
};

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because deleting impl_ needs the complete Impl.
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::Create(const std::string& fontDirectory, std::string* error) {
  auto impl = std::make_unique<Impl>();
  std::string offered;
  if (!GlContextSuffices(offered)) {
    if (error) *error = "OpenGL 3.3 core is needed, the context offers " + offered;
    return nullptr;
  }
  if (!impl->mesh.Build("mesh", glsl::kMeshVertex, glsl::kMeshFragment, error) ||
      !impl->sky.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment, error) ||
      !impl->sea.Build("sea", glsl::kSeaVertex, glsl::kSeaFragment, error) ||
      !impl->unlit.Build("unlit", glsl::kUnlitVertex, glsl::kUnlitFragment, error) ||
      !impl->ui.Build("ui", glsl::kUiVertex, glsl::kUiFragment, error) ||
      !impl->depth.Build("depth", glsl::kDepthVertex, glsl::kDepthFragment, error))
    return nullptr;
  glGenVertexArrays(1, &impl->emptyVao);
  for (std::size_t q = 0; q < kSeaCells.size(); ++q) impl->seaGrids[q] = Impl::BuildSeaGrid(kSeaCells[q]);
  impl->BuildStream();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);

  auto renderer = std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
  Impl& r = *renderer->impl_;
  for (PrimitiveShape s : {PrimitiveShape::Cube, PrimitiveShape::Sphere, PrimitiveShape::Capsule, PrimitiveShape::Cylinder,
                           PrimitiveShape::Plane, PrimitiveShape::Quad})
    r.primitives[static_cast<std::size_t>(s)] = renderer->CreateMesh(MakePrimitive(s), PrimitiveShapeName(s));

  const char* const files[] = {kDefaultFontFile, kDefaultBoldFontFile, kDefaultItalicFontFile, kDefaultBoldItalicFontFile};
  const TextureOptions atlasOptions{true, false, false};
  for (std::size_t i = 0; i < 4; ++i) {
    std::string fontError;
    r.fonts[i] = FontAtlas::Load(fontDirectory + "/" + files[i], &fontError);
    if (!r.fonts[i] && i == 0) Log::Error("UI text is off: " + fontError);
    if (r.fonts[i]) r.atlases[i] = renderer->CreateTexture(r.fonts[i]->Atlas(), atlasOptions, files[i]);
  }
  return renderer;
}

MeshHandle GlRenderer::CreateMesh(const MeshData& data, std::string_view name) {
  if (!data.IsValid()) {
    Log::Error("mesh " + std::string(name) + ": vertex streams or triangle indices do not match, not uploaded");
    return {};
  }
  Impl& r = *impl_;
  std::uint32_t index;
  if (!r.freeMeshes.empty()) {
    index = r.freeMeshes.back();
    r.freeMeshes.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.meshes.size());
    r.meshes.emplace_back();
  }
  MeshSlot& s = r.meshes[index];
  // A new slot starts at generation 1. When its mesh is destroyed and the slot used again it
  // becomes 2, so old handles stop matching instead of showing the new mesh.
  ++s.generation;
  s.alive = true;
  s.name = name;
  r.Upload(s, data);
  return {index, s.generation};
}

// Replaces the shape behind a live handle, which stays valid. A dead handle returns false without
// a log entry; invalid data is logged and leaves the old shape in place.
bool GlRenderer::UpdateMesh(MeshHandle mesh, const MeshData& data) {
  MeshSlot* s = impl_->Find(mesh);
  if (!s) return false;
  if (!data.IsValid()) {
    Log::Error("mesh " + s->name + ": vertex streams or triangle indices do not match, kept the old shape");
    return false;
  }
  impl_->Upload(*s, data);
  return true;
}

// A second call with the same handle finds the slot dead and returns, which keeps the index from
// entering the free list twice and being given to two meshes.
void GlRenderer::DestroyMesh(MeshHandle mesh) {
  MeshSlot* s = impl_->Find(mesh);
  if (!s) return;
  Impl::Release(*s);
  s->alive = false;
  impl_->freeMeshes.push_back(mesh.index);
}

bool GlRenderer::IsAlive(MeshHandle mesh) const { return impl_->Find(mesh) != nullptr; }

// Each call for a shape hands out the same mesh, so DestroyMesh on this handle would take the
// shape away from all its users.
MeshHandle GlRenderer::Primitive(PrimitiveShape shape) const { return impl_->primitives[static_cast<std::size_t>(shape)]; }

TextureHandle GlRenderer::CreateTexture(const ImageData& image, const TextureOptions& options, std::string_view name) {
  if (!image.IsValid()) {
    Log::Error("texture " + std::string(name) + ": size and pixel data do not match, not uploaded");
    return {};
  }
  Impl& r = *impl_;
  std::uint32_t index;
  if (!r.freeTextures.empty()) {
    index = r.freeTextures.back();
    r.freeTextures.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.textures.size());
    r.textures.emplace_back();
  }
  TextureSlot& t = r.textures[index];
  ++t.generation;
  t.alive = true;
  t.options = options;
  t.name = name;
  glGenTextures(1, &t.id);
  Impl::UploadTexture(t, image);
  return {index, t.generation};
}

// Handle and options stay as they were, but the new image may have another size, since
// glTexImage2D allocates level 0 anew.
bool GlRenderer::UpdateTexture(TextureHandle texture, const ImageData& image) {
  TextureSlot* t = impl_->Find(texture);
  if (!t) return false;
  if (!image.IsValid()) {
    Log::Error("texture " + t->name + ": size and pixel data do not match, kept the old picture");
    return false;
  }
  Impl::UploadTexture(*t, image);
  return true;
}

void GlRenderer::DestroyTexture(TextureHandle texture) {
  TextureSlot* t = impl_->Find(texture);
  if (!t) return;
  glDeleteTextures(1, &t->id);
  // Tells ~Impl that nothing is left to delete here; GL may by then have given the old name to
  // another texture.
  t->id = 0;
  t->alive = false;
  impl_->freeTextures.push_back(texture.index);
}

bool GlRenderer::IsAlive(TextureHandle texture) const { return impl_->Find(texture) != nullptr; }

// Chooses the face just as DrawUi does, so text is measured in the face it is drawn with. Without
// a font the result is a default TextSize.
TextSize GlRenderer::MeasureText(std::string_view utf8, float fontSize, bool bold, float wrapWidth, bool italic) const {
  const FontAtlas* font = impl_->fonts[static_cast<std::size_t>(impl_->FontIndex(bold, italic))].get();
  return font ? font->Measure(utf8, fontSize, wrapWidth) : TextSize{};
}

bool GlRenderer::HasFont() const { return impl_->fonts[0] != nullptr; }

// Draws into the framebuffer bound on entry. The shadow map comes first because the mesh and sea
// programs read it; passes that blend come after the opaque meshes that must show through them,
// and the UI covers everything.
void GlRenderer::Render(const RenderFrame& frame, int width, int height) {
  Impl& r = *impl_;
  // Reset before the size check, so a target without area reports no draws instead of those of the
  // frame before.
  r.stats = {};
  if (width <= 0 || height <= 0) return;
  r.DrawShadowMap(frame);
  const FrameCamera& cam = frame.camera;
  const bool fullView = cam.viewport.width <= 0 || cam.viewport.height <= 0;
  const int vx = fullView ? 0 : static_cast<int>(cam.viewport.x), vw = fullView ? width : static_cast<int>(cam.viewport.width);
  const int vh = fullView ? height : static_cast<int>(cam.viewport.height);
  // The camera's viewport is measured from the top, while GL wants the lower edge: with height
  // 720, y = 20 and a viewport 200 high give 500.
  const int vy = fullView ? 0 : height - static_cast<int>(cam.viewport.y) - vh;
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport but obeys the scissor, so this keeps the clearing inside the
  // camera's part of the target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
  glClear((cam.clearColor ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glFrontFace(cam.frontFaceClockwise ? GL_CW : GL_CCW);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);

  const Float4x4 viewProjection = frame_math::Multiply(cam.projection, cam.view);
  // A camera that does not clear the colour draws over an existing picture, which the sky would
  // cover.
  if (frame.sky.enabled && cam.clearColor) r.DrawSky(frame, viewProjection);

  std::vector<const MeshDraw*> transparent;
  r.BeginMeshes(frame, viewProjection);
  for (const MeshDraw& d : frame.meshes) {
    if (d.material.transparent) transparent.push_back(&d);
    else r.DrawMesh(frame, d);
  }
  if (frame.sea.enabled) r.DrawSea(frame, viewProjection);
  if (!transparent.empty()) {
    const auto distance = [&](const MeshDraw* d) {
      // Elements 12 to 14 of the column-major model matrix are its translation, so meshes are
      // sorted by their origin and not by their nearest point.
      const float dx = d->model[12] - cam.position[0], dy = d->model[13] - cam.position[1], dz = d->model[14] - cam.position[2];
      return dx * dx + dy * dy + dz * dz;
    };
    std::stable_sort(transparent.begin(), transparent.end(), [&](const MeshDraw* a, const MeshDraw* b) { return distance(a) > distance(b); });
    r.BeginMeshes(frame, viewProjection);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const MeshDraw* d : transparent) r.DrawMesh(frame, *d);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  r.DrawEffects(frame, viewProjection);
  r.DrawUi(frame, width, height);
  glBindVertexArray(0);
}

// Covers the latest Render, shadow pass included. The reference shows new numbers after the next
// one, so copy the stats to compare frames.
const RenderStats& GlRenderer::LastStats() const { return impl_->stats; }

void GlRenderer::Finish() { glFinish(); }

}  // namespace engine
