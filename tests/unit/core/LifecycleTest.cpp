/*
 * Loads small test scenes, steps the engine by hand and compares the callbacks written by the
 * Recorder components with an exact expected order. The fixture empties the shared journal before
 * each case, and Take drains it, so an expectation covers just what happened since the previous
 * drain. A Take whose result is dropped discards callbacks that the case does not examine. Time is
 * handed in through Frame or Advance, so the number of fixed steps follows from the length of the
 * frames.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"
#include "unit/core/TestComponents.h"

namespace pelloran::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UseTestContent();
    // The journal is reached through a static call, so entries left by an earlier case would
    // otherwise appear in the first Take.
    Recorder::Journal().clear();
  }
  // The journal since the last call.
  Journal Take() {
    Journal taken;
    taken.swap(Recorder::Journal());
    return taken;
  }
  Engine& engine = Engine::Get();
};

TEST_F(LifecycleTest, LoadCreatesActiveObjectsOnlyAndStartsThemAtTheFirstFrame) {
  LoadScene("Lifecycle");
  EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}));

  // 1/60 s is less than one fixed step: no fixed update in the first frame.
  engine.Frame(DateTime::kTicksPerSecond / 60);
  EXPECT_EQ(Take(), (Journal{"a.Start", "c.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));

  // Two frames of 1/60 s make about 0.033 s: past one fixed step of 0.02 s but short of two, so
  // one FixedUpdate runs, ahead of Update.
  engine.Frame(DateTime::kTicksPerSecond / 60);
  EXPECT_EQ(Take(),
            (Journal{"a.FixedUpdate", "c.FixedUpdate", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedAtItsFirstActivationAndStartsNextFrame) {
  LoadScene("Lifecycle");
  GameObject* b = engine.FindByPath("A/B");
  ASSERT_NE(b, nullptr);
  engine.Frame(DateTime::kTicksPerSecond / 60);
  Take();
  b->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"b.Awake", "b.OnEnable"}));
  b->SetActive(false);
  b->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"b.OnDisable", "b.OnEnable"}));
  engine.Frame(DateTime::kTicksPerSecond / 60);
  const Journal frame = Take();
  // This frame also runs a fixed step, so finding b.Start at the front shows that Start precedes
  // FixedUpdate as well as Update.
  EXPECT_EQ(frame.front(), "b.Start");
}

TEST_F(LifecycleTest, FixedStepsRunAtFiftyHertzWithBoundedCatchUp) {
  LoadScene("Lifecycle");
  Advance(1.0);
  const Journal oneSecond = Take();
  EXPECT_EQ(std::count(oneSecond.begin(), oneSecond.end(), "a.FixedUpdate"), 50);
  EXPECT_EQ(std::count(oneSecond.begin(), oneSecond.end(), "a.Update"), 60);

  // A stall of a whole second is not caught up in full.
  engine.Frame(DateTime::kTicksPerSecond);
  // A second would need 50 steps at 0.02 s each, but the count stops at the limit for one frame.
  const Journal stall = Take();
  EXPECT_EQ(std::count(stall.begin(), stall.end(), "a.FixedUpdate"), Engine::kMaxFixedStepsPerFrame);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  LoadScene("Lifecycle");
  GameObject* a = engine.Find("A");
  Ref<GameObject> ref(a);
  engine.Destroy(a);
  EXPECT_TRUE(ref);
  EXPECT_EQ(engine.Find("A"), a);
  Take();
  engine.Frame(DateTime::kTicksPerSecond / 60);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.Find("A"), nullptr);
  const Journal journal = Take();
  // These are searched for because the frame's ordinary callbacks are in the journal too;
  // destroying A takes c with it.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "a.OnDisable"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "c.OnDestroy"), journal.end());
}

TEST_F(LifecycleTest, SceneLoadReplacesSceneButKeepsPersistentObjects) {
  LoadScene("Lifecycle");
  GameObject* a = engine.Find("A");
  engine.DontDestroyOnLoad(a);
  Ref<GameObject> button(engine.Find("Button"));
  std::vector<std::string> loaded;
  engine.SubscribeSceneLoaded([&](const std::string& name) { loaded.push_back(name); });
  Take();

  engine.LoadScene("Other");
  EXPECT_EQ(engine.CurrentScene(), "Lifecycle");
  engine.Frame(DateTime::kTicksPerSecond / 60);
  EXPECT_EQ(engine.CurrentScene(), "Other");
  // The subscription was made after Lifecycle had loaded, so Other is the one name heard.
  EXPECT_EQ(loaded, (std::vector<std::string>{"Other"}));
  EXPECT_FALSE(button);
  EXPECT_EQ(engine.Find("A"), a);
  ASSERT_EQ(engine.FindGameObjectsWithTag("Thing").size(), 2u);
  // Persistent objects are listed before the scene's.
  EXPECT_EQ(engine.Roots().front(), a);
}

TEST_F(LifecycleTest, TapReachesTappableComponentsAndBoundHandlers) {
  LoadScene("Lifecycle");
  Take();
  std::string error;
  EXPECT_TRUE(engine.Tap(*engine.Find("A"), &error));
  EXPECT_TRUE(engine.Tap(*engine.Find("Button"), &error));
  EXPECT_EQ(Take(), (Journal{"a.OnTap", "TestHandlers.Ping"}));

  GameObject* b = engine.FindByPath("A/B");
  EXPECT_FALSE(engine.Tap(*b, &error));
  EXPECT_NE(error.find("not active"), std::string::npos);
}

TEST_F(LifecycleTest, ComponentAddedToActiveObjectIsCreatedAtOnce) {
  LoadScene("Lifecycle");
  Take();
  GameObject* made = engine.CreateObject("Made");
  auto* recorder = made->AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent, before a caller can set a label, hence the empty
  // prefix.
  EXPECT_EQ(Take(), (Journal{".Awake", ".OnEnable"}));
  recorder->SetEnabled(false);
  EXPECT_EQ(Take(), (Journal{".OnDisable"}));
}

TEST_F(LifecycleTest, MissingReferenceInACallbackIsLoggedNotFatal) {
  LoadScene("Lifecycle");
  Ref<GameObject> gone(engine.Find("Button"));
  engine.Destroy(gone.get());
  engine.Frame(DateTime::kTicksPerSecond / 60);
  // Drops what the load and the frame logged, so that the single line expected below comes from
  // Guard.
  Log::TakeLines();
  Engine::Guard(*engine.Find("A")->GetComponent<Recorder>(), "Update", [&] { gone->SetActive(false); });
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Recorder.Update on A"), std::string::npos);
}

}  // namespace
}  // namespace pelloran::testing
