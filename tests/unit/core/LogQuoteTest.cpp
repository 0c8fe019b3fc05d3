#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace pelloran::testing {
namespace {

struct QuoteCase {
  std::string value;
  std::string quoted;
};

TEST(LogQuoteTest, AValueIsQuotedOnOneLineAndCutAtACharacterWithItsFullLength) {
  const std::string eighty(80, 'a');
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  const QuoteCase table[] = {
      {"", "\"\""},
      {"2026-03-14", "\"2026-03-14\""},
      {eighty, "\"" + eighty + "\""},
      {eighty + "b", "\"" + eighty + "\u2026\" (81 bytes)"},
      {std::string(100000, 'x'), "\"" + std::string(80, 'x') + "\u2026\" (100000 bytes)"},
      // A character across the cut is left out whole, never split into bytes that read as nothing.
      {std::string(79, 'a') + euro + "z", "\"" + std::string(79, 'a') + "\u2026\" (83 bytes)"},
      {std::string(78, 'a') + euro, "\"" + std::string(78, 'a') + "\u2026\" (81 bytes)"},
      {"one\ntwo\r\t\x7f", "\"one\\x0atwo\\x0d\\x09\\x7f\""},
  };
  for (const QuoteCase& c : table) EXPECT_EQ(Log::Quoted(c.value), c.quoted) << c.value.size() << " bytes";
}

}  // namespace
}  // namespace pelloran::testing
