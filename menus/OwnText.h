#pragma once
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace pelloran {

// Writes format(value) into the Text on the object when the value differs from the one
// shown last, and remembers it. An object without a Text shows nothing and remembers
// nothing, so that the next refresh tries again.
template <class Value, class Format>
void ShowOnOwnText(GameObject& object, Value& shown, const Value& value, Format format) {
  if (value == shown) return;
  Text* text = object.GetComponent<Text>();
  if (!text) return;
  text->text = format(value);
  shown = value;
}

}  // namespace pelloran
