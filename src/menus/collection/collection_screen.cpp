/*
 * Runs the collection screen: a scrolling shelf of binder covers, and one open binder drawn as a
 * single page or a facing pair. The catalogue is turned into binders once and kept; open_ is an
 * index into that list, and facing_ decides whether position_ counts spreads or single faces.
 * Geometry events lead to Restock() for the shelf and Resize() for the pages. A click on a cover
 * opens its binder, a click on a pocket inspects its card, and Back() undoes these one at a time.
 */
#include "menus/collection/collection_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/errors.h"
#include "menus/account/menu_session.h"
#include "menus/collection/collection_parts.h"
#include "menus/kit/touch_targets.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/menu_card_face.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using collection_parts::Quiet;
using collection_parts::QuietLabel;

using words::MenuWords;

// Serves pointers and flags alike; the constructor hands in a function as a bool, since only
// whether it is set matters here.
template <class T>
T Present(T given, std::string_view name) {
  if (!given) throw ArgumentError(name, "the collection screen needs its " + std::string(name));
  return given;
}

// Sizes are also read before the first layout, when they may be NaN or 0; the callers then use a
// default or wait.
bool Laid(float length) { return !std::isnan(length) && length > 0; }

/// The leather of a lining: darker, and nearly opaque.
Color Darkened(Color colour, float by, float towardsOpaque) {
  // The opacity goes part of the way to 1: an alpha of 0.6 with 0.45 becomes 0.6 + 0.4 * 0.45 =
  // 0.78.
  return {colour.R * by, colour.G * by, colour.B * by, colour.A + (1 - colour.A) * towardsOpaque};
}

template <class T>
ui::Ref<T> Painter(std::string name, std::string_view kind = {}) {
  ui::Ref<T> painter = ui::Make<T>();
  painter->SetName(std::move(name));
  if (!kind.empty()) painter->AddClass(kind);
  return painter;
}

}  // namespace

bool CollectionScreen::Pocket::Missing() const {
  // Read back from the class that ShowPockets() sets, so it tells of the last drawing and not of
  // the holdings now.
  return Slot && Slot->HasClass(CollectionScreen::MissingClass);
}

CollectionScreen::CollectionScreen(ui::Element* root, Catalogue catalogue, MenuSession* session,
                                   TopBarScreen::BackFunction back,
                                   std::shared_ptr<presentation::CardPictures> pictures)
    : catalogue_(std::move(catalogue)),
      session_(session),
      leave_(std::move(back)),
      root_(root),
      pictures_(std::move(pictures)) {
  // These are used later without another test, so a missing one has to fail here. The pictures may
  // be null, which BuildSleeves() allows for.
  Present(root_, "root");
  Present(static_cast<bool>(catalogue_), "catalogue");
  Present(session_, "session");
  Present(static_cast<bool>(leave_), "back");
  chrome_ = std::make_unique<TopBarScreen>(root_, TitleWord, [this] { return Back(); });
  FindElements();
  if (const ui::Ref<> status = root_->Find("status")) status->SetShown(false);
  // The order matters: Binders() fills keywords_, which the pocket faces made in MakeBook() are
  // given, and MakeBook() makes the marker that Wire(), Shelve() and ShowShelf() all use.
  Binders();
  MakeBook();
  Wire();
  BuildOwned();
  WireInspect();
  // A starting number only; Restock() works out the real one once the shelf has a width.
  Shelve(FirstPerShelf);
  Size();
  ShowShelf();
}

CollectionScreen::~CollectionScreen() { StopTurning(); }

void CollectionScreen::FindElements() {
  ui::Element& root = *root_;
  subject_ = root.Find<ui::Label>("subject");
  divider_ = root.Find("divider");
  shelf_ = root.Find<ui::ScrollView>("shelf");
  binder_ = root.Find("binder");
  holder_ = root.Find("pages");
  book_ = root.Find("book");
  turnBack_ = root.Find<ui::Button>("turn-back");
  turnOn_ = root.Find<ui::Button>("turn-on");
  indicator_ = root.Find<ui::Label>("page-count");
  inspect_ = root.Find("inspect");
  largeCard_ = root.Find("inspect-card");
  largeName_ = root.Find<ui::Label>("inspect-name");
  largeNumber_ = root.Find<ui::Label>("inspect-number");
  largeFinish_ = root.Find<ui::Label>("inspect-finish");
  closeButton_ = root.Find<ui::Button>("inspect-close");
  inspectRow_ = root.Find("inspect-row");
  // The inspect row is not in this test, so a layout may do without it; the elements listed are
  // used later without a check.
  if (!subject_ || !divider_ || !shelf_ || !binder_ || !holder_ || !book_ || !turnBack_ ||
      !turnOn_ || !indicator_ || !inspect_ || !largeCard_ || !largeName_ || !largeNumber_ ||
      !largeFinish_ || !closeButton_)
    throw InvalidOperationError(std::string(MissingElements));
}

