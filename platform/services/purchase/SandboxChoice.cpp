/*
 * Translates between the tester's text and the sandbox's choices. Only "slow" may carry a value
 * after a colon; malformed text gives nullopt rather than a default.
 */
#include "platform/services/purchase/SandboxChoice.h"

#include <charconv>

namespace pelloran {
namespace {

constexpr double kDefaultSlowSeconds = 5;
constexpr double kLongestSlowSeconds = 3600;

template <class E>
std::optional<E> Named(const std::string& text) {
  // The index in the name list becomes the enum value, so the names must stay in the order of the
  // enumerators.
  const auto& names = EnumNames<E>::kNames;
  for (size_t i = 0; i < names.size(); ++i)
    if (text == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

std::optional<double> SlowSeconds(const std::string& text) {
  double seconds = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The end check refuses trailing text such as "3s", and the negated range test also refuses NaN,
  // for which both comparisons are false.
  if (ec != std::errc() || end != text.data() + text.size() || !(seconds >= 0 && seconds <= kLongestSlowSeconds))
    return std::nullopt;
  return seconds;
}

}  // namespace

std::optional<SandboxChoice> ParseSandboxChoice(const std::string& text) {
  const auto colon = text.find(':');
  // Without a colon, find gives npos and substr takes the whole text. "slow:2.5" splits at 4 into
  // "slow" and "2.5".
  const auto outcome = Named<SandboxOutcome>(text.substr(0, colon));
  if (!outcome) return std::nullopt;
  if (colon == std::string::npos) {
    return SandboxChoice{*outcome, *outcome == SandboxOutcome::Slow ? kDefaultSlowSeconds : 0};
  }
  if (*outcome != SandboxOutcome::Slow) return std::nullopt;
  const auto seconds = SlowSeconds(text.substr(colon + 1));
  if (!seconds) return std::nullopt;
  return SandboxChoice{*outcome, *seconds};
}

std::string SandboxChoiceText(const SandboxChoice& choice) {
  std::string text = EnumName(choice.outcome);
  if (choice.outcome == SandboxOutcome::Slow) {
    char seconds[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double: 5
    // becomes "slow:5".
    const auto [end, ec] = std::to_chars(seconds, seconds + sizeof seconds, choice.seconds);
    text += ":" + std::string(seconds, ec == std::errc() ? end : seconds);
  }
  return text;
}

std::optional<SandboxInit> ParseSandboxInit(const std::string& text) { return Named<SandboxInit>(text); }

}  // namespace pelloran
