/*
 * Owns the object tree, as persistent roots and scene roots, and drives its components through a
 * fixed sequence in each frame. A frame runs the services hook, then due Starts, fixed steps,
 * updates, the draw hook and late updates, and only then the queued destroys and scene change. The
 * passes walk a kept snapshot of component positions; changes to the tree mark it stale or queue
 * small corrections, applied before a later pass. Running counters let a pass notice, while it
 * walks, that callbacks destroyed or hid objects. Callbacks may alter nearly everything, so many
 * loops work on copies or on Refs that turn null.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Events.h"
#include "platform/core/Handlers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/time/LocalOffset.h"

namespace pelloran {
namespace {

// Handed out by reference so that Get can fill in the pointer on first use; Reset empties the
// engine it points to but keeps the instance.
Engine*& Instance() {
  static Engine* engine = nullptr;
  return engine;
}

const GameObject* RootOf(const GameObject& object) {
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  return root;
}

// Parents come before their children, and an inactive object ends the walk for everything below
// it, whatever the children's own flags say.
void CollectActive(GameObject& object, const std::function<void(GameObject&)>& visit) {
  if (!object.activeSelf()) return;
  visit(object);
  for (const auto& child : object.children()) CollectActive(*child, visit);
}

// For loops whose callbacks may add or destroy items: the copy keeps its length and order, and an
// item that has gone reads as null, so test each Ref before use.
template <class T>
std::vector<Ref<T>> RefsOf(const std::vector<std::unique_ptr<T>>& list) {
  std::vector<Ref<T>> refs;
  refs.reserve(list.size());
  for (const auto& item : list) refs.emplace_back(item.get());
  return refs;
}

}  // namespace

Engine& Engine::Get() {
  if (!Instance()) Instance() = new Engine();
  return *Instance();
}

// The content directory, both hooks, the scene-leaving listeners, the listener ids and the build,
// pass and deactivation numbers are left as they are.
void Engine::Reset() {
  Engine& engine = Get();
  engine.sceneRoots_.clear();
  engine.persistentRoots_.clear();
  engine.currentScene_.clear();
  engine.pendingScene_.clear();
  engine.pendingDestroy_.clear();
  engine.sceneListeners_.clear();
  engine.tapWatchers_.clear();
  engine.fixedAccumulator_ = 0;
  engine.frameCount_ = 0;
  engine.fixedStepCount_ = 0;
  engine.drawing_ = true;
  engine.frameLists_.reset();
  engine.sleptOrWoken_.clear();
  // Counted as a destruction so that a pass whose callback called Reset checks the rest of its
  // positions against the tree, instead of following pointers to freed components.
  ++engine.destructions_;
  engine.StructureChanged();
}

void Engine::LogThrown(const Component& component, const char* callback, const std::exception& e) {
  Log::Error(std::string(component.TypeName()) + "." + callback + " on " + component.gameObject().Path() + ": " +
             e.what());
}

// ---- scenes ----

void Engine::LoadScene(const std::string& sceneName) { pendingScene_ = sceneName; }

bool Engine::LoadSceneNow(const std::string& sceneName, std::string* error) {
  // The new tree is built in full before the old one is touched, so a bad file can return below
  // with the current scene still standing.
  auto result = SceneLoader::LoadScene(contentDir_ / "scenes" / (sceneName + ".json"), contentDir_ / "prefabs");
  if (!result.ok()) {
    Log::Error("scene " + Log::Quoted(sceneName) + " not loaded: " + result.error);
    if (error) *error = result.error;
    return false;
  }
  // A zone changed while the game runs shows from the next scene on, whatever minute it is.
  RefreshLocalOffset();
  // Copied because a listener may subscribe or unsubscribe while it runs, which would upset a loop
  // over the member. One removed during the round is still called in it.
  auto leaving = leavingListeners_;
  for (auto& [id, listener] : leaving) listener();
  std::vector<std::unique_ptr<GameObject>> old;
  // The old roots leave the engine's list before their callbacks run. IsLive is then false for
  // them, Find no longer meets them, and a root object created by an OnDestroy lands in the new
  // scene's list instead of being freed with the old one.
  old.swap(sceneRoots_);
  for (auto& root : old) {
    if (root->activeSelf()) DisableTree(*root);
    DestroyCallbacks(*root);
  }
  old.clear();
  // The kept lists still point at the freed components: the count warns a pass that is running
  // now, and the stale mark makes the next one rebuild.
  ++destructions_;
  StructureChanged();
  currentScene_ = sceneName;
  std::vector<Ref<GameObject>> added;
  // All roots are placed before the first Awake, so an Awake can find objects of any root of its
  // scene. The Refs cover a root that another root's callback destroys.
  for (auto& root : result.roots) {
    added.emplace_back(root.get());
    sceneRoots_.push_back(std::move(root));
  }
  for (auto& root : added)
    if (root && root->activeSelf()) AwakeAndEnable(*root);
  PlatformEvents::Record({{"type", "scene"}, {"name", sceneName}});
  // Listeners hear of the scene after its Awake and OnEnable calls but before its Starts, which
  // wait for a later StartPending.
  auto listeners = sceneListeners_;
  for (auto& [id, listener] : listeners) listener(sceneName);
  return true;
}

// One counter numbers scene, leaving and tap listeners alike and Reset does not rewind it, so an
// old id cannot remove a newer listener.
int Engine::SubscribeSceneLoaded(std::function<void(const std::string&)> listener) {
  sceneListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void Engine::UnsubscribeSceneLoaded(int id) {
  std::erase_if(sceneListeners_, [id](const auto& entry) { return entry.first == id; });
}

int Engine::SubscribeSceneLeaving(std::function<void()> listener) {
  leavingListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void Engine::UnsubscribeSceneLeaving(int id) {
  std::erase_if(leavingListeners_, [id](const auto& entry) { return entry.first == id; });
}

// ---- objects ----

bool Engine::IsLive(const GameObject& object) const {
  // An object counts as live only when its topmost parent is in one of the two root lists; a tree
  // still being loaded, or already swapped out by LoadSceneNow, is not.
  const GameObject* root = RootOf(object);
  auto holds = [root](const auto& list) {
    return std::any_of(list.begin(), list.end(), [root](const auto& r) { return r.get() == root; });
  };
  return holds(sceneRoots_) || holds(persistentRoots_);
}

// Compares with the roots alone: a child of a persistent object gives false, so pass the root.
bool Engine::IsPersistent(const GameObject* root) const {
  return std::any_of(persistentRoots_.begin(), persistentRoots_.end(),
                     [root](const auto& r) { return r.get() == root; });
}

// Whatever is not a persistent root gets the scene list, even an object in neither list, so
// callers must still look for it there.
std::vector<std::unique_ptr<GameObject>>& Engine::RootListOf(const GameObject* root) {
  return IsPersistent(root) ? persistentRoots_ : sceneRoots_;
}

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(name);
  if (parent) return parent->AddChild(std::move(object));
  // No Awake is due for a bare root; components added to it later get theirs in OnComponentAdded.
  StructureChanged();
  sceneRoots_.push_back(std::move(object));
  return sceneRoots_.back().get();
}

GameObject* Engine::Instantiate(const std::string& prefabName, GameObject* parent) {
  auto result = SceneLoader::LoadPrefab(contentDir_ / "prefabs" / (prefabName + ".json"), contentDir_ / "prefabs");
  if (!result.ok()) {
    Log::Error("prefab " + Log::Quoted(prefabName) + " not created: " + result.error);
    return nullptr;
  }
  std::unique_ptr<GameObject> root = std::move(result.roots.front());
  if (parent) return parent->AddChild(std::move(root));
  StructureChanged();
  sceneRoots_.push_back(std::move(root));
  // Taken before the callbacks, since an Awake may add further roots and back() would then be
  // another object.
  GameObject* added = sceneRoots_.back().get();
  if (added->activeSelf()) AwakeAndEnable(*added);
  return added;
}

// Only queues the object: it stays in the tree, and its components go on being called, until
// ApplyStructuralChanges. The flag makes a second call do nothing.
void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  pendingDestroy_.emplace_back(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) {
    Log::Warning("only a root object can survive scene loads: " + object->Path());
    return;
  }
  // A root that is already persistent is not in this list, so calling again is harmless.
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [object](const auto& r) { return r.get() == object; });
  if (it == sceneRoots_.end()) return;
  StructureChanged();
  persistentRoots_.push_back(std::move(*it));
  sceneRoots_.erase(it);
}

void Engine::SetParent(GameObject* object, GameObject* newParent) {
  if (!object || object->parent() == newParent) return;
  // Noted before the move and compared after it: callbacks run only when the move changes whether
  // the object is active in a live tree. Moving between two active parents calls nothing.
  const bool wasActive = IsLive(*object) && object->activeInHierarchy();
  StructureChanged();
  std::unique_ptr<GameObject> owned;
  if (object->parent()) {
    owned = object->parent()->DetachChild(object);
  } else {
    auto& list = RootListOf(object);
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& r) { return r.get() == object; });
    // Neither a child nor a listed root: the engine does not own it, so there is nothing to move.
    if (it == list.end()) return;
    owned = std::move(*it);
    list.erase(it);
  }
  if (newParent) {
    newParent->children_.push_back(std::move(owned));
    object->parent_ = newParent;
  } else {
    // Also where a child taken from a persistent object ends up, so it goes with the scene at the
    // next load.
    sceneRoots_.push_back(std::move(owned));
  }
  const bool isActive = IsLive(*object) && object->activeInHierarchy();
  if (!wasActive && isActive) AwakeAndEnable(*object);
  if (wasActive && !isActive) DisableTree(*object);
}

std::vector<GameObject*> Engine::Roots() const {
  std::vector<GameObject*> roots;
  for (const auto& r : persistentRoots_) roots.push_back(r.get());
  for (const auto& r : sceneRoots_) roots.push_back(r.get());
  return roots;
}

void Engine::VisitActive(const std::function<void(GameObject&)>& visit) const {
  for (GameObject* root : Roots()) CollectActive(*root, visit);
}

// "Board/Box/Face" looks for a root "Board" and asks it for "Box/Face". When that root lacks the
// rest, the next root of the same name is tried; without a slash the first root of that name is
// the answer.
GameObject* Engine::FindByPath(const std::string& path) const {
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (GameObject* root : Roots()) {
    if (root->name != rootName) continue;
    if (slash == std::string::npos) return root;
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// A slash makes it a path, and only the first object on that path is considered: if it is inactive
// the result is null. A plain name gives the first active match in tree order.
GameObject* Engine::Find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') != std::string::npos) {
    GameObject* found = FindByPath(nameOrPath);
    return found && found->activeInHierarchy() ? found : nullptr;
  }
  GameObject* found = nullptr;
  VisitActive([&](GameObject& o) {
    if (!found && o.name == nameOrPath) found = &o;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  VisitActive([&](GameObject& o) {
    if (o.tag == tag) found.push_back(&o);
  });
  return found;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

// ---- activation ----

// The kept lists hold inactive trees too: a tree shown again that they hold only joins the
// passes, and a newer pooled object that takes part in no pass (a flying coin) leaves the pass
// lists as they are.
void Engine::OnBecameActive(GameObject& object) {
  // Three cases, cheapest first: the lists already hold the whole tree, the tree matters to no
  // pass, or everything is rebuilt. `unstarted` is only used in the first.
  bool unstarted = false;
  if (frameLists_ && !listsStale_ && StillListed(object, frameLists_->build, unstarted)) {
    startScanDue_ = startScanDue_ || unstarted;
    JoinPasses(object);
  } else if (TakesNoPass(object))
    allStale_ = true;
  else
    StructureChanged();
  AwakeAndEnable(object);
}

// Put in the pass lists before the next pass, where they are not already.
void Engine::JoinPasses(GameObject& object) {
  // Only queued here. ApplySleepAndWake decides from the state at the time of the next pass, so a
  // component still asleep or hidden again by then does not join.
  for (auto& c : object.components_)
    if ((c->idlePasses_ & Component::kIdleEverywhere) != Component::kIdleEverywhere)
      sleptOrWoken_.emplace_back(c.get());
  for (auto& child : object.children_)
    if (child->activeSelf()) JoinPasses(*child);
}

bool Engine::StillListed(const GameObject& object, uint64_t build, bool& unstarted) {
  for (const auto& c : object.components_) {
    // Each build has its own number, so a component listed only in an earlier build cannot match,
    // and its stored position is not used.
    if (c->listedIn_ != build) return false;
    unstarted = unstarted || !c->started_;
  }
  for (const auto& child : object.children_)
    if (child->activeSelf() && !StillListed(*child, build, unstarted)) return false;
  return true;
}

// A class without a Start of its own has nothing to start: the scan for starts may miss it.
bool Engine::TakesNoPass(const GameObject& object) {
  for (const auto& c : object.components_) {
    if ((c->idlePasses_ & Component::kIdleEverywhere) != Component::kIdleEverywhere) return false;
    // StartPending gets its lists from PassLists, which does not look at allStale_. A Start still
    // due in a tree they do not hold would be missed, so such a tree needs the full rebuild.
    if (!c->started_ && !(c->idlePasses_ & Component::kNoStart)) return false;
  }
  for (const auto& child : object.children_)
    if (child->activeSelf() && !TakesNoPass(*child)) return false;
  return true;
}

// The kept lists may go on holding what went inactive: every call checks IsActiveAndEnabled.
void Engine::OnBecameInactive(GameObject& object) { DisableTree(object); }

void Engine::OnComponentAdded(GameObject& object, Component& component) {
  StructureChanged();
  // On an inactive or unattached object the calls wait for AwakeAndEnable, when the tree is shown.
  if (!IsLive(object) || !object.activeInHierarchy()) return;
  component.activatedInPass_ = passSerial_;
  // Set before the call, so an Awake that leads back here is not run twice and one that throws is
  // not tried again.
  component.awoken_ = true;
  Guard(component, "Awake", [&] { component.Awake(); });
  // Asked again after Awake, which may have disabled the component, hidden its object or already
  // caused the OnEnable.
  if (component.enabled_ && !component.enableCalled_ && object.activeInHierarchy()) {
    component.enableCalled_ = true;
    Guard(component, "OnEnable", [&] { component.OnEnable(); });
  }
}

void Engine::SetComponentEnabled(Component& component, bool enabled) {
  component.enabled_ = enabled;
  // Listed whether enabled or not; only a start may now be due, if it never started.
  if (enabled && !component.started_) startScanDue_ = true;
  // Already told: switched on with its OnEnable called, or off with none owed (a box's
  // animation hidden again at each reset).
  if (component.enableCalled_ == enabled) return;
  // On a hidden object only the flag changes; AwakeAndEnable reads it when the object is shown.
  if (!IsLive(component.gameObject()) || !component.gameObject().activeInHierarchy()) return;
  if (enabled && !component.enableCalled_) {
    component.enableCalled_ = true;
    Guard(component, "OnEnable", [&] { component.OnEnable(); });
  } else if (!enabled && component.enableCalled_) {
    component.enableCalled_ = false;
    Guard(component, "OnDisable", [&] { component.OnDisable(); });
  }
}

// Components are only ever added to an object that lives, so while it lives an index stays valid;
// one added by a callback here has had its Awake and OnEnable already.
void Engine::AwakeAndEnable(GameObject& object) {
  // A callback may free the object itself, so this Ref is tested after each one before any member
  // is touched.
  Ref<GameObject> self(&object);
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (!object.activeInHierarchy()) return;
    // Stamps the component with the latest pass number: shown during pass 7 it carries 7, and pass
    // 7 skips it even if its position is still ahead. Pass 8 may call it.
    c->activatedInPass_ = passSerial_;
    if (!c->awoken_) {
      c->awoken_ = true;
      Guard(*c, "Awake", [&] { c->Awake(); });
      if (!self) return;
    }
    if (c->enabled_ && !c->enableCalled_ && object.activeInHierarchy()) {
      c->enableCalled_ = true;
      Guard(*c, "OnEnable", [&] { c->OnEnable(); });
      if (!self) return;
    }
  }
  // The object's own components are done before its children. Each child is checked again just
  // before its turn, as an earlier callback may have destroyed or hidden it.
  auto children = RefsOf(object.children_);
  for (auto& child : children)
    if (child && self && object.activeInHierarchy() && child->activeSelf()) AwakeAndEnable(*child);
}

void Engine::DisableTree(GameObject& object) {
  // Given to all components here, told or not, because RunPass compares this number with the one
  // its lists were built at.
  const uint64_t serial = ++deactivations_;
  for (auto& c : object.components_) {
    c->deactivatedIn_ = serial;
    if (!c->enableCalled_) continue;
    c->enableCalled_ = false;
    Guard(*c, "OnDisable", [&] { c->OnDisable(); });
  }
  for (auto& child : object.children_)
    if (child->activeSelf()) DisableTree(*child);
}

// Inactive children are visited too, since they may have been awake earlier; a component that
// never had its Awake gets no OnDestroy.
void Engine::DestroyCallbacks(GameObject& object) {
  for (auto& c : object.components_)
    if (c->awoken_) Guard(*c, "OnDestroy", [&] { c->OnDestroy(); });
  for (auto& child : object.children_) DestroyCallbacks(*child);
}

void Engine::RemoveObject(GameObject* object) {
  // OnDisable comes before OnDestroy, and both run while the object is still in the tree, so its
  // path and parents can still be used.
  if (object->activeInHierarchy()) DisableTree(*object);
  DestroyCallbacks(*object);
  ++destructions_;
  StructureChanged();
  if (object->parent()) {
    // The owner that DetachChild returns is dropped at once, which frees the object and all below
    // it.
    object->parent()->DetachChild(object);
    return;
  }
  auto& list = RootListOf(object);
  std::erase_if(list, [object](const auto& r) { return r.get() == object; });
}

// ---- the loop ----

Engine::ComponentList Engine::ActiveComponents() {
  RefreshFrameLists();
  // Points at the vector but shares ownership of the whole FrameLists. While a caller keeps it, a
  // rebuild makes new lists and sleep and wake changes stay queued, so let it go soon.
  return ComponentList(frameLists_, &frameLists_->all);
}

// Inactive trees are listed too, outside the passes: shown again, their components join the
// passes in their places without a rebuild (an empty box's face, a win's label).
void Engine::CollectComponents(GameObject& object, FrameLists& lists, bool active) {
  active = active && object.activeSelf();
  for (auto& c : object.components_) {
    // The index in `all` doubles as the place in tree order. A component skipped by the passes
    // now, say at 12, can later be inserted at 12 and runs between 11 and 13.
    const auto position = static_cast<uint32_t>(lists.all.size());
    lists.all.push_back(c.get());
    c->listedIn_ = lists.build;
    c->listedAt_ = position;
    if (c->asleep_ || !active) continue;
    for (int pass = 0; pass < kPassCount; ++pass)
      if (!(c->idlePasses_ & IdleBit(pass))) lists.passes[pass].Insert(position);
  }
  for (auto& child : object.children_) CollectComponents(*child, lists, active);
}

void Engine::RefreshFrameLists() {
  if (!listsStale_ && !allStale_ && frameLists_) return;
  listsStale_ = allStale_ = false;
  // The queued changes can go: the walk below reads the present sleep and active state of each
  // component.
  sleptOrWoken_.clear();
  // The old lists are reused unless a pass still walks them.
  if (!frameLists_ || frameLists_.use_count() > 1) frameLists_ = std::make_shared<FrameLists>();
  FrameLists& lists = *frameLists_;
  lists.all.clear();
  for (auto& pass : lists.passes) pass.Clear();
  lists.deactivationsAtBuild = deactivations_;
  lists.build = ++listsBuilt_;
  for (auto& root : persistentRoots_) CollectComponents(*root, lists, true);
  for (auto& root : sceneRoots_) CollectComponents(*root, lists, true);
}

std::shared_ptr<const Engine::FrameLists> Engine::PassLists() {
  // allStale_ is left out on purpose of the test, as it concerns only trees without work for a
  // pass. Queued changes are applied only when the engine is the sole holder, since a use count
  // above one means that someone may be walking the lists.
  if (listsStale_ || !frameLists_)
    RefreshFrameLists();
  else if (!sleptOrWoken_.empty() && frameLists_.use_count() == 1)
    ApplySleepAndWake(*frameLists_);
  return frameLists_;
}

// Each pass list stays in tree order; a component that slept and woke again since is where it was,
// and one of an inactive tree joins when its tree is shown.
void Engine::ApplySleepAndWake(FrameLists& lists) {
  // The queue may name a component several times, but only its state now counts: one that slept
  // and woke again has two entries, and both insert the position it already has.
  for (const Ref<Component>& ref : sleptOrWoken_) {
    const Component* c = ref.get();
    // A position from another build would point at some other component in these lists.
    if (!c || c->listedIn_ != lists.build) continue;
    const bool joins = !c->asleep_ && c->gameObject().activeInHierarchy();
    for (int pass = 0; pass < kPassCount; ++pass) {
      if (c->idlePasses_ & IdleBit(pass)) continue;
      if (c->asleep_)
        lists.passes[pass].Erase(c->listedAt_);
      else if (joins)
        lists.passes[pass].Insert(c->listedAt_);
    }
  }
  sleptOrWoken_.clear();
}

// Walks the whole tree, inactive objects included. RunPass only looks its old pointers up in the
// result, so none is followed before it is known to be alive.
std::unordered_set<const Component*> Engine::LiveComponents() const {
  std::unordered_set<const Component*> live;
  std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
    for (const auto& c : o.components_) live.insert(c.get());
    for (const auto& child : o.children_) visit(*child);
  };
  for (const GameObject* root : Roots()) visit(*root);
  return live;
}

template <class Call>
void Engine::RunPass(Pass pass, const Call& call) {
  // Holding this pointer keeps the lists intact: a rebuild caused by a callback sees a second
  // holder and fills new ones.
  const std::shared_ptr<const FrameLists> lists = PassLists();
  const uint64_t serial = ++passSerial_;
  const uint64_t destructionsAtStart = destructions_;
  uint64_t checkedAt = destructionsAtStart;
  // Read once: callbacks change neither a list nor its build.
  Component* const* const all = lists->all.data();
  const uint64_t deactivationsAtBuild = lists->deactivationsAtBuild;
  std::unordered_set<const Component*> live;
  lists->passes[pass].ForEach([&](uint32_t position) {
    Component* c = all[position];
    // A callback destroyed objects (a scene loaded now): only components still in the tree are
    // called. One made since at a freed address has not started, so it is passed over too.
    if (destructions_ != destructionsAtStart) {
      // The costly walk is repeated only when the count has moved again: two callbacks that
      // destroy one object each cost two walks, however many components follow.
      if (checkedAt != destructions_) {
        live = LiveComponents();
        checkedAt = destructions_;
      }
      if (!live.contains(c)) return;
    }
    if (!c->started_ || c->asleep_ || c->activatedInPass_ == serial || !c->enabled_) return;
    // Spares most components the walk up to the root. With lists built at deactivation 4, a stamp
    // of 4 or less needs no check; a stamp of 5 means hidden since, and perhaps shown again, so
    // the full test decides.
    if (c->deactivatedIn_ > deactivationsAtBuild && !c->IsActiveAndEnabled()) return;
    call(*c);
  });
}

void Engine::StartPending() {
  if (!startScanDue_) return;
  // Lowered before the Starts run, so that a Start which creates or enables something raises it
  // again for the next frame.
  startScanDue_ = false;
  // Objects shown again that the lists miss have nothing left to start.
  const std::shared_ptr<const FrameLists> lists = PassLists();
  const uint64_t serial = ++passSerial_;
  // Gathered first, because a Start may destroy components or change the tree; each is then tested
  // again just before its own Start.
  std::vector<Ref<Component>> components;
  for (Component* c : lists->all)
    if (c->awoken_ && !c->started_ && c->gameObject().activeInHierarchy()) components.emplace_back(c);
  for (auto& ref : components) {
    Component* c = ref.get();
    if (!c || c->started_ || c->activatedInPass_ == serial || !c->IsActiveAndEnabled()) continue;
    // Set before the call: a Start that throws is logged and not repeated, and the component takes
    // part in the passes from then on.
    c->started_ = true;
    Guard(*c, "Start", [&] { c->Start(); });
  }
}

void Engine::FixedSteps(int64_t frameTicks) {
  // What is left over carries to the next frame. With frames of 333,333 ticks the first runs one
  // step and keeps 133,333; the second reaches 466,666, runs two and keeps 66,666.
  fixedAccumulator_ += frameTicks;
  int steps = 0;
  // A frame of 1,510,000 ticks stops after five steps with 510,000 left, and the line after the
  // loop cuts that to 110,000: two whole steps are dropped.
  while (fixedAccumulator_ >= kFixedStepTicks && steps < kMaxFixedStepsPerFrame) {
    RunPass(kFixedPass, [](Component& c) { Guard(c, "FixedUpdate", [&] { c.FixedUpdate(kFixedStepSeconds); }); });
    fixedAccumulator_ -= kFixedStepTicks;
    ++steps;
    ++fixedStepCount_;
  }
  // A long stall is not caught up: the game slows down instead of spiralling.
  if (fixedAccumulator_ >= kFixedStepTicks) fixedAccumulator_ %= kFixedStepTicks;
}

void Engine::Frame(int64_t frameTicks) {
  const float seconds = static_cast<float>(static_cast<double>(frameTicks) / kTicksPerSecond);
  if (servicesHook_) servicesHook_();
  // Ahead of the passes, so a component started here can get its first updates in this same frame.
  StartPending();
  FixedSteps(frameTicks);
  RunPass(kUpdatePass, [seconds](Component& c) { Guard(c, "Update", [&] { c.Update(seconds); }); });
  // Drawing comes before the late pass, so what a LateUpdate changes is first seen by the next
  // frame's draw hook.
  if (drawHook_) drawHook_();
  RunPass(kLatePass, [seconds](Component& c) { Guard(c, "LateUpdate", [&] { c.LateUpdate(seconds); }); });
  ApplyStructuralChanges();
  ++frameCount_;
}

void Engine::ApplyStructuralChanges() {
  auto destroyPending = [this] {
    // Taken out first, as an OnDestroy may call Destroy and add to the member; those objects wait
    // for the next round. An object already freed along with its parent reads as null below.
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& ref : pending)
      if (GameObject* object = ref.get()) RemoveObject(object);
  };
  destroyPending();
  if (!pendingScene_.empty()) {
    // Cleared before loading, so a LoadScene called by the new scene's Awake stays pending for the
    // next frame instead of being wiped.
    const std::string scene = std::move(pendingScene_);
    pendingScene_.clear();
    LoadSceneNow(scene);
    // Objects that were marked during the load, by an Awake for instance, go in this frame too.
    destroyPending();
  }
}

// ---- input ----

bool Engine::Tap(GameObject& object, std::string* error) {
  if (!object.activeInHierarchy()) {
    if (error) *error = "object " + object.Path() + " is not active";
    return false;
  }
  // One copy serves both loops, so a watcher that is removed during the tap still gets the `after`
  // that belongs to its `before`.
  const auto watchers = tapWatchers_;
  for (const auto& [id, watcher] : watchers) watcher.before(object);
  const bool handled = DeliverTap(object);
  for (const auto& [id, watcher] : watchers) watcher.after(object, handled);
  if (!handled && error) *error = "nothing reacts to a tap on " + object.Path();
  return handled;
}

// Both functions must be set: Tap calls them unchecked, and an empty std::function throws.
int Engine::WatchTaps(TapWatcher watcher) {
  tapWatchers_.emplace_back(nextListenerId_, std::move(watcher));
  return nextListenerId_++;
}

void Engine::UnwatchTaps(int id) {
  std::erase_if(tapWatchers_, [id](const auto& entry) { return entry.first == id; });
}

bool Engine::DeliverTap(GameObject& object) {
  bool handled = false;
  auto components = RefsOf(object.components_);
  for (auto& ref : components) {
    Component* c = ref.get();
    Tappable* tappable = c ? c->AsTappable() : nullptr;
    if (!tappable || !c->IsActiveAndEnabled()) continue;
    // Counts as handled even if OnTap then throws, since Guard only logs it.
    handled = true;
    Guard(*c, "OnTap", [&] { tappable->OnTap(); });
  }
  if (!object.tapHandler.empty()) {
    const Handlers::TapHandler* handler = Handlers::FindTap(object.tapHandler);
    // Without a tapTarget the handler gets the tapped object; otherwise the path is searched from
    // the roots and may lead to an inactive object. An unknown handler or target leaves `handled`
    // as it was.
    GameObject* target = object.tapTarget.empty() ? &object : FindByPath(object.tapTarget);
    if (handler && target) {
      handled = true;
      // Guard needs a component to name in its message and a bound handler has none, so the
      // exception is caught and logged here.
      try {
        (*handler)(*target);
      } catch (const std::exception& e) {
        Log::Error("tap handler " + object.tapHandler + " on " + object.Path() + ": " + e.what());
      }
    }
  }
  return handled;
}

void Engine::DragBegin(GameObject& object) {
  // A component that an earlier callback destroyed gives a null cast, which ends the test before
  // the Ref is followed.
  auto components = RefsOf(object.components_);
  for (auto& ref : components)
    if (auto* draggable = dynamic_cast<Draggable*>(ref.get()); draggable && ref->IsActiveAndEnabled())
      Guard(*ref, "OnDragBegin", [&] { draggable->OnDragBegin(); });
}

// Tests each component afresh and remembers nothing from DragBegin: one disabled during the drag
// gets no OnDragEnd, and one enabled during it gets an end without a begin.
void Engine::DragEnd(GameObject& object) {
  auto components = RefsOf(object.components_);
  for (auto& ref : components)
    if (auto* draggable = dynamic_cast<Draggable*>(ref.get()); draggable && ref->IsActiveAndEnabled())
      Guard(*ref, "OnDragEnd", [&] { draggable->OnDragEnd(); });
}

}  // namespace pelloran
