#pragma once
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/ScrollRect.h"

namespace pelloran {

// The game information popup: one page for the main menu and one for each
// game, the page of the current scene shown from its top. It opens by itself
// at the first visit of each game. A game's pay table and its feature
// sections are filled from the running board's own configuration.
class InfoPopup : public Component {
  PELLORAN_COMPONENT(InfoPopup)
 public:
  static constexpr const char* kPopupName = "InfoPopup";

  struct Statics {
    Ref<ScrollRect> scrollRectStatic;
    Ref<GameObject> mainSceneInfoStatic;
    Ref<GameObject> game1InfoStatic;
    Ref<GameObject> game2InfoStatic;
    Ref<GameObject> game3InfoStatic;
    Ref<GameObject> game4InfoStatic;
    Ref<GameObject> game5InfoStatic;
    Ref<GameObject> game6InfoStatic;
    Ref<GameObject> game7InfoStatic;
    std::string INFO_OPENED = StorageKeys::kInfoOpenedPrefix;
    void Visit(FieldVisitor& v);
  };
  static Statics statics;

  Ref<ScrollRect> scrollRect;
  Ref<GameObject> mainSceneInfo;
  Ref<GameObject> game1Info;
  Ref<GameObject> game2Info;
  Ref<GameObject> game3Info;
  Ref<GameObject> game4Info;
  Ref<GameObject> game5Info;
  Ref<GameObject> game6Info;
  Ref<GameObject> game7Info;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  // After every scene load: opens the popup at the first visit of a game.
  static void InitInfo();
  static void OpenPopup();
  static void OpenInfo();
  static void ClosePopup();
  void CloseClick() { ClosePopup(); }
};

inline InfoPopup::Statics InfoPopup::statics{};

}  // namespace pelloran
