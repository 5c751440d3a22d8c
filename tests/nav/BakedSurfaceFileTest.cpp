// Walkable surfaces baked ahead of time: a file gives back exactly the bake it recorded for exactly
// its input; other input (a level edited since) and damaged files give nothing, the latter with a
// reason, so the level bakes as it loads.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/nav/BakedSurfaceFile.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// A flat 10 x 10 square at y = 0, as four corners and two triangles that share the diagonal from
// corner 0 to corner 2, wound to face up. A default Input is the ground the file is written for;
// the tests copy it and change one part.
struct Input {
  NavMeshBuildSettings settings;
  std::vector<float> verts = {0, 0, 0, 10, 0, 0, 10, 0, 10, 0, 0, 10};
  std::vector<int> tris = {0, 2, 1, 0, 3, 2};
};

// The bytes are no real mesh. The tests only compare them with what comes back, and 250 would not
// survive a trip through a signed value.
BakedNavMesh Baked() {
  BakedNavMesh b;
  b.data = {1, 2, 3, 4, 5, 250};
  b.warning = "NavMesh: the level is large for the cell size";
  return b;
}

class BakedSurfaces : public ::testing::Test {
 protected:
  std::filesystem::path Written(const Input& in) {
    // The name is derived from the input, so the file sits where a lookup for the same ground
    // would search.
    const std::filesystem::path file = dir_.Path() / BakedSurfaceFile::NameFor(in.settings, in.verts, in.tris);
    std::string problem;
    EXPECT_TRUE(BakedSurfaceFile::Write(file, in.settings, in.verts, in.tris, Baked(), problem)) << problem;
    return file;
  }
  bool Read(const std::filesystem::path& file, const Input& in, BakedNavMesh& out, std::string& problem) {
    return BakedSurfaceFile::Read(file, in.settings, in.verts, in.tris, out, problem);
  }
  test_support::TempDir dir_;
};

TEST_F(BakedSurfaces, AFileGivesBackTheBakeOfExactlyItsInput) {
  const Input in;
  const std::filesystem::path file = Written(in);
  BakedNavMesh out;
  std::string problem;
  ASSERT_TRUE(Read(file, in, out, problem));
  EXPECT_EQ(out.data, Baked().data);
  EXPECT_EQ(out.warning, Baked().warning);

  // The level was edited since: the same file is no answer for the new ground.
  struct Case {
    const char* what;
    Input input;
  };
  Input moved, retriangulated, finer;
  // Index 3 is the x of the second corner, which moves from 10 to 10.5.
  moved.verts[3] = 10.5f;
  // The same two triangles, wound the other way: the vertices are equal, so the index list alone
  // has to tell the two inputs apart.
  retriangulated.tris = {0, 1, 2, 0, 2, 3};
  finer.settings.cellSize = 0.1f;
  for (const Case& c : {Case{"a vertex moved", moved}, Case{"other triangles", retriangulated}, Case{"finer cells", finer}}) {
    EXPECT_FALSE(Read(file, c.input, out, problem)) << c.what;
    // An empty problem separates a bake of other ground, which is normal after an edit, from a
    // damaged file.
    EXPECT_TRUE(problem.empty()) << c.what << ": " << problem;
    EXPECT_NE(BakedSurfaceFile::NameFor(c.input.settings, c.input.verts, c.input.tris), file.filename().string()) << c.what;
  }
}

TEST_F(BakedSurfaces, AMissingOrDamagedFileGivesNothingAndSaysWhyWhenDamaged) {
  const Input in;
  BakedNavMesh out;
  std::string problem;
  EXPECT_FALSE(Read(dir_.Path() / "none.navmesh", in, out, problem));
  EXPECT_TRUE(problem.empty());

  const std::filesystem::path file = Written(in);
  std::string bytes;
  {
    std::ifstream f(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), {});
  }
  // The last case overwrites the eight bytes at offsets 53 to 60 and keeps the length, so the
  // length alone cannot give the damage away. The offset depends on the file's layout and has to
  // follow it when fields before it change.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"cut short", bytes.substr(0, bytes.size() - 3)},
               {"bytes past its end", bytes + "x"},
               {"another kind of file", "{\"objects\": []}"},
               {"a count larger than the file", bytes.substr(0, 53) + std::string(8, '\xff') + bytes.substr(61)}};
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Read opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_FALSE(Read(file, in, out, problem)) << c.what;
    EXPECT_FALSE(problem.empty()) << c.what;
  }
}

}  // namespace