void CollectionScreen::MakeBook() {
  left_ = std::make_unique<FaceView>(*this, "page-left", false, true, true);
  // The left page has its spine on the right, hence false; this also gives it the class of a
  // left-hand page.
  left_->Bind(false);
  spine_ = Quiet("spine", "binder__spine");
  right_ = std::make_unique<FaceView>(*this, "page-right", true, true, true);
  rings_ = Painter<BinderArt::Rings>("rings", "binder__rings");
  cast_ = Painter<BinderArt::CastShadow>("cast");
  threads_ = Painter<BinderArt::Threads>("threads");
  ui::Element& book = *book_;
  book.Add(left_->Root().shared_from_this());
  book.Add(spine_);
  book.Add(right_->Root().shared_from_this());
  book.Add(rings_);
  book.Add(cast_);
  for (int column = 0; column < 3; ++column) {
    strips_[column] = std::make_unique<Strip>(*this, column);
    book.Add(strips_[column]->Holder().shared_from_this());
    if (column == 0) book.Add(threads_);
  }
  more_ = Painter<BinderArt::MoreBelow>("more", "collection__more");
  // The marker is a sibling of the shelf and not part of its content, so it does not scroll away,
  // and PlaceMore() can work from the shelf's own rectangle.
  if (ui::Element* above = shelf_->Parent()) above->Add(more_);
}

void CollectionScreen::Wire() {
  connections_.Add(shelf_->Scrolled(), [this](Vec2) { KeepMore(); });
  connections_ += shelf_->On<ui::GeometryEvent>([this] { Restock(); });
  // Stands built afresh are measured only at the next layout.
  connections_ += shelf_->Content().On<ui::GeometryEvent>([this] { KeepMore(); });
  // Placing the marker moves it, which is a geometry change too. Acting only on a new size keeps
  // that from setting off another round.
  connections_ += more_->On<ui::GeometryEvent>([this](ui::GeometryEvent& moved) {
    if (moved.New.Size() != moved.Old.Size() && more_->IsShown()) PlaceMore();
  });
  connections_.Add(turnBack_->Clicked(), [this] { Turn(-1); });
  connections_.Add(turnOn_->Clicked(), [this] { Turn(+1); });
  connections_ += holder_->On<ui::GeometryEvent>([this] {
    const Rect area = holder_->ContentRect();
    Resize(area.Width, area.Height);
  });
  // Heard on the way down from the root, before the element under the pointer, so that Released()
  // has set swiped_ by the time a cover or a pocket handles its click.
  connections_ += root_->On<ui::PointerDownEvent>(
      [this](ui::PointerDownEvent& down) { Pressed(down); }, ui::Phase::Trickle);
  connections_ += root_->On<ui::PointerUpEvent>([this](ui::PointerUpEvent& up) { Released(up); },
                                                ui::Phase::Trickle);
}

// The shelf.

const std::vector<Binder>& CollectionScreen::Binders() {
  // The catalogue is asked for once, on first use, and the keywords are taken with it. The
  // reference returned goes stale in content when Stock() replaces the list.
  if (!binders_) {
    const wire::CardCatalogue catalogue = catalogue_();
    keywords_ = catalogue.Keywords.ToVector();
    binders_ = Binder::Of(catalogue.Printings.ToVector());
  }
  return *binders_;
}

// Closes the open binder first, because open_ is an index and could mean another binder in the new
// list. The last step rebuilds the covers with the same number to a shelf.
void CollectionScreen::Stock(const std::vector<wire::CatalogueEntry>& printings) {
  // The pages still point into the old binders until they draw again.
  ShowShelf();
  // The pockets hold pointers into the old binders, so each view lets go before the list is
  // replaced.
  for (FaceView* view : Sheet()) view->Forget();
  left_->Forget();
  right_->Forget();
  binders_ = Binder::Of(printings);
  ShowShelf();
  Shelve(perShelf_);
}

