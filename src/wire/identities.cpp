/*
 * Carries the two kinds of card id between JSON and memory, as values, as object keys and as
 * printed text. A card within a duel is a 32-bit number and a printing is a string that may be
 * null. Each id's type table names the converter that does this work for it.
 */
#include "wire/identities.h"

#include <fmt/format.h>

#include "core/json.h"
#include "core/json_writer.h"
#include "core/strings.h"
#include "wire/record/member_types.h"
#include "wire/record/mismatch.h"

namespace quennath::wire {

const record::Type& CardInstanceId::TypeTable() {
  // Being static, the table outlives the call, so the returned reference stays valid.
  static constexpr record::ConvertedType<CardInstanceId, CardInstanceIdConverter> kType(
      "CardInstanceId");
  return kType;
}

CardInstanceId CardInstanceIdConverter::Read(const json::Value& source) {
  const auto number = source.Int32();
  if (!number) throw record::Mismatch("the number of a card", source);
  return {*number};
}

void CardInstanceIdConverter::Write(json::Writer& writer, CardInstanceId id) {
  writer.Int(id.Value);
}

// JSON keys are strings, so the number has to be parsed from text here: the key "42" gives the id
// 42.
CardInstanceId CardInstanceIdConverter::ReadKey(std::string_view key) {
  const auto number = ParseInt32(key);
  if (!number) throw record::Mismatch(fmt::format("\"{}\" is not the number of a card", key));
  return {*number};
}

std::string CardInstanceIdConverter::WriteKey(CardInstanceId id) { return Print(id); }

std::string CardInstanceIdConverter::Print(CardInstanceId id) { return fmt::to_string(id.Value); }

const record::Type& CardDefinitionId::TypeTable() {
  static constexpr record::ConvertedType<CardDefinitionId, CardDefinitionIdConverter> kType(
      "CardDefinitionId");
  return kType;
}

CardDefinitionId CardDefinitionIdConverter::Read(const json::Value& source) {
  // Null is kept apart from an empty string by the flag, so that `Write` can put out null again.
  if (source.IsNull()) return {.IsNull = true};
  const auto text = source.String();
  if (!text) throw record::Mismatch("the id of a printing", source);
  return {std::string(*text)};
}

void CardDefinitionIdConverter::Write(json::Writer& writer, const CardDefinitionId& id) {
  if (id.IsNull) {
    writer.Null();
  } else {
    writer.String(id.Value);
  }
}

// A key is always text, so the id read here never has `IsNull` set.
CardDefinitionId CardDefinitionIdConverter::ReadKey(std::string_view key) {
  return {std::string(key)};
}

std::string CardDefinitionIdConverter::WriteKey(const CardDefinitionId& id) { return id.Value; }

std::string CardDefinitionIdConverter::Print(const CardDefinitionId& id) { return id.Value; }

}  // namespace quennath::wire
