/*
 * Turns live objects and components into JSON. A component lists its own fields through a writing
 * FieldVisitor, and those fields become part of the description of its object. The tree form
 * leaves out components and recurses through all descendants instead, while the object form stops
 * at the names of its direct children.
 */
#include "app/Inspect.h"

#include <nlohmann/json.hpp>

namespace pelloran {

Json ComponentFields(Component& component) {
  FieldVisitor writer = FieldVisitor::Writer();
  component.VisitFields(writer);
  Json fields = writer.Written();
  // Filled in only if the component did not write "enabled" itself, so its own value is kept.
  if (!fields.contains("enabled")) fields["enabled"] = component.enabled();
  return fields;
}

Json DescribeComponent(Component& component) {
  Json described = ComponentFields(component);
  // Set after the fields, so a field that is also called "type" would be replaced.
  described["type"] = component.TypeName();
  return described;
}

Json DescribeObject(GameObject& object) {
  const RectTransform& r = object.rect;
  Json children = Json::array();
  for (const auto& child : object.children()) children.push_back(child->name);
  Json components = Json::array();
  for (const auto& component : object.components()) components.push_back(DescribeComponent(*component));
  return {{"name", object.name},
          {"path", object.Path()},
          {"tag", object.tag},
          {"active", object.activeSelf()},
          {"activeInHierarchy", object.activeInHierarchy()},
          {"rect",
           {{"anchorMin", Encode(r.anchorMin)},
            {"anchorMax", Encode(r.anchorMax)},
            {"pivot", Encode(r.pivot)},
            {"position", Encode(r.anchoredPosition)},
            {"size", Encode(r.sizeDelta)},
            {"scale", Encode(r.localScale)},
            {"rotation", Encode(r.localEulerAngles)}}},
          {"tap", object.tapHandler},
          {"children", children},
          {"components", components}};
}

// Inactive objects and their children are listed too, told apart by "active", which is the
// object's own flag and ignores its parents.
Json DescribeTree(GameObject& object) {
  Json children = Json::array();
  for (const auto& child : object.children()) children.push_back(DescribeTree(*child));
  return {{"name", object.name}, {"active", object.activeSelf()}, {"children", children}};
}

}  // namespace pelloran
