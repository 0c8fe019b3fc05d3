#pragma once
#include <memory>
#include <string>

#include "platform/core/GameObject.h"

namespace pelloran {

class Text;

// The banner that tells the player when progress cannot be saved, and when it is saved again. It
// stands over the game along the bottom edge and is not part of the world: the game never sees it.
// A problem shows for as long as it lasts; "saved again" and lost changes show for a few seconds.
class SaveNotice {
 public:
  static constexpr int kPassingNoticeFrames = 240;

  SaveNotice();
  // Follows the installed store's notice, once per drawn frame; true while the banner shows.
  bool Update();
  GameObject& root() { return *root_; }

 private:
  std::unique_ptr<GameObject> root_;
  Text* text_ = nullptr;
  int shownFrames_ = 0;
};

}  // namespace pelloran
