/*
 * Builds a hidden banner with one label, then asks the installed store for its notice on each
 * Update and shows or hides the banner to match. The same notice text is also registered under
 * "SaveNotice" for reading from outside, apart from any banner.
 */
#include "platform/store/SaveNotice.h"

#include "platform/core/ClassState.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran {
namespace {

const Color kNight{0.075f, 0.106f, 0.235f, 0.96f};
const Color kCream{0.96f, 0.87f, 0.65f, 1};

GameObject* AddBanner(GameObject& root) {
  auto banner = std::make_unique<GameObject>("Banner");
  banner->rect.anchorMin = banner->rect.anchorMax = {0.5f, 1};
  banner->rect.anchoredPosition = {0, -300};
  banner->rect.sizeDelta = {1000, 170};
  banner->AddComponent<Image>()->color = kNight;
  return root.AddChild(std::move(banner));
}

Text* AddLabel(GameObject& banner) {
  auto label = std::make_unique<GameObject>("Label");
  label->rect.anchorMin = {0, 0};
  label->rect.anchorMax = {1, 1};
  label->rect.sizeDelta = {-60, -30};
  auto* text = label->AddComponent<Text>();
  text->fontSize = 40;
  text->minFontSize = 28;
  text->wrap = true;
  text->color = kCream;
  banner.AddChild(std::move(label));
  return text;
}

// The driver reads the notice as "SaveNotice.text" ("" while all is well).
void VisitNotice(FieldVisitor& v) {
  // Asks the store and not the banner, so the text of a passing notice can still be read after its
  // banner has gone.
  const std::string text = PrefsStore::NoticeText(Prefs::Store().notice());
  v.Observe("text", text);
}
// The initializer does the registering; the variable exists only to run it.
[[maybe_unused]] const bool kRegistered = ClassState::Register("SaveNotice", VisitNotice, [] {});

}  // namespace

SaveNotice::SaveNotice() : root_(std::make_unique<GameObject>("SaveNotice")) {
  root_->rect.anchorMin = {0, 0};
  root_->rect.anchorMax = {1, 1};
  root_->rect.sizeDelta = {0, 0};
  text_ = AddLabel(*AddBanner(*root_));
  root_->SetActive(false);
}

bool SaveNotice::Update() {
  const PrefsStore::Notice notice = Prefs::Store().notice();
  const std::string text = PrefsStore::NoticeText(notice);
  // A new text starts the count again. A passing notice shows while the count is 1 to 240 and
  // hides at 241; its text stays in the label, so the next frame does not take it for a new one.
  if (text != text_->text) shownFrames_ = 0;
  text_->text = text;
  ++shownFrames_;
  const bool shows = !text.empty() && (!PrefsStore::Passing(notice) || shownFrames_ <= kPassingNoticeFrames);
  root_->SetActive(shows);
  return shows;
}

}  // namespace pelloran