// Counts the whole stands that fit the viewport, and at least one: a height of 700 with stands of
// 300 gives 2.
int CollectionScreen::Rows() const {
  const float viewport = shelf_->Viewport().Layout().Height;
  if (!Laid(viewport)) return DefaultRows;
  return std::max(1, static_cast<int>(std::floor(viewport / ShelfHeight())));
}

void CollectionScreen::Shelve(int count) {
  perShelf_ = std::max(1, count);
  // The covers, the lookup by set and the click connections go together, so none of them refers to
  // a cover that was taken down.
  shelf_->Clear();
  covers_.clear();
  coverClicks_.Clear();
  const std::vector<Binder>& binders = Binders();
  // Rounded up, so 7 binders at 3 to a shelf fill 3 stands. Empty stands are then added up to
  // Rows(), and there is at least one even without binders.
  const int filled = static_cast<int>((binders.size() + perShelf_ - 1) / perShelf_);
  const int stands = std::max(std::max(1, filled), Rows());
  for (int n = 0; n < stands; ++n) {
    ui::Ref<> stand = Quiet(n == 0 ? std::string(BindersName) : "shelf-" + std::to_string(n),
                            "collection__stand");
    stand->SetPicking(ui::Picking::Position);
    ui::Ref<> line = Quiet("line", "collection__line");
    // On an empty stand the range is void: with 7 binders, 3 to a shelf and n = 3, first is 9 and
    // last is 7, so the loop does not run.
    const std::size_t first = static_cast<std::size_t>(n) * perShelf_;
    const std::size_t last = std::min(binders.size(), first + perShelf_);
    for (std::size_t at = first; at < last; ++at) {
      ui::Ref<> cover = Cover(binders[at]);
      covers_[binders[at].Set()] = cover;
      line->Add(std::move(cover));
    }
    stand->Add(std::move(line));
    stand->Add(Painter<BinderArt::Plank>("plank", "collection__plank"));
    shelf_->Add(std::move(stand));
  }
  const std::span<const ui::Ref<>> made = shelf_->Content().Children();
  shelfStand_ = made.empty() ? nullptr : made.front();
  DrawCovers();
  KeepMore();
}

ui::Ref<> CollectionScreen::Shadow() { return Quiet("shadow", "binder-shadow"); }

ui::Ref<> CollectionScreen::Cover(const Binder& binder) {
  ui::Ref<> cover = ui::Make<ui::Element>();
  cover->SetName("binder-" + binder.Set());
  cover->AddClass(CoverClass);
  cover->Add(Shadow());
  BuildFront(*cover, binder, true);
  TouchTargets::Pressable(*cover);
  // The handler keeps the set's name and not the binder, so it does not depend on where the binder
  // lies in memory; OpenBinder() looks it up again.
  const std::string set = binder.Set();
  coverClicks_ += cover->On<ui::ClickEvent>([this, set] { OpenBinder(set); });
  return cover;
}

// Dresses both a cover on the shelf and the front layer of a page. The tally label is found again
// by its name when the counts are rewritten, so that name has to stay.
void CollectionScreen::BuildFront(ui::Element& host, const Binder& binder, bool onShelf) {
  Leather(host, binder, false);
  host.Add(Quiet("cover-spine", "binder-face__spine"));
  host.Add(Painter<BinderArt::Stitches>("stitches"));
  host.Add(Painter<BinderArt::Corners>("corners"));
  ui::Ref<> face = Quiet("cover-face", "binder-face__front");
  if (onShelf) face->AddClass("binder-face__front--shelf");
  face->Add(Painter<BinderArt::Emblem>("emblem", "binder-face__emblem"));
  ui::Ref<ui::Label> title = QuietLabel("cover-title", {"t-display", "binder-face__title"});
  title->SetText(binder.Set());
  face->Add(title);
  ui::Ref<> plate = Quiet("tally-plate", "binder-face__plate");
  ui::Ref<ui::Label> tally = QuietLabel("tally", {"t-display", "binder-face__tally"});
  ui::Ref<ui::Label> word = QuietLabel("tally-word", {"t-display", "binder-face__tally-word"});
  MenuWords::Put(*word, CollectedWord);
  plate->Add(tally);
  plate->Add(word);
  face->Add(plate);
  host.Add(face);
  Tally(tally.get(), binder);
}

