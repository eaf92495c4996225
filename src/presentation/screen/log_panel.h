#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/ui/element.h"
#include "presentation/motion/duel_chronicle.h"
#include "presentation/screen/screen_records.h"
#include "presentation/services/duel_sounds.h"
#include "presentation/services/entrance.h"
#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/identities.h"
#include "wire/views.h"

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::presentation {

class DuelPresenter;

/// What the log panel needs of the rest of the duel overlay.
class LogNeeds {
 public:
  /// A seat's name as the overlay says it: the name the seat was given, else the seat's word.
  virtual std::string Account(wire::PlayerId seat) const = 0;
  virtual bool InspectOpen() const = 0;
  /// A demonstration duel is shown.
  virtual bool Demo() const = 0;
  /// The pile viewer shows a pile, a reserve or cards looked at.
  virtual bool ViewerOpen() const = 0;
  /// Opens the pile viewer on exactly these cards, forgetting any pile or reserve it showed.
  virtual void LookAt(std::vector<wire::CardInstanceId> cards) = 0;

 protected:
  ~LogNeeds() = default;
};

/// The duel log's corner of the overlay: the panel of log rows that slides in from the right, the
/// notices that stack at the side of the screen and fade, and the sounds of the events as they
/// arrive. It reads the board's event history into a `DuelChronicle`, which decides the words;
/// this draws them, links the rows of a chain, ages the notices, spaces the status sounds, opens
/// the pile viewer on cards the player has just looked at, and reads everything again after a
/// replay's seek. Owned by the duel screen, which calls it from its refresh and timing steps;
/// main thread.
class LogPanel {
 public:
  static constexpr std::string_view ChronicleName = "chronicle";
  static constexpr std::string_view NoticesName = "notices";
  static constexpr std::string_view LogName = "log";
  static constexpr std::string_view LogPanelName = "log-panel";
  static constexpr std::string_view LogTitleName = "log-title";
  static constexpr std::string_view LogCloseName = "log-close";
  static constexpr std::string_view LogEntriesName = "log-entries";
  static constexpr std::string_view LogRowsName = "log-rows";
  static constexpr std::string_view LogButtonName = "log-button";
  static constexpr std::string_view MarkName = "mark";
  static constexpr std::string_view LogIconResource = "Menus/icons/log";

  static constexpr std::string_view LineClass = "duel-log__line";
  static constexpr std::string_view TurnClass = "duel-log__turn";
  static constexpr std::string_view PartClass = "duel-log__part";
  static constexpr std::string_view ChainedClass = "duel-log__chained";
  static constexpr std::string_view ChainedFirstClass = "duel-log__chained--first";
  static constexpr std::string_view ChainedLastClass = "duel-log__chained--last";
  static constexpr std::string_view RailClass = "duel-log__rail";
  static constexpr std::string_view LinkClass = "duel-log__link";
  static constexpr std::string_view NearClass = "duel-said--near";
  static constexpr std::string_view FarClass = "duel-said--far";
  /// On the overlay's root while the log is open, so that the panels at the middle make room.
  static constexpr std::string_view LogOpenClass = "duel--log-open";
  static constexpr std::string_view NoticeClass = "duel-notice";
  static constexpr std::string_view EnteringClass = "duel-notice--entering";
  static constexpr std::string_view LeavingClass = "duel-notice--leaving";
  static constexpr std::string_view SpeltClass = "duel-spelt";
  static constexpr std::string_view BodyFace = "t-body";
  static constexpr std::string_view DisplayFace = "t-display";
  static constexpr std::string_view NameFace = "t-name";
  static constexpr std::string_view NumeralFace = "t-numeral";

  static constexpr std::size_t MostNotices = 5;
  static constexpr double LeavingSeconds = 1.0;

  /// One line of the notice column and the moments of its life, in seconds since start-up.
  /// Binds its elements under `root` and shows the empty log. Throws `InvalidOperationError` for
  /// a missing one. `board` may be absent; `needs` outlives the panel.
  LogPanel(ui::Element& root, DuelPresenter* board, LogNeeds& needs);
  LogPanel(const LogPanel&) = delete;
  LogPanel& operator=(const LogPanel&) = delete;

  /// Reads what the history gained since the last reading: the log's rows, the notices, the
  /// sounds, and the cards just looked at. The first reading after construction or a seek is
  /// history the player did not just watch, so it only fills the log.
  void Chronicled();
  /// The replay sought: when the new history merely continues the events read, only the reading
  /// starts again; otherwise the log is read again from nothing.
  void Unread();
  /// Brings the rows up to the log's entries; while a replay's log is closed they wait.
  void Logged();
  void OpenLog();
  void CloseLog();
  /// The log button: closes the log when open, else opens it.
  void ToggleLog();

  /// Shows the entry's notice on top of the column.
  void Notify(const ChronicleEntry& entry);
  /// Takes the notice at `index` off the screen and out of the list.
  void Drop(std::size_t index);
  /// Opens the pile viewer on the cards the viewer last looked at among the events from `from`.
  void Looked(std::span<const wire::EventView> history, int from);
  /// What the log may say of a card: nothing for one the board does not show face up.
  std::optional<ChronicledCard> Known(wire::CardInstanceId card) const;

  /// The timing step's pass over the notices, oldest first: each lives the duel preference's
  /// notice time from its first pass, then leaves over `LeavingSeconds`.
  void Aged(double now);
  /// Plays the spaced sounds that have come due.
  void Sounded(double now);

  /// Fills `into` with `said` as styled parts, the last occurrence of `name` picked out in the
  /// name face and the rest in the display face; a part that follows a gap trimming removed also
  /// carries `partClass` + "--spaced".
  static void Spell(ui::Element& into, const std::string& said,
                    const std::optional<std::string>& name, std::string_view partClass);
  /// One part of a spelt sentence, shown as it stands.
  static ui::Ref<ui::Label> Part(std::string text, std::string_view face,
                                 std::string_view partClass, bool spaced);

  /// A new list of the notice labels on screen, newest first.
  std::vector<ui::Ref<ui::Label>> NoticeLabels() const;
  std::span<const Notice> Notices() const { return notices_; }
  bool LogOpen() const { return open_; }
  /// The duel log model; null before the first reading and after a full reset.
  const DuelChronicle* Chronicle() const { return chronicle_.get(); }
  Entrance& LogEntrance() { return entrance_; }

  ui::Element& ChronicleRoot() const { return *chronicleRoot_; }
  ui::Element& NoticeColumn() const { return *noticeColumn_; }
  ui::Element& Log() const { return *log_; }
  ui::Element& Panel() const { return *panel_; }
  ui::Label& LogTitle() const { return *title_; }
  ui::Button& LogClose() const { return *close_; }
  ui::ScrollView& LogEntries() const { return *entries_; }
  ui::Element& LogRows() const { return *rows_; }
  ui::Button& LogButton() const { return *button_; }

 private:
  ui::Ref<> Row(const ChronicleEntry& entry) const;
  ui::Ref<> Linked(const ChronicleEntry& entry) const;
  std::optional<std::string_view> Done(std::optional<wire::PlayerId> seat) const;
  void Chained();
  void ToTheEnd();
  void Rebuilt(int index);
  void Heard(std::span<const wire::EventView> history, int from, std::vector<SoundCue>& spaced);
  void Restart();
  void Forget();

  DuelPresenter* board_;
  LogNeeds& needs_;

  ui::Element& root_;
  ui::Ref<> chronicleRoot_;
  ui::Ref<> noticeColumn_;
  ui::Ref<> log_;
  ui::Ref<> panel_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::Button> close_;
  ui::Ref<ui::ScrollView> entries_;
  ui::Ref<> rows_;
  ui::Ref<ui::Button> button_;
  Entrance entrance_;

  std::unique_ptr<DuelChronicle> chronicle_;
  int chronicled_ = 0;
  bool chronicleRead_ = false;
  std::vector<wire::EventView> chronicledEvents_;
  std::optional<std::vector<wire::BoardView>> statusesWere_;
  SoundSpacing soundSpacing_;
  int logged_ = 0;
  std::map<const ChronicleChain*, int> chainsBegun_;
  std::vector<Notice> notices_;
  bool open_ = false;
  Connections connections_;
};

}  // namespace quennath::presentation
