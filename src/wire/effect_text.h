#pragma once

#include <optional>
#include <string>

#include "wire/enumerations.h"
#include "wire/record/declare.h"

namespace quennath::wire {

// What a card's text asks for. The client words these records and never evaluates them.

/// A candidate's quantity stands on the left.
QUENNATH_RECORD(ValueComparison,
    (ComparisonOp, Comparison),
    (int, Value));

/// What a candidate must have in common with a reference card.
QUENNATH_RECORD(Likeness,
    (LikenessOf, Of),
    (bool, Name),
    (bool, PrintedResourceValue));

/// Which units an effect may take. A null member asks for nothing, and a list that is present,
/// even an empty one, wins over the single member before it.
QUENNATH_RECORD(TargetFilter,
    (std::optional<CardKind>, Kind),
    (std::optional<List<CardKind>>, Kinds),
    (std::optional<wire::Subtype>, Subtype),
    (std::optional<List<wire::Subtype>>, Subtypes),
    (std::optional<List<wire::Subtype>>, WithoutSubtypes, Optional),
    (std::optional<PlayerRef>, Controller),
    (std::optional<std::string>, NameEquals),
    (std::optional<std::string>, NameContains),
    (std::optional<std::string>, NameNotEquals),
    (std::optional<ValueComparison>, PrintedResourceValue),
    (std::optional<wire::ResourceType>, ResourceType),
    (std::optional<wire::ResourceType>, PrintedResourceType),
    (std::optional<wire::ResourceType>, WithoutResourceType, Optional),
    (std::optional<std::string>, RulesTextContains),
    (std::optional<StatusName>, HasStatus),
    (std::optional<bool>, FaceUp),
    (std::optional<bool>, Sacrificeable),
    (std::optional<bool>, Damaged),
    (bool, AnyUnit),  // duelists included; no other member counts then
    (bool, Original),
    (std::optional<Likeness>, Like),
    (bool, IncludePlayers, Optional),
    (std::optional<List<int>>, PrintedResourceValues, Optional),
    (std::optional<ArrivalRoute>, ArrivedBy, Optional));

namespace TargetSpec {

QUENNATH_RECORD(ChosenWithFilter,
    (TargetFilter, Filter),
    (int, Count),
    (bool, ExcludingSelf),
    // The variable that the count is tied to.
    (std::optional<VariableName>, CountOf));

}  // namespace TargetSpec

QUENNATH_UNION(Amount,
    (Literal, (int, Value)),
    (Variable, (VariableName, Name)),
    (CardCount, (wire::Zone, Zone), (PlayerRef, Owner), (TargetFilter, Filter)),
    (Difference, (Amount, From), (Amount, Minus)),
    (ChosenUnitStat, (wire::Stat, Stat)));

QUENNATH_UNION(Cost,
    (SacrificeCreatures, (int, Count), (TargetFilter, Filter), (bool, All)),
    (DiscardCards, (int, Count)),
    (ExileFromDiscard, (int, Count), (TargetFilter, Filter)),
    (PayHp, (int, Amount)),
    (PayResources, (ResourceType, Resource), (wire::Amount, Amount)),
    (ExileFromEach, (TargetFilter, Filter), (List<Zone>, Zones)));

namespace Requirement {

/// Met by paying one of the costs, which an answer names by its position.
QUENNATH_RECORD(AlternativeCosts,
    (List<Cost>, Alternatives));

}  // namespace Requirement

}  // namespace quennath::wire
