// A program that plays one level in world after world bakes its walkable surface once: the next
// world with the same geometry gets the same mesh from the program's caches, one with other
// geometry bakes its own, and a world without caches keeps to itself.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProgramCaches.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/physics/Collider.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// A 20 x 20 yard with a wall across it at `wallX`, and the route around the wall.
std::vector<Vector3> RouteAroundWall(float wallX) {
  GameObject* yard = GameObject::Create("Yard");
  yard->transform()->SetPosition({0, -0.5f, 0});
  yard->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({wallX, 1, 0});
  wall->AddComponent<BoxCollider>()->SetSize({2, 2, 12});
  EXPECT_TRUE(NavMesh::Build());
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
  return path.corners;
}

void ExpectSameRoute(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x) << "corner " << i;
    EXPECT_EQ(a[i].y, b[i].y) << "corner " << i;
    EXPECT_EQ(a[i].z, b[i].z) << "corner " << i;
  }
}

TEST(NavMeshCache, TheSameGeometryInTheNextWorldGetsTheSameMeshWithoutABake) {
  ProgramCaches caches;
  std::vector<Vector3> first, second;
  {
    World world;
    caches.ShareWith(world);
    first = RouteAroundWall(0);
  }
  EXPECT_EQ(caches.Get<NavMeshCache>().size(), 1u);
  {
    World world;
    caches.ShareWith(world);
    second = RouteAroundWall(0);
  }
  EXPECT_EQ(caches.Get<NavMeshCache>().size(), 1u) << "the second world baked again";
  EXPECT_GT(first.size(), 2u) << "the route should turn around the wall";
  ExpectSameRoute(first, second);

  // Other geometry is another mesh.
  World world;
  caches.ShareWith(world);
  const std::vector<Vector3> moved = RouteAroundWall(3);
  EXPECT_EQ(caches.Get<NavMeshCache>().size(), 2u);
  EXPECT_FALSE(moved == first);
}

TEST(NavMeshCache, AWorldWithoutCachesBakesItsOwnAndOneOutlivingThemToo) {
  std::vector<Vector3> alone;
  {
    World world;
    alone = RouteAroundWall(0);
  }
  std::optional<ProgramCaches> caches;
  caches.emplace();
  World world;
  caches->ShareWith(world);
  caches.reset();
  EXPECT_EQ(ProgramCaches::OfCurrentWorld(), nullptr);
  ExpectSameRoute(RouteAroundWall(0), alone);
}

// Baking ahead of time: the program writes the surfaces its levels bake; a later program's level
// with the same ground reads the file into the same mesh.
TEST(NavMeshCache, ASurfaceBakedAheadOfTimeIsWrittenAndReadBackTheSame) {
  test_support::TempDir assets;
  const std::filesystem::path previous = Assets::Root();
  std::vector<Vector3> baked, read;
  {
    ProgramCaches caches;
    caches.Get<NavMeshCache>().bakeFolder = assets.Path() / "navmeshes";
    World world;
    caches.ShareWith(world);
    baked = RouteAroundWall(0);
  }
  ASSERT_FALSE(std::filesystem::is_empty(assets.Path() / "navmeshes"));
  Assets::SetRoot(assets.Path());
  {
    World world;
    read = RouteAroundWall(0);
  }
  Assets::SetRoot(previous);
  ExpectSameRoute(read, baked);
}

}  // namespace
