#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

class Text;

// A one-line text entry. Its text is shown through textComponent; the
// placeholder shows while it is empty. characterLimit 0 means no limit. A
// printable-only field drops control characters, DEL and bytes that are not
// UTF-8 before the limit counts.
class InputField : public Component {
  PELLORAN_COMPONENT(InputField)
 public:
  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  int characterLimit = 0;
  bool printableOnly = false;
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  bool focused = false;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override { SetText(text_); }

 private:
  std::string text_;
};

// The length of a UTF-8 text in characters, and its first n characters.
size_t Utf8Length(const std::string& text);
std::string Utf8Prefix(const std::string& text, size_t characters);

}  // namespace pelloran
