/*
 * Turns a scene or prefab file into a tree of live objects, or into one error text and no objects.
 * Load takes the parsed document, checks the outer shape of a scene, has the prefabs laid out and
 * planned, and hands the plans to a Builder made for that one call. The Builder first creates the
 * whole tree while noting which components and taps need more work, then goes through those notes
 * to set fields and run the checks. Because creation comes first, a field can refer to an object
 * that stands later in the file.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/DocumentCache.h"
#include "platform/core/Handlers.h"
#include "platform/core/ObjectPlan.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// Keys of a component that the loader reads itself rather than the component's fields.
const std::set<std::string> kComponentKeys = {"type", "enabled"};

// Makes the objects of a file's plans and sets their components' fields.
class Builder {
 public:
  explicit Builder(fs::path file) : file_(std::move(file)) {}

  // Either every object is made or none is: the first fault clears them all.
  SceneLoader::Result Build(const std::vector<ObjectPlan>& plans) {
    SceneLoader::Result result;
    try {
      for (const auto& plan : plans) result.roots.push_back(Create(plan));
      // Lookup searches these roots, so they are set once all of them exist and before the first
      // field is decoded.
      roots_ = &result.roots;
      for (auto& pending : pending_) ApplyFields(pending);
      // A loop of its own, so that no component checks itself before the others have had their
      // fields set too.
      for (auto& pending : pending_) CheckLoaded(pending);
      for (const auto& [object, where] : taps_) CheckTap(object, *where);
    } catch (const LoadError& e) {
      // pending_ and taps_ hold raw pointers into these objects, so neither may be read after
      // this.
      result.roots.clear();
      result.error = Message(file_, e);
    }
    return result;
  }

  static std::string Message(const fs::path& file, const LoadError& e) {
    return file.string() + (e.where.empty() ? "" : ": object \"" + e.where + "\"") + ": " + e.what;
  }

 private:
  // Work left for a component after creation. The plan and where pointers lead into the plans
  // given to Build, which must outlive the Builder's passes.
  struct PendingFields {
    Component* component;
    const ComponentPlan* plan;
    const std::string* where;
    std::vector<std::string> named;
  };

  // Records an object's own components before it descends, so fields are later set parent first,
  // then children in file order.
  std::unique_ptr<GameObject> Create(const ObjectPlan& plan) {
    auto object = std::make_unique<GameObject>(plan.name);
    object->tag = plan.tag;
    object->tapHandler = plan.tapHandler;
    object->tapTarget = plan.tapTarget;
    if (plan.active) object->SetActive(*plan.active);
    object->rect = plan.rect;
    if (!object->tapHandler.empty()) taps_.emplace_back(object.get(), &plan.where);
    for (const auto& component : plan.components) {
      Component* added = object->AddComponent(ComponentRegistry::Create(component.type));
      if (component.enabled) added->SetEnabled(*component.enabled);
      pending_.push_back({added, &component, &plan.where, {}});
    }
    for (const auto& child : plan.children) object->AddChild(Create(child));
    return object;
  }

  // Visits the component's fields with a reader over its JSON entry, then compares the entry's
  // keys with those the reader used. A misspelt "txet" that no field used ends the load with an
  // unknown field error instead of being ignored.
  void ApplyFields(PendingFields& pending) {
    const std::string& type = pending.plan->type;
    DecodeContext ctx{&pending.component->gameObject(), &Builder::Resolve, this};
    FieldVisitor reader = FieldVisitor::Reader(*pending.plan->entry, ctx);
    try {
      pending.component->VisitFields(reader);
    } catch (const FieldError& e) {
      // Build catches only LoadError, so a field's error is converted here, gaining the object
      // path and component type.
      throw LoadError{*pending.where, type + ": " + e.what()};
    }
    const auto& used = reader.Used();
    for (const auto& [key, value] : pending.plan->entry->items())
      if (!kComponentKeys.count(key) && std::find(used.begin(), used.end(), key) == used.end())
        throw LoadError{*pending.where, type + ": unknown field \"" + key + "\""};
    // Kept for CheckLoaded, because the reader is gone when this method returns.
    pending.named = used;
  }

  static void CheckLoaded(const PendingFields& pending) {
    const std::string fault = pending.component->CheckLoaded(pending.named);
    if (!fault.empty()) throw LoadError{*pending.where, pending.plan->type + ": " + fault};
  }

  // Create notes only objects with a tap handler, so the handler name is never empty here. An
  // empty target is allowed; a given one must resolve by the same path rules as a field's
  // reference.
  void CheckTap(GameObject* object, const std::string& where) {
    if (!Handlers::FindTap(object->tapHandler))
      throw LoadError{where, "field \"tap\": no handler named \"" + object->tapHandler + "\""};
    if (!object->tapTarget.empty() && !Lookup(object->tapTarget, object))
      throw LoadError{where, "field \"tapTarget\": no object at \"" + object->tapTarget + "\""};
  }

  static GameObject* Resolve(const DecodeContext& ctx, const std::string& path) {
    return static_cast<const Builder*>(ctx.scene)->Lookup(path, ctx.self);
  }

  // "Root/Child" from a root of this file; "./Child" from the object itself; "../Sibling" from its parent.
  GameObject* Lookup(const std::string& path, GameObject* self) const {
    if (path == ".") return self;
    if (path.rfind("./", 0) == 0) return self->Find(path.substr(2));
    // From Root/Button, "../Title" becomes "./Title" looked up on Root. A root object has no
    // parent, so the path finds nothing.
    if (path.rfind("../", 0) == 0) return self->parent() ? Lookup("./" + path.substr(3), self->parent()) : nullptr;
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (const auto& root : *roots_) {
      if (root->name != rootName) continue;
      if (slash == std::string::npos) return root.get();
      // When roots share a name, a miss moves on to the next of them; a path without a slash takes
      // the first.
      if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  fs::path file_;
  std::vector<PendingFields> pending_;
  std::vector<std::pair<GameObject*, const std::string*>> taps_;
  const std::vector<std::unique_ptr<GameObject>>* roots_ = nullptr;
};

// The objects of a file, or the error that names the file, the object and the field.
SceneLoader::Result Load(const fs::path& file, const fs::path& prefabDir, PrefabExpander::Kind kind) {
  const auto document = DocumentCache::Read(file);
  if (!document.json) return {{}, file.string() + ": " + document.error};
  const Json& json = *document.json;
  if (kind == PrefabExpander::Kind::Scene) {
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
      return {{}, file.string() + ": a scene needs an \"objects\" list"};
    for (const auto& [key, value] : json.items())
      if (key != "objects" && key != "comment") return {{}, file.string() + ": unknown field \"" + key + "\""};
  }
  // Declared outside the try so that the plans stay alive while the Builder points into them.
  std::shared_ptr<const FilePlan> plan;
  try {
    plan = ObjectPlanner::Plan(PrefabExpander::Expand(file, document.json, kind, prefabDir));
  } catch (const LoadError& e) {
    return {{}, Builder::Message(file, e)};
  }
  return Builder(file).Build(plan->roots);
}

}  // namespace

SceneLoader::Result SceneLoader::LoadScene(const fs::path& file, const fs::path& prefabDir) {
  return Load(file, prefabDir, PrefabExpander::Kind::Scene);
}

SceneLoader::Result SceneLoader::LoadPrefab(const fs::path& file, const fs::path& prefabDir) {
  return Load(file, prefabDir, PrefabExpander::Kind::Prefab);
}

}  // namespace pelloran
