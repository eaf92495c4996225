/*
 * Shows the published rulebook as one scrolling document with an outline beside it. Refresh asks
 * the session for the text; the answer ends either in Show, which builds document and outline, or
 * in Say, which puts a notice in their place. Building fills anchors_ from the document first and
 * entries_ from the headings after, and the two are joined by anchor string. Scrolling reaches
 * Track and a link or outline press reaches Follow, and both end in Mark, which lights the current
 * chapter and section. Clear takes down everything that belongs to one text and must run before
 * another is built.
 */
#include "menus/collection/rulebook/rulebook_screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "menus/account/menu_session.h"
#include "menus/kit/touch_targets.h"
#include "platform/host/browser.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using Block = RulebookMarkdown::Block;
using Blocks = RulebookMarkdown::Blocks;
using Kind = RulebookMarkdown::Kind;
using words::MenuWords;

/// The first element of kind `T` named `name` under `root`, which the layout must have.
template <class T = ui::Element>
ui::Ref<T> Required(ui::Element& root, std::string_view name) {
  // T::kType goes into the message, so an element with the right name but the wrong kind is
  // reported as missing too.
  if (ui::Ref<T> found = root.Find<T>(name)) return found;
  throw InvalidOperationError(fmt::format("screens/Rulebook has no {} named '{}'", T::kType, name));
}

// Decorative parts pass true, so that a press goes through them to the control they dress.
ui::Ref<> Part(std::initializer_list<std::string_view> classes, bool ignoresThePointer) {
  ui::Ref<> part = ui::Make();
  for (const std::string_view kind : classes) part->AddClass(kind);
  if (ignoresThePointer) part->SetPicking(ui::Picking::Ignore);
  return part;
}

ui::Ref<ui::Label> Words(std::string text, std::initializer_list<std::string_view> classes) {
  ui::Ref<ui::Label> label = ui::Make<ui::Label>(std::move(text));
  // The words can come from the book's text, so markup is off and they show exactly as written.
  label->SetMarkup(false);
  // A press on the words must land on the entry or button that holds them, since that is where the
  // handler sits.
  label->SetPicking(ui::Picking::Ignore);
  for (const std::string_view kind : classes) label->AddClass(kind);
  return label;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Plain comparisons keep both tests to ASCII whatever the locale, and let them take the bytes of
// UTF-8 text, which the <cctype> functions may not accept as negative chars.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

/// A chapter heading's number and name: «2. Turn Structure» is «2» and «Turn Structure». Without
/// a whole number, a point and a space at its start the number is empty and the name the whole.
std::pair<std::string, std::string> Numbered(const std::string& plain) {
  std::size_t at = 0;
  while (at < plain.size() && IsDigit(plain[at])) ++at;
  if (at == 0 || at >= plain.size() || plain[at] != '.') return {"", plain};
  std::size_t name = at + 1;
  // This keeps section numbers out: in «2.3 Combat» the point is followed by 3, not a space, so
  // the whole text becomes the name.
  if (name >= plain.size() || !IsSpace(plain[name])) return {"", plain};
  while (name < plain.size() && IsSpace(plain[name])) ++name;
  // A name that runs over a line break counts as no match, and the heading is kept whole.
  if (plain.find('\n', name) != std::string::npos) return {"", plain};
  return {plain.substr(0, at), plain.substr(name)};
}

/// A section heading's dotted number and name: «2.3 Combat», «4.1b Upkeep».
std::pair<std::string, std::string> Sectioned(const std::string& plain) {
  // Reads groups of digits joined by points. «4.1b Upkeep» gives the group 4, steps over the
  // point, gives the group 1, takes the b as a suffix and ends as «4.1b» and «Upkeep».
  std::size_t at = 0;
  int groups = 0;
  for (;;) {
    const std::size_t digits = at;
    while (at < plain.size() && IsDigit(plain[at])) ++at;
    if (at == digits) return {"", plain};
    ++groups;
    // A point is taken only when a digit follows it. In «2.3. Combat» the second point stays
    // unread, the space test below fails on it, and the heading is left without a number.
    if (at < plain.size() && plain[at] == '.' && at + 1 < plain.size() && IsDigit(plain[at + 1])) {
      ++at;
      continue;
    }
    break;
  }
  // One group alone, as in «3 Cards», is no section number.
  if (groups < 2) return {"", plain};
  if (at < plain.size() && plain[at] >= 'a' && plain[at] <= 'z') ++at;
  std::size_t name = at;
  if (name >= plain.size() || !IsSpace(plain[name])) return {"", plain};
  while (name < plain.size() && IsSpace(plain[name])) ++name;
  if (plain.find('\n', name) != std::string::npos) return {"", plain};
  return {plain.substr(0, at), plain.substr(name)};
}

}  // namespace

