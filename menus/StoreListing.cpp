/*
 * Looks the link up afresh on each call and falls back to the built-in one when the settings give
 * no usable text.
 */
#include "menus/StoreListing.h"

#include <nlohmann/json.hpp>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace pelloran {

std::string StoreListing::Link() {
  const auto file = Engine::Get().ContentDirectory() / "settings.json";
  const auto text = Content::Read(file.string(), nullptr);
  if (!text) return kDefaultLink;
  // With exceptions off, malformed JSON becomes a discarded value that is_object() rejects, so it
  // ends in the fallback too.
  const Json settings = Json::parse(*text, nullptr, false);
  const auto link = settings.is_object() ? settings.find("storeListingLink") : settings.end();
  if (!settings.is_object() || link == settings.end() || !link->is_string() || link->get<std::string>().empty()) {
    Log::Warning(file.string() + " has no \"storeListingLink\" text; sharing " + kDefaultLink);
    return kDefaultLink;
  }
  return link->get<std::string>();
}

}  // namespace pelloran
