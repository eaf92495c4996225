/*
 * Lists the shipped tutorials in order, decides which can be started and passes a chosen one's id
 * to the play callback. The constructor finds the layout's parts and wires the marker that shows
 * when the list goes on below. Show rebuilds the rows and the progress card from the shipped list
 * and the finished ids. Locked and unavailable rows are gathered in shut_, which Opens checks
 * before Choose plays anything, while unavailable_ outlasts a rebuild so that a failed tutorial is
 * marked again.
 */
#include "menus/collection/tutorials/tutorials_screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "menus/kit/binder_painters.h"
#include "menus/kit/touch_targets.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/path.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
  return std::ranges::find(ids, id) != ids.end();
}

// Asked each time a label bound by Say words itself, so no language is stored with the label.
std::optional<std::string_view> Language() {
  return words::Narration::Code(words::Narration::Language());
}

/// Binds the label to the text in the interface language, said again when the language changes.
void Say(ui::Label& label, const hosting::TutorialText& text) {
  // The text is captured by value, so the label does not depend on the tutorial it came from.
  MenuWords::Put(label, [text] { return text.In(Language()); });
}

/// The title, or the id when the tutorial has none.
void SayTitle(ui::Label& label, const hosting::ShippedTutorial& tutorial) {
  if (const std::optional<hosting::TutorialText> title = tutorial.Title()) {
    Say(label, *title);
  } else {
    const std::string id = tutorial.Id();
    MenuWords::Put(label, [id] { return id; });
  }
}

// An empty name leaves the element unnamed. Parts that ignore the pointer let a press reach the
// element that handles it: in a row, the title and flag must not take clicks from the head.
template <class T = ui::Element>
ui::Ref<T> Part(std::string name, std::initializer_list<std::string_view> classes,
                bool ignoresThePointer) {
  ui::Ref<T> part = ui::Make<T>();
  if (!name.empty()) part->SetName(std::move(name));
  for (const std::string_view kind : classes) part->AddClass(kind);
  if (ignoresThePointer) part->SetPicking(ui::Picking::Ignore);
  return part;
}

}  // namespace

TutorialsScreen::MoreBelow::MoreBelow() { SetPicking(ui::Picking::Ignore); }

void TutorialsScreen::MoreBelow::Paint(ui::Canvas& canvas) {
  BinderArt::MoreBelow::Draw(canvas, ContentRect(), Resolved().Color, 0.7F);
}

TutorialsScreen::CheckMark::CheckMark() { SetPicking(ui::Picking::Ignore); }

void TutorialsScreen::CheckMark::Paint(ui::Canvas& canvas) {
  const Rect box = ContentRect();
  // Without an area there is no size to scale the tick by.
  if (!box.HasArea()) return;
  const float x = box.X;
  const float y = box.Y;
  const float w = box.Width;
  const float h = box.Height;
  ui::Path tick;
  // The points are fractions of the box, so the mark grows with it. In a 20 by 20 box it runs from
  // (3.2, 10.8) through (8, 15.6) to (17.2, 4.8).
  tick.MoveTo({x + 0.16F * w, y + 0.54F * h})
      .LineTo({x + 0.40F * w, y + 0.78F * h})
      .LineTo({x + 0.86F * w, y + 0.24F * h});
  // The stroke is 0.14 of the height but at least 2 wide: 2.8 at a height of 20, and 2 at a height
  // of 10.
  canvas.Stroke(
      std::move(tick), Resolved().Color,
      {.Width = std::max(2.F, 0.14F * h), .Cap = ui::LineCap::Round, .Join = ui::LineJoin::Round});
}