void CollectionScreen::Leather(ui::Element& host, const Binder& binder, bool lining) {
  ui::Ref<> leather = Quiet(lining ? "lining" : "leather", "binder-face__leather");
  // The colour follows from the binder's index, so cover, lining and spine match; a lining takes
  // 0.55 of each colour channel.
  const Color colour = BinderArt::Leather(binder.Index());
  BinderArt::Dress(*leather, lining ? Darkened(colour, 0.55F, 0.45F) : colour);
  host.Add(std::move(leather));
  host.Add(Painter<BinderArt::Shading>("shading"));
}

void CollectionScreen::Tally(ui::Label* label, const Binder& binder) {
  // Callers pass on the result of a search unchecked, so a null label is simply let go.
  if (!label) return;
  label->SetText(MenuWords::Number(binder.Held(Holds())) + " / " +
                 MenuWords::Number(static_cast<std::int64_t>(binder.Slots().size())));
}

// Rewrites the tallies alone, so a change in what is held does not rebuild the shelf.
void CollectionScreen::DrawCovers() {
  for (const Binder& binder : Binders())
    if (const auto cover = covers_.find(binder.Set()); cover != covers_.end())
      Tally(cover->second->Find<ui::Label>("tally").get(), binder);
}

float CollectionScreen::ShelfHeight() const {
  // The default stands in until the first stand is laid out, which keeps NaN and 0 out of the
  // division in Rows().
  if (!shelfStand_) return DefaultShelfHeight;
  const float height = shelfStand_->Layout().Height;
  return Laid(height) ? height : DefaultShelfHeight;
}

// The first cover with a width speaks for all: 150 wide with margins of 10 on both sides makes a
// pitch of 170.
float CollectionScreen::CoverPitch() const {
  for (const auto& [set, cover] : covers_) {
    const float width = cover->Layout().Width;
    if (!Laid(width)) continue;
    const ui::Edges margin = cover->ResolvedMargin();
    return width + margin.Left + margin.Right;
  }
  return DefaultCoverPitch;
}

// Rebuilds the shelf only when the number of covers to a stand changes or the viewport has room
// for more stands; otherwise each resize would throw the covers away. A width of 700 at a pitch of
// 170 gives 4 to a stand.
void CollectionScreen::Restock() {
  const float width = shelf_->Viewport().Layout().Width;
  if (Laid(width)) {
    const int per = std::max(1, static_cast<int>(std::floor(width / CoverPitch())));
    const int stands = static_cast<int>(shelf_->Content().Children().size());
    if (per != perShelf_ || stands < Rows()) Shelve(per);
  }
  KeepMore();
}

ui::Element& CollectionScreen::More() const { return *more_; }

// Shows the marker while a stand with covers reaches below the viewport. It measures to the last
// filled stand and not to the end of the content, because the empty stands that pad the shelf have
// nothing to scroll to.
void CollectionScreen::KeepMore() {
  const std::size_t count = binders_ ? binders_->size() : 0;
  const int per = std::max(1, perShelf_);
  const int filled = static_cast<int>((count + per - 1) / per);
  const std::span<const ui::Ref<>> stands = shelf_->Content().Children();
  float bottom = 0;
  // Guards the index below: without binders filled is 0, and bottom stays 0.
  if (filled >= 1 && static_cast<int>(stands.size()) >= filled) {
    const Rect& last = stands[filled - 1]->Layout();
    bottom = last.Y + last.Height;
  }
  const float content = shelf_->Content().Layout().Height;
  const float viewport = shelf_->Viewport().Layout().Height;
  // The 1 taken off bottom is slack, so a rounding difference at the end of the scroll does not
  // bring the marker up.
  const bool shown = !open_ && !std::isnan(content) && Laid(viewport) &&
                     viewport + shelf_->Offset().y < bottom - 1;
  more_->SetShown(shown);
  if (shown) PlaceMore();
}

