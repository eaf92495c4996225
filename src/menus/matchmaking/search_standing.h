#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/task.h"
#include "menus/matchmaking/match_format.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "web/account_link.h"
#include "web/matchmaking_answers.h"

namespace quennath::ui {
class Canvas;
}

namespace quennath::menus {

class SearchNotices;

/// Where a search stands: the centre of the matchmaking screen shows one block for each.
enum class MatchmakingStanding : std::int32_t { Idle = 0, Searching = 1, Found = 2, Offered = 3 };

/// The phase of a shown ranked offer.
enum class MatchOfferPhase : std::int32_t {
  None = 0,
  /// The player may accept or decline.
  Answering = 1,
  /// The player accepted; the opponent has not yet.
  Waiting = 2,
  /// The opponent declined; a notice shows before the search goes on.
  Declined = 3,
};

/// The offer's countdown ring: an arc of the ring's text colour, its border's width thick, from
/// the top clockwise over the share of the window left, and the whole seconds left in its label.
/// Main thread; owned by the standing, over two elements of the screen's tree.
class OfferRing {
 public:
  static constexpr std::string_view UrgentClass = "mm-offer__ring--urgent";
  static constexpr int UrgentSeconds = 3;

  /// A missing element is an `ArgumentError` on "ring" or "seconds".
  OfferRing(ui::Ref<> ring, ui::Ref<ui::TextElement> seconds);

  void Show(std::chrono::duration<double> left, std::chrono::duration<double> window);
  void Draw(ui::Canvas& canvas) const;

  const ui::Ref<>& Ring() const { return ring_; }
  const ui::Ref<ui::TextElement>& Seconds() const { return seconds_; }
  float Fraction() const { return *fraction_; }
  bool Urgent() const;

 private:
  static void Paint(const ui::Element& ring, float fraction, ui::Canvas& canvas);

  ui::Ref<> ring_;
  ui::Ref<ui::TextElement> seconds_;
  /// Shared with the ring's painter, which may outlive this owner.
  std::shared_ptr<float> fraction_ = std::make_shared<float>(0.0F);
};

/// The elements of the screen's centre that the standing shows, looked up by the screen.
struct StandingElements {
  ui::Ref<> Centre;
  ui::Ref<> Idle;       // "state-idle"
  ui::Ref<> Searching;  // "state-searching"
  ui::Ref<> Found;      // "state-found"
  ui::Ref<> Offer;      // "state-offer"
  ui::Ref<> OfferChoices;
  ui::Ref<ui::TextElement> OfferWaiting;
  ui::Ref<ui::TextElement> OfferNotice;
  ui::Ref<> OfferRing;
  ui::Ref<ui::TextElement> OfferSeconds;
  ui::Ref<ui::Button> Accept;
  ui::Ref<ui::Button> Decline;
  ui::Ref<ui::TextElement> Timer;
  ui::Ref<ui::TextElement> QueueCount;     // "queue-pos"
  ui::Ref<ui::TextElement> EstimatedWait;  // "est-wait"
  ui::Ref<ui::TextElement> OpenCode;       // "open-code"
  ui::Ref<> CodeOpen;                      // "code-open"
  ui::Ref<ui::Button> CopyButton;          // "copy-code"
  ui::Ref<ui::TextElement> CopyLabel;      // the "btn__label" of "copy-code"
  ui::Ref<ui::TextField> Code;             // "code-field"
  ui::Ref<ui::Button> Find;
  ui::Ref<ui::TextElement> FindLabel;  // the "btn__label" of "find"
  ui::Ref<ui::Button> Cancel;
  ui::Ref<ui::Button> Resume;
  ui::Ref<ui::TextElement> Lockout;
  ui::Ref<> Tip;
  ui::Ref<ui::TextElement> Status;
};

/// The search standing of the matchmaking screen: the idle, searching, found and offered blocks
/// of its centre with the classes that follow them, the time searched, the queue and its
/// estimate, the private code shown and copied, the find button's word and whether it can be
/// pressed, ranked offers answered on their countdown ring, and the ranked lockout counted down.
///
/// Main thread; owned by the screen, which hands every answer of the search's poll to `Answered`.
/// Its clock loop runs under the search's token and its lockout clock under a source of its own;
/// both are its members and end with its scope.
class SearchStanding {
 public:
  using Now = std::function<UtcTime()>;
  using Waiting = std::function<Task<>(std::chrono::milliseconds, std::stop_token)>;

  /// What the standing reads of the rest of the screen.
  struct Needs {
    /// The deck choice's format, whether it holds a chosen deck, its lock, and whether the
    /// computer's panel has a deck to play.
    std::function<MatchFormat()> Format;
    std::function<bool()> Selected;
    std::function<void(bool)> Lock;
    std::function<bool()> VsAiReady;
    /// The signed-in account's link, asked at each use; none while signed out.
    std::function<std::optional<web::AccountLink>()> Account;
    /// The running search's token, none between searches.
    std::function<std::optional<std::stop_token>()> SearchToken;
    /// Cancels the search and withdraws its route (`MatchSearch::CancelAsync`).
    std::function<Task<>()> Cancel;
  };

  static constexpr std::chrono::seconds OfferWindowSeconds{10};
  static constexpr std::chrono::milliseconds OfferTickMilliseconds{100};
  static constexpr std::chrono::milliseconds TickMilliseconds{1000};
  static constexpr std::chrono::milliseconds DeclinedNoticeMilliseconds{3000};
  static constexpr std::chrono::milliseconds LockoutTickMilliseconds{1000};
  static constexpr std::chrono::milliseconds CopiedMilliseconds{1500};
  static constexpr std::string_view FoundClass = "mm--found";
  static constexpr std::string_view OfferedClass = "mm--offered";
  static constexpr std::string_view ArrivingClass = "mm-offer--arriving";

