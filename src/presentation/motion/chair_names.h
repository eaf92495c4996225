#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

/// The display name of each seat of the duel scene: the account names the duel behaviours write
/// over the names the scene was given. The duel screen words a seat itself when no name is held.
/// Main thread.
class ChairNames final : public scene::Component {
 public:
  /// The scene's names; empty for none.
  std::string playerOne;
  std::string playerTwo;

  /// Keeps `account` as the seat's name; a missing or empty one leaves the earlier name.
  void Write(wire::PlayerId chair, std::optional<std::string_view> account);
  /// The written name, else the scene's, else none.
  std::optional<std::string> Name(wire::PlayerId chair) const;

 private:
  std::optional<std::string> writtenOne_;
  std::optional<std::string> writtenTwo_;
};

}  // namespace quennath::presentation
