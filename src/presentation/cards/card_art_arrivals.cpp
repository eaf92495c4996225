/*
 * Holds a handle to the one pumping component: `Run` fills it when it is empty, and the
 * component's frame update passes control to `CardArt::Pump`.
 */
#include "presentation/cards/card_art_arrivals.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/cards/card_art.h"

namespace quennath::presentation {
namespace {

scene::Handle<CardArtArrivals> running;

}  // namespace

void CardArtArrivals::Run() {
  if (running) return;
  running = scene::Scenes::Lasting().Add("card art arrivals").Add<CardArtArrivals>();
}

void CardArtArrivals::OnUpdate() { CardArt::Pump(); }

}  // namespace quennath::presentation
