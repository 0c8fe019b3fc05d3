#pragma once
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// Shows its object only while one scene is loaded: a control of the persistent
// menu canvas that belongs to the main menu steps aside on the boards, which
// bring their own (the board's info button). It follows every scene load, also
// while its object is hidden.
class ShownInScene : public Component {
  PELLORAN_COMPONENT(ShownInScene)
 public:
  std::string scene = "MainScene";

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Follow(const std::string& loaded);
  int subscription_ = -1;
};

}  // namespace pelloran
