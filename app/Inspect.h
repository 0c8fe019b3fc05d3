#pragma once
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace pelloran {

// What the automation driver shows of objects and components.
Json DescribeComponent(Component& component);
Json DescribeObject(GameObject& object);
Json DescribeTree(GameObject& object);
// Fields of a component by their names, without the type.
Json ComponentFields(Component& component);

}  // namespace pelloran
