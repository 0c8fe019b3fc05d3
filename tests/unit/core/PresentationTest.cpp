// In a run without drawing (the simulator), a class that only shows things starts like any other
// but takes no frame pass; the components beside it, which rules may read, run as ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

using Calls = std::vector<std::string>;

class Shown : public Component {
  PELLORAN_COMPONENT(Shown)
 public:
  static constexpr bool kPresentationOnly = true;
  Calls calls;
  void Start() override { calls.emplace_back("Start"); }
  void FixedUpdate(float) override { calls.emplace_back("FixedUpdate"); }
  void Update(float) override { calls.emplace_back("Update"); }
  void LateUpdate(float) override { calls.emplace_back("LateUpdate"); }
};

class Counted : public Component {
  PELLORAN_COMPONENT(Counted)
 public:
  int updates = 0;
  void Update(float) override { ++updates; }
};

class PresentationTest : public EngineFixture {
 protected:
  // One frame of exactly one fixed step.
  static void Step() { Engine::Get().Frame(Engine::kFixedStepTicks); }
};

TEST_F(PresentationTest, ADrawnRunCallsAPresentationOnlyClassInEveryPass) {
  GameObject* object = Engine::Get().CreateObject("Pose");
  auto* shown = object->AddComponent<Shown>();
  Step();
  EXPECT_FALSE(shown->unseen());
  EXPECT_EQ(shown->calls, (Calls{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(PresentationTest, WithoutDrawingItStartsButIsLeftOutOfThePassesShownAgainOrWoken) {
  Engine::Get().SetDrawing(false);
  GameObject* object = Engine::Get().CreateObject("Pose");
  auto* shown = object->AddComponent<Shown>();
  auto* counted = object->AddComponent<Counted>();
  Step();
  object->SetActive(false);
  object->SetActive(true);
  shown->Wake();
  Step();
  Step();
  EXPECT_TRUE(shown->unseen());
  EXPECT_EQ(shown->calls, (Calls{"Start"}));
  EXPECT_EQ(counted->updates, 3);
}

TEST_F(PresentationTest, ResetDrawsAgain) {
  Engine::Get().SetDrawing(false);
  Engine::Reset();
  EXPECT_TRUE(Engine::Get().Drawing());
  GameObject* object = Engine::Get().CreateObject("Pose");
  EXPECT_FALSE(object->AddComponent<Shown>()->unseen());
}

}  // namespace
}  // namespace pelloran::testing
