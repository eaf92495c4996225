#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "session/offers.h"
#include "wire/actions.h"
#include "wire/questions.h"

namespace quennath::presentation {

/// Something the player may do, with the words the duel wording gave it, hung on a card, a zone, a
/// seat's side or the board. Immutable; lives as long as the offer or question that made it. Only
/// the placement of offers makes them. Main thread.
class Affordance {
 public:
  Affordance(const Affordance&) = delete;
  Affordance& operator=(const Affordance&) = delete;
  virtual ~Affordance() = default;

  /// Shown in capitals.
  const std::string& Label() const { return label_; }
  /// Shown beneath the label when it is not empty.
  const std::string& Detail() const { return detail_; }

 protected:
  Affordance(std::string label, std::string detail)
      : label_(std::move(label)), detail_(std::move(detail)) {}

 private:
  const std::string label_;
  const std::string detail_;
};

/// An offered action.
class PlayAffordance final : public Affordance {
 public:
  PlayAffordance(session::OfferedAction offered, std::string label, std::string detail)
      : Affordance(std::move(label), std::move(detail)), offered_(std::move(offered)) {}

  const session::OfferedAction& Offered() const { return offered_; }
  const wire::DuelAction& Action() const { return offered_.Action(); }

 private:
  const session::OfferedAction offered_;
};

/// An offered answer to a follow-up question.
class AnswerAffordance final : public Affordance {
 public:
  AnswerAffordance(session::OfferedAnswer offered, std::string label, std::string detail)
      : Affordance(std::move(label), std::move(detail)), offered_(std::move(offered)) {}

  const session::OfferedAnswer& Offered() const { return offered_; }
  const wire::OfferedOption& Option() const { return offered_.Option(); }

 private:
  const session::OfferedAnswer offered_;
};

/// Affordances are held by shared pointer, so that "is this the same one?" asks about identity.
using PlayAffordances = std::vector<std::shared_ptr<const PlayAffordance>>;
using AnswerAffordances = std::vector<std::shared_ptr<const AnswerAffordance>>;

}  // namespace quennath::presentation
