/*
 * Exercises the single-instance base class through a small probe component: creation on first use,
 * adoption of a placed object, removal of a later copy, replacement after destruction, and
 * survival across scene loads. The instance pointer and the probe's counter are static, so the
 * tests compare them with the objects really present in the scene. Destruction shows only after a
 * frame, so those tests advance before they count.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "menus/Singleton.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {

// The smallest single-instance component: counts its creation steps.
class SingletonProbe : public Singleton<SingletonProbe> {
  PELLORAN_COMPONENT(SingletonProbe)
 public:
  // Counts the Awake calls in which CreateSingleton returned true, so a rejected copy does not
  // raise it.
  static inline int kept = 0;
  void Awake() override {
    if (CreateSingleton()) ++kept;
  }
};

PELLORAN_REGISTER_COMPONENT(SingletonProbe)

namespace {

class SingletonTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The counter is static and would otherwise carry over from the test before.
    SingletonProbe::kept = 0;
  }

  static int ProbeObjects() {
    int count = 0;
    // The comparison adds 0 or 1 for a root, so two probes under the same root would count as one.
    for (GameObject* root : Engine::Get().Roots()) count += root->GetComponentInChildren<SingletonProbe>() != nullptr;
    return count;
  }

  // A probe placed in the scene; inactive until activated, as a scene object would be created.
  static SingletonProbe& Place(const std::string& name, bool dontDestroy = false, GameObject* parent = nullptr) {
    GameObject* object = Engine::Get().CreateObject(name, parent);
    // The object is inactive while the component is added, so Awake waits until dontDestroy has
    // its value. On an active object Awake would run first and see the default.
    object->SetActive(false);
    auto* probe = object->AddComponent<SingletonProbe>();
    probe->dontDestroy = dontDestroy;
    object->SetActive(true);
    return *probe;
  }
};

TEST_F(SingletonTest, InstanceBeforeAnyCreatesExactlyOneObjectNamedAfterTheType) {
  SingletonProbe* first = SingletonProbe::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name, "SingletonProbe");
  EXPECT_EQ(SingletonProbe::Instance(), first);
  Advance(0.1);
  EXPECT_EQ(SingletonProbe::Instance(), first);
  EXPECT_EQ(ProbeObjects(), 1);
  EXPECT_EQ(SingletonProbe::kept, 1);
  EXPECT_FALSE(first->dontDestroy);
  EXPECT_FALSE(Engine::Get().IsPersistent(&first->gameObject()));
}

TEST_F(SingletonTest, InstanceFindsAPlacedOneAndALaterCopyRemovesItself) {
  SingletonProbe& placed = Place("Placed");
  // Held as a Ref because the copy is destroyed during the next frame, after which the reference
  // reads false.
  Ref<GameObject> later = &Place("Later").gameObject();
  EXPECT_EQ(SingletonProbe::Instance(), &placed);
  Advance(1.0 / 60.0);
  EXPECT_FALSE(later);
  EXPECT_EQ(ProbeObjects(), 1);
  EXPECT_EQ(SingletonProbe::Instance(), &placed);
  EXPECT_EQ(SingletonProbe::kept, 1);
}

TEST_F(SingletonTest, InstanceLooksForALiveProbeBeforeCreatingOne) {
  GameObject* object = Engine::Get().CreateObject("Placed");
  auto* probe = object->AddComponent<SingletonProbe>();
  // Clearing the static pointer while the probe lives forces Instance to search the scene. A
  // second object would show up in the count below.
  SingletonProbe::statics.m_instance = nullptr;
  EXPECT_EQ(SingletonProbe::Instance(), probe);
  EXPECT_EQ(ProbeObjects(), 1);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedTheNextUseCreatesANewOne) {
  Ref<GameObject> first = &SingletonProbe::Instance()->gameObject();
  Engine::Get().Destroy(first.get());
  Advance(1.0 / 60.0);
  // Confirms that the old object is really gone, so the next call cannot simply return it.
  ASSERT_FALSE(first);
  SingletonProbe* second = SingletonProbe::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ProbeObjects(), 1);
}

TEST_F(SingletonTest, DontDestroyMakesTheFirstInstanceARootThatSurvivesSceneLoads) {
  UseTestContent();
  LoadScene("Other");
  // Placing the probe under a parent shows that dontDestroy also detaches it and makes it a root
  // of its own.
  GameObject* holder = Engine::Get().CreateObject("Holder");
  SingletonProbe& probe = Place("Kept", true, holder);
  EXPECT_EQ(probe.gameObject().parent(), nullptr);
  EXPECT_TRUE(Engine::Get().IsPersistent(&probe.gameObject()));
  Ref<SingletonProbe> kept = &probe;
  // Loading the scene again is the actual test of persistence; the Ref shows whether the same
  // probe came through.
  LoadScene("Other");
  Advance(1.0 / 60.0);
  EXPECT_TRUE(kept);
  EXPECT_EQ(SingletonProbe::Instance(), kept.get());
}

TEST_F(SingletonTest, TheDriverReadsTheInstanceAndARestartForgetsIt) {
  SingletonProbe::Instance();
  const Json answer = Request({{"cmd", "field"}, {"name", "Singleton<SingletonProbe>.m_instance"}});
  EXPECT_EQ(answer["value"], "SingletonProbe") << answer.dump();
  // Resetting the class state clears the pointer, which the driver then reports as a JSON null.
  ClassState::ResetAll();
  EXPECT_EQ(Request({{"cmd", "field"}, {"name", "Singleton<SingletonProbe>.m_instance"}})["value"], nullptr);
}

}  // namespace
}  // namespace pelloran::testing
