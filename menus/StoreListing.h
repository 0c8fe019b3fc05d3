#pragma once
#include <string>

namespace pelloran {

// The link to the game's store page, a setting of content/settings.json
// ({"storeListingLink": "..."}); the game's own page when the file does not say.
class StoreListing {
 public:
  static constexpr const char* kDefaultLink = "https://pelloran.example/app";
  static std::string Link();
};

}  // namespace pelloran