// A marker that was hidden has no laid-out size until the next layout, so it is placed from its
// styled size and placed again once it is laid out.
void CollectionScreen::PlaceMore() {
  const Rect& marker = more_->Layout();
  float wide = marker.Width;
  float tall = marker.Height;
  if (!Laid(wide) || !Laid(tall)) {
    const ui::ComputedStyle& style = more_->ResolvedNow();
    wide = style.Width.IsPoints() ? style.Width.Value : 0;
    tall = style.Height.IsPoints() ? style.Height.Value : 0;
  }
  const Rect& shelf = shelf_->Layout();
  ui::InlineStyle& style = more_->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  // Centred on the shelf: with the shelf at 20 and 600 wide, a marker 40 wide starts at 20 + 280 =
  // 300. It ends 8 above the shelf's lower edge.
  style.Set(ui::style::Left, ui::Length(shelf.X + (shelf.Width - wide) / 2));
  style.Set(ui::style::Top, ui::Length(shelf.Y + shelf.Height - tall - 8));
}

// Opening and closing.

void CollectionScreen::ShowShelf() {
  Settle();
  open_.reset();
  position_ = 0;
  binder_->SetShown(false);
  shelf_->SetShown(true);
  subject_->SetText("");
  subject_->SetShown(false);
  divider_->SetShown(false);
  // Has to follow the reset of open_, since the marker stays hidden while a binder is open.
  KeepMore();
}

bool CollectionScreen::OpenBinder(std::string_view set) {
  const std::vector<Binder>& binders = Binders();
  const auto found =
      std::ranges::find_if(binders, [set](const Binder& binder) { return binder.Set() == set; });
  // An unknown set changes nothing, as this comes before the card is closed or the shelf hidden.
  if (found == binders.end()) return false;
  CloseCard();
  Settle();
  open_ = static_cast<std::size_t>(found - binders.begin());
  position_ = 0;
  shelf_->SetShown(false);
  // Hidden by itself, because hiding the shelf does not hide its sibling.
  more_->SetShown(false);
  binder_->SetShown(true);
  subject_->SetText(found->Set());
  subject_->SetShown(true);
  divider_->SetShown(true);
  const Color leather = BinderArt::Leather(found->Index());
  BinderArt::Dress(*spine_, Darkened(leather, 0.5F, 0.5F));
  // All the views, those of Sheet() included, get their covers and lining now, so that a later
  // drawing finds them dressed.
  left_->Ready(*found);
  right_->Ready(*found);
  for (FaceView* view : Sheet()) view->Ready(*found);
  Draw();
  return true;
}

void CollectionScreen::Shown() {
  CloseCard();
  ShowShelf();
  shelf_->SetOffset({0, 0});
}

// Undoes one step at a time: first the inspected card, then the open binder, and only then the
// screen itself, where the answer is that of leave_().
bool CollectionScreen::Back() {
  if (CloseCard()) return true;
  if (!open_) return leave_();
  ShowShelf();
  return true;
}

// Where the open binder stands.

std::vector<BinderFace> CollectionScreen::SingleFaces() const {
  // Blanks are left out, so a position here is not an index into Faces(): of a cover, a blank and
  // a card side, the side is at position 1.
  std::vector<BinderFace> faces;
  if (const Binder* binder = Open())
    for (const BinderFace& face : binder->Faces())
      if (face.Kind != BinderFaceKind::Blank) faces.push_back(face);
  return faces;
}

int CollectionScreen::Positions() const {
  const Binder* binder = Open();
  if (!binder) return 0;
  // The same position_ is read against either count, so a change of mode has to go through
  // Carry().
  return facing_ ? binder->Spreads() : static_cast<int>(SingleFaces().size());
}

std::optional<BinderFace> CollectionScreen::LeftFace() const {
  const Binder* binder = Open();
  if (!binder || !facing_) return std::nullopt;
  return binder->Left(position_);
}

std::optional<BinderFace> CollectionScreen::RightFace() const {
  const Binder* binder = Open();
  // A single page is shown in the right-hand view, so that mode reads its face here and LeftFace()
  // gives none. A position outside the list gives no face.
  if (!binder) return std::nullopt;
  if (facing_) return binder->Right(position_);
  const std::vector<BinderFace> single = SingleFaces();
  if (position_ < 0 || position_ >= static_cast<int>(single.size())) return std::nullopt;
  return single[position_];
}

std::vector<const CollectionScreen::Pocket*> CollectionScreen::Pockets() const {
  std::vector<const Pocket*> all;
  for (const FaceView* view : {left_.get(), right_.get()})
    for (const Pocket& pocket : view->Pockets()) all.push_back(&pocket);
  return all;
}

