/*
 * Holds the out-of-line parts of two test components and registers them with the platform.
 * Recorder's journal is one list for the whole process, and the tap handler bound here writes to
 * it too, so component callbacks and scene-bound taps can be read back in one order.
 */
#include "unit/core/TestComponents.h"

#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"

namespace pelloran::testing {

// Built on first use and never emptied here, so entries from an earlier test stay until a caller
// clears them.
std::vector<std::string>& Recorder::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Recorder::Awake() {
  Note("Awake");
  // Noting comes first, so "Awake" stands before anything the deactivation adds.
  if (deactivateSelfOnAwake) gameObject().SetActive(false);
}

void Holder::VisitFields(FieldVisitor& v) {
  v.Field("number", number);
  v.Field("fraction", fraction);
  v.Field("flag", flag);
  v.Field("words", words);
  v.Field("sprite", sprite);
  v.Field("tint", tint);
  v.Field("angles", angles);
  v.Field("mood", mood);
  v.Field("other", other);
  v.Field("label", label);
  v.Field("numbers", numbers);
}

// A handler bound in the test scenes: notes the object it ran for.
struct TestHandlers {
  static void Ping() { Recorder::Journal().push_back("TestHandlers.Ping"); }
};

PELLORAN_REGISTER_COMPONENT(Recorder)
PELLORAN_REGISTER_COMPONENT(Holder)

namespace {
[[maybe_unused]] const bool ping =
    Handlers::RegisterTap("TestHandlers.Ping", [](GameObject&) { TestHandlers::Ping(); });
}

}  // namespace pelloran::testing
