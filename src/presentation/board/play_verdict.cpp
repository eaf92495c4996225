/*
 * Builds the two kinds of verdict, with the protocol rule's value kept only for a refusal, so its
 * presence tells them apart.
 */
#include "presentation/board/play_verdict.h"

#include <utility>

#include "wire/record/operations.h"

namespace quennath::presentation {

std::shared_ptr<const PlayVerdict> PlayVerdict::OfRefusal(wire::ProtocolRule rule,
                                                          std::string detail) {
  // The constructor is private, so `std::make_shared` could not call it.
  return std::shared_ptr<const PlayVerdict>(
      new PlayVerdict(rule, wire::Name(rule), std::move(detail)));
}

std::shared_ptr<const PlayVerdict> PlayVerdict::OfIllegal(std::string rule, std::string detail) {
  return std::shared_ptr<const PlayVerdict>(
      new PlayVerdict(std::nullopt, std::move(rule), std::move(detail)));
}

}  // namespace quennath::presentation