// The geometry.

float CollectionScreen::Fit(float width, float height, int sides) {
  // Works out the pocket width for an area with one or two pages. The height is turned into a
  // width by the aspect, and the smallest of the two limits and MostPocket counts. It is rounded
  // down to a step of 5, so 127.4 becomes 125, and an area too small still gives 5.
  const float gutter = sides < 2 ? 0 : SpineWidth;
  const float across =
      ((width - gutter) / static_cast<float>(sides) - RingsClear - Binding - PagePadding) / 3 -
      PocketGap;
  const float down =
      ((height - RingsClear - PagePadding) / 3 - PocketGap) * presentation::MenuCardFace::Aspect;
  const float pocket = std::min(std::min(across, down), MostPocket);
  return std::max(5.F, std::floor(pocket / 5) * 5);
}

// Two pages are used only while their pockets keep the least width; below that, one page gets the
// whole area.
bool CollectionScreen::FacingFits(float width, float height) {
  return Fit(width, height, 2) >= LeastPocket;
}

float CollectionScreen::PageWidth(float pocket) {
  return (pocket + 2 * Sleeve) * 3 + 46 + PagePadding;
}

float CollectionScreen::PageHeight(float pocket) {
  return (presentation::MenuCardFace::Height(pocket) + 2 * Sleeve) * 3 + 32 + PagePadding;
}

// The x positions that bound the three columns, from one edge of the page to the other. A pocket
// of 100 gives 0, 142, 258 and the page's width.
std::array<float, 4> CollectionScreen::Seams(float pocket) {
  return {0, pocket + 42, 2 * pocket + 58, PageWidth(pocket)};
}

void CollectionScreen::Resize(float width, float height) {
  if (!Laid(width) || !Laid(height)) return;
  const bool facing = FacingFits(width, height);
  const float pocket = Fit(width, height, facing ? 2 : 1);
  // The same mode with the same pocket width needs no new layout. The tolerance grows with the
  // width, so a rounding error alone does not count as a change.
  const bool sameMode = facing == facing_;
  if (sameMode && std::abs(pocket - pocketWidth_) <= 1e-6F * std::max(1.F, std::abs(pocket)))
    return;
  // A turn under way survives a plain change of size: the pages are resized and posed again where
  // they were. A change between one page and two ends the turn first.
  const bool resettle = !Turning() || !sameMode;
  if (resettle) Settle();
  // Needs the old mode as well as the new, so it has to come before facing_ is overwritten; Size()
  // reads the new one.
  if (open_ && !sameMode) position_ = Carry(*Open(), position_, facing_, facing);
  pocketWidth_ = pocket;
  facing_ = facing;
  Size();
  if (resettle)
    Draw();
  else
    Pose(posed_);
}

void CollectionScreen::Size() {
  const float wide = PageWidth(pocketWidth_);
  const float tall = PageHeight(pocketWidth_);
  left_->Size(wide, tall, pocketWidth_);
  right_->Size(wide, tall, pocketWidth_);
  for (const std::unique_ptr<Strip>& strip : strips_) strip->Size(wide, tall, pocketWidth_);
  ui::InlineStyle& spine = spine_->Style();
  spine.Set(ui::style::Left, ui::Length(wide));
  spine.Set(ui::style::Width, ui::Length(SpineWidth));
  spine.Set(ui::style::Height, ui::Length(tall));
  ui::InlineStyle& rings = rings_->Style();
  // Centres the rings on the spine: a page of 400, a spine of 30 and rings of 50 put them at 400 +
  // 15 - 25 = 390.
  rings.Set(ui::style::Left, ui::Length(wide + SpineWidth / 2 - RingsWidth / 2));
  rings.Set(ui::style::Width, ui::Length(RingsWidth));
  rings.Set(ui::style::Height, ui::Length(tall));
  // One page, or two with the spine between them; the single page stands where the left would.
  left_->Root().Style().Set(ui::style::Left, ui::Length(0));
  right_->Root().Style().Set(ui::style::Left, ui::Length(facing_ ? wide + SpineWidth : 0));
  ui::InlineStyle& book = book_->Style();
  book.Set(ui::style::Width, ui::Length(facing_ ? 2 * wide + SpineWidth : wide));
  book.Set(ui::style::Height, ui::Length(tall));
}

