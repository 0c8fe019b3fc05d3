// What a tester can look at: object, find, tree, scene, field, events, log.
#include <nlohmann/json.hpp>

#include "app/DriverCommands.h"
#include "app/Inspect.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"

namespace pelloran {
namespace {

// Inactive objects can be described as well: the activity check is in ComponentAt, which is not
// used here.
Json ObjectCommand(Driver&, const Json& request) { return Ok({{"object", DescribeObject(ObjectAt(request))}}); }

// Lists the components whose type name equals the requested one exactly. Inactive objects are
// searched too, with "active" telling whether the object is active in the hierarchy. Two matching
// components on one object give two entries with the same path, and no match gives an empty list
// rather than an error.
Json Find(Driver&, const Json& request) {
  const std::string type = NeedText(request, "component");
  Json objects = Json::array();
  // A std::function, because the lambda has to call itself by name to go down to the children.
  std::function<void(GameObject&)> walk = [&](GameObject& object) {
    for (const auto& component : object.components())
      if (type == component->TypeName())
        objects.push_back(
            {{"path", object.Path()}, {"active", object.activeInHierarchy()}, {"fields", ComponentFields(*component)}});
    for (const auto& child : object.children()) walk(*child);
  };
  for (GameObject* root : Engine::Get().Roots()) walk(*root);
  return Ok({{"objects", objects}});
}

// Needs nothing from the request: every root is described with its descendants, next to the name
// of the current scene.
Json Tree(Driver&, const Json&) {
  Engine& engine = Engine::Get();
  Json roots = Json::array();
  for (GameObject* root : engine.Roots()) roots.push_back(DescribeTree(*root));
  return Ok({{"tree", {{"scene", engine.CurrentScene()}, {"roots", roots}}}});
}

Json Scene(Driver&, const Json&) { return Ok({{"scene", Engine::Get().CurrentScene()}}); }

Json Field(Driver&, const Json& request) {
  const std::string name = NeedText(request, "name");
  auto value = ClassState::Read(name);
  // An unknown name is an error, so a tester can tell a misspelt field from one that holds an
  // empty value.
  if (!value) throw RequestError{"no class-wide field \"" + name + "\""};
  return Ok({{"value", *value}});
}

Json Events(Driver&, const Json&) { return Ok({{"events", PlatformEvents::Take()}}); }

Json LogCommand(Driver&, const Json&) { return Ok({{"lines", Log::TakeLines()}}); }

}  // namespace

PELLORAN_DRIVER_COMMAND("object", ObjectCommand)
PELLORAN_DRIVER_COMMAND("find", Find)
PELLORAN_DRIVER_COMMAND("tree", Tree)
PELLORAN_DRIVER_COMMAND("scene", Scene)
PELLORAN_DRIVER_COMMAND("field", Field)
PELLORAN_DRIVER_COMMAND("events", Events)
PELLORAN_DRIVER_COMMAND("log", LogCommand)

}  // namespace pelloran