RulebookScreen::RulebookScreen(ui::Element* root, MenuSession* session,
                               TopBarScreen::BackFunction back)
    : session_([&]() -> MenuSession& {
        // The checks run while session_ is initialised, because a reference has to be bound before
        // the body starts; the root is tested here too, so nothing below can dereference a null
        // one.
        if (!root) throw ArgumentError("root", "the Rulebook screen is built over its root");
        if (!session) throw ArgumentError("session", "the Rulebook screen reads through a session");
        return *session;
      }()) {
  screen_ = Required(*root, "rulebook");
  chrome_ = std::make_unique<TopBarScreen>(root, TitleWord, std::move(back));

  const ui::Ref<> bar = Required(*root, TopBarScreen::BarName);
  // These parts are looked up with Find and not Required: a bar without one of them is accepted.
  for (const std::string_view hidden : {"divider", "subject", "status"})
    if (const ui::Ref<> part = bar->Find(hidden)) part->SetShown(false);
  drawer_ = ContentsButton();
  connections_.Add(drawer_->Clicked(), [this] {
    // CloseDrawer tells whether it closed something, which makes the button a switch: an open
    // drawer closes and stays closed, a closed one opens.
    if (!CloseDrawer()) OpenDrawer();
  });
  Required(*bar, "actions")->Add(drawer_);

  document_ = Required<ui::ScrollView>(*root, "document");
  sidebar_ = Required<ui::ScrollView>(*root, "sidebar");
  status_ = Required<ui::Label>(*root, "notice");
  // Gives Loading a finished task to return before the first Refresh.
  loading_ = CompletedTask();
  connections_.Add(document_->Scrolled(), [this](Vec2) { Track(); });
  // Where the sheet lays a scrim behind the open drawer, a press beside the drawer puts it away.
  if (const ui::Ref<> scrim = root->Find("scrim"))
    connections_ += scrim->On<ui::ClickEvent>([this] { CloseDrawer(); });
}

RulebookScreen::~RulebookScreen() {
  scope_.End();
  // The book's links and the outline's entries call back into the screen: they go with it.
  Clear();
  // The notice outlives the screen in the tree; its words must not reach back into the session.
  MenuWords::Put(*status_, [shown = status_->Text()] { return shown; });
}

ui::Ref<ui::Button> RulebookScreen::ContentsButton() {
  ui::Ref<ui::Button> button = ui::Make<ui::Button>();
  button->SetName("contents");
  for (const std::string_view kind : {"btn", "btn--glass", "rulebook__drawer-button"})
    button->AddClass(kind);
  button->Add(Part({"plate", "plate--glass-edge"}, true));
  button->Add(Part({"plate", "plate--glass", "plate--inset-1"}, true));
  // The label starts empty and gets its words through Put, as the notice does, instead of a fixed
  // string.
  ui::Ref<ui::Label> label = Words({}, {"btn__label", "t-display"});
  MenuWords::Put(*label, ContentsWord);
  button->Add(label);
  return button;
}

Task<> RulebookScreen::Refresh() {
  CloseDrawer();
  loading_ = LoadAsync();
  return loading_;
}

