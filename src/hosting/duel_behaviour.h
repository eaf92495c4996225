#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "hosting/handed_choices.h"
#include "hosting/kept_link.h"
#include "hosting/seated_play.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "session/offers.h"
#include "session/runner/duel_choices.h"
#include "wire/coin_toss.h"
#include "wire/enumerations.h"
#include "wire/seat_badge.h"
#include "wire/server_messages.h"
#include "wire/views.h"

namespace quennath::presentation {
class ChairNames;
class DuelPresenter;
class DuelScreen;
class DuelUi;
}  // namespace quennath::presentation

namespace quennath::hosting {

/// The duel scene's component that follows one seat and shows it. Each frame it carries what the
/// seat's thread published (drawings, clock readings, the toss, the seating, the link's health and
/// the seat's failure) to the board and the overlay, and the person's decisions back through the
/// handed chooser. Main thread; it never waits on the seat beyond the seat's short locks.
///
/// It follows the online seat that the menus hand over, or the hosted seat of a tutorial or a duel
/// against the computer that their behaviours adopt. With nothing handed over, it takes a seat of
/// its own from the values set on it, which is how the development seat plays.
class QuennathDuelBehaviour final : public scene::Component {
 public:
  static constexpr std::string_view QuitArgument = "-quennath-quit-when-decided";
  /// The player of the staged opening whose deck the development seat sits with.
  static constexpr std::string_view JoiningDeck = "playerOne";
  static constexpr std::int64_t NewMatch = 0;
  static constexpr std::int32_t DefaultPollMilliseconds = 250;

  /// Turns the person's handed chooser into the one that plays the seat.
  using PlayedBy = std::function<std::shared_ptr<session::IDuelChoices>(
      const std::shared_ptr<HandedChoices>& handed)>;

  // Set in the scene. The first four are the development seat's.

  /// The game server, "host:port".
  std::string server;
  std::string account;
  std::int64_t match = NewMatch;
  /// A seat ticket to redeem instead of sitting as `account`.
  std::string ticket;
  std::int32_t pollMilliseconds = DefaultPollMilliseconds;
  /// The automatic chooser's seeds, used when there is no overlay host.
  std::int64_t playerOneSeed = 32;
  std::int64_t playerTwoSeed = 33;
  scene::Handle<presentation::DuelPresenter> presenter;
  scene::Handle<presentation::ChairNames> chairs;
  scene::Handle<presentation::DuelUi> screen;

  QuennathDuelBehaviour() = default;

  // Following a running seat. Each throws `ArgumentError` on "seated" for none; every other failure
  // is reported as the seat's and disposes it.

  void Adopt(presentation::DuelPresenter* board, presentation::ChairNames* names,
             std::shared_ptr<SeatedPlay> seated, std::int64_t oneSeed, std::int64_t twoSeed);
  void Adopt(presentation::DuelPresenter* board, presentation::ChairNames* names,
             presentation::DuelUi* through, std::shared_ptr<SeatedPlay> seated,
             std::int64_t oneSeed, std::int64_t twoSeed);
  /// `playedBy` is required (`ArgumentError`); the seeds are the component's.
  void Adopt(presentation::DuelPresenter* board, presentation::ChairNames* names,
             presentation::DuelUi* through, std::shared_ptr<SeatedPlay> seated, PlayedBy playedBy);

  // Taking a seat of its own. A failure is reported as the seat's.

  void Play(presentation::DuelPresenter* board, presentation::ChairNames* names,
            std::string address, std::string who, std::int64_t joining, std::int32_t poll,
            std::int64_t oneSeed, std::int64_t twoSeed);
  void Redeem(presentation::DuelPresenter* board, presentation::ChairNames* names,
              std::string address, std::string redeeming, std::int32_t poll, std::int64_t oneSeed,
              std::int64_t twoSeed);