  /// Every element and need is required: a missing one is an `ArgumentError` on "elements" or
  /// "needs". Starts idle.
  SearchStanding(StandingElements elements, Needs needs, SearchNotices& notices);
  SearchStanding(const SearchStanding&) = delete;
  SearchStanding& operator=(const SearchStanding&) = delete;

  // The standings.
  MatchmakingStanding Standing() const { return standing_; }
  void SetStanding(MatchmakingStanding standing);
  void ShowIdle();
  void ShowSearching();
  void BackToSearching();
  /// `opponent` is the name the answer gave, none when it gave none.
  void ShowOffer(std::optional<std::string> opponent, std::chrono::milliseconds window,
                 bool accepted);
  void ShowDeclined();
  void ShowOfferPhase(MatchOfferPhase phase);
  void ShowOfferTime();
  void OfferOver();
  void ShowBlock(const ui::Element& block);
  void ShowResume(bool holding);
  /// The found block, for the search's match-found panel.
  void ShowFound();

  // The search's answers.
  /// Starts a new search's memory: no offer seen, no decline shown.
  void BeginSearch();
  /// `asked` is when the answer was asked for, from which its accept window runs; none runs it
  /// from now.
  void Answered(const web::MatchmakingAnswer& answer, std::optional<UtcTime> asked = std::nullopt);
  void Offered(const web::MatchmakingAnswer& answer, std::optional<UtcTime> asked = std::nullopt);
  /// What is left of an accept window given at `asked` once it is `now`; never less than nothing.
  static std::chrono::milliseconds Unspent(std::chrono::milliseconds window, UtcTime asked,
                                           UtcTime now);
  /// An offer was shown during this search.
  bool OfferSeen() const { return offerSeen_; }
  /// The offer stands and its window has not run out.
  bool OfferOpen() const;

  Task<> AcceptAsync();
  Task<> DeclineAsync();

  // The clocks.
  void StartTicking();
  Task<> TickAsync(std::uint32_t generation, std::stop_token cancel);
  void ShowElapsed();
  static std::string Elapsed(std::chrono::duration<double> span);

  // The queue and the code.
  void ShowQueue(std::optional<std::int32_t> count);
  void ShowEstimate(std::optional<std::chrono::milliseconds> span);
  void ShowCode(const std::string& code);
  void ClearCode();
  void CopyCode();
  static std::string Typed(const ui::TextField* field);
  void ShowFindWord();
  void CodeTyped() { ShowFindWord(); }
  void ShowFindState();

  // The lockout.
  bool RankedLocked() const;
  std::string LockoutLeft() const;
  void ShowLockout(std::chrono::milliseconds span);
  Task<> LockTickAsync(std::stop_source source);
  Task<> ReadLockoutAsync();
  /// Stops the lockout clock, keeping the lockout's end (the screen's leaving).
  void StopLockTicking();
  /// Forgets the lockout and the resume offer: another account is signed in.
  void AccountChanged();

  // Properties and seams.
  MatchOfferPhase OfferPhase() const { return offerPhase_; }
  std::chrono::duration<double> OfferLeft() const;
  const std::optional<UtcTime>& LockedUntil() const { return lockedUntil_; }
  const std::optional<std::string>& ShownCode() const { return *shownCode_; }
  const Task<>& Ticking() const { return ticking_; }
  const Task<>& LockTicking() const { return lockTicking_; }
  const OfferRing& Ring() const { return ring_; }
  const StandingElements& Elements() const { return elements_; }
  UtcTime NowIs() const { return clock_(); }

  void SetClock(Now clock) {
    clock_ = clock ? std::move(clock) : Now([] { return Clock::UtcNow(); });
  }
  void SetTickWait(Waiting wait);
  void SetClipboard(std::function<void(const std::string&)> clipboard);

  TaskScope& Scope() { return scope_; }

 private:
  void Status(std::string_view words);
  /// FIND while idle; CANCEL while a search runs, except while an offer waits for its answer,
  /// whose own choices then stand in for both.
  void ShowActions();
  /// The lockout's time left, rounded up to the second.
  static std::string Left(std::optional<UtcTime> until, UtcTime now);

  StandingElements elements_;
  Needs needs_;
  SearchNotices& notices_;
  OfferRing ring_;
  Now clock_;
  Waiting tickWait_;
  std::function<void(const std::string&)> clipboard_;

  MatchmakingStanding standing_ = MatchmakingStanding::Idle;
  UtcTime searchStarted_{};
  std::string offerOpponent_;
  MatchOfferPhase offerPhase_ = MatchOfferPhase::None;
  UtcTime offerEnds_{};
  UtcTime noticeEnds_{};
  bool offerSeen_ = false;
  bool declineShown_ = false;
  bool accepting_ = false;
  std::uint32_t tickGeneration_ = 0;
  std::optional<UtcTime> lockedUntil_;
  std::optional<std::stop_source> lockToken_;
  /// Shared with the copy button's check, which may outlive the standing.
  std::shared_ptr<std::optional<std::string>> shownCode_ =
      std::make_shared<std::optional<std::string>>();
  ui::Timer copiedCheck_;
  Task<> ticking_ = CompletedTask();
  Task<> lockTicking_ = CompletedTask();
  /// Last, so that the clocks end before anything they use.
  TaskScope scope_;
};

}  // namespace quennath::menus
