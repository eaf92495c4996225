/*
 * Turns the duel's event history into a chronicle and presents it as log rows, short notices and
 * sounds. Chronicled drives this: it passes the unread tail of the history to Heard, raises
 * notices for the entries that result and lets Logged add the missing rows. chronicled_ counts the
 * events heard and logged_ the entries that have a row, so repeated calls pick up where the last
 * one stopped. Unread must be called before Chronicled when the history has been replaced rather
 * than extended.
 */
#include "presentation/screen/log_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/signal.h"
#include "core/unicode.h"
#include "platform/ui/button.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/services/duel_preferences.h"
#include "presentation/services/sounds.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

namespace {

using words::Narration;
using words::Phrase;
using E = wire::EventView;

constexpr Vec2 kFromTheRight{56, 0};
constexpr double kEnteringSeconds = 0.26;
constexpr double kLeavingSeconds = 0.18;

// As yields a pointer to the record, or null for an event of another kind, so this compares
// addresses and not contents. The first test is needed because two nulls compare equal, which
// would make two events match through a kind that neither has.
template <class... Kinds>
bool SameRecord(const E& read, const E& now) {
  return ((read.As<Kinds>() && read.As<Kinds>() == now.As<Kinds>()) || ...);
}

/// The very same event, not an equal one: a replay that continues hands the events it already
/// gave, while one that went elsewhere makes new ones.
bool SameEvent(const E& read, const E& now) {
  return SameRecord<E::Disclosed, E::HiddenCardMoved, E::HiddenTrapSet, E::HiddenModifierGranted,
                    E::HiddenModifierExpired, E::ShownModifierGranted, E::ShownModifierExpired,
                    E::HiddenCardTargeted, E::ShownCardFound, E::HiddenCardFound,
                    E::HiddenCardStood, E::HiddenCurseFired, E::ShownCardsLookedAt,
                    E::HiddenCardsLookedAt>(read, now);
}

bool StartsWhite(std::string_view text) {
  if (text.empty()) return false;
  std::size_t at = 0;
  return unicode::IsWhiteSpace(unicode::Next(text, at));
}

bool EndsWhite(std::string_view text) {
  if (text.empty()) return false;
  std::size_t at = text.size();
  return unicode::IsWhiteSpace(unicode::Previous(text, at));
}

ui::Ref<ui::Label> Line(std::string text) {
  auto label = ui::Make<ui::Label>(std::move(text));
  label->SetPicking(ui::Picking::Ignore);
  label->AddClass(LogPanel::BodyFace);
  label->AddClass(LogPanel::LineClass);
  return label;
}

/// Takes `once` off the element at its first layout, so the style sheet can animate the arrival.
void OffAtFirstLayout(ui::Element& element, std::string_view once) {
  // The handler has to cut its own connection, which exists only once On has returned, so both
  // sides share it through a pointer.
  auto listening = std::make_shared<sigc::connection>();
  *listening = element.On<ui::GeometryEvent>([&element, once, listening] {
    element.RemoveClass(once);
    listening->disconnect();
  });
}

}  // namespace

LogPanel::LogPanel(ui::Element& root, DuelPresenter* board, LogNeeds& needs)
    : board_(board),
      needs_(needs),
      root_(root),
      chronicleRoot_(ScreenElements::Found(root, ChronicleName)),
      noticeColumn_(ScreenElements::Found(root, NoticesName)),
      log_(ScreenElements::Found(root, LogName)),
      panel_(ScreenElements::Found(root, LogPanelName)),
      title_(ScreenElements::Found<ui::Label>(root, LogTitleName)),
      close_(ScreenElements::Found<ui::Button>(root, LogCloseName)),
      entries_(ScreenElements::Found<ui::ScrollView>(root, LogEntriesName)),
      rows_(ScreenElements::Found(root, LogRowsName)),
      button_(ScreenElements::Found<ui::Button>(root, LogButtonName)),
      entrance_(log_, panel_, kFromTheRight, kEnteringSeconds, kLeavingSeconds),
      soundSpacing_([](SoundCue cue) { Sounds::Play(cue); }) {
  title_->SetText(Narration::Say(Phrase::LogTitle));
  connections_.Add(button_->Clicked(), [this] { ToggleLog(); });
  connections_.Add(close_->Clicked(), [this] { CloseLog(); });
  ScreenElements::Marked(*ScreenElements::Found(*button_, MarkName), LogIconResource,
                         Color::White());
  // The log opens only when asked; until then its panel must neither show nor take presses.
  entrance_.Set(false);
  Logged();
}

