#pragma once
#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/PositionSet.h"

namespace pelloran {

// The world: the loaded scene, the objects that survive scene loads, and the loop
// that calls every component. One per process; Reset() brings it back to empty.
class Engine {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kFixedStepTicks = 200'000;  // 0.02 s
  static constexpr float kFixedStepSeconds = 0.02f;
  static constexpr int kMaxFixedStepsPerFrame = 5;

  static Engine& Get();
  // Destroys every object without callbacks and forgets all pending work.
  static void Reset();

  void SetContentDirectory(std::filesystem::path dir) { contentDir_ = std::move(dir); }
  const std::filesystem::path& ContentDirectory() const { return contentDir_; }

  // Scenes. LoadScene replaces the current scene at the end of the frame.
  void LoadScene(const std::string& sceneName);
  // Replaces the current scene now; false (and the old scene kept) when the file is bad.
  bool LoadSceneNow(const std::string& sceneName, std::string* error = nullptr);
  const std::string& CurrentScene() const { return currentScene_; }
  int SubscribeSceneLoaded(std::function<void(const std::string& sceneName)> listener);
  void UnsubscribeSceneLoaded(int id);
  // Runs just before a scene that loaded well replaces the current one, while the old scene still
  // stands (the window takes its picture to fade it out). Outlives Reset(), like the services hook.
  int SubscribeSceneLeaving(std::function<void()> listener);
  void UnsubscribeSceneLeaving(int id);

  // Objects.
  GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
  // A copy of content/prefabs/<name>.json under the parent (a scene root when null).
  GameObject* Instantiate(const std::string& prefabName, GameObject* parent = nullptr);
  void Destroy(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);
  // Moves an object under another one; null makes it a root of the current scene.
  void SetParent(GameObject* object, GameObject* newParent);

  // An active object by name, or by a path of names from a root.
  GameObject* Find(const std::string& nameOrPath) const;
  // Any object, active or not, by a path of names from a root.
  GameObject* FindByPath(const std::string& path) const;
  // Active objects with the tag: persistent objects first, then the scene's, each in tree order.
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  GameObject* FindWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitActive([&](GameObject& o) {
      if (!found)
        if (auto* c = o.GetComponent<T>(); c && c->enabled()) found = c;
    });
    return found;
  }
  // Roots in drawing order: persistent objects first, then the scene's.
  std::vector<GameObject*> Roots() const;
  bool IsPersistent(const GameObject* root) const;

  // The loop: one iteration of frameTicks of the clock (docs/engine.md).
  void Frame(int64_t frameTicks);
  int64_t FrameCount() const { return frameCount_; }
  int64_t FixedStepCount() const { return fixedStepCount_; }
  // Runs between the update and the late update of each frame: drawing.
  void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
  // A run that never draws nor shows its objects to anyone (the simulator): components added from
  // then on whose class is presentation-only take no frame pass. Reset() draws again.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool Drawing() const { return drawing_; }
  // Runs first in each frame: platform services (purchases) deliver their callbacks there.
  // It outlives Reset(), like the services themselves.
  void SetServicesHook(std::function<void()> hook) { servicesHook_ = std::move(hook); }

  // Input, as a finger would give it.
  bool Tap(GameObject& object, std::string* error = nullptr);
  void DragBegin(GameObject& object);
  void DragEnd(GameObject& object);
  // Watches every tap: `before` runs ahead of its delivery, `after` once it has been
  // delivered (handled: something reacted). Reset() forgets the watchers.
  struct TapWatcher {
    std::function<void(GameObject& object)> before;
    std::function<void(GameObject& object, bool handled)> after;
  };
  int WatchTaps(TapWatcher watcher);
  void UnwatchTaps(int id);

  // Called by objects and components: activation, new components.
  void OnBecameActive(GameObject& object);
  void OnBecameInactive(GameObject& object);
  void OnComponentAdded(GameObject& object, Component& component);
  void SetComponentEnabled(Component& component, bool enabled);
  // A component fell asleep or woke.
  void OnSleepOrWake(Component& component) { sleptOrWoken_.emplace_back(&component); }
  bool IsLive(const GameObject& object) const;

  // Every component of the tree, in tree order (persistent objects first), inactive ones among
  // them (check IsActiveAndEnabled). The list is kept between frames and
  // rebuilt after a structural change; use it at once, before anything that could destroy objects.
  using ComponentList = std::shared_ptr<const std::vector<Component*>>;
  ComponentList ActiveComponents();
  // Counts the rebuilds of that list, never reset: a number seen again means the same list.
  uint64_t ActiveComponentsBuild() const { return listsBuilt_; }