Task<> RulebookScreen::LoadAsync() {
  // Only a screen without a book shows the loading words. When one is already built it stays
  // readable until the answer comes.
  if (!built_) Say([] { return std::string(MenuWords::Say(LoadingWord)); });
  RulebookAnswer answer = co_await session_.RulebookAsync();
  outcome_ = answer.Outcome;
  switch (answer.Outcome) {
    // Returns past the notice steps below the switch. A published answer without text is shown as
    // an empty book.
    case LegalOutcome::Published: Show(answer.Markdown.value_or(std::string())); co_return;
    case LegalOutcome::NotPublished:
      Say([] { return std::string(MenuWords::Say(NotPublishedWord)); });
      break;
    case LegalOutcome::Unreachable:
      // The address is read again with the words, so a change of language names the one in force.
      Say([this] { return MenuWords::Format(UnreachableWord, session_.WebServer()); });
      break;
    case LegalOutcome::Unreadable:
    default: Say([] { return std::string(MenuWords::Say(UnreadableWord)); }); break;
  }
  // With no book to come, the outline's empty frame is put away; while the book loads it stays,
  // so that the screen's guide finds the outline where the book will be.
  screen_->AddClass(NoticeClass);
  // Clearing also resets built_, so the next published answer is built afresh even if its text is
  // the same as before, and the next load shows the loading words again.
  Clear();
}

// Takes a function instead of a string so that the words can be made again later. It hides the
// document and outline but doesn't empty them, and it disables the drawer button so that no
// outline can be opened over a notice.
void RulebookScreen::Say(std::function<std::string()> words) {
  MenuWords::Put(*status_, std::move(words));
  status_->SetShown(true);
  document_->SetShown(false);
  sidebar_->SetShown(false);
  CloseDrawer();
  drawer_->SetEnabled(false);
}

void RulebookScreen::Show(const std::string& markdown) {
  status_->SetShown(false);
  screen_->RemoveClass(NoticeClass);
  document_->SetShown(true);
  sidebar_->SetShown(true);
  drawer_->SetEnabled(true);
  // The same text again leaves everything standing: scroll offset, opened chapters and marks. An
  // unset built_ differs even from an empty string, so an empty first text still goes through the
  // build.
  if (built_ == markdown) return;

  Clear();
  const Blocks blocks = RulebookMarkdown::Parse(std::string_view(markdown));
  RulebookMarkdown::Build(
      blocks, document_->Content(), anchors_, [this](const std::string& target) { Go(target); },
      [this](const std::string& source) { return Picture(source); });
  BuildSidebar(blocks);
  // Set only after both builds have finished; if one throws, the text doesn't count as built and
  // the next Refresh tries again.
  built_ = markdown;
  document_->SetOffset({0, 0});
}

void RulebookScreen::Go(const std::string& target) {
  if (Follow(target)) return;
  // Only an absolute web address leaves the book; any other target stays a dead link.
  if (host::Browser::CanOpen(target)) host::Browser::Open(target);
}

std::shared_ptr<render::Texture> RulebookScreen::Picture(const std::string& source) {
  if (const auto kept = pictures_.find(source); kept != pictures_.end()) return kept->second;
  std::shared_ptr<render::Texture> found = RulebookMarkdown::Picture(source);
  // A miss is asked again at the next build: the picture may ship by then.
  if (found) pictures_.emplace(source, found);
  return found;
}

// The order matters at the start: outline_ goes first because its handlers refer to chapters in
// outlined_. The two maps hold pointers into that deque and are emptied before it. The outcome and
// the notice are left alone.
void RulebookScreen::Clear() {
  outline_.Clear();
  document_->Content().Clear();
  pictures_.clear();
  anchors_.clear();
  sidebar_->Content().Clear();
  entries_.clear();
  chapters_.clear();
  within_.clear();
  outlined_.clear();
  current_.reset();
  currentSection_.reset();
  built_.reset();
  followedAt_.reset();
}

