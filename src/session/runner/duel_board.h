#pragma once

#include <optional>
#include <string>

#include "session/offers.h"
#include "wire/actions.h"
#include "wire/questions.h"
#include "wire/views.h"

namespace quennath::session {

/// The plain-text transcript of a headless duel. It is for developers, and never translated.
class DuelBoard {
 public:
  /// Whole lines, each ending in a line feed.
  static std::string Render(const wire::PlayerView& view,
                            const std::optional<wire::ControllerReveal>& reveal);
  static std::string Render(const ActionOffer& offer);
  static std::string Render(const QuestionOffer& question);

  /// A few words, without a line feed.
  static std::string Render(const wire::DuelAction& action);
  static std::string Render(const wire::OfferedOption& option);
};

}  // namespace quennath::session
