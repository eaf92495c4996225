/*
 * Drives the menus' home screen over an element tree that already exists. The constructor checks
 * its inputs, looks up the elements, fills in the parts the document lacks, and connects the
 * events last, because the handlers use what the earlier steps stored. After that, data comes in
 * through Show, Clear, Announce, Count and Teaches, while choices go out through the stored
 * functions. Hover and ClearHover swap two cards in one place, the row detail and the
 * announcement, and `post_` keeps the full news text so that it can be cut again for each new
 * label width.
 */
#include "menus/shell/dashboard.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "menus/account/menu_session.h"
#include "menus/kit/avatar_portraits.h"
#include "menus/kit/ember_field.h"
#include "menus/kit/form_keys.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/kit/rank_tiers.h"
#include "menus/kit/touch_targets.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

constexpr std::string_view kEllipsis = "\u2026";
constexpr char16_t kBlank = u' ';

// True for the first half of a UTF-16 surrogate pair. Cutting right after such a unit would leave
// half a character.
bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

/// Marks what reacts to a press, for the touch targets to enlarge.
void Pressable(ui::Element& element) { TouchTargets::Pressable(element); }

// Showing clears the inline value instead of setting a display mode, so whatever the style rules
// give the element applies again.
void Hide(ui::Element& element, bool hidden) {
  if (hidden)
    element.Style().Set(ui::style::Display, ui::Display::None);
  else
    element.Style().Clear(ui::style::Display);
}

// An empty phrase leaves the label without words, for a caller such as BuildAnnouncement that puts
// them in later.
ui::Ref<ui::Label> Caption(std::string_view name, std::string_view phrase) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::string(name));
  for (auto type : {"t-display", "t-label", "t-gold"}) label->AddClass(type);
  if (!phrase.empty()) MenuWords::Put(*label, phrase);
  return label;
}

ui::Ref<ui::Label> Body(std::string_view name, std::string_view phrase) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::string(name));
  label->AddClass("t-body");
  label->Style().Set(ui::style::MarginTop, 9);
  label->Style().Set(ui::style::WhiteSpace, ui::WhiteSpace::Normal);
  if (!phrase.empty()) MenuWords::Put(*label, phrase);
  return label;
}

// For text that comes from data rather than from the phrase table: markup is off, so tags in a
// news title show as typed, and picking is off, so the label does not take the pointer from the
// element under it.
ui::Ref<ui::Label> Plain(std::string_view name, std::initializer_list<std::string_view> classes) {
  auto label = ui::Make<ui::Label>();
  label->SetName(std::string(name));
  for (const std::string_view type : classes) label->AddClass(type);
  label->SetMarkup(false);
  label->SetPicking(ui::Picking::Ignore);
  return label;
}

/// The `count` lines that a text of this kind takes: its first character on each, the last
/// ending in an ellipsis, so that the probe is as tall as the label may grow.
std::string Lines(const std::u16string& full, int count) {
  // With "  Hello" and a count of 3 this gives "H", "H" and "H…" on three lines. Leading blanks
  // are skipped because a blank is a poor sample of the text's glyph height, and a text with
  // nothing but blanks keeps the "M".
  std::size_t start = 0;
  while (start < full.size() && unicode::IsWhiteSpace(full[start])) ++start;
  std::u16string probe = u"M";
  if (start < full.size()) {
    // A character outside the basic plane takes two units, and both must go into the probe for it
    // to convert to UTF-8.
    const std::size_t length = IsHigh(full[start]) && full.size() - start >= 2 ? 2 : 1;
    probe = full.substr(start, length);
  }
  std::string one = unicode::FromUtf16(probe);
  std::string lines;
  // A count of zero or less still gives one line, so the limit measured from it is never that of
  // an empty text.
  for (int line = 0; line < std::max(1, count); ++line) {
    if (line > 0) lines += '\n';
    lines += one;
  }
  return lines + std::string(kEllipsis);
}

