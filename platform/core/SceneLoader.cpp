#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/DocumentCache.h"
#include "platform/core/Handlers.h"
#include "platform/core/PrefabExpander.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

const std::set<std::string> kObjectKeys = {"name", "tag",       "active",     "prefab",   "rect",
                                           "tap",  "tapTarget", "components", "children", "comment"};
const std::set<std::string> kRectKeys = {"anchor",   "anchorMin", "anchorMax", "pivot",
                                         "position", "size",      "scale",     "rotation"};
// Keys of a component that the loader reads itself rather than the component's fields.
const std::set<std::string> kComponentKeys = {"type", "enabled"};

class Builder {
 public:
  explicit Builder(fs::path file) : file_(std::move(file)) {}

  // Builds the objects of a file with its prefabs laid out; the first fault clears them all.
  SceneLoader::Result Build(const std::vector<Json>& objects) {
    SceneLoader::Result result;
    try {
      for (const auto& json : objects) result.roots.push_back(Create(json, ""));
      roots_ = &result.roots;
      for (auto& pending : pending_) ApplyFields(pending);
      for (auto& pending : pending_) CheckLoaded(pending);
      for (auto& pending : taps_) CheckTap(pending.first, pending.second);
    } catch (const LoadError& e) {
      result.roots.clear();
      result.error = Message(file_, e);
    }
    return result;
  }

  static std::string Message(const fs::path& file, const LoadError& e) {
    return file.string() + (e.where.empty() ? "" : ": object \"" + e.where + "\"") + ": " + e.what;
  }

 private:
  struct PendingFields {
    Component* component;
    const Json* fields;  // the component's entry, "type" and "enabled" included
    std::string where;
    std::vector<std::string> named;
  };

  std::unique_ptr<GameObject> Create(const Json& json, const std::string& parentPath) {
    if (!json.contains("name") || !json["name"].is_string())
      throw LoadError{parentPath, "a child has no \"name\" text"};
    const std::string name = json["name"].get<std::string>();
    const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    for (const auto& [key, value] : json.items())
      if (!kObjectKeys.count(key)) throw LoadError{where, "unknown field \"" + key + "\""};

    auto object = std::make_unique<GameObject>(name);
    object->tag = Text(json, "tag", where);
    object->tapHandler = Text(json, "tap", where);
    object->tapTarget = Text(json, "tapTarget", where);
    if (json.contains("active")) {
      if (!json["active"].is_boolean()) throw LoadError{where, "field \"active\": expected true or false"};
      object->SetActive(json["active"].get<bool>());
    }
    if (json.contains("rect")) ReadRect(json["rect"], object->rect, where);
    if (!object->tapHandler.empty()) taps_.emplace_back(object.get(), where);
    if (json.contains("components")) AddComponents(json["components"], *object, where);
    if (json.contains("children")) {
      if (!json["children"].is_array()) throw LoadError{where, "field \"children\": expected a list"};
      for (const auto& child : json["children"]) object->AddChild(Create(child, where));
    }
    return object;
  }

  static std::string Text(const Json& json, const char* key, const std::string& where) {
    if (!json.contains(key)) return {};
    if (!json[key].is_string()) throw LoadError{where, std::string("field \"") + key + "\": expected a text"};
    return json[key].get<std::string>();
  }

  static void ReadRect(const Json& json, RectTransform& rect, const std::string& where) {
    if (!json.is_object()) throw LoadError{where, "field \"rect\": expected an object"};
    for (const auto& [key, value] : json.items())
      if (!kRectKeys.count(key)) throw LoadError{where, "field \"rect." + key + "\": unknown"};
    FieldVisitor reader = FieldVisitor::Reader(json, {});
    try {
      Vec2 anchor = rect.anchorMin;
      reader.Field("anchor", anchor);
      rect.anchorMin = rect.anchorMax = anchor;
      reader.Field("anchorMin", rect.anchorMin);
      reader.Field("anchorMax", rect.anchorMax);
      reader.Field("pivot", rect.pivot);
      reader.Field("position", rect.anchoredPosition);
      reader.Field("size", rect.sizeDelta);
      reader.Field("scale", rect.localScale);
      reader.Field("rotation", rect.localEulerAngles);
    } catch (const FieldError& e) {
      throw LoadError{where, std::string("rect ") + e.what()};
    }
  }

  void AddComponents(const Json& list, GameObject& object, const std::string& where) {
    if (!list.is_array()) throw LoadError{where, "field \"components\": expected a list"};
    for (const auto& json : list) {
      if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        throw LoadError{where, "a component has no \"type\" text"};
      const std::string type = json["type"].get<std::string>();
      auto component = ComponentRegistry::Create(type);
      if (!component) throw LoadError{where, "unknown component type \"" + type + "\""};
      Component* added = object.AddComponent(std::move(component));
      // Every component may start switched off, whatever its own fields are.
      if (const auto enabled = json.find("enabled"); enabled != json.end()) {
        if (!enabled->is_boolean()) throw LoadError{where, type + ": field \"enabled\": expected true or false"};
        added->SetEnabled(enabled->get<bool>());
      }
      pending_.push_back({added, &json, where, {}});
    }
  }

  void ApplyFields(PendingFields& pending) {
    const std::string type = pending.component->TypeName();
    DecodeContext ctx{&pending.component->gameObject(), &Builder::Resolve, this};
    FieldVisitor reader = FieldVisitor::Reader(*pending.fields, ctx);
    try {
      pending.component->VisitFields(reader);
    } catch (const FieldError& e) {
      throw LoadError{pending.where, type + ": " + e.what()};
    }
    const auto& used = reader.Used();
    for (const auto& [key, value] : pending.fields->items())
      if (!kComponentKeys.count(key) && std::find(used.begin(), used.end(), key) == used.end())
        throw LoadError{pending.where, type + ": unknown field \"" + key + "\""};
    pending.named = used;
  }

  static void CheckLoaded(const PendingFields& pending) {
    const std::string fault = pending.component->CheckLoaded(pending.named);
    if (!fault.empty()) throw LoadError{pending.where, std::string(pending.component->TypeName()) + ": " + fault};
  }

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
    if (path.rfind("../", 0) == 0) return self->parent() ? Lookup("./" + path.substr(3), self->parent()) : nullptr;
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (const auto& root : *roots_) {
      if (root->name != rootName) continue;
      if (slash == std::string::npos) return root.get();
      if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }

  fs::path file_;
  std::vector<PendingFields> pending_;
  std::vector<std::pair<GameObject*, std::string>> taps_;
  const std::vector<std::unique_ptr<GameObject>>* roots_ = nullptr;
};

// The file's document and its objects laid out, or the error that names the file.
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
  std::shared_ptr<const ExpandedFile> expanded;
  try {
    expanded = PrefabExpander::Expand(file, document.json, kind, prefabDir);
  } catch (const LoadError& e) {
    return {{}, Builder::Message(file, e)};
  }
  return Builder(file).Build(expanded->roots);
}

}  // namespace

SceneLoader::Result SceneLoader::LoadScene(const fs::path& file, const fs::path& prefabDir) {
  return Load(file, prefabDir, PrefabExpander::Kind::Scene);
}

SceneLoader::Result SceneLoader::LoadPrefab(const fs::path& file, const fs::path& prefabDir) {
  return Load(file, prefabDir, PrefabExpander::Kind::Prefab);
}

}  // namespace pelloran
