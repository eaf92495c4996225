/*
 * Opens a duel in the library and builds the session over a channel that owns the duel's handle.
 */
#include "session/native/in_process_duel_session.h"

#include <utility>

#include "session/native/native_methods.h"
#include "wire/boundary_messages.h"

namespace quennath::session {

std::unique_ptr<InProcessDuelSession> InProcessDuelSession::Open(
    const std::string& openingDocument) {
  const auto opened = ReadBoundaryAnswer<wire::BoundaryAnswer::DuelOpened>(
      NativeMethods::DuelOpen(openingDocument));
  // The channel takes the handle first, so if building the session throws, the channel's
  // destructor still closes the duel.
  auto channel = std::make_unique<NativeChannel>(opened.Duel);
  return std::unique_ptr<InProcessDuelSession>(new InProcessDuelSession(std::move(channel)));
}

wire::CataloguedCardSet InProcessDuelSession::Catalogue(const std::string& catalogueRequest) {
  const auto catalogued = ReadBoundaryAnswer<wire::BoundaryAnswer::Catalogued>(
      NativeMethods::CardCatalogue(catalogueRequest));
  return {.Catalogue = catalogued.Catalogue, .Fingerprint = catalogued.Fingerprint};
}

// The base is initialised before the member, while the parameter still owns the channel. Moving
// the pointer afterwards leaves the channel at its address, so the base's reference stays valid.
InProcessDuelSession::InProcessDuelSession(std::unique_ptr<NativeChannel> channel)
    : DuelProtocol(*channel), channel_(std::move(channel)) {}

}  // namespace quennath::session