// Turns a position of one mode into the other's, so the same face stays in view. From spreads it
// follows the right-hand face, or the left where there is none; from single pages it looks for the
// spread that has the face on either side.
int CollectionScreen::Carry(const Binder& binder, int at, bool fromFacing, bool toFacing) {
  std::vector<BinderFace> single;
  for (const BinderFace& face : binder.Faces())
    if (face.Kind != BinderFaceKind::Blank) single.push_back(face);
  if (fromFacing && !toFacing) {
    const std::optional<BinderFace> shown = binder.Right(at) ? binder.Right(at) : binder.Left(at);
    const auto found = shown ? std::ranges::find(single, *shown) : single.end();
    return found == single.end() ? 0 : static_cast<int>(found - single.begin());
  }
  if (!fromFacing && toFacing) {
    if (single.empty()) return at;
    const BinderFace face = single[std::clamp(at, 0, static_cast<int>(single.size()) - 1)];
    // The end is included, so 8 faces search spreads 0 to 4. A side without a face compares
    // unequal and is passed over.
    const int last = static_cast<int>(binder.Faces().size()) / 2;
    for (int spread = 0; spread <= last; ++spread)
      if (binder.Left(spread) == face || binder.Right(spread) == face) return spread;
  }
  return at;
}

// Input.

void CollectionScreen::Pressed(const ui::PointerDownEvent& event) {
  // Cleared on each press, so an earlier swipe cannot swallow this click. On the shelf or with a
  // card inspected no start is kept, and Released() has nothing to measure.
  swiped_ = false;
  if (open_ && !inspected_)
    pressedAt_ = event.Position;
  else
    pressedAt_.reset();
}

void CollectionScreen::Released(const ui::PointerUpEvent& event) {
  if (!pressedAt_) return;
  const Vec2 start = *pressedAt_;
  pressedAt_.reset();
  // Set when Turn() accepted the swipe, so that the click ending the same gesture does not also
  // press a cover or pick a card.
  swiped_ = Swipe(event.Position.x - start.x, event.Position.y - start.y);
}

bool CollectionScreen::Swipe(float across, float down) {
  // A swipe must reach SwipeDistance and go at least 1.5 times as far across as down: with 40 down
  // it takes 60 across. A drag to the left goes forward.
  if (std::abs(across) < SwipeDistance || std::abs(across) < 1.5F * std::abs(down)) return false;
  return Turn(across < 0 ? +1 : -1);
}

void CollectionScreen::PressCover(BinderFaceKind kind) {
  // Reading the flag also clears it, so one swipe swallows one click. The covers then turn only
  // from their own end of the binder.
  if (std::exchange(swiped_, false)) return;
  if (kind == BinderFaceKind::BackCover && position_ == Positions() - 1)
    Turn(-1);
  else if (kind == BinderFaceKind::FrontCover && position_ == 0)
    Turn(+1);
}

void CollectionScreen::Pick(const Pocket& pocket) {
  if (std::exchange(swiped_, false)) return;
  // Nothing is picked while a page turns, or from an empty pocket.
  if (pocket.Holds && !Turning()) Inspect(&pocket.Holds->Card(), pocket.Holds->Finish());
}

// False means the key was not used here; for the arrows the answer is that of Turn().
bool CollectionScreen::Key(host::Key key) {
  switch (key) {
    case host::Key::Left: return Turn(-1);
    case host::Key::Right: return Turn(+1);
    default: return false;
  }
}

// The holdings.

Collection CollectionScreen::Holdings() const {
  // Made on each call from the session's inventory as it stands, and empty while there is none.
  const std::optional<web::InventoryView>& inventory = session_->Inventory();
  return inventory ? Collection(inventory->Collection) : Collection();
}

CollectionScreen::Predicate CollectionScreen::Holds() const {
  // A predicate given to SetHolds() goes first. Otherwise the function returned owns a Collection
  // made once, so testing many cards does not build it again.
  if (holds_) return holds_;
  return [collection = Holdings()](const wire::CatalogueEntry& card, wire::Finish finish) {
    return collection.Owned(&card, finish) > 0;
  };
}

// An empty predicate goes back to the session's inventory. The version is raised before drawing,
// as a page drawn for the current version would be skipped.
void CollectionScreen::SetHolds(Predicate holds) {
  holds_ = std::move(holds);
  ++held_;
  DrawCovers();
  Draw();
}

}  // namespace quennath::menus
