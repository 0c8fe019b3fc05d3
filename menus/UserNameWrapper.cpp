#include "menus/UserNameWrapper.h"

#include "account/UserInfo.h"
#include "menus/Popups.h"
#include "menus/ProfileItems.h"
#include "menus/UserInfoPopupWrapper.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"

namespace pelloran {
namespace {

// Length of the well-formed UTF-8 sequence at text[i] (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), or 0 when it is not one.
size_t SequenceLength(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 0 || i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, C2 80 to C2 9F).
bool IsControl(const std::string& text, size_t i, size_t length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

// The clean characters of the text, at most limit of them; sets cut when more followed.
std::string CleanPrefix(const std::string& text, size_t limit, bool& cut) {
  std::string kept;
  size_t characters = 0;
  cut = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    if (!IsControl(text, i, length)) {
      if (characters == limit) {
        cut = true;
        break;
      }
      kept.append(text, i, length);
      ++characters;
    }
    i += length;
  }
  return kept;
}

}  // namespace

std::string UserNameWrapper::CleanName(const std::string& typed) {
  bool cut = false;
  return CleanPrefix(typed, kNameLimit, cut);
}

std::string UserNameWrapper::ShownName(const std::string& stored) {
  bool cut = false;
  std::string shown = CleanPrefix(stored, kNameLimit, cut);
  if (!cut) return shown;
  return CleanPrefix(stored, kNameLimit - 1, cut) + "\u2026";
}

void UserNameWrapper::OpenPopup() {
  if (!Popups::Open(kPopupName) || !statics.inputStatic) return;
  statics.inputStatic->SetText(UserInfo::GetName());
}

void UserNameWrapper::ClosePopup() { Popups::Close(kPopupName); }

// The field's own limit and filter decide what the name holds; what it shows is stored as it is.
void UserNameWrapper::SaveClick() {
  if (statics.inputStatic) {
    statics.inputStatic->SetText(CleanName(statics.inputStatic->text()));
    UserInfo::SaveName(statics.inputStatic->text());
  }
  PlayTapSound(gameObject());
  UserInfo::DisplayName();
  UserInfoPopupWrapper::ReInit();
  ClosePopup();
}

PELLORAN_REGISTER_COMPONENT(UserNameWrapper)
PELLORAN_CLASS_STATE(UserNameWrapper)
PELLORAN_TAP_HANDLER(UserNameWrapper, SaveClick)
PELLORAN_TAP_HANDLER(UserNameWrapper, CloseClick)

}  // namespace pelloran