  /// Releases the seat followed before and starts afresh with these.
  void Settle(presentation::DuelPresenter* board, presentation::ChairNames* names,
              std::int32_t poll, std::int64_t oneSeed, std::int64_t twoSeed);
  void Settle(presentation::DuelPresenter* board, presentation::ChairNames* names,
              presentation::DuelUi* through, std::int32_t poll, std::int64_t oneSeed,
              std::int64_t twoSeed);

  /// The delivery chose another kind of duel for this scene: the start dials nothing.
  void PassOver() { passedOver_ = true; }

  /// Dresses the board's table, when it has one, from a seating answer, near being seat One when
  /// `one` holds.
  static void Dress(const presentation::DuelPresenter& board,
                    const wire::ServerResponse::Seating& seating, bool one);
  /// None when the seat has neither rank nor avatar.
  static std::optional<wire::SeatBadge> Badge(const std::optional<wire::SeatRank>& rank,
                                              const std::optional<std::string>& avatar);

  // The overlay's and the board's notifications.

  /// A fresh round of tries for a lost link.
  void Retry();
  void Take(const session::OfferedAction& action);
  void Answer(const session::OfferedAnswer& option);
  void AnswerAll(std::span<const session::OfferedAnswer> picks);
  void GiveUp();
  void CallCoin(wire::CoinFace face);

  // What it shows.

  bool Following() const { return play_ != nullptr; }
  const std::shared_ptr<SeatedPlay>& Followed() const { return play_; }
  const std::shared_ptr<HandedChoices>& Handed() const { return handed_; }
  const std::optional<std::int64_t>& Match() const { return match_; }
  const std::optional<wire::PlayerId>& Seat() const { return seat_; }
  const std::string& PlayerOneAccount() const { return playerOneAccount_; }
  const std::string& PlayerTwoAccount() const { return playerTwoAccount_; }
  const std::optional<wire::PlayerView>& Showing() const { return showing_; }
  const std::optional<wire::ControllerReveal>& Revealed() const { return revealed_; }
  /// The failure last reported.
  const std::exception_ptr& Stopped() const { return stopped_; }
  bool Decided() const { return decided_; }
  LinkHealth Health() const;
  std::optional<std::int64_t> OpponentAwayMillis() const;
  bool LinkUp() const;

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Begin(presentation::DuelPresenter* board, presentation::ChairNames* names,
             std::shared_ptr<SeatedPlay> seated, const PlayedBy& playedBy);
  std::shared_ptr<session::IDuelChoices> Chooser(const PlayedBy& playedBy);
  void TakeASeat();
  void Stop();
  void Report(const std::exception_ptr& failure);
  presentation::DuelScreen* Overlay() const;

  // The frame's steps; each of the last three gives false once the frame's work ended.
  void Matched();
  void Named();
  void Linked();
  bool Drawn();
  void ClockedIn();
  void Tossed();
  bool Offered();
  void Expired();
  void Failed();
  void Finish(const wire::PlayerView& view, int revision);

  std::shared_ptr<SeatedPlay> play_;
  std::shared_ptr<HandedChoices> handed_;
  std::int32_t poll_ = DefaultPollMilliseconds;
  std::int64_t oneSeed_ = 32;
  std::int64_t twoSeed_ = 33;

  std::optional<std::int64_t> match_;
  std::optional<wire::PlayerId> seat_;
  std::string playerOneAccount_;
  std::string playerTwoAccount_;
  std::optional<wire::PlayerView> showing_;
  std::optional<wire::ControllerReveal> revealed_;
  std::exception_ptr stopped_;

  std::optional<HandedOffer> put_;
  std::shared_ptr<const session::ActionOffer> idle_;
  std::shared_ptr<const session::ActionOffer> idlePut_;
  int drawnWhenPut_ = 0;
  /// Counts the clock readings handed to the board; the one on which the person's time last ran
  /// out is kept, since two readings can be equal and still be two.
  int readings_ = 0;
  std::optional<int> expired_;
  bool decided_ = false;
  bool named_ = false;
  bool passedOver_ = false;
  bool adopted_ = false;

  presentation::DuelScreen* listening_ = nullptr;
  sigc::connection calling_;
  Connections overlay_;
};

}  // namespace quennath::hosting
