#pragma once
#include <cstddef>
#include <string>

namespace pelloran {

// The printable part of a text: well-formed UTF-8 only (no overlong forms, no
// surrogates, nothing beyond U+10FFFF), without the controls (C0, DEL, C1) and
// without the characters that show nothing themselves but hide, join or
// reorder what is around them (bidirectional embeddings, overrides, isolates
// and marks, zero-width and other invisible characters), and at most `limit`
// characters of it. `cut` tells whether printable characters beyond the limit
// were left off.
std::string PrintableText(const std::string& text, size_t limit, bool* cut = nullptr);

// The printable part of a text in at most `limit` characters: a longer one
// ends with an ellipsis in the last place, so that it shows it was cut.
std::string ShortenedText(const std::string& text, size_t limit);

}  // namespace pelloran
