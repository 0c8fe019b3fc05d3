// The engine keeps its lists of active components between frames. Every change of the tree made
// by a callback in the middle of a frame must reach the passes that follow it, exactly as if the
// lists were gathered afresh for each pass.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/core/Engine.h"
#include "support/EngineFixture.h"
#include "unit/core/TestComponents.h"

namespace pelloran::testing {
namespace {

using Journal = std::vector<std::string>;

// Runs one scripted change from inside its own Update, in the frame it is armed for.
class Director : public Component {
  PELLORAN_COMPONENT(Director)
 public:
  std::function<void()> change;
  void Update(float) override {
    if (!change) return;
    auto run = std::move(change);
    change = nullptr;
    run();
  }
};

// Takes part in the late pass only.
class LateOnly : public Component {
  PELLORAN_COMPONENT(LateOnly)
 public:
  int lateUpdates = 0;
  void LateUpdate(float) override { ++lateUpdates; }
};

// Takes part in no pass.
class Inert : public Component {
  PELLORAN_COMPONENT(Inert)
};

// The world of a case: a persistent director first, then an inactive "Shelf" and an active
// "Stage" root; the case places the recorded object "t" and then changes it during a frame.
struct World {
  Engine& engine = Engine::Get();
  Director* director = nullptr;
  GameObject* shelf = nullptr;
  GameObject* stage = nullptr;
  GameObject* target = nullptr;
  Recorder* recorder = nullptr;

