/*
 * Keeps baked navigation surfaces on disk, each stored with the settings and geometry it was baked
 * from. NameFor turns that input into a file name, Write saves input and result, and Read returns
 * the result only if the stored input matches the caller's. Write and Read must agree on the
 * order: header, settings, vertices, triangles, warning, data. Values are raw memory bytes, so a
 * file suits only builds with the same byte order and type layout.
 */
#include "engine/nav/BakedSurfaceFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/SizeLimits.h"

namespace engine::BakedSurfaceFile {
namespace {

// Read turns away a file whose first bytes differ, so changing this text retires the files already
// written.
constexpr char kHeader[] = "naval walkable surface 1\n";
constexpr size_t kSettings = kBakeSettingCount;

// FNV-1a over the input's bytes.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  // h carries over between calls, so several arrays are hashed as one run of bytes and their order
  // matters.
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
};

// Reads the file's fields in order; any read past the end marks the whole file damaged.
class Reader {
 public:
  explicit Reader(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Take(void* out, size_t size) {
    // Once one read fails, all later ones fail too, so a caller can make several and test bad()
    // once. at_ never passes the end, so the subtraction can't wrap.
    if (bad_ || bytes_.size() - at_ < size) return bad_ = true, false;
    std::memcpy(out, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  // A 64-bit count of `unit`-byte values, no more than what is left of the file.
  bool Count(size_t unit, size_t& count) {
    std::uint64_t n = 0;
    if (!Take(&n, sizeof n)) return false;
    // Dividing avoids the overflow that n * unit could have, and testing before Values resizes
    // keeps a damaged count from asking for huge memory. With 10 bytes left and 4-byte values, at
    // most 2 are accepted.
    if (n > (bytes_.size() - at_) / unit) return bad_ = true, false;
    count = static_cast<size_t>(n);
    return true;
  }
  template <class T>
  bool Values(std::vector<T>& out) {
    // The bytes are copied straight into the elements, so T must be a plain type without pointers
    // or constructors to run.
    size_t n = 0;
    if (!Count(sizeof(T), n)) return false;
    out.resize(n);
    return n == 0 || Take(out.data(), n * sizeof(T));
  }
  bool bad() const { return bad_; }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string bytes_;
  size_t at_ = 0;
  bool bad_ = false;
};

}  // namespace

std::string NameFor(const NavMeshBuildSettings& settings, const std::vector<float>& verts, const std::vector<int>& tris) {
  float s[kSettings];
  BakeSettingValues(settings, s);
  Digest d;
  d.Add(s, sizeof s);
  d.Add(verts.data(), verts.size() * sizeof(float));
  d.Add(tris.data(), tris.size() * sizeof(int));
  char name[48];
  // The hash is padded to 16 hex digits, so the name is 32 characters long and fits the buffer.
  std::snprintf(name, sizeof name, "surface-%016llx.navmesh", static_cast<unsigned long long>(d.h));
  return name;
}

bool Read(const std::filesystem::path& file, const NavMeshBuildSettings& settings, const std::vector<float>& verts,
          const std::vector<int>& tris, BakedNavMesh& out, std::string& problem) {
  // On false, an empty problem means there is no such file or it holds another input, while a
  // filled one describes a file that can't be used. out changes only on success.
  problem.clear();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  // Checked before the whole file is loaded into memory. If the size can't be read, file_size
  // returns the largest value, which ends here as well.
  if (std::filesystem::file_size(file, ec) > SizeLimits::kSceneFileBytes) {
    problem = "larger than a walkable surface can be; not read";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  Reader r(std::string(std::istreambuf_iterator<char>(in), {}));
  // sizeof counts the closing zero of the text, which is not in the file.
  char header[sizeof kHeader - 1];
  float fileSettings[kSettings];
  std::vector<float> fileVerts;
  std::vector<int> fileTris;
  std::vector<char> warning;
  std::vector<unsigned char> data;
  if (!r.Take(header, sizeof header) || std::memcmp(header, kHeader, sizeof header) != 0) {
    problem = "not a walkable surface file of this game";
    return false;
  }
  // The results of these reads are ignored because the reader remembers a failure until the test
  // below.
  r.Take(fileSettings, sizeof fileSettings);
  r.Values(fileVerts);
  r.Values(fileTris);
  r.Values(warning);
  r.Values(data);
  // Leftover bytes count as damage just as missing ones do. An empty warning is fine, but an empty
  // surface is not.
  if (r.bad() || !r.atEnd() || data.empty()) {
    problem = "damaged (cut short or with bytes past its end)";
    return false;
  }
  // Another level's surface under a name that happens to match, or the level was edited since.
  if (!SameBakeInput(fileSettings, fileVerts, fileTris, settings, verts, tris)) return false;
  out.warning.assign(warning.begin(), warning.end());
  out.data = std::move(data);
  return true;
}

bool Write(const std::filesystem::path& file, const NavMeshBuildSettings& settings, const std::vector<float>& verts,
           const std::vector<int>& tris, const BakedNavMesh& baked, std::string& problem) {
  std::string bytes(kHeader, sizeof kHeader - 1);
  const auto put = [&](const void* p, size_t size) { bytes.append(static_cast<const char*>(p), size); };
  const auto values = [&](const void* p, size_t count, size_t unit) {
    // Widened to 64 bits, whatever the size of size_t, because Count reads that width.
    const std::uint64_t n = count;
    put(&n, sizeof n);
    put(p, count * unit);
  };
  float s[kSettings];
  BakeSettingValues(settings, s);
  put(s, sizeof s);
  values(verts.data(), verts.size(), sizeof(float));
  values(tris.data(), tris.size(), sizeof(int));
  values(baked.warning.data(), baked.warning.size(), 1);
  values(baked.data.data(), baked.data.size(), 1);
  std::error_code ec;
  // The error code is not looked at: if the folder can't be made, opening the file fails and the
  // last test reports it.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open stays failed through the write, so this covers both. On success
  // problem keeps what it held, as it is not cleared here.
  if (!out) problem = "cannot be written";
  return static_cast<bool>(out);
}

}  // namespace engine::BakedSurfaceFile
