/*
 * Guards the use of a seat as a table index, and turns a finish into its JSON word and back.
 * Reading is strict and throws on an unknown word, while writing always finds a word to put out.
 */
#include "wire/enumerations.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "wire/record/mismatch.h"

namespace quennath::wire {
namespace {

// Must keep the order of the enumerators of `Finish`, because the position is the number in both
// directions: "foil" at 1 is `Finish::Foil`.
constexpr std::array<std::string_view, 3> kFinishWords = {"nonfoil", "foil", "signature"};

}  // namespace

std::size_t SeatIndex(PlayerId seat) {
  if (!IsDeclared(seat)) throw ArgumentOutOfRangeError("seat", Name(seat), "a seat is One or Two");
  return static_cast<std::size_t>(seat);
}

Finish FinishConverter::Read(const json::Value& source) {
  if (!source.IsNull() && !source.String()) throw record::Mismatch("a string", source);
  const std::string_view word = source.String().value_or("");
  // The match is exact, so "Foil" with a capital is refused.
  for (std::size_t number = 0; number < kFinishWords.size(); ++number) {
    if (kFinishWords[number] == word) return static_cast<Finish>(number);
  }
  throw json::JsonError(fmt::format("`{}` is not one of C-FINISH's three words", word));
}

void FinishConverter::Write(json::Writer& writer, Finish finish) {
  // An undeclared number would index past the table, so it is written as "nonfoil".
  const Finish written = IsDeclared(finish) ? finish : Finish::NonFoil;
  writer.String(kFinishWords[static_cast<std::size_t>(written)]);
}

}  // namespace quennath::wire