// Keeps at most `n` UTF-16 units, then adds the ellipsis. Cut("Big news", 4) keeps "Big ", drops
// the trailing blank and gives "Big…". When the last kept unit is the first half of a pair, one
// unit less is kept. With `n` at 0 only the ellipsis is left.
std::string Cut(const std::u16string& full, std::size_t n) {
  if (n > 0 && n < full.size() && IsHigh(full[n - 1])) --n;
  std::u16string kept = full.substr(0, n);
  while (!kept.empty() && unicode::IsWhiteSpace(kept.back())) kept.pop_back();
  return unicode::FromUtf16(kept) + std::string(kEllipsis);
}

}  // namespace

// A row's index here is the number of its DashboardNav value, and lookups cast one to the other,
// so the two must change together. A row with neither a target screen nor the quit flag is
// registered as a placeholder, and choosing it leads nowhere unless it is the tutorial with a
// start action.
const std::array<DashboardScreen::Row, 7> DashboardScreen::Rows{{
    {"nav-play", "PLAY", "FIND A DUEL", "PLAY",
     "Queue for a duel on the game server and take the seat it gives you.", MenuScreen::Matchmaking,
     false},
    {"nav-tutorial", "TUTORIAL", "COMING SOON", "TUTORIAL", "COMING SOON", std::nullopt, false},
    {"nav-decks", "DECKS", "BUILD AND MANAGE", "DECKS",
     "Build a deck, dress it, and set your Active Deck.", MenuScreen::DeckManager, false},
    {"nav-collection", "COLLECTION", "BINDERS BY SET", "COLLECTION",
     "Every card you own, in a binder for each set.", MenuScreen::Collection, false},
    {"nav-store", "STORE", "COMING SOON", "STORE", "COMING SOON", std::nullopt, false},
    {"nav-settings", "SETTINGS", "DISPLAY, AUDIO, CONTROLS", "SETTINGS",
     "Display, audio, gameplay, controls, accessibility, language and privacy.",
     MenuScreen::Settings, false},
    {"nav-quit", "QUIT", "CLOSE THE GAME", "QUIT", "Close Quennath TCG.", std::nullopt, true},
}};

// Keeps the element name of the row it stands in for. It has no target screen because Choose runs
// the start action before it looks at any row.
const DashboardScreen::Row DashboardScreen::LiveTutorial{
    "nav-tutorial",
    "TUTORIAL",
    "LEARN TO PLAY",
    "TUTORIAL",
    "A guided duel that shows you how to play, one move at a time.",
    std::nullopt,
    false};

namespace {

// Returns a reference only so that it can be used inside an initializer; what matters is that
// every check has run by then.
ui::Element& CheckedRoot(ui::Element* root, PlaceholderRegistry* placeholders,
                         const DashboardScreen::Navigate& navigate,
                         const DashboardScreen::SignOut& signOut, const DashboardScreen::Read& read,
                         MenuSession* session, const DashboardScreen::ReadNews& readNews,
                         const std::function<void()>& quit) {
  if (!root) throw ArgumentError("root", "The dashboard needs the tree it stands in.");
  if (!placeholders)
    throw ArgumentError("placeholders", "The dashboard needs the placeholder registry.");
  if (!navigate) throw ArgumentError("navigate", "The dashboard needs a way to other screens.");
  if (!signOut) throw ArgumentError("signOut", "The dashboard needs a way to sign out.");
  if (!read) throw ArgumentError("read", "The dashboard needs a reader of legal documents.");
  if (!session) throw ArgumentError("session", "The dashboard needs the menu session.");
  if (!readNews) throw ArgumentError("readNews", "The dashboard needs a reader of the news.");
  if (!quit) throw ArgumentError("quit", "The dashboard needs a way to quit.");
  return *root;
}

}  // namespace