// Reading the history.

void LogPanel::Chronicled() {
  if (!board_ || !board_->HasView()) return;
  if (!chronicle_) {
    // Made at the first reading that has a view, since it needs the viewer's seat, and kept until
    // Forget drops it.
    chronicle_ = std::make_unique<DuelChronicle>(
        board_->Viewer(), [this](wire::CardInstanceId id) { return Known(id); },
        [this](wire::PlayerId seat) { return needs_.Account(seat); }, board_->Replaying());
    // A board that sits down in the middle of a duel has heard only the turns since: the turns
    // are numbered as the duel numbers them, not from the first one heard.
    const auto told = std::ranges::count_if(board_->History(), [](const wire::EventView& event) {
      const auto* disclosed = event.As<E::Disclosed>();
      return disclosed && disclosed->Event.Is<wire::DisclosedEvent::TurnAdvanced>();
    });
    // On turn 7 with two turn changes in the history, the chronicle is told that it began after
    // turn 5.
    chronicle_->BeganAfter(board_->TurnNumber() - static_cast<int>(told));
  }
  chronicle_->Learn(board_->Offer().get());
  chronicle_->Learn(board_->Battle());
  const bool tossChanged = chronicle_->Toss(board_->Toss());
  // Entries from this index on come from the events heard below, and they alone may become
  // notices.
  const auto first = static_cast<std::size_t>(chronicle_->Entries().size());

  std::vector<SoundCue> spaced;
  const std::span<const wire::EventView> history = board_->History();
  if (std::cmp_greater(history.size(), chronicled_)) Heard(history, chronicled_, spaced);

  const std::array<wire::BoardView, 2> boards = board_->Boards();
  // The first pass has no earlier boards to compare with, so statuses already in place make no
  // sound.
  if (statusesWere_)
    for (SoundCue cue : DuelSounds::Applied(*statusesWere_, boards)) spaced.push_back(cue);
  statusesWere_.emplace(boards.begin(), boards.end());
  soundSpacing_.Hear(spaced);

  // False on the first pass after a start or a Restart: the backlog fills the log without a burst
  // of notices.
  if (chronicleRead_) {
    const std::span<const ChronicleEntry> entries = chronicle_->Entries();
    for (std::size_t at = first; at < entries.size(); ++at)
      if (entries[at].Notice()) Notify(entries[at]);
  }
  chronicleRead_ = true;

  if (tossChanged) {
    const int coin = chronicle_->CoinAt();
    // The entry for the toss may already have a row, which must be made again. If it has none yet,
    // nothing is needed, as Logged writes it from the present text.
    if (coin >= 0 && coin < logged_ && std::cmp_less(coin, rows_->Children().size())) Rebuilt(coin);
  }
  Logged();
  chronicleRoot_->SetShown(!needs_.InspectOpen() && !needs_.Demo());
}

void LogPanel::Heard(std::span<const wire::EventView> history, int from,
                     std::vector<SoundCue>& spaced) {
  // The chronicle hears every new event, but sounds and looked-at cards wait until a first reading
  // is done, so joining midway does not play back the past.
  chronicle_->Hear(history, from);
  if (chronicleRead_) {
    if (!board_->Replaying()) Looked(history, from);
    const wire::PlayerId viewer = board_->Viewer();
    for (std::size_t at = static_cast<std::size_t>(from); at < history.size(); ++at) {
      const std::optional<SoundCue> cue = DuelSounds::For(history[at], viewer);
      if (!cue) continue;
      // Spaced cues are collected so that Chronicled can add the status cues and hand over one
      // batch; the others play at once.
      if (DuelSounds::Spaced(*cue))
        spaced.push_back(*cue);
      else
        Sounds::Play(*cue);
    }
  }
  // Kept for Unread, which compares them with a later history. A live duel keeps none.
  if (board_->Replaying())
    chronicledEvents_.insert(chronicledEvents_.end(), history.begin() + from, history.end());
  chronicled_ = static_cast<int>(history.size());
}

