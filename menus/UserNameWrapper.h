#pragma once
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/InputField.h"

namespace pelloran {

// The name editor that the profile opens.
class UserNameWrapper : public Component {
  PELLORAN_COMPONENT(UserNameWrapper)
 public:
  static constexpr const char* kPopupName = "UserName";
  // Room for "Player 19998" and a little more; the name field (characterLimit) holds no more.
  static constexpr size_t kNameLimit = 20;

  struct Statics {
    Ref<InputField> inputStatic;
    void Visit(FieldVisitor& v) { v.Field("inputStatic", inputStatic); }
  };
  static inline Statics statics;

  Ref<InputField> input;

  void VisitFields(FieldVisitor& v) override { v.Field("input", input); }
  void Awake() override { statics.inputStatic = input; }

  static void OpenPopup();
  static void ClosePopup();
  void SaveClick();
  void CloseClick() { ClosePopup(); }

  // A stored name as labels show it: its printable characters, and a longer
  // one cut with an ellipsis, so that no label is stretched by a huge name.
  static std::string ShownName(const std::string& stored);
};

}  // namespace pelloran
