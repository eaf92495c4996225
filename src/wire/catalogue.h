#pragma once

#include <optional>
#include <string>

#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/record/declare.h"

namespace quennath::wire {

QUENNATH_RECORD(CreatureStats,
    (int, BaseAtk),
    (int, BaseMaxHp),
    (List<Subtype>, Subtypes));

/// What an equipment gives the creature that wears it.
QUENNATH_RECORD(EquipmentStats,
    (int, Atk),
    (int, Shield));

/// What a printing carries besides its rules.
QUENNATH_RECORD(CardMetadata,
    (std::string, Rarity),
    (std::string, SetCode),
    (std::string, Serial),  // also the key of the printing's picture
    (std::string, Artist),
    (std::string, Edition),
    (std::string, Regulation));

/// One printing.
QUENNATH_RECORD(CatalogueEntry,
    (CardDefinitionId, Id),
    (std::string, Name),
    (CardKind, Kind),
    (int, ResourceValue),  // the cost, or the bounty of a legendary creature
    (wire::ResourceType, ResourceType),
    (std::optional<CreatureStats>, Stats),
    (std::string, RulesText),  // as `RulesMarkup` reads it
    (CardMetadata, Metadata),
    (std::optional<wire::EquipmentStats>, EquipmentStats));

/// One card set.
QUENNATH_RECORD(CardCatalogue,
    (List<CatalogueEntry>, Printings),
    (List<std::string>, Keywords));

/// A catalogue with the fingerprint of its card set, which goes out with every seat request.
QUENNATH_RECORD(CataloguedCardSet,
    (CardCatalogue, Catalogue),
    (std::optional<std::string>, Fingerprint));

}  // namespace quennath::wire