TutorialsScreen::TutorialsScreen(ui::Element* root, TopBarScreen::BackFunction back, Play play)
    : play_(std::move(play)) {
  if (!root) throw ArgumentError("root", "the Tutorials screen is built over its root");
  // Tests the member, since the parameter was already moved from in the initialiser.
  if (!play_) throw ArgumentError("play", "the Tutorials screen hands its tutorials to a player");

  chrome_ = std::make_unique<TopBarScreen>(root, TitleWord, std::move(back));
  // This screen's bar shows only its title and its back button.
  if (const ui::Ref<> bar = root->Find(TopBarScreen::BarName)) {
    for (const std::string_view hidden : {"divider", "subject", "status"})
      if (const ui::Ref<> part = bar->Find(hidden)) part->SetShown(false);
  }

  // The picture is optional: a layout without the element is accepted, and a texture that does not
  // load is just logged. The list and the progress card below are required and throw.
  if (const ui::Ref<> art = root->Find("art")) {
    if (auto picture = render::Texture::Load(KeyArtResource))
      art->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
    else
      log::Error("{}", KeyArtMissing);
  }

  list_ = root->Find<ui::ScrollView>("list");
  if (!list_) throw InvalidOperationError(std::string(NoList));
  card_ = root->Find("progress");
  count_ = root->Find<ui::Label>("progress-count");
  bar_ = root->Find("progress-bar");
  nextName_ = root->Find<ui::Label>("next-name");
  nextBody_ = root->Find<ui::Label>("next-body");
  if (!card_ || !count_ || !bar_ || !nextName_ || !nextBody_)
    throw InvalidOperationError(std::string(NoCard));
  // Hidden until Show has tutorials to count.
  card_->SetShown(false);

  more_ = ui::Make<MoreBelow>();
  more_->SetName("more");
  more_->AddClass(MoreClass);
  // Added beside the list rather than inside its content, so that it stays in place while the rows
  // scroll.
  if (ui::Element* parent = list_->Parent()) parent->Add(more_);

  // Whether more lies below depends on the offset, the content's height and the viewport's height,
  // and the marker's place on the list's own box. Each has its own handler, as any one can change
  // alone.
  connections_.Add(list_->Scrolled(), [this](Vec2) { KeepMore(); });
  connections_ += list_->Content().On<ui::GeometryEvent>([this] { KeepMore(); });
  connections_ += list_->Viewport().On<ui::GeometryEvent>([this] { KeepMore(); });
  connections_ += list_->On<ui::GeometryEvent>([this] { KeepMore(); });
  KeepMore();
}

TutorialsScreen::~TutorialsScreen() = default;

void TutorialsScreen::KeepMore() {
  const float content = list_->Content().Layout().Height;
  const float viewport = list_->Viewport().Layout().Height;
  const float offset = list_->Offset().y;
  // The marker is hidden while heights are unknown and within 1 unit of the end, so that a
  // fractional offset still counts as the bottom. With content of 900 and a viewport of 400 it
  // goes at 499. Content shorter than the viewport makes the limit negative, and an offset of 0
  // already passes it.
  if (std::isnan(content) || std::isnan(viewport) || !(viewport > 0) ||
      offset >= content - viewport - 1) {
    more_->SetShown(false);
    return;
  }
  more_->SetShown(true);
  const Rect& list = list_->Layout();
  const Rect& marker = more_->Layout();
  ui::InlineStyle& style = more_->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  // Centred on the list: a marker 40 wide over a list at 100 and 300 wide goes to 230. The next
  // line sets its lower edge on the list's.
  style.Set(ui::style::Left, ui::Length(list.X + (list.Width - marker.Width) / 2));
  style.Set(ui::style::Top, ui::Length(list.Y + list.Height - marker.Height));
}

bool TutorialsScreen::ShowsMore() const { return more_->IsShown(); }

// A tutorial is open if it is the first, is itself finished, or follows a finished one. With a, b,
// c in order and just c finished, a and c are open and b is locked.
bool TutorialsScreen::Unlocked(const std::vector<std::string>& order, std::size_t index,
                               const std::vector<std::string>& finished) {
  if (index == 0) return true;
  if (index < order.size() && Contains(finished, order[index])) return true;
  // Index 0 has returned by now, so the subtraction cannot wrap around.
  return index - 1 < order.size() && Contains(finished, order[index - 1]);
}

void TutorialsScreen::Show(const std::vector<hosting::ShippedTutorial>* shipped,
                           const std::vector<std::string>& finished) {
  if (!shipped) throw ArgumentError("shipped", "the Tutorials screen shows the shipped tutorials");
  // The click handlers belong to the rows about to go, so they are dropped along with them.
  // unavailable_ is deliberately absent from this clearing.
  rowConnections_.Clear();
  list_->Content().Clear();
  rows_.clear();
  shut_.clear();

  // The ids in shipped order, sharing their indexes with `shipped`, as Unlocked and Progress
  // expect.
  std::vector<std::string> order;
  order.reserve(shipped->size());
  for (const hosting::ShippedTutorial& tutorial : *shipped) order.push_back(tutorial.Id());

  for (std::size_t index = 0; index < shipped->size(); ++index) {
    const hosting::ShippedTutorial& tutorial = (*shipped)[index];
    const bool open = Unlocked(order, index, finished);
    const bool done = Contains(finished, tutorial.Id());
    const bool failed = unavailable_.contains(tutorial.Id());
    ui::Ref<> row = Row(tutorial, open, done, failed);
    // Added before the move on the next line empties the local reference.
    list_->Content().Add(row);
    rows_[tutorial.Id()] = std::move(row);
  }
  Progress(*shipped, order, finished);
  KeepMore();
}

