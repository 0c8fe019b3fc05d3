#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Handlers.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// A fault in the file; `where` is the object path, `what` says which field and why.
struct LoadError {
  std::string where;
  std::string what;
};

constexpr int kMaxPrefabDepth = 16;
const std::set<std::string> kObjectKeys = {"name", "tag",       "active",     "prefab",   "rect",
                                           "tap",  "tapTarget", "components", "children", "comment"};
const std::set<std::string> kRectKeys = {"anchor",   "anchorMin", "anchorMax", "pivot",
                                         "position", "size",      "scale",     "rotation"};

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw LoadError{"", "cannot be read"};
  try {
    return Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw LoadError{"", std::string("is not valid JSON: ") + e.what()};
  }
}

class Builder {
 public:
  Builder(fs::path file, fs::path prefabDir) : file_(std::move(file)), prefabDir_(std::move(prefabDir)) {}

  SceneLoader::Result Build(const std::vector<Json>& objects) {
    SceneLoader::Result result;
    try {
      for (const auto& json : objects) result.roots.push_back(CreateExpanded(json, ""));
      roots_ = &result.roots;
      for (auto& pending : pending_) ApplyFields(pending);
      for (auto& pending : pending_) CheckLoaded(pending);
      for (auto& pending : taps_) CheckTap(pending.first, pending.second);
    } catch (const LoadError& e) {
      result.roots.clear();
      result.error = file_.string() + (e.where.empty() ? "" : ": object \"" + e.where + "\"") + ": " + e.what;
    }
    return result;
  }

 private:
  struct PendingFields {
    Component* component;
    Json fields;
    std::string where;
    std::vector<std::string> named;
  };

  // The path of an object for messages, before it is built.
  static std::string Where(const std::string& parentPath, const Json& json) {
    const std::string name =
        json.is_object() && json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "?";
    return parentPath.empty() ? name : parentPath + "/" + name;
  }

  // Builds an object of the file or of a prefab; while its children are built, the
  // prefabs it came from are on the chain, so that a prefab that contains itself is refused.
  std::unique_ptr<GameObject> CreateExpanded(const Json& json, const std::string& parentPath) {
    const std::string where = Where(parentPath, json);
    const size_t chainSize = chain_.size();
    Json expanded = Expand(json, 0, where);
    auto object = Create(expanded, parentPath);
    chain_.resize(chainSize);
    return object;
  }

  // Starts from the prefab (if any) and lays the object's own keys over it.
  Json Expand(const Json& json, int depth, const std::string& where) {
    if (!json.is_object()) throw LoadError{where, "an object must be a JSON object"};
    if (!json.contains("prefab")) return json;
    if (depth > kMaxPrefabDepth) throw LoadError{where, "prefabs nest too deep"};
    if (!json["prefab"].is_string()) throw LoadError{where, "field \"prefab\": expected a prefab name"};
    const std::string prefabName = json["prefab"].get<std::string>();
    if (prefabName.find("..") != std::string::npos) throw LoadError{where, "field \"prefab\": bad prefab name"};
    const fs::path prefabFile = prefabDir_ / (prefabName + ".json");
    if (std::find(chain_.begin(), chain_.end(), prefabName) != chain_.end())
      throw LoadError{
          where, "prefab \"" + prefabName + "\" (" + prefabFile.string() + ") contains itself: " + Chain(prefabName)};
    chain_.push_back(prefabName);
    Json base;
    try {
      base = ReadJson(prefabFile);
    } catch (const LoadError& e) {
      throw LoadError{where, "prefab \"" + prefabName + "\" " + e.what};
    }
    Json merged = Expand(base, depth + 1, where);
    for (const auto& [key, value] : json.items()) MergeKey(merged, key, value, where);
    merged.erase("prefab");
    return merged;
  }

  // "A > B > A": the prefabs from the first use of `name` down to its use again.
  std::string Chain(const std::string& name) const {
    std::string text;
    for (auto it = std::find(chain_.begin(), chain_.end(), name); it != chain_.end(); ++it) text += *it + " > ";
    return text + name;
  }

  static void MergeKey(Json& merged, const std::string& key, const Json& value, const std::string& where) {
    if (key == "prefab") return;
    if (key == "rect" && merged.contains("rect") && value.is_object()) {
      for (const auto& [k, v] : value.items()) merged["rect"][k] = v;
    } else if (key == "components" && merged.contains("components") && value.is_array()) {
      for (const auto& component : value) MergeComponent(merged["components"], component);
    } else if (key == "children" && merged.contains("children") && merged["children"].is_array() && value.is_array()) {
      for (const auto& child : value) MergeChild(merged["children"], child, where);
    } else {
      merged[key] = value;
    }
  }

