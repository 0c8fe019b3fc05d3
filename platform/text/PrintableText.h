#pragma once
#include <cstddef>
#include <string>

namespace pelloran {

// The printable part of a text: well-formed UTF-8 only (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), without the C0 controls, DEL and the C1
// controls, and at most `limit` characters of it. `cut` tells whether printable
// characters beyond the limit were left off.
std::string PrintableText(const std::string& text, size_t limit, bool* cut = nullptr);

}  // namespace pelloran
