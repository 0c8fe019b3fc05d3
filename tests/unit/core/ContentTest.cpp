/*
 * Checks that game content is read through the installed content source, and that failures name
 * the path concerned. The first fixture copies the test data into memory, installs that copy with
 * Content::Use and points the engine at a root that does not exist on disk. Its tests then add,
 * replace or remove files between loads and look at the resulting objects or error texts. The
 * second fixture tests the disk reader, ContentFiles, on a real temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menus/StoreListing.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/purchase/StoreCatalogue.h"
#include "platform/ui/AnimationController.h"
#include "platform/ui/Sprites.h"
#include "support/EngineFixture.h"
#include "support/MemoryContent.h"
#include "unit/core/TestComponents.h"

namespace pelloran::testing {
namespace {

::testing::AssertionResult Mentions(const std::string& text, const std::string& part) {
  // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both strings when the
  // part is absent.
  if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" does not mention \"" << part << "\"";
}

// The engine's test data, held in memory only.
class MemoryContentTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // If this folder existed, a loader that went straight to the disk could find files there and
    // the tests would not notice.
    ASSERT_FALSE(std::filesystem::exists(kMemoryRoot));
    content_ = MirrorInMemory(PELLORAN_TEST_DATA_DIR);
    // Content is given the address of content_, so the fixture must keep it alive until TearDown
    // installs nullptr.
    Content::Use(&content_);
    Engine::Get().SetContentDirectory(kMemoryRoot);
    // Several tests load absent or broken files on purpose; TearDown turns the echo on again for
    // the tests that follow.
    Log::SetEcho(false);
  }
  void TearDown() override {
    Log::SetEcho(true);
    Content::Use(nullptr);
    EngineFixture::TearDown();
  }
  // For loads that must fail. It uses EXPECT because the ASSERT macros return without a value and
  // cannot stand in a function that returns a string.
  std::string LoadError(const std::string& scene) {
    std::string error;
    EXPECT_FALSE(Engine::Get().LoadSceneNow(scene, &error)) << scene << " loaded";
    return error;
  }

  ContentInMemory content_;
};

TEST_F(MemoryContentTest, ASceneLoadsWithItsPrefabsAndSprites) {
  LoadScene("Fields");
  GameObject* thing = Engine::Get().FindByPath("Root/Thing");
  ASSERT_NE(thing, nullptr);
  EXPECT_EQ(thing->GetComponent<Holder>()->words, "hi");
  EXPECT_NE(thing->FindChild("Lid"), nullptr) << "the prefab's child";
  EXPECT_TRUE(Sprites::Exists("Sprites/Test/quadrants"));
  EXPECT_FALSE(Sprites::Exists("Sprites/Test/gone_missing"));
}

TEST_F(MemoryContentTest, AMissingFileIsAnErrorThatNamesItsPath) {
  EXPECT_EQ(LoadError("NoSuchScene"), kMemoryRoot + "/scenes/NoSuchScene.json: cannot be read");
  // The scene file is still there, so the error must lead from the scene to the object and on to
  // the prefab it asks for.
  content_.Remove(kMemoryRoot + "/prefabs/Crate.json");
  const std::string error = LoadError("Fields");
  EXPECT_TRUE(
      Mentions(error, kMemoryRoot + "/scenes/Fields.json: object \"Root/Thing\": prefab \"Crate\" cannot be read"));
}

TEST_F(MemoryContentTest, ANewVersionOfAFileIsSeenAtTheNextLoad) {
  content_.Put(kMemoryRoot + "/scenes/Small.json", R"({"objects": [{"name": "First"}]})");
  LoadScene("Small");
  EXPECT_NE(Engine::Get().Find("First"), nullptr);
  // Same path, new text: a cache that went by path alone would bring back First.
  content_.Put(kMemoryRoot + "/scenes/Small.json", R"({"objects": [{"name": "Second"}]})");
  LoadScene("Small");
  EXPECT_EQ(Engine::Get().Find("First"), nullptr);
  EXPECT_NE(Engine::Get().Find("Second"), nullptr);
  // A good version was loaded from this path a moment ago; the broken one must still be reported,
  // not covered by the earlier one.
  content_.Put(kMemoryRoot + "/scenes/Small.json", "{");
  EXPECT_TRUE(Mentions(LoadError("Small"), kMemoryRoot + "/scenes/Small.json: is not valid JSON"));
}

TEST_F(MemoryContentTest, AnimationControllersComeFromTheSource) {
  // The copy gets a name of its own, so a controller already loaded as pulse could not answer for
  // it. The result of Read is dereferenced unchecked, so pulse.json must stay in the test data.
  content_.Put(kMemoryRoot + "/animations/held_in_memory.json",
               *content_.Read(kMemoryRoot + "/animations/pulse.json", nullptr));
  std::string error;
  const auto controller = AnimationController::Load("held_in_memory", &error);
  ASSERT_NE(controller, nullptr) << error;
  EXPECT_EQ(controller->defaultState, "Beat");
  EXPECT_EQ(AnimationController::Load("absent_from_memory", &error), nullptr);
  EXPECT_EQ(error, kMemoryRoot + "/animations/absent_from_memory.json: cannot be read");
}

TEST_F(MemoryContentTest, TheCatalogueAndTheSettingsComeFromTheSource) {
  const std::string catalogue = kMemoryRoot + "/store_catalogue.json";
  std::string error;
  // The mirrored test data must hold no catalogue, or this first load would succeed.
  EXPECT_FALSE(LoadStoreCatalogue(catalogue, error));
  EXPECT_EQ(error, catalogue + ": cannot be read");
  content_.Put(catalogue,
               R"({"products": [{"id": "pack", "storeSpecificId": "x.pack", "price": "1.99", "currency": "EUR"}]})");
  const auto products = LoadStoreCatalogue(catalogue, error);
  ASSERT_TRUE(products) << error;
  ASSERT_EQ(products->size(), 1u);
  EXPECT_EQ(products->front().definition.id, "pack");

  // With no settings file the default link applies. Asking again after the Put shows that this
  // first answer is not kept.
  EXPECT_EQ(StoreListing::Link(), StoreListing::kDefaultLink);
  content_.Put(kMemoryRoot + "/settings.json", R"({"storeListingLink": "https://pelloran.example/elsewhere"})");
  EXPECT_EQ(StoreListing::Link(), "https://pelloran.example/elsewhere");
}

class ContentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("pelloran-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ContentFilesTest, ReadsEveryByteAndNamesWhatItCannotRead) {
  // The length is needed because the text holds a zero byte: without it the string would end after
  // the first letter. The carriage return, newline and 0xFF would show up text translation.
  const std::string bytes("a\0b\r\n\xff", 6);
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // it is read.
  std::ofstream(dir_ / "file.bin", std::ios::binary) << bytes;
  const ContentFiles files;
  std::string error;
  EXPECT_EQ(files.Read((dir_ / "file.bin").string(), &error), bytes);
  EXPECT_TRUE(files.Exists((dir_ / "file.bin").string()));
  // On Linux a folder can be opened like a file and fails only when read, so opening alone does
  // not prove that a path is readable.
  for (const auto& path : {dir_, dir_ / "absent.json"}) {
    EXPECT_FALSE(files.Read(path.string(), &error));
    EXPECT_EQ(error, path.string() + ": cannot be read");
    EXPECT_FALSE(files.Exists(path.string())) << "a folder is no content file";
  }
}

}  // namespace
}  // namespace pelloran::testing
