#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// A text label. Text that does not fit is shrunk down to minFontSize, then clipped.
class Text : public Component {
  PELLORAN_COMPONENT(Text)
 public:
  enum class Alignment { Left, Center, Right };

  std::string text;
  float fontSize = 48;
  float minFontSize = 18;
  Color color{1, 1, 1, 1};
  Alignment alignment = Alignment::Center;
  bool bold = false;
  bool wrap = false;
  // A dark outline keeps light text readable over busy art.
  bool outline = false;
  bool raycastTarget = false;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::Text::Alignment, "Left", "Center", "Right");
