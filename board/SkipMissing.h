#pragma once
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"

namespace pelloran {

// The hooks of an opening reach scene objects that a board may lack or that may
// be gone (an animator, a slot image, a label). Such a hook is skipped with one
// log line, so that the rest of the opening (payment, evaluation, label, mummy
// step) still happens.
// False when the action met a missing object.
template <class Action>
bool SkipMissing(const char* what, Action action) {
  try {
    action();
    return true;
  } catch (const MissingReference& missing) {
    Log::Warning(std::string(what) + " skipped: " + missing.what());
    return false;
  }
}

}  // namespace pelloran