// The checks sit in the first member's initializer because members are initialized in declaration
// order and `placeholders_` is declared first. They therefore run before any pointer is
// dereferenced and before any function is moved from. Declaring another member ahead of it would
// break that.
DashboardScreen::DashboardScreen(ui::Element* root, PlaceholderRegistry* placeholders,
                                 Navigate navigate, SignOut signOut, Read read,
                                 MenuSession* session, ReadNews readNews, bool quits,
                                 std::function<void()> quit, std::optional<std::string> versionName,
                                 std::optional<std::string> versionCode)
    : placeholders_(
          (CheckedRoot(root, placeholders, navigate, signOut, read, session, readNews, quit),
           *placeholders)),
      navigate_(std::move(navigate)),
      signOut_(std::move(signOut)),
      read_(std::move(read)),
      session_(*session),
      readNews_(std::move(readNews)),
      quits_(quits),
      quit_(std::move(quit)),
      versionName_(std::move(versionName)),
      versionCode_(std::move(versionCode)) {
  // Must come first, since every step below uses the references it stores.
  Find(*root);
  Paint();
  embers_ = ui::Make<EmberField>();
  // The embers go directly after the scrim corner among its siblings. Without a scrim corner in
  // the tree they become the root's first child, ahead of all its other content.
  if (scrimCorner_ && scrimCorner_->Parent())
    scrimCorner_->Parent()->Insert(*scrimCorner_->Parent()->IndexOf(*scrimCorner_) + 1, embers_);
  else
    root->Insert(0, embers_);
  if (auto* title = pickerTitle_.get()) MenuWords::Put(*title, AvatarsTitle);
  BuildIdentity();
  BuildAnnouncement();
  BuildNavigation(*root);
  BuildLegal();
  buildLabel_->SetPicking(ui::Picking::Ignore);
  buildLabel_->SetMarkup(false);
  buildLabel_->SetText(BuildLine(versionName_, versionCode_));
  // Comes after the build steps because it walks `instances_` and listens on the headline and
  // summary labels that they make.
  Listen(*root);
  // Sets the starting state: no row hovered, the announcement card shown and the detail card
  // hidden.
  ClearHover();
}

// Ends the scope while every other member still exists, so that nothing run in it can reach a
// destroyed one.
DashboardScreen::~DashboardScreen() { scope_.End(); }

void DashboardScreen::Find(ui::Element& root) {
  // Holds a shared reference to the root, which must therefore already be owned by a shared
  // pointer.
  root_ = root.shared_from_this();
  art_ = root.Find("art");
  logo_ = root.Find("logo");
  scrimCorner_ = root.Find("scrim-corner");
  picker_ = root.Require("avatar-picker", Document);
  pickerTitle_ = picker_->Find<ui::Label>("avatar-title");
  avatarGrid_ = picker_->Require("avatar-grid", Document);
  player_ = root.Require<ui::Label>("player", Document);
  // Two labels are named "rank", this one and the one in the badge. Looking beside the player's
  // name first keeps a search of the whole tree from finding the badge's label instead.
  tierLine_ = player_->Parent() ? player_->Parent()->Find<ui::Label>("rank") : nullptr;
  if (!tierLine_) tierLine_ = root.Require<ui::Label>("rank", Document);
  badge_ = root.Require("badge", Document);
  badgeRank_ = badge_->Require<ui::Label>("rank", Document);
  ring_ = badge_->Require(RankTiers::RingElement, Document);
  elo_ = badge_->Require<ui::Label>("elo", Document);
  signOutButton_ = root.Require<ui::Button>("sign-out", Document);
  announcement_ = root.Require("announcement", Document);
  modeDetail_ = root.Require("mode-detail", Document);
  nav_ = root.Require("nav", Document);
  rulebook_ = root.Require<ui::Button>("rulebook", Document);
  terms_ = root.Require<ui::Button>("terms", Document);
  privacy_ = root.Require<ui::Button>("privacy", Document);
  buildLabel_ = root.Find<ui::Label>("build");
  if (!buildLabel_) throw InvalidOperationError("screens/Dashboard.xml has no label named build");
}

void DashboardScreen::Paint() {
  BrandMarks::Paint(art_.get(), KeyArtResource, logo_.get(),
                    {"the Dashboard's key art is not at Resources/",
                     "the Dashboard's logo is not at Resources/"});
}

void DashboardScreen::BuildIdentity() {
  player_->SetMarkup(false);
  record_ = Plain("record", {"t-display", "t-caption"});
  record_->Style().Set(ui::style::MarginTop, 5);
  player_->Parent()->Add(record_);
  ring_->AddClass(PickableRingClass);
  Pressable(*ring_);
  // This class never writes a rating into the label itself; it only hands the label to the
  // registry under its own key.
  placeholders_.Register(MenuScreen::Dashboard, EloPlaceholder, elo_.get());
  signOutButton_->SetText(std::string(SignOutMark));
  // Starts the screen signed out. It needs `record_`, so it can't move above the lines that make
  // that label.
  Clear();
}

