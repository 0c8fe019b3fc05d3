/*
 * Reads the store link once at creation and appends it to the share text on each tap.
 */
#include "menus/InviteFriends.h"

#include "menus/StoreListing.h"
#include "platform/services/ShareSheet.h"

namespace pelloran {

void InviteFriends::Awake() { storeListingLink_ = StoreListing::Link(); }

void InviteFriends::OnTap() { ShareSheet::Share(kSubject, kText + storeListingLink_); }

PELLORAN_REGISTER_COMPONENT(InviteFriends)

}  // namespace pelloran
