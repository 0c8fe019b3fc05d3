/*
 * Holds a field's text within its character limit and mirrors it to the label and the placeholder.
 * VisitFields hands over text_ as it is, and Awake passes it through SetText to apply the limit.
 */
#include "platform/ui/InputField.h"

#include "platform/text/PrintableText.h"
#include "platform/ui/Text.h"

namespace pelloran {

size_t Utf8Length(const std::string& text) {
  size_t count = 0;
  // Continuation bytes look like 10xxxxxx, so only lead bytes count: "é" is two bytes and adds 1.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;
  return count;
}

std::string Utf8Prefix(const std::string& text, size_t characters) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Cuts just before the first character too many, so no multi-byte sequence is split.
      if (count == characters) return text.substr(0, i);
      ++count;
    }
  }
  return text;
}

void InputField::SetText(const std::string& text) {
  const size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : std::string::npos;
  if (printableOnly)
    text_ = PrintableText(text, limit);
  else
    text_ = characterLimit > 0 ? Utf8Prefix(text, limit) : text;
  if (textComponent) textComponent->text = text_;
  // Judged by the stored text, so input that is filtered away entirely leaves the placeholder
  // showing.
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::VisitFields(FieldVisitor& v) {
  v.Field("characterLimit", characterLimit);
  v.Field("printableOnly", printableOnly);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
  v.Field("text", text_);
  v.Observe("focused", focused);
  v.Observe("enabled", enabled());
}

PELLORAN_REGISTER_COMPONENT(InputField)

}  // namespace pelloran