void DashboardScreen::BuildAnnouncement() {
  announcement_->Add(Caption("announcement-title", AnnouncementsTitle));
  headline_ = Plain("announcement-headline", {"t-display", "announcement__headline"});
  summary_ = Body("announcement-body", {});
  summary_->AddClass("announcement__summary");
  // Body leaves markup as it is, but this label shows news text, which must appear as written.
  summary_->SetMarkup(false);
  announcement_->Add(headline_);
  announcement_->Add(summary_);
  Pressable(*announcement_);
  // Puts the card in its no-news state, which needs both labels to exist.
  Announce(std::nullopt);
  // The title and body stay without words until Hover fills them for a row.
  modeTitle_ = Caption("mode-title", {});
  modeBody_ = Body("mode-body", {});
  modeDetail_->Add(modeTitle_);
  modeDetail_->Add(modeBody_);
}

// Goes through the table once, storing each row's element and meta label under its DashboardNav
// value. Listen, Hover and Teaches depend on both maps being complete.
void DashboardScreen::BuildNavigation(ui::Element& root) {
  for (std::size_t index = 0; index < Rows.size(); ++index) {
    const auto nav = static_cast<DashboardNav>(index);
    const Row& row = Rows[index];
    ui::Ref<> element = root.Find(row.Element);
    if (!element)
      throw InvalidOperationError("screens/Dashboard.xml has no nav row named " +
                                  std::string(row.Element));
    const auto label = element->Require<ui::Label>("label", Document);
    const auto meta = element->Require<ui::Label>("meta", Document);
    MenuWords::Put(*label, row.Label);
    MenuWords::Put(*meta, row.Meta);
    instances_[nav] = element;
    metas_[nav] = meta;
    Pressable(*element);
    // The quit row is hidden, not removed, when the screen may not quit. It stays in `instances_`,
    // so Choose tests `quits_` again. Of the other rows, those without a target screen become
    // placeholders: the store, and the tutorial until Teaches supplies an action.
    if (row.Quits)
      Hide(*element, !quits_);
    else if (!row.Goes)
      placeholders_.Register(MenuScreen::Dashboard, row.Element, element.get());
  }
  BuildCounts(*instances_.at(DashboardNav::Play));
  // No reading has come yet, so the counts start hidden.
  Count(std::nullopt);
}

// Wraps the row's label in a new element so that the counts can stand beside it. Children of label
// and meta become headline and meta, with the label and the counts inside the headline.
void DashboardScreen::BuildCounts(ui::Element& playRow) {
  const auto label = playRow.Require<ui::Label>("label", Document);
  ui::Element& holder = *label->Parent();
  // Both the holder and the position are read before the label moves, because afterwards its
  // parent is the headline.
  const std::size_t at = *holder.IndexOf(*label);
  const auto headline = ui::Make();
  headline->SetName("headline");
  headline->AddClass("nav-row__headline");
  headline->SetPicking(ui::Picking::Ignore);
  holder.Insert(at, headline);
  headline->Add(label);

  counts_ = ui::Make();
  counts_->SetName("counts");
  counts_->AddClass("nav-counts");
  counts_->SetPicking(ui::Picking::Ignore);
  const auto part = [](std::string_view name, std::string_view type) {
    auto element = ui::Make();
    element->SetName(std::string(name));
    element->AddClass(type);
    element->SetPicking(ui::Picking::Ignore);
    return element;
  };
  // Gives back the figure label along with the whole element, since Count later writes to the
  // figure alone.
  const auto stat = [&](std::string_view name, std::string_view caption) {
    auto element = part(name, "nav-counts__stat");
    auto figure = Plain(std::string(name) + "-count", {"t-display", "nav-counts__figure"});
    auto words =
        Plain(std::string(name) + "-caption", {"t-display", "t-caption", "nav-counts__caption"});
    MenuWords::Put(*words, caption);
    element->Add(figure);
    element->Add(words);
    return std::pair{element, figure};
  };
  counts_->Add(part("counts-live", "nav-counts__live"));
  auto [online, onlineFigure] = stat("online", OnlineCaption);
  counts_->Add(online);
  counts_->Add(part("counts-rule", "nav-counts__rule"));
  auto [queue, queueFigure] = stat("queue", InQueueCaption);
  counts_->Add(queue);
  onlineCount_ = onlineFigure;
  queueCount_ = queueFigure;
  headline->Add(counts_);
}