void RulebookScreen::BuildSidebar(const Blocks& blocks) {
  // The chapter that rows are added to; while it is null, before the first chapter or under a
  // contents list, sections and rules get no entry.
  Chapter* chapter = nullptr;
  bool sectioned = false;
  for (std::size_t at = 0; at < blocks.size(); ++at) {
    if (!blocks[at]) continue;
    const Block& block = *blocks[at];
    if (block.Kind() == Kind::Heading && block.Level == 2) {
      // A contents list is the outline's own job: it gets no chapter, nor does what it lists.
      chapter = Contents(blocks, at) ? nullptr : &NewChapter(block);
      sectioned = false;
    } else if (block.Kind() == Kind::Heading && block.Level == 3 && chapter) {
      const auto [number, name] = Sectioned(RulebookMarkdown::Plain(block.Text.value_or("")));
      Row(*chapter, block.Anchor.value_or(""), number, name, 1);
      sectioned = true;
    } else if (block.Kind() == Kind::Paragraph && block.RuleTitle && chapter) {
      // A titled rule sits at depth 2 below a section heading, but at depth 1 when its chapter has
      // had no section yet. Rules without a title get no row.
      Row(*chapter, block.Anchor.value_or(""), block.Rule.value_or(""),
          RulebookMarkdown::Plain(*block.RuleTitle), sectioned ? 2 : 1);
    }
  }

  // Runs after all rows are in, since only then is it known which chapters have something to
  // unfold. The handlers keep a reference to the chapter, which holds because deque elements don't
  // move when others are appended.
  for (Chapter& each : outlined_) {
    if (each.Sections->Children().empty()) {
      each.Toggle->AddClass(NoToggleClass);
      each.Toggle->SetPicking(ui::Picking::Ignore);
      continue;
    }
    each.Toggle->SetPicking(ui::Picking::Position);
    outline_ += each.Toggle->On<ui::ClickEvent>(
        [&each] { each.Group->SetClass(OpenClass, !each.Group->HasClass(OpenClass)); });
    TouchTargets::Pressable(*each.Toggle);
  }
  // Starts with the first entry marked, which also opens the first chapter.
  Mark(entries_.empty() ? std::nullopt : std::optional<std::string>(entries_.front().first));
}

// Tells whether the level-2 heading at this index only introduces a list of links. Heading, rule,
// list of whole links, next level-2 heading gives true; a paragraph, a level-3 heading or one item
// that is more than a link gives false. Without a list the answer is false as well.
bool RulebookScreen::Contents(const Blocks& blocks, std::size_t at) {
  bool listed = false;
  for (std::size_t next = at + 1; next < blocks.size(); ++next) {
    if (!blocks[next]) continue;
    const Block& block = *blocks[next];
    switch (block.Kind()) {
      case Kind::Rule: continue;
      case Kind::List:
        for (const RulebookMarkdown::Item& item : block.Items)
          if (!RulebookMarkdown::WholeLink(item.Text)) return false;
        listed = true;
        continue;
      case Kind::Heading: return block.Level <= 2 && listed;
      default: return false;
    }
  }
  return listed;
}

RulebookScreen::Chapter& RulebookScreen::NewChapter(const Block& heading) {
  const std::string anchor = heading.Anchor.value_or("");
  const auto [number, name] = Numbered(RulebookMarkdown::Plain(heading.Text.value_or("")));

  Chapter chapter;
  chapter.Group = Part({"rulebook__chapter"}, false);
  ui::Ref<> head = Part({"rulebook__chapter-head"}, false);
  // The toggle and the entry are siblings in the head, so a press on the toggle folds the chapter
  // without moving the document.
  chapter.Toggle = ui::Make<ui::Label>("›");
  chapter.Toggle->SetName("toggle-" + anchor);
  chapter.Toggle->SetMarkup(false);
  chapter.Toggle->AddClass("t-display");
  chapter.Toggle->AddClass("rulebook__toggle");
  head->Add(chapter.Toggle);
  ui::Ref<> entry = Entry(anchor, number, name, "rulebook__entry--chapter");
  head->Add(entry);
  chapter.Group->Add(head);
  chapter.Sections = Part({"rulebook__sections"}, false);
  chapter.Group->Add(chapter.Sections);
  sidebar_->Content().Add(chapter.Group);

  chapter.Anchor = anchor;
  // The maps must take the address of the element in the deque, not of the local, which has just
  // been moved from.
  Chapter& kept = outlined_.emplace_back(std::move(chapter));
  within_.try_emplace(anchor, &kept);
  // Unlike the maps, this vector also takes repeated anchors. Its order is the document's, and
  // Track and Listed depend on that.
  entries_.emplace_back(anchor, std::move(entry));
  chapters_.try_emplace(anchor, &kept);
  return kept;
}

