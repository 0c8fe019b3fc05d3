#include "platform/core/PrefabExpander.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/DocumentCache.h"
#include "platform/core/KeptByKey.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxPrefabDepth = 16;
// Making, laying out and drawing objects recurse once per level; the game's trees stay below 12.
constexpr int kMaxObjectDepth = 64;

// The path of an object for messages, before it is built.
std::string Where(const std::string& parentPath, const Json& json) {
  const auto name = json.is_object() ? json.find("name") : json.end();
  const std::string text = name != json.end() && name->is_string() ? name->get<std::string>() : "?";
  return parentPath.empty() ? text : parentPath + "/" + text;
}

// A text key of an object, or "" when it is missing or not a text.
std::string TextOf(const Json& json, const char* key) {
  if (!json.is_object() || !json.contains(key) || !json[key].is_string()) return {};
  return json[key].get<std::string>();
}

void MergeKey(Json& merged, const std::string& key, const Json& value, const std::string& where);

void MergeComponent(Json& components, const Json& component) {
  for (auto& existing : components) {
    if (existing.is_object() && component.is_object() && TextOf(existing, "type") == TextOf(component, "type")) {
      for (const auto& [k, v] : component.items()) existing[k] = v;
      return;
    }
  }
  components.push_back(component);
}

// A child that names a child of the prefab is laid over it by the same rules as an
// instance over its prefab; any other child is added at the end, or in front of the
// prefab's child that its "before" names.
void MergeChild(Json& children, const Json& child, const std::string& where) {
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

void MergeKey(Json& merged, const std::string& key, const Json& value, const std::string& where) {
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

// Lays out the objects of one file, remembering every prefab file it read.
class Expander {
 public:
  explicit Expander(fs::path prefabDir) : prefabDir_(std::move(prefabDir)) {}

  // Lays out an object and then its children; while they are laid out, the prefabs the object
  // came from are on the chain, so that a prefab that contains itself is refused. `depth` counts
  // the object's ancestors, wherever each came from.
  void Tree(Json& json, const std::string& parentPath, int depth) {
    const std::string where = Where(parentPath, json);
    if (depth >= kMaxObjectDepth)
      throw LoadError{where, "children nest deeper than " + std::to_string(kMaxObjectDepth) + " objects"};
    const size_t chainSize = chain_.size();
    json = Layered(json, 0, where);
    const auto children = json.find("children");
    if (children != json.end() && children->is_array()) {
      const std::string path = Where(parentPath, json);
      for (auto& child : *children) Tree(child, path, depth + 1);
    }
    chain_.resize(chainSize);
  }

  std::vector<std::pair<fs::path, std::shared_ptr<const Json>>>& Sources() { return sources_; }

 private:
  // Starts from the prefab (if any) and lays the object's own keys over it.
  Json Layered(Json& json, int depth, const std::string& where) {
    if (!json.is_object()) throw LoadError{where, "an object must be a JSON object"};
    if (!json.contains("prefab")) return std::move(json);
    if (depth > kMaxPrefabDepth) throw LoadError{where, "prefabs nest too deep"};
    if (!json["prefab"].is_string()) throw LoadError{where, "field \"prefab\": expected a prefab name"};
    const std::string prefabName = json["prefab"].get<std::string>();
    if (prefabName.find("..") != std::string::npos) throw LoadError{where, "field \"prefab\": bad prefab name"};
    const fs::path prefabFile = prefabDir_ / (prefabName + ".json");
    if (std::find(chain_.begin(), chain_.end(), prefabName) != chain_.end())
      throw LoadError{
          where, "prefab \"" + prefabName + "\" (" + prefabFile.string() + ") contains itself: " + Chain(prefabName)};
    chain_.push_back(prefabName);
    Json base = *Read(prefabFile, prefabName, where);
    Json merged = Layered(base, depth + 1, where);
    for (const auto& [key, value] : json.items()) MergeKey(merged, key, value, where);
    merged.erase("prefab");
    return merged;
  }

  std::shared_ptr<const Json> Read(const fs::path& prefabFile, const std::string& prefabName,
                                   const std::string& where) {
    auto document = DocumentCache::Read(prefabFile);
    if (!document.json) throw LoadError{where, "prefab \"" + prefabName + "\" " + document.error};
    const bool known = std::any_of(sources_.begin(), sources_.end(),
                                   [&](const auto& source) { return source.second == document.json; });
    if (!known) sources_.emplace_back(prefabFile, document.json);
    return document.json;
  }

  // "A > B > A": the prefabs from the first use of `name` down to its use again.
  std::string Chain(const std::string& name) const {
    std::string text;
    for (auto it = std::find(chain_.begin(), chain_.end(), name); it != chain_.end(); ++it) text += *it + " > ";
    return text + name;
  }

  fs::path prefabDir_;
  std::vector<std::string> chain_;  // prefabs whose objects are being laid out, outermost first
  std::vector<std::pair<fs::path, std::shared_ptr<const Json>>> sources_;
};

std::shared_ptr<const ExpandedFile> LayOut(const std::string& key, const fs::path& file,
                                           const std::shared_ptr<const Json>& document, PrefabExpander::Kind kind,
                                           const fs::path& prefabDir) {
  auto expanded = std::make_shared<ExpandedFile>();
  expanded->key = key;
  if (kind == PrefabExpander::Kind::Scene) {
    expanded->roots = (*document)["objects"].get<std::vector<Json>>();
  } else {
    expanded->roots.push_back(*document);
  }
  Expander expander(prefabDir);
  expander.Sources().emplace_back(file, document);
  for (auto& root : expanded->roots) expander.Tree(root, "", 0);
  expanded->sources = std::move(expander.Sources());
  return expanded;
}

// Each source still reads as the document the file was laid out from.
bool Current(const ExpandedFile& expanded) {
  return std::all_of(expanded.sources.begin(), expanded.sources.end(),
                     [](const auto& source) { return DocumentCache::Read(source.first).json == source.second; });
}

}  // namespace

std::shared_ptr<const ExpandedFile> PrefabExpander::Expand(const fs::path& file,
                                                           const std::shared_ptr<const Json>& document, Kind kind,
                                                           const fs::path& prefabDir) {
  static KeptByKey<ExpandedFile> kept;
  const std::string key = file.string() + '\n' + prefabDir.string() + (kind == Kind::Scene ? "\nscene" : "\nprefab");
  return kept.Get(
      key,
      [&](const ExpandedFile& expanded) { return expanded.sources.front().second == document && Current(expanded); },
      [&] { return LayOut(key, file, document, kind, prefabDir); });
}

}  // namespace pelloran