void DashboardScreen::BuildLegal() {
  connections_.Add(rulebook_->Clicked(), [this] { navigate_(MenuScreen::Rulebook); });
  connections_.Add(terms_->Clicked(), [this] { read_(web::LegalDocumentName::Terms); });
  connections_.Add(privacy_->Clicked(), [this] { read_(web::LegalDocumentName::Privacy); });
}

void DashboardScreen::Listen(ui::Element& root) {
  // Leaving is watched on the whole navigation and entering on each row, so moving from one row to
  // the next does not bring the announcement back in between.
  connections_ += nav_->On<ui::PointerLeaveEvent>([this] { ClearHover(); });
  for (const auto& [nav, element] : instances_) {
    const DashboardNav row = nav;
    connections_ += element->On<ui::PointerEnterEvent>([this, row] { Hover(row); });
    // A button reports through its own signal and any other element through the click event. Only
    // one of the two is connected, so one press makes one choice.
    if (auto* button = dynamic_cast<ui::Button*>(element.get()))
      connections_.Add(button->Clicked(), [this, row] { Choose(row); });
    else
      connections_ += element->On<ui::ClickEvent>([this, row] { Choose(row); });
  }
  if (auto* button = dynamic_cast<ui::Button*>(ring_.get()))
    connections_.Add(button->Clicked(), [this] { ToggleAvatars(); });
  else
    connections_ += ring_->On<ui::ClickEvent>([this] { ToggleAvatars(); });
  connections_.Add(signOutButton_->Clicked(), [this] { signOut_(); });
  if (auto* button = dynamic_cast<ui::Button*>(announcement_.get()))
    connections_.Add(button->Clicked(), [this] { OpenPost(); });
  else
    connections_ += announcement_->On<ui::ClickEvent>([this] { OpenPost(); });
  connections_ +=
      root.On<ui::PointerDownEvent>([this](ui::PointerDownEvent& press) { Pressed(press.Target); });
  // A laid-out width is what a fit measures against, so each new width fits again.
  connections_ += headline_->On<ui::GeometryEvent>([this](ui::GeometryEvent& change) {
    // Fitting a text can change the label's height and raise this event again. The second pass
    // works out the same text and Fit writes nothing, so the cycle ends.
    if (change.Old.Size() != change.New.Size() && post_) Fit(*headline_, post_->Title, 1);
  });
  connections_ += summary_->On<ui::GeometryEvent>([this](ui::GeometryEvent& change) {
    if (change.Old.Size() != change.New.Size() && post_) Fit(*summary_, post_->Body, SummaryLines);
  });
}

// Identity.

void DashboardScreen::Show(const web::PlayerView* me) {
  if (!me) throw ArgumentError("me", "There is no player to show.");
  player_->SetText(me->DisplayName);
  // Rank and rating are copied because the functions below are kept and run again when the
  // language changes, when `me` may no longer exist.
  const std::optional<web::Rank> rank = me->Rank;
  const std::int32_t rating = me->Rating;
  RankTiers::Ink(tierLine_.get(), [rank, rating] { return RankTiers::Line(rank, rating); }, rank);
  RankTiers::Ink(badgeRank_.get(), [rank] { return RankTiers::Line(rank); }, rank);
  RankTiers::Dress(badge_.get(), rank);
  Avatars::Wear(*badge_, me->Avatar.value_or(""));
  // A full copy for the same reason: the record line is formatted anew from it at each change of
  // language.
  const web::PlayerView record = *me;
  MenuWords::Put(*record_, [record] { return RecordLine(record); });
  Hide(*signOutButton_, false);
}

