/*
 * Opens the information popup and switches its pages. Awake copies the instance's references into
 * class-wide statics, which the static methods then read. InitInfo decides by a stored flag
 * whether to open, OpenPopup activates the popup, and OpenInfo shows the page whose position in
 * Pages equals the scene value. Activation has to come before OpenInfo, since a popup that starts
 * inactive fills the statics only on its first activation.
 */
#include "menus/InfoPopup.h"

#include <array>

#include "account/StatusGold.h"
#include "menus/InfoPage.h"
#include "menus/Popups.h"
#include "platform/core/Calls.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {
namespace {

#define COPIED(field) PELLORAN_COPIED_FIELD(InfoPopup, field, field##Static, Creation)
constexpr CopiedFieldTable kPages(COPIED(scrollRect), COPIED(mainSceneInfo), COPIED(game1Info), COPIED(game2Info),
                                  COPIED(game3Info), COPIED(game4Info), COPIED(game5Info), COPIED(game6Info),
                                  COPIED(game7Info));
#undef COPIED

// The pages in the order of the scene values: the main menu, then games 1 to 7.
std::array<Ref<GameObject>*, 8> Pages() {
  auto& s = InfoPopup::statics;
  return {&s.mainSceneInfoStatic, &s.game1InfoStatic, &s.game2InfoStatic, &s.game3InfoStatic,
          &s.game4InfoStatic,     &s.game5InfoStatic, &s.game6InfoStatic, &s.game7InfoStatic};
}

}  // namespace

void InfoPopup::Statics::Visit(FieldVisitor& v) {
  kPages.VisitCopies(v, *this);
  v.Field("INFO_OPENED", INFO_OPENED);
}

void InfoPopup::VisitFields(FieldVisitor& v) { kPages.VisitFields(v, *this); }

void InfoPopup::Awake() { kPages.Copy(*this, statics, CopyWhen::Creation); }

void InfoPopup::InitInfo() {
  const StatusGold::SceneLoaded scene = StatusGold::statics.sceneLoaded;
  const std::string key = statics.INFO_OPENED + EnumName(scene);
  if (Prefs::GetInt(key, 0) != 0 || scene == StatusGold::SceneLoaded::MainScene) return;
  // Stored before opening, so the flag stays set even when Popups::Open finds no popup.
  Prefs::SetInt(key, 1);
  OpenPopup();
}

void InfoPopup::OpenPopup() {
  if (Popups::Open(kPopupName)) OpenInfo();
}

void InfoPopup::OpenInfo() {
  const auto pages = Pages();
  // The page from the last opening may still be active, so all of them are hidden first.
  for (Ref<GameObject>* page : pages)
    if (*page) (*page)->SetActive(false);
  const auto index = static_cast<size_t>(StatusGold::statics.sceneLoaded);
  // Scene value 3 picks game3Info; a value of 8 or more, or an empty reference, leaves every page
  // hidden.
  if (index < pages.size() && *pages[index]) {
    GameObject& page = **pages[index];
    page.SetActive(true);
    if (index > 0) ShowBoardRules(page, static_cast<int>(index));
    LayOutPage(page);
  }
  if (statics.scrollRectStatic) statics.scrollRectStatic->normalizedPosition = {1, 1};
}

void InfoPopup::ClosePopup() { Popups::Close(kPopupName); }

PELLORAN_REGISTER_COMPONENT(InfoPopup)
PELLORAN_CLASS_STATE(InfoPopup)
PELLORAN_TAP_HANDLER(InfoPopup, CloseClick)
PELLORAN_CALLABLE(InfoPopup, OpenPopup)

}  // namespace pelloran
