#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/purchase/PurchaseTypes.h"
#include "platform/services/purchase/SandboxChoice.h"

namespace pelloran {
class Text;
}

namespace pelloran::sdl {

// The sandbox store's purchase dialog, drawn by the platform over the game like a phone
// store's sheet: the product, its price, a clear sandbox mark, and one button for each way a
// purchase can end, so that a tester walks every path with the mouse. Modal while it shows.
class PurchaseDialog {
 public:
  using Choose = std::function<void(SandboxChoice)>;

  PurchaseDialog();

  void Show(const Product& product, Choose choose);
  bool visible() const { return root_->activeSelf(); }
  GameObject& root() { return *root_; }
  // A tap on a button ends the purchase that way; taps elsewhere do nothing.
  void Tap(Vec2 canvasPoint);
  // The back key: the player cancels.
  void Cancel();

 private:
  struct Button {
    GameObject* object;
    SandboxChoice choice;
  };
  void AddButton(const std::string& label, Vec2 position, const std::string& sprite, SandboxChoice choice);
  void End(SandboxChoice choice);

  std::unique_ptr<GameObject> root_;
  GameObject* panel_ = nullptr;
  Text* product_ = nullptr;
  Text* storeId_ = nullptr;
  Text* price_ = nullptr;
  std::vector<Button> buttons_;
  Choose choose_;
};

}  // namespace pelloran::sdl