// Rows of both depths go straight into the chapter's Sections; the depth is only a class, such as
// rulebook__entry--depth-2, and not a nesting of elements.
void RulebookScreen::Row(Chapter& chapter, const std::string& anchor, const std::string& number,
                         const std::string& name, int depth) {
  ui::Ref<> entry = Entry(anchor, number, name, "rulebook__entry--depth-" + std::to_string(depth));
  chapter.Sections->Add(entry);
  within_.try_emplace(anchor, &chapter);
  entries_.emplace_back(anchor, std::move(entry));
}

ui::Ref<> RulebookScreen::Entry(const std::string& anchor, const std::string& number,
                                const std::string& name, std::string_view kind) {
  ui::Ref<> entry = Part({EntryClass, kind}, false);
  entry->SetName("to-" + anchor);
  entry->Add(Words(number, {"t-numeral", "rulebook__entry-number"}));
  entry->Add(Words(name, {"t-body", "rulebook__entry-name"}));
  // The handler keeps its own copy of the anchor and belongs to outline_, so Clear drops it
  // together with the entry. The drawer closes even when the anchor isn't found.
  outline_ += entry->On<ui::ClickEvent>([this, anchor] {
    Follow(anchor);
    CloseDrawer();
  });
  TouchTargets::Pressable(*entry);
  return entry;
}

bool RulebookScreen::Follow(const std::optional<std::string>& anchor) {
  if (!anchor) return false;
  const auto found = anchors_.find(*anchor);
  if (found == anchors_.end() || !found->second) return false;
  document_->SetOffset({0, TopOf(*found->second)});
  // Read back from the view instead of taken from TopOf, so that Track compares with the place
  // where the document really came to rest.
  followedAt_ = document_->Offset().y;
  Mark(anchor);
  return true;
}

float RulebookScreen::TopOf(const ui::Element& element) const {
  // Adds up the offsets of the element and its parents as far as the content: 12 inside a block at
  // 300 gives 312. Levels whose position is still NaN add nothing.
  float top = 0;
  const ui::Element* content = &document_->Content();
  for (const ui::Element* at = &element; at && at != content; at = at->Parent()) {
    const float y = at->Layout().Y;
    if (!std::isnan(y)) top += y;
  }
  return top;
}

float RulebookScreen::TopOf(const std::string& anchor) const {
  const auto found = anchors_.find(anchor);
  // NaN makes every <= comparison false, so callers pass over an anchor without a place and need
  // no test of their own.
  return found == anchors_.end() || !found->second ? std::numeric_limits<float>::quiet_NaN()
                                                   : TopOf(*found->second);
}

void RulebookScreen::Track() {
  const float offset = document_->Offset().y;
  // A followed link keeps its mark until the reader really scrolls away from where it landed.
  if (followedAt_ && std::abs(offset - *followedAt_) < 1) return;
  followedAt_.reset();
  std::optional<std::string> anchor;
  // The first entry is the fallback for an offset above all the others. In the loop the last match
  // wins: at offset 640, tops of 0, 320, 641 and 900 choose the one at 641, thanks to the one unit
  // of slack.
  if (!entries_.empty()) anchor = entries_.front().first;
  for (const auto& [own, entry] : entries_)
    if (TopOf(own) <= offset + 1) anchor = own;
  Mark(anchor);
}