  // Runs a callback, logging instead of crashing when it throws.
  template <class Body>
  static void Guard(const Component& component, const char* callback, const Body& body) {
    try {
      body();
    } catch (const std::exception& e) {
      LogThrown(component, callback, e);
    }
  }

 private:
  Engine() = default;
  void ApplyStructuralChanges();
  // OnTap on the object's tappable components, then its bound handler; true when any ran.
  bool DeliverTap(GameObject& object);
  void RemoveObject(GameObject* object);
  void StartPending();
  void FixedSteps(int64_t frameTicks);
  enum Pass { kFixedPass, kUpdatePass, kLatePass, kPassCount };
  // New or removed objects and components, reparenting, scene loads, the activation of a tree the
  // lists do not hold.
  void StructureChanged() {
    listsStale_ = true;
    startScanDue_ = true;
  }
  // Every listed component (inactive trees too), and for each pass the positions of the awake ones
  // of active trees whose class takes part in it.
  struct FrameLists {
    std::vector<Component*> all;
    std::array<PositionSet, kPassCount> passes;
    uint64_t deactivationsAtBuild = 0;
    uint64_t build = 0;
  };
  static constexpr unsigned IdleBit(int pass) {
    constexpr unsigned kBits[] = {Component::kIdleFixedUpdate, Component::kIdleUpdate, Component::kIdleLateUpdate};
    return kBits[pass];
  }
  // Every component of the tree takes part in no pass and has started or has nothing to start.
  static bool TakesNoPass(const GameObject& object);
  // Every component of the tree is in the lists of that build; `unstarted` when one has not started.
  static bool StillListed(const GameObject& object, uint64_t build, bool& unstarted);
  static void CollectComponents(GameObject& object, FrameLists& lists, bool active);
  void JoinPasses(GameObject& object);
  // Components of every object in the tree, to tell which pointers of an older list still live.
  std::unordered_set<const Component*> LiveComponents() const;
  void RefreshFrameLists();
  // Takes the components that fell asleep out of the pass sets and puts the woken ones back.
  void ApplySleepAndWake(FrameLists& lists);
  // The lists as the passes need them: up to date but for objects shown again that take part in
  // no pass and have all started.
  std::shared_ptr<const FrameLists> PassLists();
  static void LogThrown(const Component& component, const char* callback, const std::exception& e);
  template <class Call>
  void RunPass(Pass pass, const Call& call);
  void VisitActive(const std::function<void(GameObject&)>& visit) const;
  void AwakeAndEnable(GameObject& object);
  void DisableTree(GameObject& object);
  void DestroyCallbacks(GameObject& object);
  std::vector<std::unique_ptr<GameObject>>& RootListOf(const GameObject* root);

  std::filesystem::path contentDir_;
  std::vector<std::unique_ptr<GameObject>> persistentRoots_;
  std::vector<std::unique_ptr<GameObject>> sceneRoots_;
  std::string currentScene_;
  std::string pendingScene_;
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
  std::vector<std::pair<int, std::function<void()>>> leavingListeners_;
  std::vector<std::pair<int, TapWatcher>> tapWatchers_;
  int nextListenerId_ = 1;
  int64_t fixedAccumulator_ = 0;
  int64_t frameCount_ = 0;
  int64_t fixedStepCount_ = 0;
  std::function<void()> drawHook_;
  bool drawing_ = true;
  std::function<void()> servicesHook_;
  // Shared with the passes that walk them, so that a rebuild during a pass leaves theirs intact.
  std::shared_ptr<FrameLists> frameLists_;
  // Counts the times objects were destroyed: a pass whose objects went while it ran checks the
  // rest of its list against the tree.
  uint64_t destructions_ = 0;
  // Numbers the trees that went inactive; each component of such a tree keeps the number. One
  // listed before that number has been active in its hierarchy since: no walk up to the root.
  uint64_t deactivations_ = 0;
  // Numbers the passes: a component whose object became active during a pass waits for the next.
  uint64_t passSerial_ = 0;
  uint64_t listsBuilt_ = 0;
  // Kept lists are brought up to date with sleep and wake before a pass, never while one walks them.
  std::vector<Ref<Component>> sleptOrWoken_;
  bool listsStale_ = true;
  // Objects made since the last build became active whose components take part in no pass and
  // have nothing left to start: the pass lists stand as they are, only the list of every
  // component is behind.
  bool allStale_ = false;
  bool startScanDue_ = true;
};

}  // namespace pelloran
