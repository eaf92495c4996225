/*
 * Builds the outcome of a drawing through two factories, each setting one of the two values.
 */
#include "menus/decks/deck_picture_result.h"

#include <utility>

#include "core/errors.h"

namespace quennath::menus {

DeckPictureResult DeckPictureResult::Of(std::vector<std::byte> png) {
  if (png.empty()) throw ArgumentError("png", "a drawn picture has bytes");
  DeckPictureResult result;
  result.png_ = std::move(png);
  return result;
}

DeckPictureResult DeckPictureResult::Failure(std::string problem) {
  DeckPictureResult result;
  // An exception without a message still gives the reader of `Problem` some words to show.
  result.problem_ = problem.empty() ? std::string("the picture was not drawn") : std::move(problem);
  return result;
}

}  // namespace quennath::menus
