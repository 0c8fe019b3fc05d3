/*
 * Checks what a tap on the invite button shares: a fixed sentence followed by a link. The link
 * comes from a settings file in the engine's content directory, with a built-in one as the
 * fallback. A share is seen in two ways, as a platform event and through the presenter that
 * ShareSheet calls. UseSettings has to run before Invite, which builds a new button for each call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "menus/InviteFriends.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/services/ShareSheet.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

class InviteFriendsTest : public EngineFixture {
 protected:
  void TearDown() override {
    // A test's presenter refers to a local variable that is gone by now, so it must not outlive
    // the test.
    ShareSheet::SetPresenter(nullptr);
    std::error_code ignored;
    // The path stays empty in a test that never called UseSettings, and then there is nothing to
    // remove.
    if (!contentDir_.empty()) std::filesystem::remove_all(contentDir_, ignored);
    EngineFixture::TearDown();
  }

  // A content directory whose settings file holds these words (none when empty).
  void UseSettings(const std::string& words) {
    // The process id keeps test programs that run side by side out of each other's directory.
    contentDir_ = std::filesystem::temp_directory_path() / ("pelloran-invite-" + std::to_string(::getpid()));
    std::filesystem::create_directories(contentDir_);
    if (!words.empty()) std::ofstream(contentDir_ / "settings.json") << words;
    Engine::Get().SetContentDirectory(contentDir_);
  }

  // The share requests that one tap of a freshly built invite button makes.
  std::vector<Json> Invite() {
    GameObject* button = Engine::Get().CreateObject("Invite");
    button->AddComponent<InviteFriends>();
    Engine::Get().Tap(*button);
    std::vector<Json> shares;
    // Taking the events also empties the queue; without that, the loop over bad settings would
    // count the shares of earlier rounds.
    for (auto& event : PlatformEvents::Take())
      if (event["type"] == "share") shares.push_back(event);
    return shares;
  }

  std::filesystem::path contentDir_;
};

TEST_F(InviteFriendsTest, TheGameSharesTheFixedSentenceAndTheLinkOfItsSettings) {
  std::vector<std::pair<std::string, std::string>> presented;
  ShareSheet::SetPresenter(
      [&](const std::string& subject, const std::string& text) { presented.emplace_back(subject, text); });
  const auto shares = Invite();
  const std::string text = "Try out this new cool app https://pelloran.example/app";
  ASSERT_EQ(shares.size(), 1u);
  // Compares the whole event, so an extra field fails as well as a missing one.
  EXPECT_EQ(shares[0], Json({{"type", "share"}, {"subject", "Pelloran"}, {"text", text}}));
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_EQ(presented[0], std::make_pair(std::string("Pelloran"), text));
}

TEST_F(InviteFriendsTest, TheLinkIsASetting) {
  UseSettings(R"({"storeListingLink": "https://example.org/p?id=7&ref=menu"})");
  const auto shares = Invite();
  ASSERT_EQ(shares.size(), 1u);
  // The question mark and ampersand arrive as written, with no escaping.
  EXPECT_EQ(shares[0]["text"], "Try out this new cool app https://example.org/p?id=7&ref=menu");
}

TEST_F(InviteFriendsTest, WithoutAUsableSettingTheGameSharesItsOwnPage) {
  // In order: no file, text that is not JSON, a link that is a number, and a file without the
  // link.
  for (const char* words : {"", "{not json", R"({"storeListingLink": 12})", R"({"other": "x"})"}) {
    SCOPED_TRACE(words);
    UseSettings(words);
    // The lambda limits the quiet log to the tap, so messages are heard again during the checks.
    const auto shares = [&] {
      QuietLog quiet;
      return Invite();
    }();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0]["text"], "Try out this new cool app https://pelloran.example/app");
    // Each round starts without a file. In the first there is none to delete, and remove then
    // returns false without throwing.
    std::filesystem::remove(contentDir_ / "settings.json");
  }
}

}  // namespace
}  // namespace pelloran::testing
