#pragma once

#include "rules/game/interview.h"
#include "rules/game/offers.h"
#include "rules/game/table.h"

namespace quennath::rules {

/// Asks the offer's questions and then, unless the interview has halted, carries it out.
void TakeOffer(Table& table, wire::PlayerId seat, const Offer& offer, Interview& interview);

}  // namespace quennath::rules
