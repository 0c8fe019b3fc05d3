/*
 * Asks for acceptance of the terms by version number. CheckGTC compares the stored version with
 * LATEST_GTC_VESRION and opens the popup when it is lower. SaveClick stores the acceptance and
 * closes, while CloseClick stores nothing, so terms not yet accepted come up again at the next
 * check.
 */
#include "settings/GTC.h"

#include <algorithm>

#include "menus/Popups.h"
#include "platform/core/Calls.h"
#include "platform/core/ClassState.h"
#include "platform/core/Handlers.h"
#include "platform/store/PrefsStore.h"
#include "settings/EffectSound.h"

namespace pelloran {
namespace {

// No stored entry gives 0, which is below version 1 and so counts as not accepted.
int AcceptedVersion() { return Prefs::GetInt(GTC::statics.LATEST_GTC_VESRION_ACCEPTED, 0); }

}  // namespace

void GTC::Statics::Visit(FieldVisitor& v) {
  v.Field("LATEST_GTC_VESRION_ACCEPTED", LATEST_GTC_VESRION_ACCEPTED);
  v.Field("LATEST_GTC_VESRION", LATEST_GTC_VESRION);
}

void GTC::ResetGTC() { Prefs::SetInt(statics.LATEST_GTC_VESRION_ACCEPTED, 0); }

void GTC::CheckGTC() {
  if (AcceptedVersion() < statics.LATEST_GTC_VESRION) OpenPopup();
}

void GTC::OpenPopup() { Popups::Open(kPopupName); }

void GTC::ClosePopup() { Popups::Close(kPopupName); }

// An acceptance from a newer release stays: accepting again never lowers it.
void GTC::SaveClick() {
  Prefs::SetInt(statics.LATEST_GTC_VESRION_ACCEPTED, std::max(AcceptedVersion(), statics.LATEST_GTC_VESRION));
  PlayEffectClip(gameObject(), "tap");
  ClosePopup();
}

PELLORAN_REGISTER_COMPONENT(GTC)
PELLORAN_CLASS_STATE(GTC)
PELLORAN_TAP_HANDLER(GTC, SaveClick)
PELLORAN_TAP_HANDLER(GTC, CloseClick)
PELLORAN_CALLABLE(GTC, CheckGTC)

}  // namespace pelloran