// Also closes the picker, whose tiles belong to the player who has left.
void DashboardScreen::Clear() {
  MenuWords::Put(*player_, NotSignedIn);
  RankTiers::Ink(tierLine_.get(), [] { return std::string(); }, std::nullopt);
  RankTiers::Ink(badgeRank_.get(), [] { return std::string(); }, std::nullopt);
  RankTiers::Dress(badge_.get(), std::nullopt);
  Avatars::Wear(*badge_, "");
  CloseAvatars();
  MenuWords::Put(*record_, [] { return std::string(); });
  Hide(*signOutButton_, true);
}

std::string DashboardScreen::RecordLine(const web::PlayerView& me) {
  return MenuWords::Format(RecordPhrase, me.Wins, me.Losses, me.Draws);
}

// The avatar picker.

bool DashboardScreen::Picking() const { return picker_->HasClass(PickerOpenClass); }

void DashboardScreen::OpenAvatars() {
  const std::optional<web::PlayerView>& me = session_.Player();
  // Without a signed-in player the picker stays shut, so a click on the ring does nothing.
  if (!me) return;
  // The grid, the tile list and the tiles' connections are emptied together, so none of them
  // refers to a tile from an earlier opening. A session without an inventory opens an empty
  // picker.
  avatarGrid_->Clear();
  avatarTiles_.clear();
  tileConnections_.Clear();
  if (const auto& inventory = session_.Inventory()) {
    for (const std::string& key : inventory->Avatars) {
      auto tile = AvatarTile(key, me->Avatar && *me->Avatar == key);
      // The tile goes into the grid before it is moved into the list, as the move leaves `tile`
      // empty.
      avatarGrid_->Add(tile);
      avatarTiles_.emplace_back(key, std::move(tile));
    }
  }
  picker_->AddClass(PickerOpenClass);
}

ui::Ref<ui::Button> DashboardScreen::AvatarTile(const std::string& key, bool worn) {
  auto tile = ui::Make<ui::Button>();
  tile->SetName(key);
  tile->AddClass("avatar-tile");
  if (worn) tile->AddClass(WornTileClass);
  auto face = ui::Make();
  face->AddClass("avatar-tile__face");
  face->SetPicking(ui::Picking::Ignore);
  ui::Picture portrait = Avatars::Portrait(key);
  // With no portrait for the key, the face gets no inline image and keeps what its style class
  // gives it.
  if (!std::holds_alternative<std::monostate>(portrait))
    face->Style().Set(ui::style::BackgroundImage, std::move(portrait));
  tile->Add(face);
  Pressable(*tile);
  // The key is captured by value because the click comes long after the caller's reference has
  // gone.
  tileConnections_.Add(tile->Clicked(), [this, key] { WearAsync(key); });
  return tile;
}

// Only the class goes; the tiles stay until the next opening. That lets a tile's own click lead to
// this call without destroying the button that is still handling it.
void DashboardScreen::CloseAvatars() { picker_->RemoveClass(PickerOpenClass); }

void DashboardScreen::ToggleAvatars() {
  if (Picking())
    CloseAvatars();
  else
    OpenAvatars();
}

void DashboardScreen::Pressed(ui::Element* target) {
  if (!Picking() || !target) return;
  // A press on the ring is left alone because the ring's click toggles the picker. If the press
  // closed it here, the click that follows would open it again.
  if (picker_->Contains(*target) || ring_->Contains(*target)) return;
  CloseAvatars();
}

// Takes the key by value so that the coroutine owns it across the wait. When the session answers
// false, the picker stays open and the badge unchanged.
Task<> DashboardScreen::WearAsync(std::string key) {
  if (!co_await session_.WearAvatarAsync(key)) co_return;
  // The player is read from the session after the wait, not before, since they may have signed out
  // meanwhile.
  if (const auto& me = session_.Player()) Show(*me);
  CloseAvatars();
}

// Hover and choice.

const DashboardScreen::Row& DashboardScreen::RowOf(DashboardNav nav) const {
  // The tutorial is the one row whose words depend on state. Any other value is looked up by its
  // number, and one outside the table throws from `at`.
  if (nav == DashboardNav::Tutorial && teach_) return LiveTutorial;
  return Rows.at(static_cast<std::size_t>(nav));
}