// Builds one row named by the tutorial's id. The later lookups in Flag depend on the names "flag"
// and "check" given here.
ui::Ref<> TutorialsScreen::Row(const hosting::ShippedTutorial& tutorial, bool open, bool done,
                               bool failed) {
  const std::string& id = tutorial.Id();
  ui::Ref<> row = Part(id, {"nav-row", RowClass}, false);
  row->Add(Part("", {"nav-row__tick"}, true));
  ui::Ref<> text = Part("text", {"tutorial-row__text"}, true);
  row->Add(text);
  ui::Ref<> head = Part("head", {"tutorial-row__head", TouchTargets::PressableClass}, false);
  text->Add(head);

  ui::Ref<ui::Label> title =
      Part<ui::Label>("title", {"t-display", "t-nav", "tutorial-row__title"}, true);
  SayTitle(*title, tutorial);
  head->Add(title);
  ui::Ref<CheckMark> check = ui::Make<CheckMark>();
  check->SetName("check");
  check->AddClass("tutorial-row__check");
  check->SetShown(done);
  head->Add(check);
  ui::Ref<ui::Label> flag = Part<ui::Label>("flag", {"t-display", "tutorial-row__flag"}, true);
  flag->SetShown(false);
  head->Add(flag);

  if (const std::optional<hosting::TutorialText> description = tutorial.Description()) {
    ui::Ref<ui::Label> body =
        Part<ui::Label>("body", {"t-display", "t-gold", "tutorial-row__body"}, true);
    Say(*body, *description);
    text->Add(body);
  }

  row->SetClass(DoneClass, done);
  // Locked is tested first, so a tutorial that is both locked and unavailable says locked, and
  // says unavailable once a later Show finds it unlocked.
  if (!open) {
    row->AddClass(LockedClass);
    shut_.insert(id);
    Flag(*row, LockedWord);
  } else if (failed) {
    row->AddClass(UnavailableClass);
    shut_.insert(id);
    Flag(*row, UnavailableWord);
  }
  // Shut rows get the handler as well. Choose tests the id at the time of the click, so
  // Unavailable can shut a row later without disconnecting anything. The id is copied into the
  // closure.
  rowConnections_ += head->On<ui::ClickEvent>([this, id] { Choose(id); });
  return row;
}

// The word takes the place of the check mark, so a finished tutorial that is unavailable shows the
// word alone. Row has to call this after it has set the check.
void TutorialsScreen::Flag(ui::Element& row, std::string_view word) {
  if (const ui::Ref<ui::Label> flag = row.Find<ui::Label>("flag")) {
    MenuWords::Put(*flag, word);
    flag->SetShown(true);
  }
  if (const ui::Ref<> check = row.Find("check")) check->SetShown(false);
}

void TutorialsScreen::Progress(const std::vector<hosting::ShippedTutorial>& shipped,
                               const std::vector<std::string>& order,
                               const std::vector<std::string>& finished) {
  card_->SetShown(!shipped.empty());
  bar_->Clear();
  std::int64_t done = 0;
  const hosting::ShippedTutorial* next = nullptr;
  for (std::size_t index = 0; index < shipped.size(); ++index) {
    const bool finishedOne = Contains(finished, order[index]);
    // `next` is the first unfinished tutorial, even when later ones are finished: with a and c
    // finished out of a, b, c the count reads "2 / 3" and b is next.
    if (finishedOne)
      ++done;
    else if (!next)
      next = &shipped[index];
    ui::Ref<> segment = Part("", {SegmentClass}, true);
    segment->SetClass(SegmentDoneClass, finishedOne);
    bar_->Add(segment);
  }
  if (shipped.empty()) {
    count_->SetText("");
  } else {
    // Plain integers, whatever the language.
    count_->SetText(std::to_string(done) + " / " + std::to_string(shipped.size()));
  }

  if (next) {
    SayTitle(*nextName_, *next);
    if (const std::optional<hosting::TutorialText> description = next->Description()) {
      // Shown again explicitly, because an earlier call may have hidden it for a tutorial without
      // a description.
      nextBody_->SetShown(true);
      Say(*nextBody_, *description);
    } else {
      nextBody_->SetShown(false);
      nextBody_->SetText("");
    }
  } else {
    MenuWords::Put(*nextName_, AllFinishedWord);
    nextBody_->SetText("");
    nextBody_->SetShown(false);
  }
}

void TutorialsScreen::Unavailable(const std::string& id) {
  // Recorded before the row is looked up, so an id that has no row now is still marked at the next
  // Show.
  unavailable_.insert(id);
  const auto row = rows_.find(id);
  if (row == rows_.end()) return;
  row->second->AddClass(UnavailableClass);
  shut_.insert(id);
  Flag(*row->second, UnavailableWord);
}

// An id without a row is not open either, so Choose ignores ids that are not in the present list.
bool TutorialsScreen::Opens(const std::string& id) const {
  return rows_.contains(id) && !shut_.contains(id);
}

void TutorialsScreen::Choose(const std::string& id) {
  if (Opens(id)) play_(id);
}

}  // namespace quennath::menus
