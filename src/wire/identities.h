#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "wire/record/declare.h"

namespace quennath::wire {

/// One card within one duel.
struct CardInstanceId {
  int Value = 0;

  auto operator<=>(const CardInstanceId&) const = default;
  static const record::Type& TypeTable();
};

/// One printing of the card catalogue.
struct CardDefinitionId {
  std::string Value;
  /// Read from a JSON null: its text is empty, but it equals only another such id.
  bool IsNull = false;

  auto operator<=>(const CardDefinitionId&) const = default;
  static const record::Type& TypeTable();
};

QUENNATH_USE_OPERATORS;

/// A JSON number; as an object's key, its decimal text.
struct CardInstanceIdConverter {
  static CardInstanceId Read(const json::Value& source);
  static void Write(json::Writer& writer, CardInstanceId id);
  static CardInstanceId ReadKey(std::string_view key);
  static std::string WriteKey(CardInstanceId id);
  static std::string Print(CardInstanceId id);
};
CardInstanceIdConverter ConverterOf(CardInstanceId);

/// A JSON string or null; as an object's key, its text.
struct CardDefinitionIdConverter {
  static CardDefinitionId Read(const json::Value& source);
  static void Write(json::Writer& writer, const CardDefinitionId& id);
  static CardDefinitionId ReadKey(std::string_view key);
  static std::string WriteKey(const CardDefinitionId& id);
  static std::string Print(const CardDefinitionId& id);
};
CardDefinitionIdConverter ConverterOf(const CardDefinitionId&);

}  // namespace quennath::wire

template <>
struct std::hash<quennath::wire::CardInstanceId> {
  std::size_t operator()(quennath::wire::CardInstanceId id) const noexcept {
    return std::hash<int>{}(id.Value);
  }
};

template <>
struct std::hash<quennath::wire::CardDefinitionId> {
  std::size_t operator()(const quennath::wire::CardDefinitionId& id) const noexcept {
    return std::hash<std::string>{}(id.Value);
  }
};
