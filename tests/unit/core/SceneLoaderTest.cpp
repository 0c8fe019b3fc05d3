/*
 * Loads scenes written as JSON through the engine and checks either the object tree that results
 * or the error text that comes back. Two tests read the shared test content and look at field
 * values and at the merging of prefabs. The rest write small scene and prefab files into a folder
 * of their own, load them by name, and often rewrite them between loads. Faulty input has to fail
 * with a message that leads to the place, while a changed file has to show at the next load. The
 * content folder, the log echo and the settled age of the document cache belong to the process,
 * not to one test, so the fixtures set them up and put them back in order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <tuple>

#include "platform/core/DocumentCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "unit/core/TestComponents.h"

namespace pelloran::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(EngineFixture, SceneFileSetsEveryFieldKindAndMergesPrefabs) {
  UseTestContent();
  LoadScene("Fields");
  GameObject* thing = Engine::Get().FindByPath("Root/Thing");
  ASSERT_NE(thing, nullptr);
  auto* holder = thing->GetComponent<Holder>();
  // An ASSERT ends the test here, because the lines below read through the pointer and a null one
  // would crash the whole run instead of failing one test.
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->number, 7);
  EXPECT_FLOAT_EQ(holder->fraction, 0.25f);
  EXPECT_TRUE(holder->flag);
  EXPECT_EQ(holder->words, "hi");
  EXPECT_EQ(holder->sprite.path, "Sprites/Board/box_closed");
  // Colour channels are held as fractions of 255, so a channel of 128 is expected as 128 / 255,
  // about 0.502. The comparison is the tolerant one for floats.
  EXPECT_FLOAT_EQ(holder->tint.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(holder->tint.a, 128.0f / 255.0f);
  EXPECT_EQ(holder->angles, (Vec3{0, 0, 30}));
  EXPECT_EQ(holder->mood, Mood::Angry);
  // The reference must lead to the very object in the tree, so addresses are compared, not names.
  EXPECT_EQ(holder->other.get(), Engine::Get().FindByPath("Root/Label"));
  ASSERT_TRUE(holder->label);
  EXPECT_EQ(holder->label->text, "hello");
  // The component is read through the pointer at once, so this also needs the Image to have been
  // created: disabled in the file means present but switched off, not left out.
  EXPECT_FALSE(Engine::Get().FindByPath("Root/Label")->GetComponent<Image>()->enabled());
  EXPECT_EQ(holder->numbers, (std::vector<int>{1, 2, 3}));
  // From the prefab: its size, its image, its child; the scene's position on top.
  EXPECT_EQ(thing->rect.sizeDelta, (Vec2{180, 180}));
  EXPECT_EQ(thing->rect.anchoredPosition, (Vec2{5, 6}));
  EXPECT_NE(thing->GetComponent<Image>(), nullptr);
  EXPECT_NE(thing->FindChild("Lid"), nullptr);
}

TEST_F(EngineFixture, PrefabInstanceLaysItsChildrenOverThePrefabsAndPlacesNewOnes) {
  UseTestContent();
  LoadScene("PrefabOverlay");
  GameObject* room = Engine::Get().Find("Room");
  ASSERT_NE(room, nullptr);
  // The whole list is compared and not just looked up by name, since a child in the wrong place or
  // a second copy of an overlaid child would still be found by FindChild.
  std::vector<std::string> names;
  for (const auto& child : room->children()) names.push_back(child->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Left", "Middle", "Right", "End"}));
  EXPECT_EQ(room->GetComponent<Holder>()->number, 20);
  EXPECT_EQ(room->GetComponent<Holder>()->words, "shelf");
  // An overlaid child keeps what the scene does not name, down to its own children.
  GameObject* left = room->FindChild("Left");
  EXPECT_EQ(left->rect.sizeDelta, (Vec2{120, 100}));
  EXPECT_EQ(left->GetComponent<Holder>()->number, 3);
  // Exactly one child shows that the scene's "Tag" was merged into an existing one. Had it been
  // added beside the prefab's, there would be two, and FindChild alone could not tell.
  ASSERT_EQ(left->children().size(), 1u);
  EXPECT_EQ(left->FindChild("Tag")->GetComponent<Text>()->text, "mine");
  // A child that is itself a prefab instance gets both layers.
  GameObject* right = room->FindChild("Right");
  EXPECT_EQ(right->GetComponent<Holder>()->words, "right");
  EXPECT_EQ(right->GetComponent<Holder>()->number, 1);
  EXPECT_EQ(right->rect.anchoredPosition, (Vec2{200, 0}));
  EXPECT_EQ(right->rect.sizeDelta, (Vec2{180, 180}));
  EXPECT_NE(right->FindChild("Lid"), nullptr);
  EXPECT_EQ(room->FindChild("Middle")->GetComponent<Holder>()->number, 5);
  EXPECT_NE(room->FindChild("End")->FindChild("Lid"), nullptr);
}

// Gives each test a content folder of its own with "scenes" and "prefabs" in it, and points the
// engine there. Tests derived from it can write broken files without touching the shared content.
class BadSceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterized tests hold a slash, which a path would take for a folder boundary.
    // "TheNextLoadShowsTheChange/SceneSameLength" becomes
    // "TheNextLoadShowsTheChange-SceneSameLength", one folder directly under the temporary one.
    std::replace(test.begin(), test.end(), '/', '-');
    dir_ = fs::temp_directory_path() /
           ("pelloran-scenes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + test);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "prefabs");
    Engine::Get().SetContentDirectory(dir_);
    Log::SetEcho(false);
  }
  void TearDown() override {
    Log::SetEcho(true);
    fs::remove_all(dir_);
    EngineFixture::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the next load. An earlier file of the same name is replaced.
    std::ofstream(dir_ / "scenes" / (name + ".json")) << text;
  }
  void WritePrefab(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "prefabs" / (name + ".json")) << text;
  }
  fs::path dir_;
};

// One faulty scene: its text, the pieces that must each occur somewhere in the error, and the
// prefab files it needs as pairs of name and text. The empty default lets cases without prefabs
// leave the last part out.
struct BadCase {
  const char* scene;
  std::vector<const char*> mentions;
  std::vector<std::pair<const char*, const char*>> prefabs = {};
};

TEST_F(BadSceneTest, EachFaultGivesOneErrorNamingFileObjectAndFieldAndKeepsTheScene) {
  // Numbers fail at two stages. 1e400 is beyond a double, which ends near 1.8e308, so the text
  // itself is refused as JSON; 1e300 and -1e39 fit a double but not a float, which ends near
  // 3.4e38, so the error names the field. In the "Loop" case, A takes Loop, its child Inner takes
  // Inner, and that one's child Again asks for Loop once more: hence the path "A/Inner/Again" and
  // the chain "Loop > Inner > Loop".
  const std::vector<BadCase> cases = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", {"Bad.json", "\"A\"", "Nope"}},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "numbr": 1}]}]}]})",
       {"Bad.json", "\"A/B\"", "Holder", "numbr"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "number": "seven"}]}]})",
       {"\"A\"", "Holder", "number"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "number": 1.5}]}]})", {"\"A\"", "number"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "other": "A/Missing"}]}]})",
       {"\"A\"", "other", "A/Missing"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "label": "A"}]}]})", {"\"A\"", "label"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "mood": "Sleepy"}]}]})", {"mood", "Sleepy"}},
      {R"({"objects": [{"name": "A", "tap": "Nobody.Click"}]})", {"\"A\"", "tap", "Nobody.Click"}},
      {R"({"objects": [{"name": "A", "rect": {"size": [1]}}]})", {"\"A\"", "size"}},
      {R"({"objects": [{"name": "A", "colour": 1}]})", {"\"A\"", "colour"}},
      {R"({"objects": [{"name": "A", "prefab": "Absent"}]})", {"\"A\"", "Absent"}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "enabled": "no"}]}]})",
       {"\"A\"", "Image", "enabled"}},
      {R"({"objects": [{"name": "A" })", {"Bad.json", "not valid JSON"}},
      {R"({"things": []})", {"Bad.json", "objects"}},
      {R"({"objects": [{"name": "A", "prefab": "Loop"}]})",
       {"Bad.json", "\"A/Inner/Again\"", "Loop.json", "Loop > Inner > Loop"},
       {{"Loop", R"({"name": "Loop", "children": [{"name": "Inner", "prefab": "Inner"}]})"},
        {"Inner", R"({"name": "Inner", "children": [{"name": "Again", "prefab": "Loop"}]})"}}},
      {R"({"objects": [{"name": "A", "prefab": "Self"}]})",
       {"\"A\"", "Self > Self"},
       {{"Self", R"({"name": "Self", "prefab": "Self"})"}}},
      {R"({"objects": [{"name": "A", "prefab": "Two", "children": [{"name": "C", "before": "Nobody"}]}]})",
       {"\"A/C\"", "before", "Nobody"},
       {{"Two", R"({"name": "Two", "children": [{"name": "B"}]})"}}},
      {R"({"objects": [{"name": "A", "children": [{"name": "C", "before": "B"}, {"name": "B"}]}]})",
       {"\"A/C\"", "before"}},
      {R"({"objects": [{"name": "A", "prefab": "Two", "children": [{"name": 5}]}]})",
       {"\"A\"", "name"},
       {{"Two", R"({"name": "Two", "children": [{"name": "B"}]})"}}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "number": 1e400}]}]})",
       {"Bad.json", "not valid JSON", "1e400"}},
      {R"({"objects": [{"name": "A", "prefab": "Hud"}]})",
       {"Bad.json", "\"A\"", "Hud", "not valid JSON", "1e400"},
       {{"Hud", R"({"name": "Hud", "rect": {"anchorMin": [0, -1e400]}})"}}},
      {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fraction": 1e300}]}]})",
       {"\"A\"", "Holder", "fraction", "float"}},
      {R"({"objects": [{"name": "A", "rect": {"anchorMin": [0, -1e39]}}]})", {"\"A\"", "anchorMin", "float"}},
  };
  // SetUp has already chosen the test's own folder, so the shared content is selected just long
  // enough to load a good scene. The folder is then set back, or "Bad" would be looked for in the
  // wrong place.
  UseTestContent();
  LoadScene("Other");
  Engine::Get().SetContentDirectory(dir_);
  for (const auto& c : cases) {
    // Prefab files stay on disk for the cases that follow, so a name may be used again only with a
    // text that suits both, as "Two" is, and "Absent" must never be written.
    for (const auto& [name, text] : c.prefabs) WritePrefab(name, text);
    Write("Bad", c.scene);
    // A fresh string for each case keeps a word from an earlier message from satisfying this one's
    // checks.
    std::string error;
    EXPECT_FALSE(Engine::Get().LoadSceneNow("Bad", &error)) << c.scene;
    for (const char* mention : c.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
    // The failed load must leave the earlier scene in place: its name is still current and its
    // object "Keeper" still exists.
    EXPECT_EQ(Engine::Get().CurrentScene(), "Other");
    EXPECT_NE(Engine::Get().Find("Keeper"), nullptr);
  }
}

// A whole number that does not fit an int is refused instead of loading as a wrapped value;
// the ends of the range load as they are.
TEST_F(BadSceneTest, WholeNumbersOutsideTheIntRangeAreRefused) {
  // The number is spliced in as bare digits, so the file can hold literals that no int in this
  // test could carry.
  const auto scene = [](const std::string& number) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Holder", "number": )" + number + "}]}]}";
  };
  // With a 32-bit int, 2147483648 is one above the top and -2147483649 one below the bottom.
  // 18446744073709551615 is 2^64 - 1, whose low 32 bits would read as a harmless-looking -1 if the
  // value were simply cut down.
  for (const char* bad : {"1000000000000", "2147483648", "-2147483649", "18446744073709551615"}) {
    Write("Bad", scene(bad));
    std::string error;
    EXPECT_FALSE(Engine::Get().LoadSceneNow("Bad", &error)) << bad;
    for (const char* mention : {"Bad.json", "\"A\"", "Holder", "number", bad})
      EXPECT_NE(error.find(mention), std::string::npos) << error;
  }
  for (const int edge : {INT_MIN, INT_MAX}) {
    Write("Edge", scene(std::to_string(edge)));
    std::string error;
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Edge", &error)) << error;
    EXPECT_EQ(Engine::Get().Find("A")->GetComponent<Holder>()->number, edge);
  }
}

// Loaded files are kept between loads; each of these changes on disk shows at the next load.
// A file written in the last seconds is compared byte for byte, so a same-length rewrite straight
// after a load is seen even with its modification time set back; with the stamps alone trusted,
// a change of size or a file put in place by a rename (another inode) is seen.
using HolderValues = std::tuple<int, std::string, float>;  // number, words, fraction

// One edit of one file: the first occurrence of `from` becomes `to`, and the next load must give
// `expected`. With `stampsAlone` the edit has to alter the size or the inode, because two writes
// close together may carry the same modification time.
struct FileChange {
  const char* name;
  const char* file;  // under the content folder
  const char* from;
  const char* to;
  HolderValues expected;
  bool stampsAlone = false;
  bool byRename = false;
};
void PrintTo(const FileChange& change, std::ostream* out) { *out << change.name; }

// Three layers that each set a different field: the scene sets number, Outer sets words and Inner
// sets fraction. Together they load as {1, "aa", 0.25}, so the value that changes tells which file
// was read again.
constexpr const char* kLayeredScene =
    R"({"objects": [{"name": "A", "prefab": "Outer", "components": [{"type": "Holder", "number": 1}]}]})";
constexpr const char* kOuterPrefab =
    R"({"name": "Outer", "prefab": "Inner", "components": [{"type": "Holder", "words": "aa"}]})";
constexpr const char* kInnerPrefab = R"({"name": "Inner", "components": [{"type": "Holder", "fraction": 0.25}]})";

class ChangedFileTest : public BadSceneTest, public ::testing::WithParamInterface<FileChange> {
 protected:
  void TearDown() override {
    // The age is a static setting, so a case that lowered it must put it back or the tests after
    // it would run with it too.
    DocumentCache::SetSettledAge(DocumentCache::kSettledAge);
    BadSceneTest::TearDown();
  }
  void Put(const std::string& file, const std::string& text, bool byRename) {
    if (!byRename) {
      std::ofstream(dir_ / file) << text;
      return;
    }
    // Written under another name first and then moved over the target, which leaves a different
    // file under the old name. Writing in place, as above, keeps the same file and only changes
    // its content.
    std::ofstream(dir_ / (file + ".new")) << text;
    fs::rename(dir_ / (file + ".new"), dir_ / file);
  }
  HolderValues Loaded() {
    std::string error;
    // An ASSERT cannot be used here, since it returns without a value and this method has one to
    // return. When the object or its Holder is not there, the empty tuple {0, "", 0} is returned,
    // which no case expects.
    EXPECT_TRUE(Engine::Get().LoadSceneNow("Layered", &error)) << error;
    GameObject* a = Engine::Get().Find("A");
    if (!a || !a->GetComponent<Holder>()) return {};
    const Holder& holder = *a->GetComponent<Holder>();
    return {holder.number, holder.words, holder.fraction};
  }
};

TEST_P(ChangedFileTest, TheNextLoadShowsTheChange) {
  const FileChange& change = GetParam();
  // A negative age makes even a file written a moment ago count as settled, so its bytes are not
  // compared. It is set before the first load, so that every load of the case follows the same
  // rule.
  if (change.stampsAlone) DocumentCache::SetSettledAge(-std::chrono::hours(1));
  Put("scenes/Layered.json", kLayeredScene, false);
  Put("prefabs/Outer.json", kOuterPrefab, false);
  Put("prefabs/Inner.json", kInnerPrefab, false);
  const HolderValues unchanged{1, "aa", 0.25f};
  EXPECT_EQ(Loaded(), unchanged);
  // The second load runs with the files already kept, so it shows that reading from them gives the
  // same result before anything is edited.
  EXPECT_EQ(Loaded(), unchanged) << "loaded again";

  const fs::path file = dir_ / change.file;
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find(change.from);
  ASSERT_NE(at, std::string::npos) << text;
  // Taken before the rewrite, which moves the time forward; it can be restored only after Put has
  // closed the file.
  const auto modified = fs::last_write_time(file);
  Put(change.file, text.replace(at, std::string(change.from).size(), change.to), change.byRename);
  // Size and modification time as they were: only the bytes tell.
  if (!change.stampsAlone) fs::last_write_time(file, modified);
  EXPECT_EQ(Loaded(), change.expected);
}

// The names given here become part of the test names, so they hold only letters. "1" to "22" makes
// the scene one byte longer, which the size reveals; "0.25" to "0.75" keeps the length, so the
// last case relies on the rename.
INSTANTIATE_TEST_SUITE_P(
    Files, ChangedFileTest,
    ::testing::Values(
        FileChange{"SceneSameLength", "scenes/Layered.json", "1", "2", {2, "aa", 0.25f}},
        FileChange{"PrefabSameLength", "prefabs/Outer.json", "\"aa\"", "\"bb\"", {1, "bb", 0.25f}},
        FileChange{"PrefabOfPrefabSameLength", "prefabs/Inner.json", "0.25", "0.75", {1, "aa", 0.75f}},
        FileChange{"SceneNewSizeByStamps", "scenes/Layered.json", "1", "22", {22, "aa", 0.25f}, true},
        FileChange{"PrefabNewSizeByStamps", "prefabs/Outer.json", "\"aa\"", "\"bbb\"", {1, "bbb", 0.25f}, true},
        FileChange{
            "PrefabOfPrefabRenamedInByStamps", "prefabs/Inner.json", "0.25", "0.75", {1, "aa", 0.75f}, true, true}),
    [](const ::testing::TestParamInfo<FileChange>& change) { return std::string(change.param.name); });

// A faulty file is never kept: every load gives its error again, until the file is mended, and
// again once it breaks anew, with the same length as the mended file and straight after it.
TEST_F(BadSceneTest, AFaultyFileFailsAtEveryLoadUntilItIsMended) {
  struct Fault {
    const char* file;
    const char* bad;
    const char* good;
    std::vector<const char*> mentions;
    // Faults in a prefab need a scene that uses it, and this default serves them. A null pointer
    // means the faulty file is the scene itself, so nothing is written beforehand.
    const char* scene = R"({"objects": [{"name": "A", "prefab": "Part"}]})";
  };
  // A fault inside a prefab is still expected to name the scene file and the object that asked for
  // the prefab. In the last pair the two texts differ in a single character, a bracket against a
  // space.
  const std::vector<Fault> faults = {
      {"scenes/Bad.json",
       R"({"objects": [{"name": "A", "components": [{"type": "Holder", "numbr": 1}]}]})",
       R"({"objects": [{"name": "A", "components": [{"type": "Holder", "number": 1}]}]})",
       {"Bad.json", "\"A\"", "Holder", "numbr"},
       nullptr},
      {"prefabs/Part.json",
       R"({"name": "Part", "components": [{"type": "Holder", "number": "x"}]})",
       R"({"name": "Part", "components": [{"type": "Holder", "number": 3}]})",
       {"Bad.json", "\"A\"", "Holder", "number"}},
      {"prefabs/Part.json",
       R"({"name": "Part", "components": [{"type": "Holder", "number": 3}]]})",
       R"({"name": "Part", "components": [{"type": "Holder", "number": 3}] })",
       {"Bad.json", "\"A\"", "Part", "not valid JSON"}},
  };
  for (const auto& fault : faults) {
    if (fault.scene) Write("Bad", fault.scene);
    for (const char* text : {fault.bad, fault.bad, fault.good, fault.bad}) {
      std::ofstream(dir_ / fault.file) << text;
      std::string error;
      const bool loaded = Engine::Get().LoadSceneNow("Bad", &error);
      // This compares pointers, not characters. It works because the loop's list holds copies of
      // the same pointers that the fault holds.
      EXPECT_EQ(loaded, text == fault.good) << text << "\n" << error;
      if (loaded) continue;
      for (const char* mention : fault.mentions) EXPECT_NE(error.find(mention), std::string::npos) << error;
    }
  }
}

// A prefab that goes away after a scene loaded from it: the next load names it.
TEST_F(BadSceneTest, APrefabRemovedAfterALoadFailsTheNextLoad) {
  WritePrefab("Part", R"({"name": "Part"})");
  Write("Uses", R"({"objects": [{"name": "A", "prefab": "Part"}]})");
  std::string error;
  ASSERT_TRUE(Engine::Get().LoadSceneNow("Uses", &error)) << error;
  // The first load has read the prefab successfully, so a copy kept from it must not be used once
  // the file is gone.
  fs::remove(dir_ / "prefabs" / "Part.json");
  EXPECT_FALSE(Engine::Get().LoadSceneNow("Uses", &error));
  for (const char* mention : {"Uses.json", "\"A\"", "Part", "cannot be read"})
    EXPECT_NE(error.find(mention), std::string::npos) << error;
}

// `depth` objects named "Deep", each the only child of the one before, around the innermost object.
std::string Nested(int depth, const std::string& innermost) {
  std::string text;
  // Openings and closings are added in loops, so the depth costs no stack here. Nested(2, X) gives
  // Deep around Deep around X, three levels in all.
  for (int i = 0; i < depth; ++i) text += R"({"name": "Deep", "children": [)";
  text += innermost;
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

// Deeper trees than any screen needs are refused before anything recurses through them: one
// prefab file nested 20,000 objects deep, or a tree that only its prefabs together make deep.
TEST_F(BadSceneTest, ObjectsNestedTooDeepAreRefusedWithAnError) {
  Write("Bad", R"({"objects": [{"name": "A", "prefab": "Part0"}]})");
  WritePrefab("Part0", Nested(20'000, R"({"name": "Leaf"})"));
  std::string error;
  EXPECT_FALSE(Engine::Get().LoadSceneNow("Bad", &error));
  for (const char* mention : {"Bad.json", "\"A\"", "Part0", "nests deeper"})
    EXPECT_NE(error.find(mention), std::string::npos) << error.substr(0, 500);

  // Each file alone is only 11 objects deep: ten named "Deep" and the innermost one. That
  // innermost "Next" merges with the outermost object of the following part, so each part adds ten
  // levels, and 50 parts with the final "Leaf" make 501.
  constexpr int kParts = 50;
  for (int part = 0; part < kParts; ++part) {
    const std::string next = part + 1 < kParts
                                 ? R"({"name": "Next", "prefab": "Part)" + std::to_string(part + 1) + "\"}"
                                 : R"({"name": "Leaf"})";
    // Part0 is overwritten as well, so the "Bad" scene written above now leads into the chain of
    // parts.
    WritePrefab("Part" + std::to_string(part), Nested(10, next));
  }
  EXPECT_FALSE(Engine::Get().LoadSceneNow("Bad", &error));
  // The quoted path is left open on purpose: only its start is checked, not the level at which
  // loading stops. "nest deeper than" also differs from the "nests deeper" of the single file, so
  // the earlier message could not pass for this one.
  for (const char* mention : {"Bad.json", "\"A/Deep/Deep/", "nest deeper than"})
    EXPECT_NE(error.find(mention), std::string::npos) << error.substr(0, 500);
}

}  // namespace
}  // namespace pelloran::testing
