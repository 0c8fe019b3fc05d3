#pragma once
#include <memory>
#include <string>

#include "platform/core/GameObject.h"

namespace pelloran {
class Text;
}

namespace pelloran::sdl {

// The desktop's stand-in for a phone's share sheet: a panel over the game with
// the subject, the text and a "Copy" button that puts the text on the clipboard.
// Its objects are not part of the world: the game never sees them.
class SharePanel {
 public:
  SharePanel();

  void Show(const std::string& subject, const std::string& text);
  void Hide() { root_->SetActive(false); }
  bool visible() const { return root_->activeSelf(); }
  GameObject& root() { return *root_; }
  // While the panel shows it takes every tap: Copy copies, Close or a tap beside the panel hides it.
  void Tap(Vec2 canvasPoint);

 private:
  std::unique_ptr<GameObject> root_;
  GameObject* panel_ = nullptr;
  GameObject* copy_ = nullptr;
  GameObject* close_ = nullptr;
  Text* subject_ = nullptr;
  Text* body_ = nullptr;
  Text* copyLabel_ = nullptr;
  std::string text_;
};

}  // namespace pelloran::sdl