void LogPanel::Unread() {
  const std::span<const wire::EventView> history =
      board_ ? board_->History() : std::span<const wire::EventView>{};
  // The chronicle stands if the history begins with the very events already heard. After 40
  // events, a replay that now holds 60 with the same first 40 keeps its rows, and the next reading
  // hears just the other 20; one cut back to 25 starts afresh. The size tests come first because
  // first() must not be asked for more elements than there are.
  const bool continued =
      chronicle_ && std::cmp_greater_equal(history.size(), chronicled_) &&
      std::cmp_equal(chronicledEvents_.size(), chronicled_) &&
      std::ranges::equal(chronicledEvents_, history.first(chronicledEvents_.size()), SameEvent);
  if (!continued) Forget();
  Restart();
}

void LogPanel::Forget() {
  // logged_ counts this chronicle's entries and chainsBegun_ is keyed by pointers to their chains,
  // so both have to be reset along with it.
  chronicle_.reset();
  chronicled_ = 0;
  chronicledEvents_.clear();
  logged_ = 0;
  chainsBegun_.clear();
  rows_->Clear();
}

void LogPanel::Restart() {
  // Keeps the chronicle and its rows but makes the next reading a silent one, with no event
  // sounds, status sounds or notices.
  chronicleRead_ = false;
  statusesWere_.reset();
  soundSpacing_.Hush();
  for (std::size_t at = notices_.size(); at > 0; --at) Drop(at - 1);
}

// The rows.

void LogPanel::Logged() {
  // The row of entry i is child i of rows_. Rows are added in entry order and replaced in place,
  // and Chained and Rebuilt rely on that to find them.
  if (chronicle_ && !chronicle_->Entries().empty()) {
    const std::span<const ChronicleEntry> entries = chronicle_->Entries();
    // A closed log in a replay puts off building rows; OpenLog calls this again once open_ is set,
    // and they catch up together.
    if (!open_ && board_ && board_->Replaying()) return;
    // Removes the line for an empty log, which would otherwise shift the rows by one against their
    // entries.
    if (logged_ == 0) rows_->Clear();
    if (std::cmp_greater_equal(logged_, entries.size())) {
      // Even without a new entry, a chain may have closed since the last pass and need its last
      // row marked.
      Chained();
      return;
    }
    for (; std::cmp_less(logged_, entries.size()); ++logged_) {
      const ChronicleEntry& entry = entries[static_cast<std::size_t>(logged_)];
      rows_->Add(Row(entry));
      if (entry.Chain() && !chainsBegun_.contains(entry.Chain()))
        chainsBegun_.emplace(entry.Chain(), logged_);
    }
    Chained();
    if (open_) ToTheEnd();
    return;
  }
  if (rows_->Children().empty()) rows_->Add(Line(Narration::Say(Phrase::LogEmpty)));
}

ui::Ref<> LogPanel::Row(const ChronicleEntry& entry) const {
  ui::Ref<> row;
  if (entry.Heading()) {
    row = ui::Make();
    row->SetPicking(ui::Picking::Ignore);
    row->AddClass(TurnClass);
    std::optional<std::string> name;
    // Spell looks for this name inside the heading's text, so it comes from needs_.Account, the
    // same source the chronicle was given.
    if (entry.Actor()) name = needs_.Account(*entry.Actor());
    Spell(*row, entry.Text(), name, PartClass);
  } else {
    row = Line(entry.Text());
  }
  if (const std::optional<std::string_view> side = Done(entry.Actor())) row->AddClass(*side);
  return row;
}

ui::Ref<> LogPanel::Linked(const ChronicleEntry& entry) const {
  auto wrap = ui::Make();
  wrap->SetPicking(ui::Picking::Ignore);
  wrap->AddClass(ChainedClass);
  auto rail = ui::Make();
  rail->SetPicking(ui::Picking::Ignore);
  rail->AddClass(RailClass);
  wrap->Add(rail);
  if (entry.Link()) {
    auto number = ui::Make<ui::Label>(fmt::format("{}", *entry.Link()));
    number->SetPicking(ui::Picking::Ignore);
    number->AddClass(NumeralFace);
    number->AddClass(LinkClass);
    wrap->Add(number);
  }
  wrap->Add(Row(entry));
  return wrap;
}

std::optional<std::string_view> LogPanel::Done(std::optional<wire::PlayerId> seat) const {
  if (!seat || !board_ || !board_->HasView()) return std::nullopt;
  return *seat == board_->Viewer() ? NearClass : FarClass;
}

