/*
 * Checks the small text helpers: digits for numbers, a capital at the start, and spaces within a
 * joined name.
 */
#include "words/text_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace quennath::words {
namespace {

TEST(TextForms, NumbersAreInvariantDigits) {
  EXPECT_EQ(Number(0), "0");
  EXPECT_EQ(Number(1234567), "1234567");
  EXPECT_EQ(Number(-42), "-42");
  // The lowest value has no positive counterpart in 64 bits, so negating it before writing the
  // digits would overflow.
  EXPECT_EQ(Number(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Number(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(TextForms, CapitalizesTheFirstCharacterOnly) {
  EXPECT_EQ(Capitalized(""), "");
  EXPECT_EQ(Capitalized("a face-down card"), "A face-down card");
  // The first character takes two bytes in UTF-8, so changing the first byte alone would not do.
  EXPECT_EQ(Capitalized("écuyer courageux"), "Écuyer courageux");
  EXPECT_EQ(Capitalized("ещё ход"), "Ещё ход");
  // One character to one: the sharp s has no single capital.
  EXPECT_EQ(Capitalized("ßa"), "ßa");
  EXPECT_EQ(Capitalized("3 cards"), "3 cards");
}

TEST(TextForms, SpacesANameAtItsCapitals) {
  EXPECT_EQ(Spaced("ChooseBranch"), "Choose Branch");
  EXPECT_EQ(Spaced("ChoosesItsBlocker"), "Chooses Its Blocker");
  // A space goes before each capital but the first, even within a run of them.
  EXPECT_EQ(Spaced("HP"), "H P");
  EXPECT_EQ(Spaced("Overrun"), "Overrun");
  EXPECT_EQ(Spaced("42"), "42");
  EXPECT_EQ(Spaced("ÉtéÀRome"), "Été À Rome");
  EXPECT_EQ(Spaced(""), "");
}

}  // namespace
}  // namespace quennath::words