// Shows the meta line of this row alone, and puts the row's words on the detail card in place of
// the announcement. Calling it again for the same row just rewrites the words, which Teaches
// relies on.
void DashboardScreen::Hover(DashboardNav nav) {
  hovered_ = nav;
  for (const auto& [each, meta] : metas_) meta->SetClass(ShownMetaClass, each == nav);
  const Row& row = RowOf(nav);
  MenuWords::Put(*modeTitle_, row.DetailTitle);
  MenuWords::Put(*modeBody_, row.DetailBody);
  Hide(*announcement_, true);
  Hide(*modeDetail_, false);
}

void DashboardScreen::ClearHover() {
  hovered_.reset();
  for (const auto& [each, meta] : metas_) meta->RemoveClass(ShownMetaClass);
  Hide(*modeDetail_, true);
  Hide(*announcement_, false);
}

void DashboardScreen::Choose(DashboardNav nav) {
  CloseAvatars();
  // Has to come before the table lookup, where the tutorial has no target and the choice would end
  // with nothing done.
  if (nav == DashboardNav::Tutorial && teach_) {
    // Runs a copy because the action may call Teaches, which would replace `teach_` while it is
    // still running.
    const std::function<void()> start = teach_;
    start();
    return;
  }
  const Row& row = Rows.at(static_cast<std::size_t>(nav));
  if (row.Quits) {
    // The row is hidden when `quits_` is false, but Choose can also be called directly, so the
    // flag is tested here too.
    if (quits_) quit_();
    return;
  }
  // The store, and the tutorial without a start action, reach this point with no target; all that
  // happens is that the picker closes.
  if (row.Goes) navigate_(*row.Goes);
}

void DashboardScreen::Teaches(std::function<void()> start) {
  const bool had = static_cast<bool>(teach_);
  teach_ = std::move(start);
  // The registry is touched only when the row changes between having an action and having none.
  // Replacing one action with another stores the new one and stops here, so the row is never
  // registered or released twice in a row.
  if (had == static_cast<bool>(teach_)) return;
  const std::string_view name = Rows[static_cast<std::size_t>(DashboardNav::Tutorial)].Element;
  if (teach_)
    placeholders_.Release(MenuScreen::Dashboard, name);
  else
    placeholders_.Register(MenuScreen::Dashboard, name,
                           instances_.at(DashboardNav::Tutorial).get());
  // RowOf already sees the new `teach_`, so this switches the line between "COMING SOON" and
  // "LEARN TO PLAY".
  MenuWords::Put(*metas_.at(DashboardNav::Tutorial), RowOf(DashboardNav::Tutorial).Meta);
  // If the pointer is on the row right now, the detail card still shows the old text, so it is
  // filled again.
  if (hovered_ == DashboardNav::Tutorial) Hover(DashboardNav::Tutorial);
}

void DashboardScreen::OpenPost() {
  if (post_) readNews_(*post_);
}

Task<> DashboardScreen::LeaveAsync() { return signOut_(); }

// Answers from the fixed table alone, so the tutorial gives no screen even while it can be
// started.
std::optional<MenuScreen> DashboardScreen::Goes(DashboardNav nav) {
  return Rows.at(static_cast<std::size_t>(nav)).Goes;
}

// Tells whether the row is the quitting kind, not whether this screen may quit; `quits_` holds
// that.
bool DashboardScreen::Closes(DashboardNav nav) {
  return Rows.at(static_cast<std::size_t>(nav)).Quits;
}

// The announcement.

void DashboardScreen::Announce(std::optional<web::NewsPost> post) {
  // Stored before any label changes, because Refit and the geometry handlers take their text from
  // `post_`.
  post_ = std::move(post);
  // The gap is 6 below a headline, and 9, the value Body gives, when the summary stands without
  // one.
  summary_->Style().Set(ui::style::MarginTop, post_ ? 6 : 9);
  if (!post_) {
    headline_->SetText({});
    Hide(*headline_, true);
    MenuWords::Put(*summary_, NoAnnouncements);
    return;
  }
  Hide(*headline_, false);
  // Both labels first get the full text. If they have no layout yet, Refit leaves it in place, and
  // the first geometry change cuts it to size.
  headline_->SetText(post_->Title);
  summary_->SetText(post_->Body);
  Refit();
}

