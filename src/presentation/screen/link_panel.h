#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "platform/math/color.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "presentation/screen/duel_link.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

class DuelPresenter;
struct DuelNotifications;

/// What the link panels need of the overlay around them. The duel screen implements it. Main
/// thread.
class LinkNeeds {
 public:
  /// The overlay shows a tutorial duel.
  virtual bool Tutorial() const = 0;
  /// The overlay shows a demonstration duel, which is left at once.
  virtual bool Demo() const = 0;
  /// How the overlay names a seat, as its seat plates do.
  virtual std::string Named(wire::PlayerId seat) const = 0;
  /// Builds the prompt surface again; while halted it shows the halt words instead.
  virtual void Proposal() = 0;
  /// Puts the concede, leave and pace buttons right for the link as it stands now.
  virtual void Flagged() = 0;

 protected:
  ~LinkNeeds() = default;
};

/// How the link to the duel stands, and the way out of a duel that the player only watches: the
/// slow-connection pill, the connection banner (reconnecting, lost, or who is away and for how
/// long), the lost-link panel with its leave and retry buttons, the halt, and the leave question.
///
/// While a seat is away its clock stands still, so when it comes back the panel puts the board's
/// clock back where it stood when the seat left. Players' names are shown as they stand, never as
/// markup. Owned by one duel screen; main thread.
class LinkPanel {
 public:
  // The elements it binds beneath the overlay's root.
  static constexpr std::string_view LeaveQuestionName = "leave";
  static constexpr std::string_view LeaveTitleName = "leave-title";
  static constexpr std::string_view LeaveStayName = "leave-stay";
  static constexpr std::string_view LeaveGoName = "leave-go";
  static constexpr std::string_view ConnectionName = "connection";
  static constexpr std::string_view ConnectionMarkName = "connection-mark";
  static constexpr std::string_view ConnectionLineName = "connection-line";
  static constexpr std::string_view SlowName = "slow";
  static constexpr std::string_view SlowMarkName = "slow-mark";
  static constexpr std::string_view SlowLineName = "slow-line";
  static constexpr std::string_view LinkPanelName = "link";
  static constexpr std::string_view LinkMarkName = "link-mark";
  static constexpr std::string_view LinkTitleName = "link-title";
  static constexpr std::string_view LinkBodyName = "link-body";
  static constexpr std::string_view LinkLeaveName = "link-leave";
  static constexpr std::string_view LinkRetryName = "link-retry";

  static constexpr std::string_view SlowIconResource = "Menus/icons/weak_connection";
  static constexpr std::string_view LostIconResource = "Menus/icons/disconnect";
  static constexpr std::string_view ReconnectingIconResource = "Menus/icons/wifi";
  static constexpr std::string_view AwayIconResource = "Menus/icons/away";
  /// The tint of every mark.
  static constexpr Color InkStrong = Color::White();

  /// Binds the question and the connection's elements beneath `root`, writes their words, hooks
  /// their buttons, hides the question and draws the link as healthy. `board` may be null. Throws
  /// `InvalidOperationError` for a missing element.
  LinkPanel(ui::Element& root, DuelPresenter* board, LinkNeeds& needs,
            DuelNotifications& notifications);
  LinkPanel(const LinkPanel&) = delete;
  LinkPanel& operator=(const LinkPanel&) = delete;

  // What the duel behaviours report.

  /// The link's health. When it crosses between up and down the surface is proposed again.
  void Linked(DuelLink now);
  /// A seat's countdown to return, in milliseconds: a value while it is away, none once it is
  /// back. `now` is seconds since start-up.
  void Away(wire::PlayerId seat, std::optional<std::int64_t> left, double now);
  /// Halts the overlay with these words; none lifts the halt and shows the proposal again.
  void Halt(std::optional<std::string> words);

  // The player.

  /// The surface's leave button: asks a spectator, a replay viewer, a tutorial player or a player
  /// whose seat stopped to confirm; a demonstration leaves at once; a seated player concedes
  /// instead, so nothing.
  void AskToLeave();
  /// Closes the question and raises `Leaving`.
  void Leave();
  /// Closes the question.
  void StayWatching();

  // Redrawing.

  /// The pill, the lost-link panel and the banner.
  void Connected();
  /// The banner alone.
  void Bannered();
  /// The timing step: the banner counts down while a seat is away.
  void Timed(double now);
  /// Titles the question for a tutorial or for watching.
  void Titled(bool tutorial);

  /// "m:ss" of what is left, rounded up to whole seconds; 0:00 below zero.
  static std::string Countdown(std::int64_t milliseconds);

  // Readings.

  DuelLink Link() const { return link_; }
  const std::optional<std::string>& Halting() const { return halted_; }
  bool AskingToLeave() const { return askingToLeave_; }
  /// When the seat went away, while it is away: its clock is read at that moment.
  std::optional<double> AwaySince(wire::PlayerId seat) const { return awaySince_[Chair(seat)]; }
  /// Some seat has a countdown to return.
  bool AnyAway() const { return awayLeft_[0].has_value() || awayLeft_[1].has_value(); }

  ui::Element& LeaveQuestion() const { return *leaveQuestion_; }
  ui::Label& LeaveTitle() const { return *leaveTitle_; }
  ui::Button& LeaveStay() const { return *leaveStay_; }
  ui::Button& LeaveGo() const { return *leaveGo_; }
  ui::Element& Connection() const { return *connection_; }
  ui::Element& ConnectionMark() const { return *connectionMark_; }
  ui::Label& ConnectionLine() const { return *connectionLine_; }
  ui::Element& Slow() const { return *slow_; }
  ui::Label& SlowLine() const { return *slowLine_; }
  ui::Element& Lost() const { return *linkPanel_; }
  ui::Label& LinkTitle() const { return *linkTitle_; }
  ui::Label& LinkBody() const { return *linkBody_; }
  ui::Button& LinkLeave() const { return *linkLeave_; }
  ui::Button& LinkRetry() const { return *linkRetry_; }

 private:
  static int Chair(wire::PlayerId seat) { return seat == wire::PlayerId::One ? 0 : 1; }

  bool Watched() const;
  bool Concluding() const;
  bool Ongoing() const;
  /// The seat came back: its clock goes back to what it showed when it left.
  void Returned(wire::PlayerId seat, double now);
  /// The banner's line for one away seat.
  std::string AwayLine(wire::PlayerId seat, bool watching) const;

  DuelPresenter* board_;
  LinkNeeds& needs_;
  DuelNotifications& notifications_;

  DuelLink link_ = DuelLink::Healthy;
  std::optional<std::string> halted_;
  std::array<std::optional<std::int64_t>, 2> awayLeft_{};
  std::array<double, 2> awayRead_{};
  std::array<std::optional<double>, 2> awaySince_{};
  double connectedAt_ = 0;
  std::optional<std::string> bannerMark_;
  bool askingToLeave_ = false;

  ui::Ref<> leaveQuestion_;
  ui::Ref<ui::Label> leaveTitle_;
  ui::Ref<ui::Button> leaveStay_;
  ui::Ref<ui::Button> leaveGo_;
  ui::Ref<> connection_;
  ui::Ref<> connectionMark_;
  ui::Ref<ui::Label> connectionLine_;
  ui::Ref<> slow_;
  ui::Ref<ui::Label> slowLine_;
  ui::Ref<> linkPanel_;
  ui::Ref<ui::Label> linkTitle_;
  ui::Ref<ui::Label> linkBody_;
  ui::Ref<ui::Button> linkLeave_;
  ui::Ref<ui::Button> linkRetry_;

  Connections hooks_;
};

}  // namespace quennath::presentation