void LogPanel::Chained() {
  const std::span<const ChronicleEntry> entries = chronicle_->Entries();
  // A copy, because closed chains are erased from chainsBegun_ inside the loop.
  std::vector<std::pair<const ChronicleChain*, int>> begun(chainsBegun_.begin(),
                                                           chainsBegun_.end());
  for (const auto& [chain, first] : begun) {
    // A chain of one link keeps its plain rows. Once it has a second link, its rows are wrapped
    // from `first` on, including those made earlier.
    if (chain->Links() > 1 && first < logged_) {
      ui::Element* last = nullptr;
      for (int at = first; at < logged_; ++at) {
        const ChronicleEntry& entry = entries[static_cast<std::size_t>(at)];
        if (entry.Chain() != chain) break;
        const auto index = static_cast<std::size_t>(at);
        ui::Ref<> row = rows_->Children()[index];
        // The class tells that a row is already wrapped, so repeated passes do not nest one
        // wrapper in another.
        if (!row->HasClass(ChainedClass)) {
          row->RemoveFromParent();
          row = Linked(entry);
          rows_->Insert(index, row);
        }
        row->SetClass(ChainedFirstClass, at == first);
        // The end mark is taken off each row and set again only once the chain has closed, so a
        // growing chain shows no end. For a closed chain in rows 4 to 6, row 4 carries the first
        // mark and row 6 the last.
        row->RemoveClass(ChainedLastClass);
        last = row.get();
      }
      if (last && chain->Closed()) last->AddClass(ChainedLastClass);
    }
    if (chain->Closed()) chainsBegun_.erase(chain);
  }
}

void LogPanel::Rebuilt(int index) {
  const auto at = static_cast<std::size_t>(index);
  rows_->Children()[at]->RemoveFromParent();
  rows_->Insert(at, Row(chronicle_->Entries()[at]));
}

void LogPanel::ToTheEnd() {
  ui::ScrollView* view = entries_.get();
  ui::Element* rows = rows_.get();
  // The rows may be cleared between this request and the next update, so the callback looks again
  // before it takes the last one.
  ui::NextUpdate(*view, [view, rows] {
    if (rows->Children().empty() || !view->Contains(*rows)) return;
    const ui::Ref<> last = rows->Children().back();
    view->ScrollTo(*last);
  });
}

// Opening and closing.

void LogPanel::OpenLog() {
  if (!open_) Sounds::Play(SoundCue::PanelFold);
  open_ = true;
  entrance_.Set(true);
  root_.AddClass(LogOpenClass);
  noticeColumn_->SetShown(false);
  // Logged needs open_ to be true already, or it would put off a replay's rows once more.
  if (board_ && board_->Replaying()) Logged();
  ToTheEnd();
}

void LogPanel::CloseLog() {
  if (open_) Sounds::Play(SoundCue::PanelFold);
  open_ = false;
  entrance_.Set(false);
  root_.RemoveClass(LogOpenClass);
  noticeColumn_->SetShown(true);
}

void LogPanel::ToggleLog() {
  if (open_)
    CloseLog();
  else
    OpenLog();
}

// Notices.

void LogPanel::Notify(const ChronicleEntry& entry) {
  if (DuelPreferences::NoticeSeconds() <= 0 || !entry.Notice()) return;
  auto label = ui::Make<ui::Label>(*entry.Notice());
  label->SetPicking(ui::Picking::Ignore);
  label->AddClass(BodyFace);
  label->AddClass(NoticeClass);
  label->AddClass(EnteringClass);
  if (const std::optional<std::string_view> side = Done(entry.Actor())) label->AddClass(*side);
  OffAtFirstLayout(*label, EnteringClass);
  // The newest goes first in both the column and notices_, so the two agree and the surplus
  // dropped from the end is the oldest.
  noticeColumn_->Insert(0, label);
  notices_.insert(notices_.begin(), Notice(std::move(label)));
  while (notices_.size() > MostNotices) Drop(notices_.size() - 1);
}

void LogPanel::Drop(std::size_t index) {
  if (index >= notices_.size()) return;
  notices_[index].Said()->RemoveFromParent();
  notices_.erase(notices_.begin() + static_cast<std::ptrdiff_t>(index));
}