void DashboardScreen::Refit() {
  if (!post_) return;
  // Always starts from the post's own text, not the label's, so a label that grows wider gets back
  // words that were cut.
  Fit(*headline_, post_->Title, 1);
  Fit(*summary_, post_->Body, SummaryLines);
}

void DashboardScreen::Fit(ui::Label& label, const std::string& full, int lines) {
  const float width = label.ContentRect().Width;
  // Before layout there is no width to measure against. Writing the test as a negation also turns
  // away a width that is not a number.
  if (!label.Panel() || !(width > 0)) return;
  const Measure measure = [&label, width](std::string_view text) {
    return label.MeasureText(text, width).y;
  };
  std::string fitted = Fitted(full, lines, measure);
  // Writing only a changed text is what lets the geometry handlers settle.
  if (fitted != label.Text()) label.SetText(std::move(fitted));
}

std::string DashboardScreen::Fitted(std::string_view full, int lines, const Measure& measure) {
  if (full.empty()) return {};
  const std::u16string text = unicode::ToUtf16(full);
  // The half unit absorbs small rounding differences between the probe's measured height and the
  // text's.
  const float limit = measure(Lines(text, lines)) + 0.5f;
  if (measure(full) <= limit) return std::string(full);
  // Searches by halves for the longest cut that fits. `lo` is a length that fits, with 0 taken as
  // fitting unmeasured, and `hi` one that does not, starting at the full length that was just
  // found too tall. For 40 units the first try is 20, then 30 if that fits or 10 if it does not.
  std::size_t lo = 0;
  std::size_t hi = text.size();
  while (lo + 1 < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (measure(Cut(text, mid)) <= limit)
      lo = mid;
    else
      hi = mid;
  }
  if (lo > 0) {
    // Looks for the last blank within the kept part; `lo` is above 0 here, so the subtraction
    // can't wrap.
    const std::size_t last = text.rfind(kBlank, lo - 1);
    const std::size_t slack = std::max<std::size_t>(1, lo / 5);
    // With `lo` at 50 the slack is 10. A blank at 43 is near enough and the cut moves there, but
    // one at 30 would lose too much, so the word is cut at 50. A blank at 0 is refused because
    // nothing would be left before the ellipsis.
    if (last != std::u16string::npos && last > 0 && last + slack >= lo) lo = last;
  }
  return Cut(text, lo);
}

// Counts and the build line.

void DashboardScreen::Count(std::optional<web::PopulationView> population) {
  // Without a reading the figures are emptied as well as hidden, so old numbers don't linger in
  // the labels.
  if (!population) {
    onlineCount_->SetText({});
    queueCount_->SetText({});
    Hide(*counts_, true);
    return;
  }
  onlineCount_->SetText(Figure(population->Online));
  queueCount_->SetText(Figure(population->InQueue));
  Hide(*counts_, false);
}

bool DashboardScreen::CountsShown() const { return counts_->IsDisplayed(); }

std::string DashboardScreen::Figure(std::int64_t n) {
  const std::string digits = std::to_string(n < 0 ? -n : n);
  std::string grouped;
  for (std::size_t index = 0; index < digits.size(); ++index) {
    // A comma goes in wherever the digits still to come are a multiple of three. For 1234567 that
    // is before index 1, with 6 left, and index 4, with 3 left. The test for index 0 keeps 123456
    // from starting with a comma.
    if (index > 0 && (digits.size() - index) % 3 == 0) grouped += ',';
    grouped += digits[index];
  }
  return n < 0 ? "-" + grouped : grouped;
}

std::string DashboardScreen::BuildLine(const std::optional<std::string>& name,
                                       const std::optional<std::string>& code) {
  std::string line(BuildPrefix);
  if (name) line += *name;
  // The code is trimmed before it goes in brackets, so " 45 " shows as "(45)".
  if (code && !unicode::IsBlank(*code)) line += " (" + std::string(unicode::Trim(*code)) + ")";
  return line;
}

}  // namespace quennath::menus
