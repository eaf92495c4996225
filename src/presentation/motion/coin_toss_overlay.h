#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/signal.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "presentation/motion/outcome_sparks.h"
#include "session/offers.h"
#include "wire/coin_toss.h"
#include "wire/enumerations.h"
#include "wire/events.h"

namespace quennath::presentation {

class DuelPresenter;

/// The coin's pose at one moment of its flight. A value.
struct CoinFlight {
  static constexpr float WindSeconds = 0.3f;
  static constexpr float AirSeconds = 1.45f;
  static constexpr float SettleSeconds = 0.75f;
  static constexpr float Seconds = 2.5f;
  static constexpr float Peak = 200;
  static constexpr int HalfTurns = 10;

  /// Upward, in interface units.
  float Lift = 0;
  /// About the coin's horizontal axis, in radians.
  float Turn = 0;
  float Scale = 1;
  /// Its tilt, in radians.
  float Rock = 0;
  /// The face up is the face it was thrown with.
  bool ShowingThrown = true;
  bool Landed = false;

  /// `since` seconds after the throw. A coin that lands on the thrown face (`sameFace`) makes ten
  /// half-turns, one that lands on the other eleven.
  static CoinFlight At(double since, bool sameFace);
  /// How much of the face is seen.
  float Facing() const;
  static bool Showing(float turn);
};

enum class TossStage { Hidden = 0, Calling = 1, Flipping = 2, Choosing = 3, Decided = 4 };

/// What the toss overlay reads of the board. The board presenter answers it in the duel; a test
/// brings its own.
class ITossBoard {
 public:
  virtual ~ITossBoard() = default;
  virtual bool HasView() const = 0;
  virtual bool Replaying() const = 0;
  /// A spectator or a replay: it may not call or choose.
  virtual bool Watching() const = 0;
  virtual wire::PlayerId Viewer() const = 0;
  virtual std::optional<wire::CoinToss> Toss() const = 0;
  /// The real time since start-up, in seconds, at which the toss was set.
  virtual double TossedAt() const = 0;
  virtual std::span<const wire::EventView> History() const = 0;
  virtual std::shared_ptr<const session::ActionOffer> Offer() const = 0;
  virtual void CallCoin(wire::CoinFace face) = 0;
};

/// The opening coin toss over the duel: both duelists' sides, a countdown while the caller picks
/// heads or tails, the coin's flight with its shadow and rim, the landed face, sparks for the
/// winner, the choice of going first or second and a closing line that names who goes first. The
/// viewing seat calls and chooses here; the call goes to the board, and the choice is raised as
/// `Ordered` with the offered action to submit. A toss is shown once for a board, and never to a
/// seat that arrives after it or in a replay.
///
/// Main thread. The duel screen owns it over its document: it reads it at each refresh, ticks it
/// every frame on the interface clock, and keeps other prompts away while it is `Up`.
class CoinTossOverlay {
 public:
  /// The seat's name as the duel screen words it.
  using Names = std::function<std::string(wire::PlayerId)>;
  /// The duel screen's dressing of a side: its portrait and rank ring.
  using Dress = std::function<void(ui::Element& side, wire::PlayerId chair)>;
  /// Writes `said` into `into` as parts, with `name` picked out of it (the duel screen's speller).
  using Speller =
      std::function<void(ui::Element& into, const std::string& said,
                         const std::optional<std::string>& name, std::string_view partClass)>;

  static constexpr double HurrySeconds = 3.0;
  static constexpr double ChoiceAfterSeconds = 0.7;
  static constexpr double DecidedSeconds = 1.8;
  static constexpr double LeavingSeconds = 0.6;
  /// A call heard later than this after it was made skips the flight.
  static constexpr double LateCallSeconds = 3.5;
  static constexpr float Thickness = 16;
  static constexpr char LeavingClass[] = "duel-toss--leaving";
  static constexpr char LitClass[] = "duel-toss__side--lit";
  static constexpr char LandedClass[] = "duel-toss__landed--shown";
  static constexpr char ChoicesClass[] = "duel-toss__choices--shown";
  static constexpr char TimerHurryClass[] = "duel-toss__timer--hurry";
  static constexpr char SecondsHurryClass[] = "duel-toss__seconds--hurry";
  static constexpr char PartClass[] = "duel-toss__part";
  static constexpr char HeadsPicture[] = "Coin/heads";
  static constexpr char TailsPicture[] = "Coin/tails";

