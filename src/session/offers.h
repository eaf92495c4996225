#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "wire/actions.h"
#include "wire/enumerations.h"
#include "wire/questions.h"
#include "wire/record/list.h"

// A seat never sends an action or an option, only its position in the list that the engine sent.
// Everything here is immutable and crosses threads freely. Offers are held by shared pointer and
// compared by identity. An entry is a small value that shares its offer, so whoever keeps an entry
// can still submit it, and an offer holds no entries, so there is no cycle.

namespace quennath::session {

class ActionOffer;
class QuestionOffer;

/// A pick on its way to the engine. Callers get one from an entry and hand it to
/// `IDuelSession::Submit` unchanged; its members are for whoever implements that.
class Submission {
 public:
  /// The ordinals of the options chosen, for each question answered so far, oldest first.
  using AnswerLists = wire::List<wire::List<int>>;

  Submission(int revision, wire::PlayerId player, int action, AnswerLists answers)
      : revision_(revision), player_(player), action_(action), answers_(std::move(answers)) {}

  /// The revision of the action offer, however many questions have followed it.
  int Revision() const { return revision_; }
  wire::PlayerId Player() const { return player_; }
  int Action() const { return action_; }
  const AnswerLists& Answers() const { return answers_; }

  /// This submission with one more question answered.
  Submission With(wire::List<int> ordinals) const;

 private:
  int revision_;
  wire::PlayerId player_;
  int action_;
  AnswerLists answers_;
};

/// One entry of an `ActionOffer`. Equal to the same entry of the very same offer.
class OfferedAction {
 public:
  const wire::DuelAction& Action() const;
  const std::shared_ptr<const ActionOffer>& Offer() const { return offer_; }

  Submission Choose() const;

  bool operator==(const OfferedAction&) const = default;

 private:
  friend class ActionOffer;
  OfferedAction(std::shared_ptr<const ActionOffer> offer, int ordinal)
      : offer_(std::move(offer)), ordinal_(ordinal) {}

  std::shared_ptr<const ActionOffer> offer_;
  int ordinal_;
};

/// What one seat may do at one revision: the engine's list, whole and in its order.
class ActionOffer : public std::enable_shared_from_this<ActionOffer> {
 public:
  static std::shared_ptr<const ActionOffer> Make(int revision, wire::PlayerId player,
                                                 wire::List<wire::DuelAction> actions);
  ActionOffer(const ActionOffer&) = delete;
  ActionOffer& operator=(const ActionOffer&) = delete;

  int Revision() const { return revision_; }
  wire::PlayerId Player() const { return player_; }

  std::vector<OfferedAction> Actions() const;
  std::size_t Count() const { return actions_.size(); }
  /// Throws `ArgumentOutOfRangeError` for an index outside the list.
  OfferedAction At(int index) const;

 private:
  friend class OfferedAction;
  ActionOffer(int revision, wire::PlayerId player, wire::List<wire::DuelAction> actions)
      : revision_(revision), player_(player), actions_(std::move(actions)) {}

  int revision_;
  wire::PlayerId player_;
  wire::List<wire::DuelAction> actions_;
};

/// One option of a `QuestionOffer`. Equal to the same option of the very same question.
class OfferedAnswer {
 public:
  const wire::OfferedOption& Option() const;
  const std::shared_ptr<const QuestionOffer>& Offer() const { return offer_; }
  int Ordinal() const { return ordinal_; }

  bool operator==(const OfferedAnswer&) const = default;

 private:
  friend class QuestionOffer;
  OfferedAnswer(std::shared_ptr<const QuestionOffer> offer, int ordinal)
      : offer_(std::move(offer)), ordinal_(ordinal) {}

  std::shared_ptr<const QuestionOffer> offer_;
  int ordinal_;
};

/// A follow-up question, which remembers the submission that it interrupts. It can be answered more
/// than once, as it must be when the engine refuses a set.
class QuestionOffer : public std::enable_shared_from_this<QuestionOffer> {
 public:
  static std::shared_ptr<const QuestionOffer> Make(int revision, wire::OfferedQuestion question,
                                                   Submission asked);
  QuestionOffer(const QuestionOffer&) = delete;
  QuestionOffer& operator=(const QuestionOffer&) = delete;

  int Revision() const { return revision_; }
  const wire::OfferedQuestion& Question() const { return question_; }
  /// Whether the answer is a set of options, as for a Reserve payment or a refund.
  bool TakesSeveral() const;

  std::vector<OfferedAnswer> Options() const;
  std::size_t Count() const { return question_.Options.size(); }
  /// Throws `ArgumentOutOfRangeError` for an index outside the list.
  OfferedAnswer At(int index) const;

  /// Both throw `ArgumentError` for an option of another question.
  Submission Answer(const OfferedAnswer& answer) const;
  /// Only where `TakesSeveral`. The picks are sent in their order, repeats included.
  Submission AnswerAll(std::span<const OfferedAnswer> picks) const;

 private:
  QuestionOffer(int revision, wire::OfferedQuestion question, Submission asked)
      : revision_(revision), question_(std::move(question)), asked_(std::move(asked)) {}

  int revision_;
  wire::OfferedQuestion question_;
  Submission asked_;
};

/// Finds the choices that are none, because there is only one thing to pick.
class ForcedChoice {
 public:
  /// The only entry besides conceding, which is always on offer.
  static std::optional<OfferedAction> Of(const ActionOffer& offer);
  static std::optional<OfferedAnswer> Of(const QuestionOffer& question);

  /// Whether the seat can do nothing in a response window but pass.
  static bool IsWindowPass(const ActionOffer& offer, std::optional<wire::PromptSort> prompt);
};

}  // namespace quennath::session
