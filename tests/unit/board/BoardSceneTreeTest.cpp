// Every game scene loads to the object tree recorded in tests/data/scenes/trees:
// the names, order, rectangles and component values of every object. A change to
// the board prefab or to a scene that moves, adds or alters anything shows here.
// After an intended change, PELLORAN_RECORD_TREES=1 rewrites the recordings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Inspect.h"
#include "platform/core/DocumentCache.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

namespace fs = std::filesystem;

// Everything the driver's `object` shows, for the object and all below it.
Json FullTree(GameObject& object) {
  Json described = DescribeObject(object);
  Json children = Json::array();
  for (const auto& child : object.children()) children.push_back(FullTree(*child));
  described["children"] = children;
  return described;
}

class BoardSceneTreeTest : public EngineFixture, public ::testing::WithParamInterface<int> {};

Json LoadedTree(const std::string& scene) {
  const fs::path content = Engine::Get().ContentDirectory();
  auto result = SceneLoader::LoadScene(content / "scenes" / (scene + ".json"), content / "prefabs");
  EXPECT_TRUE(result.ok()) << result.error;
  Json tree = Json::array();
  for (auto& root : result.roots) tree.push_back(FullTree(*root));
  return tree;
}

// Read from the files, then built again from what the loader kept of them.
TEST_P(BoardSceneTreeTest, SceneLoadsToTheRecordedTree) {
  const std::string scene = "Game" + std::to_string(GetParam()) + "Scene";
  DocumentCache::Clear();
  const Json tree = LoadedTree(scene);

  const fs::path recorded = fs::path(PELLORAN_TEST_DATA_DIR) / "scenes" / "trees" / (scene + ".json");
  if (std::getenv("PELLORAN_RECORD_TREES")) std::ofstream(recorded) << tree.dump(1) << "\n";
  std::ifstream in(recorded);
  ASSERT_TRUE(in) << recorded;
  const Json expected = Json::parse(in);
  EXPECT_EQ(tree, expected) << "differences: " << Json::diff(expected, tree).dump(1);
  const Json again = LoadedTree(scene);
  EXPECT_EQ(again, expected) << "loaded again, differences: " << Json::diff(expected, again).dump(1);
}

INSTANTIATE_TEST_SUITE_P(SevenGames, BoardSceneTreeTest, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& game) { return "Game" + std::to_string(game.param); });

}  // namespace
}  // namespace pelloran::testing