  // A child that names a child of the prefab is laid over it by the same rules as an
  // instance over its prefab; any other child is added at the end, or in front of the
  // prefab's child that its "before" names.
  static void MergeChild(Json& children, const Json& child, const std::string& where) {
    const std::string name = TextOf(child, "name");
    const std::string childWhere = where + "/" + (name.empty() ? "?" : name);
    auto named = [&](const std::string& wanted) {
      return std::find_if(children.begin(), children.end(), [&](const Json& c) { return TextOf(c, "name") == wanted; });
    };
    if (child.is_object() && child.contains("before")) {
      if (!child["before"].is_string()) throw LoadError{childWhere, "field \"before\": expected a child's name"};
      const auto at = named(child["before"].get<std::string>());
      if (at == children.end())
        throw LoadError{childWhere,
                        "field \"before\": the prefab has no child \"" + child["before"].get<std::string>() + "\""};
      Json added = child;
      added.erase("before");
      children.insert(at, added);
      return;
    }
    const auto existing = name.empty() ? children.end() : named(name);
    if (existing == children.end()) {
      children.push_back(child);
      return;
    }
    for (const auto& [key, value] : child.items()) MergeKey(*existing, key, value, childWhere);
  }

  // A text key of an object, or "" when it is missing or not a text.
  static std::string TextOf(const Json& json, const char* key) {
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return {};
    return json[key].get<std::string>();
  }

  static void MergeComponent(Json& components, const Json& component) {
    for (auto& existing : components) {
      if (existing.is_object() && component.is_object() && TextOf(existing, "type") == TextOf(component, "type")) {
        for (const auto& [k, v] : component.items()) existing[k] = v;
        return;
      }
    }
    components.push_back(component);
  }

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
      for (const auto& child : json["children"]) object->AddChild(CreateExpanded(child, where));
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
      Json fields = json;
      fields.erase("type");
      Component* added = object.AddComponent(std::move(component));
      // Every component may start switched off, whatever its own fields are.
      if (fields.contains("enabled")) {
        if (!fields["enabled"].is_boolean())
          throw LoadError{where, type + ": field \"enabled\": expected true or false"};
        added->SetEnabled(fields["enabled"].get<bool>());
        fields.erase("enabled");
      }
      pending_.push_back({added, std::move(fields), where, {}});
    }
  }

  void ApplyFields(PendingFields& pending) {
    const std::string type = pending.component->TypeName();
    DecodeContext ctx{&pending.component->gameObject(), &Builder::Resolve, this};
    FieldVisitor reader = FieldVisitor::Reader(pending.fields, ctx);
    try {
      pending.component->VisitFields(reader);
    } catch (const FieldError& e) {
      throw LoadError{pending.where, type + ": " + e.what()};
    }
    const auto& used = reader.Used();
    for (const auto& [key, value] : pending.fields.items())
      if (std::find(used.begin(), used.end(), key) == used.end())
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
  fs::path prefabDir_;
  std::vector<PendingFields> pending_;
  std::vector<std::pair<GameObject*, std::string>> taps_;
  std::vector<std::string> chain_;  // prefabs whose objects are being built, outermost first
  const std::vector<std::unique_ptr<GameObject>>* roots_ = nullptr;
};

}  // namespace

SceneLoader::Result SceneLoader::LoadScene(const fs::path& file, const fs::path& prefabDir) {
  Json json;
  try {
    json = ReadJson(file);
  } catch (const LoadError& e) {
    return {{}, file.string() + ": " + e.what};
  }
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
    return {{}, file.string() + ": a scene needs an \"objects\" list"};
  for (const auto& [key, value] : json.items())
    if (key != "objects" && key != "comment") return {{}, file.string() + ": unknown field \"" + key + "\""};
  return Builder(file, prefabDir).Build(json["objects"].get<std::vector<Json>>());
}

SceneLoader::Result SceneLoader::LoadPrefab(const fs::path& file, const fs::path& prefabDir) {
  Json json;
  try {
    json = ReadJson(file);
  } catch (const LoadError& e) {
    return {{}, file.string() + ": " + e.what};
  }
  return Builder(file, prefabDir).Build({json});
}

}  // namespace pelloran