void LogPanel::Aged(double now) {
  // The first tick stamps ShownAt, so a notice's life counts from there and not from Notify. With
  // a lifetime of 5, one first seen at 100 gets LeavingClass at 105 and is dropped LeavingSeconds
  // later. LeftAt is tested before the lifetime, because a leaving notice would otherwise be
  // stamped anew on each tick and stay.
  const double lifetime = DuelPreferences::NoticeSeconds();
  // Runs backwards because Drop erases the notice at hand, which would shift the ones after it.
  for (std::size_t at = notices_.size(); at > 0; --at) {
    Notice& notice = notices_[at - 1];
    if (lifetime <= 0) {
      Drop(at - 1);
    } else if (!notice.ShownAt) {
      notice.ShownAt = now;
    } else if (notice.LeftAt) {
      if (now - *notice.LeftAt >= LeavingSeconds) Drop(at - 1);
    } else if (now - *notice.ShownAt >= lifetime) {
      notice.Said()->AddClass(LeavingClass);
      notice.LeftAt = now;
    }
  }
}

void LogPanel::Sounded(double now) { soundSpacing_.Tick(now); }

std::vector<ui::Ref<ui::Label>> LogPanel::NoticeLabels() const {
  std::vector<ui::Ref<ui::Label>> labels;
  labels.reserve(notices_.size());
  for (const Notice& notice : notices_) labels.push_back(notice.Said());
  return labels;
}

// Cards.

void LogPanel::Looked(std::span<const wire::EventView> history, int from) {
  if (!board_ || !board_->HasView()) return;
  const wire::PlayerId viewer = board_->Viewer();
  // Later matches overwrite earlier ones, so of several looks in one batch the last is shown.
  const E::ShownCardsLookedAt* looked = nullptr;
  for (std::size_t at = static_cast<std::size_t>(std::max(from, 0)); at < history.size(); ++at)
    if (const auto* seen = history[at].As<E::ShownCardsLookedAt>();
        seen && seen->Player == viewer && !seen->Cards.empty())
      looked = seen;
  if (!looked) return;
  if (!needs_.ViewerOpen()) Sounds::Play(SoundCue::InspectOpen);
  needs_.LookAt({looked->Cards.begin(), looked->Cards.end()});
}

std::optional<ChronicledCard> LogPanel::Known(wire::CardInstanceId card) const {
  if (!board_) return std::nullopt;
  const CardEntity* entity = board_->EntityFor(card);
  if (!entity || entity->IsBlank()) return std::nullopt;
  ChronicledCard known;
  known.Name = Narration::Card(entity->DisplayName().value_or("")).value_or("");
  if (const std::optional<wire::CatalogueEntry>& printing = entity->Printing()) {
    known.PrintedName = printing->Name;
    known.RulesText = printing->RulesText;
  }
  known.Controller = entity->Side();
  // A card that stands on no side is attributed to its owner, when its card data is there.
  if (!known.Controller && entity->Card()) known.Controller = entity->Card()->Owner;
  return known;
}

// Spelt sentences.

void LogPanel::Spell(ui::Element& into, const std::string& said,
                     const std::optional<std::string>& name, std::string_view partClass) {
  // Splits the sentence so that the name can have its own face. Trimming drops the white space at
  // the seams and the spaced class stands in for it: "Turn 4: Rook begins" with the name "Rook"
  // gives "Turn 4:", "Rook" and "begins", the last two spaced. Without a name, or when it is not
  // found, the sentence stays one part.
  into.Clear();
  into.AddClass(SpeltClass);
  std::string rest = said;
  bool spaced = false;
  if (name && !name->empty()) {
    // Takes the last occurrence, so a name that also matches an earlier word of the sentence
    // leaves that word alone.
    if (const std::size_t at = said.rfind(*name); at != std::string::npos) {
      const std::string_view before = std::string_view(said).substr(0, at);
      const std::string_view after = std::string_view(said).substr(at + name->size());
      if (!unicode::Trim(before).empty())
        into.Add(Part(std::string(unicode::Trim(before)), DisplayFace, partClass, false));
      into.Add(Part(*name, NameFace, partClass, EndsWhite(before)));
      // A name at the end leaves no rest, and no empty part is added for it.
      if (unicode::Trim(after).empty()) return;
      spaced = StartsWhite(after);
      rest = std::string(unicode::Trim(after));
    }
  }
  into.Add(Part(std::move(rest), DisplayFace, partClass, spaced));
}

ui::Ref<ui::Label> LogPanel::Part(std::string text, std::string_view face,
                                  std::string_view partClass, bool spaced) {
  auto part = ui::Make<ui::Label>(std::move(text));
  part->SetPicking(ui::Picking::Ignore);
  part->AddClass(face);
  part->AddClass(partClass);
  if (spaced) part->AddClass(fmt::format("{}--spaced", partClass));
  return part;
}

}  // namespace quennath::presentation
