/*
 * Fills each back's slot on first request and keeps it there; an empty slot is what makes the next
 * request load again.
 */
#include "presentation/board/card_backs.h"

#include <utility>

#include "presentation/cards/card_art.h"

namespace quennath::presentation {
namespace {

void LetGo(std::optional<CardFace>& face) {
  if (face) CardArt::Release(face->Texture);
  face.reset();
}

}  // namespace

CardBacks::~CardBacks() {
  LetGo(back_);
  LetGo(viewerBack_);
  LetGo(opponentBack_);
}

const CardFace& CardBacks::Back() {
  if (!back_) back_ = CardArt::Load(CardArt::BackResource);
  return *back_;
}

const CardFace& CardBacks::Sleeve(bool viewers) {
  std::optional<CardFace>& face = viewers ? viewerBack_ : opponentBack_;
  if (!face) face = CardArt::LoadSleeve((viewers ? viewerSleeve_ : opponentSleeve_).value_or(""));
  return *face;
}

// Loads nothing itself: the next `Sleeve` call reads the new choice. A reference got from `Sleeve`
// earlier must not be used after this.
void CardBacks::SetSleeves(std::optional<std::string> viewer, std::optional<std::string> opponent) {
  viewerSleeve_ = std::move(viewer);
  opponentSleeve_ = std::move(opponent);
  LetGo(viewerBack_);
  LetGo(opponentBack_);
}

}  // namespace quennath::presentation
