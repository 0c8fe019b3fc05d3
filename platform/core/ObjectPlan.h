#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/PrefabExpander.h"
#include "platform/core/RectTransform.h"

namespace pelloran {

// A component of a planned object: its type is registered and its "enabled" checked; its own
// fields stay JSON for the component to read when it is built.
struct ComponentPlan {
  std::string type;
  std::optional<bool> enabled;
  const Json* entry;  // the component's entry in the laid-out file, "type" and "enabled" included
};

// An object of a laid-out file with every key the loader reads itself checked and decoded, so
// that building it again and again costs no more than making the objects and their components.
struct ObjectPlan {
  std::string name;
  std::string where;  // its path for messages
  std::string tag;
  std::string tapHandler;
  std::string tapTarget;
  std::optional<bool> active;
  RectTransform rect;
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;
};

// The plans of a laid-out file's roots; it keeps the file it points into.
struct FilePlan {
  std::shared_ptr<const ExpandedFile> expanded;
  std::vector<ObjectPlan> roots;
};

class ObjectPlanner {
 public:
  // The plans of the file's roots, kept for as long as the expander gives back the same laid-out
  // file. Throws LoadError at the first fault.
  static std::shared_ptr<const FilePlan> Plan(const std::shared_ptr<const ExpandedFile>& expanded);
};

}  // namespace pelloran