// Turns an anchor into a chapter and, where the entry isn't the chapter's own, a section. A
// section's anchor sets both current_ and currentSection_, and both entries light up; a chapter's
// anchor sets current_ alone.
void RulebookScreen::Mark(const std::optional<std::string>& anchor) {
  std::optional<std::string> listed;
  const Chapter* chapter = nullptr;
  if (anchor) {
    listed = Listed(*anchor);
    if (listed)
      if (const auto holder = within_.find(*listed); holder != within_.end()) {
        current_ = holder->second->Anchor;
        chapter = holder->second;
      }
  }
  // With no anchor or no holder both marks are dropped, and the loop below then switches every
  // entry off.
  if (!chapter) current_.reset();
  currentSection_ = chapter && listed != current_ ? listed : std::nullopt;

  for (const auto& [own, entry] : entries_)
    entry->SetClass(EntryOnClass, own == current_ || own == currentSection_);
  if (!chapter) return;
  // Marking opens a chapter and never closes one.
  chapter->Group->AddClass(OpenClass);
  ShowInOutline(EntryOf(currentSection_ ? currentSection_ : current_));
}

std::optional<std::string> RulebookScreen::Listed(const std::string& anchor) const {
  if (entries_.empty()) return std::nullopt;
  // An exact match is answered before any position is measured, so a followed entry is found even
  // while the document has no layout.
  for (const auto& [own, entry] : entries_)
    if (own == anchor) return own;
  // An anchor without an entry of its own, a level-4 heading or an untitled rule, belongs to the
  // entry above it.
  const float top = TopOf(anchor);
  std::optional<std::string> above;
  if (!std::isnan(top))
    for (const auto& [own, entry] : entries_)
      if (TopOf(own) <= top) above = own;
  return above ? above : entries_.front().first;
}

ui::Element* RulebookScreen::EntryOf(const std::optional<std::string>& anchor) const {
  if (!anchor) return nullptr;
  for (const auto& [own, entry] : entries_)
    if (own == *anchor) return entry.get();
  return nullptr;
}

void RulebookScreen::ShowInOutline(ui::Element* entry) {
  if (!entry) return;
  const float height = sidebar_->Viewport().Layout().Height;
  // Without a laid-out height there is nothing to scroll within; NaN and zero both end here.
  if (std::isnan(height) || !(height > 0)) return;
  sidebar_->ScrollTo(*entry);
}

bool RulebookScreen::CloseDrawer() {
  // The result lets a caller tell a back request that closed the drawer from one that still has to
  // leave the screen.
  if (!screen_->HasClass(DrawerClass)) return false;
  screen_->RemoveClass(DrawerClass);
  return true;
}

void RulebookScreen::OpenDrawer() {
  screen_->AddClass(DrawerClass);
  // Marking skips its scroll while the outline has no height, so the current entry is asked for
  // again on opening.
  ShowInOutline(EntryOf(currentSection_ ? currentSection_ : current_));
}

bool RulebookScreen::DrawerOpen() const { return screen_->HasClass(DrawerClass); }

std::map<std::string, ui::Ref<>, std::less<>> RulebookScreen::Entries() const {
  std::map<std::string, ui::Ref<>, std::less<>> entries;
  // Of equal anchors the first entry is kept. The map is sorted by anchor, not in document order.
  for (const auto& [own, entry] : entries_) entries.emplace(own, entry);
  return entries;
}

bool RulebookScreen::IsOpen(std::string_view chapter) const {
  // Only chapter anchors are in this map; a section's anchor is not found and reads as closed.
  const auto found = chapters_.find(chapter);
  return found != chapters_.end() && found->second->Group->HasClass(OpenClass);
}

void RulebookScreen::Toggle(std::string_view chapter) {
  const auto found = chapters_.find(chapter);
  if (found == chapters_.end()) return;
  ui::Element& group = *found->second->Group;
  // Flips the same class as a press on the chapter's toggle, and leaves the marks and the scroll
  // offset as they are.
  group.SetClass(OpenClass, !group.HasClass(OpenClass));
}

}  // namespace quennath::menus