  void PlaceTarget(GameObject* parent) {
    target = engine.CreateObject("T", parent);
    recorder = target->AddComponent<Recorder>();
    recorder->label = "t";
  }
  // On the stage and through its first frame.
  void StartTarget() {
    PlaceTarget(stage);
    engine.Frame(1);
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(World&)> before;  // the state before the frame, reached between frames
  std::function<void(World&)> change;  // what the director does during that frame's update
  Journal during;                      // t's callbacks in that frame
  Journal after;                       // t's callbacks in the next frame
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

const Journal kPlaying{"t.Update", "t.LateUpdate"};

// clang-format off
const ChangeCase kCases[] = {
    {"ObjectCreated", [](World&) {}, [](World& w) { w.PlaceTarget(w.stage); },
     {".Awake", ".OnEnable"}, {"t.Start", "t.Update", "t.LateUpdate"}},
    {"ComponentAdded", [](World& w) { w.target = w.engine.CreateObject("T", w.stage); },
     [](World& w) { w.target->AddComponent<Recorder>()->label = "t"; },
     {".Awake", ".OnEnable"}, {"t.Start", "t.Update", "t.LateUpdate"}},
    {"Destroyed", [](World& w) { w.PlaceTarget(w.stage); }, [](World& w) { w.engine.Destroy(w.target); },
     {"t.Update", "t.LateUpdate", "t.OnDisable", "t.OnDestroy"}, {}},
    {"Activated", [](World& w) { w.StartTarget(); w.target->SetActive(false); },
     [](World& w) { w.target->SetActive(true); }, {"t.OnEnable", "t.LateUpdate"}, kPlaying},
    {"Deactivated", [](World& w) { w.PlaceTarget(w.stage); }, [](World& w) { w.target->SetActive(false); },
     {"t.OnDisable"}, {}},
    {"ParentDeactivated", [](World& w) { w.PlaceTarget(w.stage); }, [](World& w) { w.stage->SetActive(false); },
     {"t.OnDisable"}, {}},
    {"ParentDeactivatedBetweenFrames", [](World& w) { w.StartTarget(); w.stage->SetActive(false); },
     [](World&) {}, {}, {}},
    {"ParentActivated", [](World& w) { w.StartTarget(); w.stage->SetActive(false); },
     [](World& w) { w.stage->SetActive(true); }, {"t.OnEnable", "t.LateUpdate"}, kPlaying},
    {"EnabledBeforeItsStart", [](World& w) { w.PlaceTarget(w.stage); w.recorder->SetEnabled(false); },
     [](World& w) { w.recorder->SetEnabled(true); }, {"t.OnEnable"}, {"t.Start", "t.Update", "t.LateUpdate"}},
    {"EnabledAgain", [](World& w) { w.StartTarget(); w.recorder->SetEnabled(false); },
     [](World& w) { w.recorder->SetEnabled(true); }, {"t.OnEnable", "t.Update", "t.LateUpdate"}, kPlaying},
    {"Disabled", [](World& w) { w.PlaceTarget(w.stage); }, [](World& w) { w.recorder->SetEnabled(false); },
     {"t.OnDisable"}, {}},
    {"ReparentedOntoTheStage", [](World& w) { w.StartTarget(); w.engine.SetParent(w.target, w.shelf); },
     [](World& w) { w.engine.SetParent(w.target, w.stage); }, {"t.OnEnable", "t.LateUpdate"}, kPlaying},
    {"ReparentedOntoTheShelf", [](World& w) { w.PlaceTarget(w.stage); },
     [](World& w) { w.engine.SetParent(w.target, w.shelf); }, {"t.OnDisable"}, {}},
    {"ActivatedAfterARebuildWithoutIt", [](World& w) {
       w.StartTarget();
       w.target->SetActive(false);
       w.engine.CreateObject("Rebuilds", w.stage)->AddComponent<Inert>();
     },
     [](World& w) { w.target->SetActive(true); }, {"t.OnEnable", "t.LateUpdate"}, kPlaying},
    {"FellAsleep", [](World& w) { w.PlaceTarget(w.stage); }, [](World& w) { w.recorder->Sleep(); }, {}, {}},
    {"Woken", [](World& w) { w.StartTarget(); w.recorder->Sleep(); }, [](World& w) { w.recorder->Wake(); },
     {"t.LateUpdate"}, kPlaying},
    {"ShownAgainAsleep", [](World& w) { w.StartTarget(); w.recorder->Sleep(); w.target->SetActive(false); },
     [](World& w) { w.target->SetActive(true); }, {"t.OnEnable"}, {}},
    {"WokenAndSleptAgain", [](World& w) { w.StartTarget(); w.recorder->Sleep(); },
     [](World& w) { w.recorder->Wake(); w.recorder->Sleep(); }, {}, {}},
    {"SceneLoaded", [](World& w) { w.PlaceTarget(w.stage); }, [](World& w) { w.engine.LoadSceneNow("Lifecycle"); },
     {"t.OnDisable", "t.OnDestroy", "a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"},
     {"a.Start", "c.Start", "a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
};
// clang-format on

class FrameListTest : public EngineFixture, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UseTestContent();
    GameObject* director = world_.engine.CreateObject("Director");
    world_.engine.DontDestroyOnLoad(director);
    world_.director = director->AddComponent<Director>();
    world_.shelf = world_.engine.CreateObject("Shelf");
    world_.shelf->SetActive(false);
    world_.stage = world_.engine.CreateObject("Stage");
    Recorder::Journal().clear();
  }
  // A frame shorter than a fixed step, so that only the frame passes run.
  void Frame() { world_.engine.Frame(1); }
  Journal Take() {
    Journal taken;
    taken.swap(Recorder::Journal());
    return taken;
  }
  World world_;
};

TEST_P(FrameListTest, AChangeDuringAFrameReachesTheLaterPassesAndFrames) {
  const ChangeCase& c = GetParam();
  // Frames before and after the state is set up, so that the lists are kept ones, not new ones.
  Frame();
  c.before(world_);
  Frame();
  Frame();
  Take();
  world_.director->change = [&] { c.change(world_); };
  Frame();
  EXPECT_EQ(Take(), c.during);
  Frame();
  EXPECT_EQ(Take(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Changes, FrameListTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(FrameListTest, AClassThatTakesPartInOnePassIsCalledInItEveryFrame) {
  GameObject* object = world_.engine.CreateObject("Late", world_.stage);
  auto* late = object->AddComponent<LateOnly>();
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(late->lateUpdates, 4);
}

// A pooled object made since the lists were built keeps the pass lists when shown, but must be
// among the listed components.
TEST_F(FrameListTest, AnObjectThatTakesPartInNoPassIsListedWhenShown) {
  world_.engine.CreateObject("Late", world_.stage)->AddComponent<LateOnly>();
  for (int i = 0; i < 3; ++i) Frame();
  GameObject* pooled = world_.engine.CreateObject("Pooled", world_.stage);
  pooled->AddComponent<Inert>();
  pooled->SetActive(false);
  Frame();
  pooled->SetActive(true);
  Frame();
  auto listed = [&] {
    Journal names;
    for (const Component* c : *world_.engine.ActiveComponents())
      if (c->IsActiveAndEnabled()) names.push_back(c->TypeName());
    return names;
  };
  EXPECT_EQ(listed(), (Journal{"Director", "LateOnly", "Inert"}));
}

// The kept lists hold what went inactive: shown again before any rebuild, a tree is called again
// without one, and a tree the lists never held is found.
TEST_F(FrameListTest, ATreeShownAgainIsCalledWhetherTheListsHeldItOrNot) {
  world_.StartTarget();
  GameObject* hidden = world_.engine.CreateObject("Hidden", world_.shelf);
  hidden->AddComponent<Recorder>()->label = "h";
  Frame();
  world_.target->SetActive(false);
  Frame();
  const uint64_t build = world_.engine.ActiveComponentsBuild();
  world_.target->SetActive(true);
  world_.engine.SetParent(hidden, world_.stage);
  Take();
  Frame();
  EXPECT_EQ(Take(), (Journal{"h.Start", "t.Update", "h.Update", "t.LateUpdate", "h.LateUpdate"}));
  world_.target->SetActive(false);
  Frame();
  world_.target->SetActive(true);
  world_.engine.ActiveComponents();
  const uint64_t later = world_.engine.ActiveComponentsBuild();
  Frame();
  EXPECT_EQ(world_.engine.ActiveComponentsBuild(), later) << "shown again, listed still";
  EXPECT_GT(later, build);
  EXPECT_EQ(Take(), (Journal{"t.OnDisable", "h.Update", "h.LateUpdate", "t.OnEnable", "t.Update", "h.Update",
                             "t.LateUpdate", "h.LateUpdate"}));
}

// Woken in any order, sleepers are called in their places in the tree, among those that never slept,
// in the fixed steps too; a sleeper still hears its taps.
TEST_F(FrameListTest, WokenComponentsAreCalledInTreeOrder) {
  std::vector<Recorder*> recorders;
  for (const char* label : {"a", "b", "c", "d"}) {
    recorders.push_back(world_.engine.CreateObject(label, world_.stage)->AddComponent<Recorder>());
    recorders.back()->label = label;
  }
  Frame();
  for (Recorder* r : {recorders[0], recorders[2], recorders[3]}) r->Sleep();
  Frame();
  Take();
  world_.engine.Tap(recorders[3]->gameObject());
  for (Recorder* r : {recorders[3], recorders[0]}) r->Wake();
  world_.engine.Frame(Engine::kFixedStepTicks);
  EXPECT_EQ(Take(), (Journal{"d.OnTap", "a.FixedUpdate", "b.FixedUpdate", "d.FixedUpdate", "a.Update", "b.Update",
                             "d.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}));
}

TEST_F(FrameListTest, TheListedComponentsFollowTheTreeOrderInactiveOnesAmongThem) {
  world_.PlaceTarget(world_.stage);
  GameObject* hidden = world_.engine.CreateObject("Hidden", world_.shelf);
  hidden->AddComponent<Recorder>()->label = "h";
  Frame();
  Journal all, active;
  for (const Component* c : *world_.engine.ActiveComponents()) {
    all.push_back(c->gameObject().name);
    if (c->IsActiveAndEnabled()) active.push_back(c->gameObject().name);
  }
  EXPECT_EQ(all, (Journal{"Director", "Hidden", "T"}));
  EXPECT_EQ(active, (Journal{"Director", "T"}));
  world_.engine.SetParent(hidden, world_.stage);
  Take();
  Frame();
  EXPECT_EQ(Take(), (Journal{"h.Start", "t.Update", "h.Update", "t.LateUpdate", "h.LateUpdate"}));
}

}  // namespace
}  // namespace pelloran::testing