  /// `document` is the duel's document root, which holds "toss". `ArgumentError` on "names",
  /// "dress" or "spell" for a missing function; `InvalidOperationError` for a missing element.
  CoinTossOverlay(ui::Element& document, Names names, Dress dress, Speller spell);
  ~CoinTossOverlay();
  CoinTossOverlay(const CoinTossOverlay&) = delete;
  CoinTossOverlay& operator=(const CoinTossOverlay&) = delete;

  /// Reads the board's toss, history and offer; null forgets the toss.
  void Read(ITossBoard* board);
  /// The same over the board presenter.
  void Read(DuelPresenter* board);
  /// Steps the toss to `at`, the real time since start-up in seconds.
  void Tick(double at);
  /// The viewer's call; ignored unless the viewer is the caller and none is known yet.
  void Call(wire::CoinFace face);
  /// The viewer's choice of the turn order, once the coin has landed for the chooser.
  void Order(bool goFirst);

  /// The viewer chose the order: the offered action to submit.
  Signal<session::OfferedAction>& Ordered() { return ordered_; }

  bool Up() const { return stage_ != TossStage::Hidden; }
  TossStage Stage() const { return stage_; }
  wire::CoinFace Showing() const { return showing_; }
  const CoinFlight& Flight() const { return flight_; }
  const ui::Ref<>& Root() const { return root_; }
  const OutcomeSparks& Sparks() const { return *sparks_; }

 private:
  class PresenterBoard;

  template <class T>
  ui::Ref<T> Part(std::string_view name);
  static void Label(ui::Button& button, std::string text);

  void Forget();
  void Hide();
  bool Flying() const;
  bool OwnCall() const;
  bool OwnChoice() const;
  std::optional<session::OfferedAction> TurnOrder(bool goFirst) const;
  void Side(ui::Element& side, wire::PlayerId chair);
  void Sides();
  void Draw();
  void Fly();
  void PaintTimer(ui::Canvas& canvas) const;
  void PaintRim(ui::Canvas& canvas) const;

  Names names_;
  Dress dress_;
  Speller spell_;
  ui::Picture heads_;
  ui::Picture tails_;

  ui::Ref<> root_;
  ui::Ref<> near_;
  ui::Ref<> far_;
  ui::Ref<ui::TextElement> title_;
  ui::Ref<> line_;
  ui::Ref<> timer_;
  ui::Ref<ui::TextElement> seconds_;
  ui::Ref<> shadow_;
  ui::Ref<> coin_;
  ui::Ref<> edge_;
  ui::Ref<> face_;
  ui::Ref<ui::TextElement> landed_;
  ui::Ref<> calls_;
  ui::Ref<> orders_;
  ui::Ref<ui::Button> headsButton_;
  ui::Ref<ui::Button> tailsButton_;
  ui::Ref<ui::Button> firstButton_;
  ui::Ref<ui::Button> secondButton_;
  ui::Ref<> sparksLayer_;
  std::unique_ptr<OutcomeSparks> sparks_;

  ITossBoard* board_ = nullptr;
  std::unique_ptr<PresenterBoard> presenterBoard_;
  std::optional<wire::CoinToss> toss_;
  wire::PlayerId viewer_ = wire::PlayerId::One;
  std::optional<wire::CoinFace> call_;
  double calledAt_;
  bool calledLongAgo_ = false;
  double deadline_;
  std::optional<wire::PlayerId> first_;
  double decidedAt_;
  bool raised_ = false;
  bool orderedHere_ = false;
  int ticked_ = INT_MAX;
  bool sparked_ = false;
  double now_ = 0;
  CoinFlight flight_;
  float timerFraction_ = 1;
  /// The sentence last spelt into the line, which is spelt again only when it changes.
  std::optional<std::pair<std::string, std::optional<std::string>>> spelt_;
  float paintedTurn_ = 0;
  TossStage stage_ = TossStage::Hidden;
  wire::CoinFace showing_ = wire::CoinFace::Heads;
  Signal<session::OfferedAction> ordered_;
  Connections connections_;
};

}  // namespace quennath::presentation
