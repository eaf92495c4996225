#pragma once

#include <optional>
#include <string>

#include "presentation/cards/card_face.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

/// The pictures a board shows where a card's face is not to be seen: the plain card back and the
/// sleeves of the two sides, each read from the card-art store on first use and held until the
/// sleeves change or the board goes. Main thread; owned by the board presenter.
class CardBacks {
 public:
  CardBacks() = default;
  CardBacks(const CardBacks&) = delete;
  CardBacks& operator=(const CardBacks&) = delete;
  ~CardBacks();

  /// The resource "CardBack".
  const CardFace& Back();
  /// The sleeve of the viewer's side, or of the other side.
  const CardFace& Sleeve(bool viewers);
  /// Forgets both sleeve faces, not the plain back.
  void SetSleeves(std::optional<std::string> viewer, std::optional<std::string> opponent);

 private:
  std::optional<CardFace> back_;
  std::optional<std::string> viewerSleeve_;
  std::optional<std::string> opponentSleeve_;
  std::optional<CardFace> viewerBack_;
  std::optional<CardFace> opponentBack_;
};

}  // namespace quennath::presentation
