/*
 * Keeps a written name beside the scene's name for each seat and chooses between them on each
 * read, so a scene name that changes later still shows while nothing has been written.
 */
#include "presentation/motion/chair_names.h"

namespace quennath::presentation {

void ChairNames::Write(wire::PlayerId chair, std::optional<std::string_view> account) {
  if (!account || account->empty()) return;
  (chair == wire::PlayerId::One ? writtenOne_ : writtenTwo_) = std::string(*account);
}

std::optional<std::string> ChairNames::Name(wire::PlayerId chair) const {
  const bool one = chair == wire::PlayerId::One;
  const std::optional<std::string>& written = one ? writtenOne_ : writtenTwo_;
  if (written && !written->empty()) return written;
  const std::string& scene = one ? playerOne : playerTwo;
  if (!scene.empty()) return scene;
  return std::nullopt;
}

}  // namespace quennath::presentation
