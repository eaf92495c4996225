#pragma once

#include <memory>
#include <optional>
#include <string>

#include "wire/enumerations.h"

namespace quennath::presentation {

/// Why the last submission did not go through: refused by a protocol rule, or illegal under one of
/// the engine's rules identifiers. Immutable and shared; the board keeps the verdict of its last
/// submission and the duel overlay words it. Verdicts have no value equality: each refused or
/// illegal submission makes a new one, and the overlay sounds its error once for each.
class PlayVerdict final {
 public:
  static std::shared_ptr<const PlayVerdict> OfRefusal(wire::ProtocolRule rule, std::string detail);
  static std::shared_ptr<const PlayVerdict> OfIllegal(std::string rule, std::string detail);

  PlayVerdict(const PlayVerdict&) = delete;
  PlayVerdict& operator=(const PlayVerdict&) = delete;

  /// Present only for a refusal by a protocol rule.
  std::optional<wire::ProtocolRule> Refused() const { return refused_; }
  /// The protocol rule's member name as the enumeration spells it, or the engine's rules
  /// identifier unchanged: the key of the refusal sentences.
  const std::string& Rule() const { return rule_; }
  /// The engine's own detail, unchanged.
  const std::string& Detail() const { return detail_; }

 private:
  PlayVerdict(std::optional<wire::ProtocolRule> refused, std::string rule, std::string detail)
      : refused_(refused), rule_(std::move(rule)), detail_(std::move(detail)) {}

  const std::optional<wire::ProtocolRule> refused_;
  const std::string rule_;
  const std::string detail_;
};

}  // namespace quennath::presentation
