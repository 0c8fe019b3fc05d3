/*
 * Turns the JSON of a laid-out file into checked plans from which objects can be built repeatedly.
 * Plan asks a cache first; on a miss it walks each root, and PlanObject reads the object's own
 * keys, its rectangle and its components before descending into its children. Any fault throws
 * LoadError with the object's path, and the walk stops there. Component entries are not copied but
 * pointed to, so a plan relies on the expanded file it holds.
 */
#include "platform/core/ObjectPlan.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/KeptByKey.h"

namespace pelloran {
namespace {

// A key has to be listed here to be accepted at all. "prefab" and "comment" are let through but
// not read in this walk.
const std::set<std::string> kObjectKeys = {"name", "tag",       "active",     "prefab",   "rect",
                                           "tap",  "tapTarget", "components", "children", "comment"};
const std::set<std::string> kRectKeys = {"anchor",   "anchorMin", "anchorMax", "pivot",
                                         "position", "size",      "scale",     "rotation"};

// A missing key and an empty text give the same result; only a value of another type is a fault.
std::string TextKey(const Json& json, const char* key, const std::string& where) {
  const auto it = json.find(key);
  if (it == json.end()) return {};
  if (!it->is_string()) throw LoadError{where, std::string("field \"") + key + "\": expected a text"};
  return it->get<std::string>();
}

RectTransform ReadRect(const Json& json, const std::string& where) {
  if (!json.is_object()) throw LoadError{where, "field \"rect\": expected an object"};
  // The reader passes over names it is not asked for, so a misspelt key would go unnoticed without
  // this check. A new rect field needs both a Field call and an entry in kRectKeys.
  for (const auto& [key, value] : json.items())
    if (!kRectKeys.count(key)) throw LoadError{where, "field \"rect." + key + "\": unknown"};
  RectTransform rect;
  FieldVisitor reader = FieldVisitor::Reader(json, {});
  try {
    // "anchor" is shorthand for both corners and must be read first, so that the specific keys can
    // override it. With anchor (0.5, 1) and anchorMin (0, 1), the minimum is (0, 1) and the
    // maximum stays (0.5, 1).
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
  return rect;
}

std::vector<ComponentPlan> PlanComponents(const Json& list, const std::string& where) {
  if (!list.is_array()) throw LoadError{where, "field \"components\": expected a list"};
  std::vector<ComponentPlan> plans;
  for (const auto& json : list) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
      throw LoadError{where, "a component has no \"type\" text"};
    // enabled starts as nullopt, so a file that says nothing stays distinct from one that says
    // true or false.
    ComponentPlan plan{json["type"].get<std::string>(), std::nullopt, &json};
    if (!ComponentRegistry::Knows(plan.type)) throw LoadError{where, "unknown component type \"" + plan.type + "\""};
    // Every component may start switched off, whatever its own fields are.
    if (const auto enabled = json.find("enabled"); enabled != json.end()) {
      if (!enabled->is_boolean()) throw LoadError{where, plan.type + ": field \"enabled\": expected true or false"};
      plan.enabled = enabled->get<bool>();
    }
    plans.push_back(std::move(plan));
  }
  return plans;
}

ObjectPlan PlanObject(const Json& json, const std::string& parentPath) {
  // The parent's path is reported because this object has no name yet. An entry that is not an
  // object fails here too, since contains() is then false.
  if (!json.contains("name") || !json["name"].is_string()) throw LoadError{parentPath, "a child has no \"name\" text"};
  ObjectPlan plan;
  plan.name = json["name"].get<std::string>();
  plan.where = parentPath.empty() ? plan.name : parentPath + "/" + plan.name;
  const std::string& where = plan.where;
  for (const auto& [key, value] : json.items())
    if (!kObjectKeys.count(key)) throw LoadError{where, "unknown field \"" + key + "\""};
  plan.tag = TextKey(json, "tag", where);
  plan.tapHandler = TextKey(json, "tap", where);
  plan.tapTarget = TextKey(json, "tapTarget", where);
  if (const auto active = json.find("active"); active != json.end()) {
    if (!active->is_boolean()) throw LoadError{where, "field \"active\": expected true or false"};
    plan.active = active->get<bool>();
  }
  if (const auto rect = json.find("rect"); rect != json.end()) plan.rect = ReadRect(*rect, where);
  if (const auto components = json.find("components"); components != json.end())
    plan.components = PlanComponents(*components, where);
  if (const auto children = json.find("children"); children != json.end()) {
    if (!children->is_array()) throw LoadError{where, "field \"children\": expected a list"};
    for (const auto& child : *children) plan.children.push_back(PlanObject(child, where));
  }
  return plan;
}

}  // namespace

std::shared_ptr<const FilePlan> ObjectPlanner::Plan(const std::shared_ptr<const ExpandedFile>& expanded) {
  static KeptByKey<FilePlan> kept;
  // A kept plan counts only if it came from this very ExpandedFile, not merely one with the same
  // key. The cache's mutex is held while a plan is made, so nothing under PlanObject may call
  // Plan. If planning throws, nothing is kept and the next call tries again.
  return kept.Get(
      expanded->key, [&](const FilePlan& plan) { return plan.expanded == expanded; },
      [&] {
        auto plan = std::make_shared<FilePlan>();
        plan->expanded = expanded;
        for (const auto& root : expanded->roots) plan->roots.push_back(PlanObject(root, ""));
        return plan;
      });
}

}  // namespace pelloran
