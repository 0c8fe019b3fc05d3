#pragma once
#include <optional>
#include <string>

#include "platform/core/Fields.h"

namespace pelloran {

// What the sandbox store does with one purchase, as a tester picks it.
enum class SandboxOutcome { Approve, Decline, Cancel, Slow, Deferred, Interrupted };

struct SandboxChoice {
  SandboxOutcome outcome = SandboxOutcome::Approve;
  double seconds = 0;  // Slow: approved this long after the purchase starts
  bool operator==(const SandboxChoice&) const = default;
};

// How the sandbox answers an initialisation.
enum class SandboxInit { Ok, ServiceUnavailable, NoProducts, Hanging };

// "approve", "decline", "cancel", "slow" (5 s) or "slow:SECONDS", "deferred", "interrupted".
std::optional<SandboxChoice> ParseSandboxChoice(const std::string& text);
std::string SandboxChoiceText(const SandboxChoice& choice);
// "ok", "unavailable", "no-products", "hanging".
std::optional<SandboxInit> ParseSandboxInit(const std::string& text);

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::SandboxOutcome, "approve", "decline", "cancel", "slow", "deferred", "interrupted");
PELLORAN_ENUM_NAMES(pelloran::SandboxInit, "ok", "unavailable", "no-products", "hanging");
