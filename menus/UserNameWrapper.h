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
  // Room for "Player 19998" and a little more; the name field holds no more.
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

  // What the name field keeps of typed text: valid UTF-8 without control
  // characters or DEL, at most kNameLimit characters. Empty stays empty.
  static std::string CleanName(const std::string& typed);
  // A stored name as labels show it: cleaned, and a longer one cut with an ellipsis.
  static std::string ShownName(const std::string& stored);
};

}  // namespace pelloran
