/*
 * Builds the store over an already loaded layout and keeps it laid out and moving afterwards. The
 * constructor finds the fixed elements, and the fill sequence then adds panels, reel, grids and
 * rail one step at a time. Choose is the hub from then on: it records the category, switches views
 * and grids, invalidates the last grid width and asks the rail to scroll to the row. Geometry
 * events and timers lead back into LayOutGrid, Reveal, Cull and AdvanceReel, which share the
 * showing category, the reel offset and the row still to be revealed. The nav step must come last,
 * because it wires those handlers and makes the first choice, which needs the rows, views and
 * grids in place.
 */
#include "menus/collection/store/store_screen.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "core/errors.h"
#include "menus/account/menu_session.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/kit/touch_targets.h"
#include "menus/settings/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/menu_card_face.h"
#include "presentation/services/touch_layout.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

/// A pause in the ticks longer than this (the menus were away, or the frame stalled) restarts the
/// reel's clock rather than making it leap.

/// Halves go to the even unit, as everywhere in the grid.
float Rounded(float value) { return std::nearbyint(value); }

}  // namespace

// The labels serve both the rail rows and the header title. A column count of 0 makes LayOutGrid
// return at once, so a category given a grid also needs a positive count here.
const std::array<StoreScreen::Rail, 8> StoreScreen::Rails{{
    {StoreCategory::Featured, "cat-featured", "FEATURED", 0},
    {StoreCategory::Packs, "cat-packs", "PACKS", 5},
    {StoreCategory::Starters, "cat-starters", "STARTER DECKS", 5},
    {StoreCategory::Sleeves, "cat-sleeves", "SLEEVES", 6},
    {StoreCategory::Playmats, "cat-mats", "PLAYMATS", 3},
    {StoreCategory::Avatars, "cat-avatars", "AVATARS", 4},
    {StoreCategory::Pass, "cat-pass", "BATTLE PASS", 0},
    {StoreCategory::TopUp, "cat-topup", "TOP UP", 0},
}};

// These five share the one grid host as their view, and each has its own grid inside it. Choose
// relies on that when it lets Packs stand for the whole group.
const std::array<StoreCategory, 5> StoreScreen::Gridded{
    StoreCategory::Packs, StoreCategory::Starters, StoreCategory::Sleeves, StoreCategory::Playmats,
    StoreCategory::Avatars};

const StoreScreen::Rail& StoreScreen::RailOf(StoreCategory category) {
  for (const Rail& rail : Rails)
    if (rail.Category == category) return rail;
  // A category missing from the table falls back to the first row, Featured, so callers can use
  // the reference without a check.
  return Rails.front();
}

StoreScreen::StoreScreen(ui::Element* root, PlaceholderRegistry* placeholders,
                         SettingsStore* settings, Catalogue catalogue, MenuSession* session,
                         TopBarScreen::BackFunction back)
    : StoreScreen(root, placeholders, settings, std::move(catalogue), session, std::move(back),
                  false) {}

StoreScreen::StoreScreen(ui::Element* root, PlaceholderRegistry* placeholders,
                         SettingsStore* settings, Catalogue catalogue, MenuSession* session,
                         TopBarScreen::BackFunction back, bool later)
    : placeholders_(placeholders), settings_(settings), session_(session) {
  // The checks come before any work: the root is dereferenced right after them, and Refresh reads
  // the session before this constructor ends.
  if (!root) throw ArgumentError("root", "the store is built over its root");
  if (!catalogue) throw ArgumentError("catalogue", "the store's reel shows the card catalogue");
  if (!placeholders)
    throw ArgumentError("placeholders", "the store registers what cannot be bought");
  if (!settings) throw ArgumentError("settings", "the store reads the reduce-motion setting");
  if (!session) throw ArgumentError("session", "the store shows the session's runestones");

  // The screen takes a share in the root's ownership, so the elements stay alive for as long as
  // the screen does.
  root_ = root->shared_from_this();
  // Read once; LayOutGrid uses this answer for the screen's whole life.
  touch_ = presentation::TouchLayout::On(*root);
  chrome_ = std::make_unique<TopBarScreen>(root, TitleWord, std::move(back));

  // The store's bar carries the balance in place of a subject and a status.
  for (const std::string_view hidden : {"divider", "subject", "status"})
    if (const ui::Ref<> part = root->Find(hidden)) part->SetShown(false);
  balance_ = ui::Make<ui::Label>();
  balance_->SetName("balance");
  for (const std::string_view kind : {"t-display", "t-caption", "t-gold"}) balance_->AddClass(kind);
  balance_->SetPicking(ui::Picking::Ignore);
  Required(*root, "actions")->Add(balance_);
  // Needs the balance label made just above, and gives it its first text.
  Refresh();

  const ui::Ref<> header = Required(*root, "cat-header");
  headerTitle_ = Required<ui::Label>(*header, "title");
  headerCount_ = Required<ui::Label>(*header, "count");
  // The header's count label carries this note instead of a number. It is put once, and Choose
  // changes the title beside it but leaves the note alone.
  MenuWords::Put(*headerCount_, NotForSaleSentence);

  gridHost_ = Required(*root, "view-grid");
  // Must run before the grids are added to the host: it takes the template instance out, so that
  // the instance does not show up among the real tiles.
  tileAsset_ = TileTemplate(*gridHost_);

  views_[StoreCategory::Featured] = Required(*root, "view-featured");
  for (const StoreCategory gridded : Gridded) views_[gridded] = gridHost_;
  views_[StoreCategory::Pass] = Required(*root, "view-pass");
  views_[StoreCategory::TopUp] = Required(*root, "view-topup");

  viewport_ = Required(*Required(*root, "card-reel"), "carousel-viewport");
  viewport_->Style().Set(ui::style::Height, ui::Length::Percent(100));
  track_ = Required(*viewport_, "track");

  // A non-null unfilled_ means that no sequence has begun to fill the screen. It is set before the
  // build can start, since the first step of a sequence tests it.
  unfilled_ = root_;
  // Kept rather than called here: MoreReel asks for the cards when the reel step begins, so a
  // screen built with `later` does not load them yet.
  reelCatalogue_ = std::move(catalogue);
  if (!later) Filling().RunToTheEnd();
}

StoreScreen::~StoreScreen() {
  // The timer callbacks hold a bare pointer to this screen, and a timer that is merely dropped
  // goes on running. Both are stopped before the members go.
  reelTimer_.Pause();
  revealTimer_.Pause();
}

void StoreScreen::SetPictures(std::shared_ptr<presentation::CardPictures> pictures) {
  pictures_ = std::move(pictures);
}

// ---- The build ----

StoreScreen::FillSteps StoreScreen::Filling() {
  // The stage lives in the closure, so each sequence has its own place in the build. The closure
  // also holds a bare pointer to the screen, which therefore has to outlive the sequence.
  return FillSteps([this, stage = Stage::Take]() mutable { return Advance(stage); });
}

// Runs the work of the current stage and returns the name of the next one, so a caller can report
// a step before it runs. The very first call builds nothing and answers "spotlight".
std::optional<std::string> StoreScreen::Advance(Stage& stage) {
  switch (stage) {
    case Stage::Take:
      // Whoever takes the root fills the screen; every later sequence finds nothing to do.
      if (!unfilled_) {
        stage = Stage::Done;
        return std::nullopt;
      }
      // Cleared before any work is done, so a second sequence begun halfway through the first ends
      // at once instead of adding the panels twice.
      unfilled_ = nullptr;
      stage = Stage::Spotlight;
      return "spotlight";
    case Stage::Spotlight:
      Spotlight();
      stage = Stage::Promos;
      return "promos";
    case Stage::Promos:
      Promos();
      stage = Stage::Reel;
      return "reel";
    case Stage::Reel:
      // The stage stays the same while faces remain, so "reel" is named again for each batch.
      // EndReel runs in the call that finds no further batch to announce.
      if (MoreReel()) return "reel";
      EndReel();
      stage = Stage::ValuePanels;
      return "value panels";
    case Stage::ValuePanels:
      ValuePanels();
      stage = Stage::Cosmetics;
      return "cosmetics";
    case Stage::Cosmetics:
      Cosmetics();
      stage = Stage::PassAndTopUp;
      return "pass and top-up";
    case Stage::PassAndTopUp:
      PassPanel();
      TopUps();
      stage = Stage::Grids;
      return "grids";
    case Stage::Grids:
      for (const StoreCategory category : Gridded) {
        ui::Ref<> grid = Grid(category);
        // Added before the move on the next line, which leaves the local reference empty.
        gridHost_->Add(grid);
        grids_[category] = std::move(grid);
      }
      stage = Stage::Nav;
      return "nav";
    case Stage::Nav:
      Nav();
      stage = Stage::Done;
      return std::nullopt;
    case Stage::Done: break;
  }
  return std::nullopt;
}

// Makes the next few faces and returns true if it should be called again. Progress is kept in
// reelPass_ and reelAt_, so each call resumes where the last one stopped.
bool StoreScreen::MoreReel() {
  if (!reelCards_) {
    // Fetched on the first call and held until EndReel, so that later batches index the same list.
    reelCards_ = reelCatalogue_();
    if (const ui::Ref<ui::Label> count = root_->Find<ui::Label>("set-count")) {
      const auto printings = static_cast<std::int64_t>(reelCards_->Printings.size());
      // The number is captured by value, so the label can be worded again after the catalogue has
      // been released.
      MenuWords::Put(
          *count, [printings] { return MenuWords::Counted(printings, "{0} CARD", "{0} CARDS"); });
    }
  }
  const wire::CardCatalogue& cards = *reelCards_;
  const std::span<const std::string> keywords(cards.Keywords.begin(), cards.Keywords.size());
  const std::size_t printings = cards.Printings.size();
  // The cards are laid out twice in a row: while the first copy slides out, the second fills the
  // space behind it, and the offset can wrap unseen. An empty catalogue skips the loop and leaves
  // no faces.
  while (reelPass_ < 2 && reelAt_ < printings) {
    ui::Ref<> slot = ui::Make<ui::Element>();
    slot->SetName("reel-" + std::to_string(reelPass_) + "-" + std::to_string(reelAt_));
    slot->AddClass(presentation::MenuCardFace::SlotClass);
    presentation::MenuCardFace::Size(*slot, ReelFace);
    // The last slot of a copy has this margin too, which makes a copy exactly its number of cards
    // times face plus gutter, as EndReel computes it.
    slot->Style().Set(ui::style::MarginRight, ui::Length(Gutter));
    ui::Ref<> art = ui::Make<ui::Element>();
    art->SetName("art");
    art->AddClass("card-slot__art");
    slot->Add(art);
    track_->Add(slot);
    auto face = pictures_ ? std::make_unique<presentation::MenuCardFace>(
                                slot, presentation::CardFaceMode::Tile, keywords, pictures_)
                          : std::make_unique<presentation::MenuCardFace>(
                                slot, presentation::CardFaceMode::Tile, keywords);
    face->Show(cards.Printings[reelAt_], wire::Finish::NonFoil);
    reel_.push_back(std::move(face));
    // Must start as false, the state of a fresh slot, because Cull writes the style only where
    // this flag changes.
    culled_.push_back(false);
    if (++reelAt_ == printings) {
      reelAt_ = 0;
      ++reelPass_;
    }
    const std::size_t made = reel_.size();
    // The first face is a step of its own, then a step ends at each multiple of four. Three
    // printings make six faces in three calls: one, then three, then two with false. Four
    // printings make eight, and a last call that makes nothing returns false.
    if (made == 1 || made % FacesAStep == 0) return true;
  }
  return false;
}

void StoreScreen::EndReel() {
  const std::size_t printings = reelCards_ ? reelCards_->Printings.size() : 0;
  // One copy's length: 40 printings give 40 * (85 + 14) = 3960. It has to be set before SetReel,
  // which wraps by it.
  trackHalf_ = static_cast<float>(printings) * (ReelFace + Gutter);
  track_->Style().Set(ui::style::Height, ui::Length(presentation::MenuCardFace::Height(ReelFace)));
  reelCards_.reset();
  SetReel(0);
}

void StoreScreen::Nav() {
  for (const Rail& rail : Rails) {
    const ui::Ref<> row = Required(*root_, rail.Element);
    MenuWords::Put(*Required<ui::Label>(*row, "label"), rail.Label);
    const std::size_t offers = StoreCatalogue::Of(rail.Category).size();
    // A category without offers shows an empty count rather than a 0.
    Required<ui::Label>(*row, "count")->SetText(offers > 0 ? std::to_string(offers) : "");
    TouchTargets::Pressable(*row);
    const StoreCategory category = rail.Category;
    connections_ += row->On<ui::ClickEvent>([this, category] { Choose(category); });
    rows_[category] = row;
  }
  Register("topup", Required<ui::Button>(*root_, "topup").get());

  // If the wrapped element is not a ScrollView, railScroll_ stays null, and Choose and Reveal then
  // leave out the scrolling.
  railScroll_ =
      std::dynamic_pointer_cast<ui::ScrollView>(TouchScroll::Wrap(Required(*root_, "rail").get()));
  TouchScroll::Wrap(Required(*root_, "content").get());
  // Gives a reveal that came before the rail was measured another try once its geometry is known.
  if (railScroll_) connections_ += railScroll_->On<ui::GeometryEvent>([this] { Reveal(); });
  connections_ += gridHost_->On<ui::GeometryEvent>([this] { LayOutGrid(); });
  connections_ += viewport_->On<ui::GeometryEvent>([this] { Cull(); });

  reelTimer_ = ui::Every(*viewport_, ReelTick, [this] { AdvanceReel(); });
  // Last, since it reads the rows, views and grids made so far and sets the first view shown.
  Choose(StoreCategory::Featured);
}

void StoreScreen::Register(std::string_view name, ui::Element* element) {
  placeholders_->Register(MenuScreen::Store, name, element);
}

// ---- Showing ----

void StoreScreen::Refresh() {
  const std::optional<web::InventoryView>& inventory = session_->Inventory();
  // A session without an inventory reads as a balance of 0. The label keeps the number captured
  // here until Refresh is called again.
  const std::int64_t runestones = inventory ? inventory->Runestones : 0;
  MenuWords::Put(*balance_, [runestones] { return BalanceLine(runestones); });
}

std::string StoreScreen::BalanceLine(std::int64_t runestones) {
  return MenuWords::Format(BalanceShape, StoreCatalogue::Runestone, MenuWords::Number(runestones));
}

void StoreScreen::Choose(StoreCategory category) {
  showing_ = category;
  const Rail& rail = RailOf(category);
  MenuWords::Put(*headerTitle_, rail.Label);
  for (const auto& [each, row] : rows_) row->SetClass(RowOnClass, each == category);

  const auto shown = views_.find(category);
  const ui::Element* view = shown == views_.end() ? nullptr : shown->second.get();
  // One category per distinct view is enough, because the gridded ones share the host. For
  // Sleeves, `view` is the grid host, so the Packs entry matches and is shown while the other
  // three are hidden.
  for (const StoreCategory each :
       {StoreCategory::Featured, StoreCategory::Packs, StoreCategory::Pass, StoreCategory::TopUp})
    views_.at(each)->SetShown(views_.at(each).get() == view);
  for (const auto& [each, grid] : grids_) grid->SetShown(each == category);

  // Forgets the last width, so that the newly shown grid is laid out even though the host is as
  // wide as before. If the host has no width yet, its geometry event does the work later.
  laidOutAt_ = -1;
  LayOutGrid();

  const auto row = rows_.find(category);
  if (railScroll_ && row != rows_.end()) {
    revealing_ = row->second;
    // A timer dropped keeps running: the one of an earlier choice is stopped before it is replaced.
    revealTimer_.Pause();
    // The rail may not be measured yet, so the timer repeats Reveal until it has scrolled and
    // cleared revealing_, then pauses itself.
    revealTimer_ = ui::Every(*railScroll_, Seconds{0}, [this] {
      Reveal();
      if (!revealing_) revealTimer_.Pause();
    });
  }
}

void StoreScreen::Reveal() {
  if (!revealing_ || !railScroll_) return;
  const float rowHeight = revealing_->Layout().Height;
  const float viewport = railScroll_->Viewport().Layout().Height;
  // NaN or zero heights mean there is no layout to scroll by. Returning with revealing_ still set
  // leaves the request open for the next call.
  if (std::isnan(rowHeight) || std::isnan(viewport) || !(viewport > 0)) return;
  railScroll_->ScrollTo(*revealing_);
  revealing_ = nullptr;
}

// ---- The grid ----

float StoreScreen::ArtHeight(StoreArt shape, float width) {
  // The aspects are width over height, so the width is divided by them: a box 110 wide is 110 /
  // 0.6113744, rounded to 180 high, and a mat 240 wide is 140 high.
  switch (shape) {
    case StoreArt::Card: return Rounded(presentation::MenuCardFace::Height(width));
    case StoreArt::Portrait: return Rounded(width);
    case StoreArt::Box: return Rounded(width / BoxAspect);
    case StoreArt::Mat: return Rounded(width / MatAspect);
    case StoreArt::None: break;
  }
  return 0;
}

int StoreScreen::ColumnsFor(int railColumns, float width, bool touch) {
  if (!touch) return railColumns;
  // A row of n tiles has n - 1 gutters, so one gutter is added to the width before dividing by
  // tile plus gutter. A width of 508 gives 522 / 174 = 3 columns, and 507 gives 2.
  const int fit = static_cast<int>(std::floor((width + Gutter) / (TouchTileWidth + Gutter)));
  // The inner max keeps the upper bound from falling below 1, since std::clamp requires ordered
  // bounds.
  return std::clamp(fit, 1, std::max(1, railColumns));
}

// Rounded down so that tiles and gutters never add up to more than the row: 1000 in 5 columns
// gives (1000 - 56) / 5 = 188.8, so 188. The column count must be at least 1.
float StoreScreen::TileWidth(float width, int columns) {
  return std::floor((width - static_cast<float>(columns - 1) * Gutter) /
                    static_cast<float>(columns));
}

// The picture height that lets a tile's picture and words fit the visible area together, or none
// while that area is unknown, in which case LayOutGrid applies no cap.
std::optional<float> StoreScreen::TallestArt() const {
  const ui::ScrollView* scroll = gridHost_->Ancestor<ui::ScrollView>();
  if (!scroll) return std::nullopt;
  const float height = scroll->Viewport().Layout().Height;
  if (std::isnan(height) || !(height > 0)) return std::nullopt;
  const float top = gridHost_->Layout().Y + gridHost_->ResolvedPadding().Top;
  // With a viewport of 600 and a top of 60, 320 is left for the picture. With a viewport of 300
  // only 20 would be, so the floor of 96 applies.
  return std::max(TouchArtFloor, height - top - TouchTileWords);
}

void StoreScreen::LayOutGrid() {
  const int railColumns = RailOf(showing_).Columns;
  const auto grid = grids_.find(showing_);
  if (railColumns <= 0 || grid == grids_.end()) return;
  const float width = gridHost_->Layout().Width;
  // The negated test also turns away NaN. Sizing the tiles can change the host's height and raise
  // another geometry event; with the width unchanged, that call ends here.
  if (!(width > 0) || std::abs(width - laidOutAt_) < 0.5F) return;
  laidOutAt_ = width;

  const int columns = ColumnsFor(railColumns, width, touch_);
  const std::optional<float> tallest = touch_ ? TallestArt() : std::nullopt;
  const float tileWidth = TileWidth(width, columns);
  const StoreOffers& offers = StoreCatalogue::Of(showing_);
  const std::span<const ui::Ref<>> tiles = grid->second->Children();
  // Tiles and offers are matched by position, so a grid's children must stay in catalogue order.
  // The loop stops at the shorter of the two.
  for (std::size_t k = 0; k < tiles.size() && k < offers.size(); ++k) {
    ui::Element& tile = *tiles[k];
    ui::InlineStyle& style = tile.Style();
    style.Set(ui::style::Width, ui::Length(tileWidth));
    // The last tile of a row has no right margin, since TileWidth allowed for one gutter fewer
    // than columns. With 5 columns these are tiles 4, 9 and so on.
    const bool last = static_cast<int>(k) % columns == columns - 1;
    style.Set(ui::style::MarginRight, ui::Length(last ? 0 : Gutter));
    style.Set(ui::style::MarginBottom, ui::Length(Gutter));
    const ui::Ref<> art = tile.Find("art");
    if (!art) continue;
    const float artWidth = tileWidth - 2 * TilePadding;
    float height = ArtHeight(offers[k].Shape(), artWidth);
    ui::InlineStyle& picture = art->Style();
    // A picture that is too tall is narrowed in proportion: 162 by 265 capped at 200 becomes 122
    // wide. It is then centred in the tile.
    if (tallest && *tallest < height) {
      picture.Set(ui::style::Width, ui::Length(Rounded(artWidth * *tallest / height)));
      picture.Set(ui::style::AlignSelf, ui::Align::Center);
      height = *tallest;
    } else {
      // A picture capped at an earlier layout takes back its whole width.
      picture.Clear(ui::style::Width, ui::style::AlignSelf);
    }
    picture.Set(ui::style::Height, ui::Length(height));
  }
}

std::shared_ptr<const ui::LayoutDocument> StoreScreen::TileTemplate(ui::Element& host) {
  const ui::Ref<> instance = host.Find("tile-template");
  const ui::InstanceOf* made = instance ? instance->Attachment<ui::InstanceOf>() : nullptr;
  if (!made || !made->Document) throw InvalidOperationError(std::string(NoTileTemplate));
  // The local reference still holds the instance after its removal, so its document can be read on
  // the next line.
  instance->RemoveFromParent();
  return made->Document;
}

// ---- The reel ----

void StoreScreen::AdvanceReel() {
  const Seconds now = Clock::Now();
  // The time is stored before the early return, so ticks spent on another category or under
  // reduced motion use up their time instead of adding it to the next move. The first tick after a
  // reset has no previous time and just starts the clock.
  const std::optional<Seconds> previous = std::exchange(steppedAt_, now);
  if (showing_ != StoreCategory::Featured || !(trackHalf_ > 0) || settings_->ReduceMotion() ||
      !previous)
    return;
  // Distance follows elapsed time, not the number of ticks: 0.016 s at 18 units a second is 0.288.
  // The remainder carries on from the start of the copy once its end is passed.
  reelOffset_ = std::fmod(reelOffset_ + static_cast<float>((now - *previous).count()) * ReelSpeed,
                          trackHalf_);
  PlaceTrack();
}

void StoreScreen::SetReel(float offset) {
  // Without a reel there is no length to wrap by, and a remainder by 0 would be NaN.
  if (!(trackHalf_ > 0)) {
    reelOffset_ = 0;
  } else {
    reelOffset_ = std::fmod(offset, trackHalf_);
    // std::fmod keeps the sign of its argument, so with a length of 3960 an offset of -10 becomes
    // 3950.
    if (reelOffset_ < 0) reelOffset_ += trackHalf_;
    // Adding the length to a tiny negative remainder can round to the length itself, which would
    // fall outside the range. The negated test also sends a NaN offset to 0.
    if (!(reelOffset_ < trackHalf_)) reelOffset_ = 0;
  }
  PlaceTrack();
  // The next tick then starts the clock afresh, and the time before the jump does not move the
  // reel.
  steppedAt_.reset();
}

void StoreScreen::PlaceTrack() {
  // Moved by its transform, so that the reel costs no layout and no face is drawn again.
  track_->Style().Set(ui::style::Translate,
                      ui::LengthPair{ui::Length(-reelOffset_), ui::Length(0)});
  // The offset decides which faces are in view, so each move is followed by a new cull.
  Cull();
}

void StoreScreen::Cull() {
  const float width = viewport_->Layout().Width;
  // Until the viewport has a width no face is hidden, as there is nothing to compare with.
  const bool measured = !std::isnan(width) && width > 0;
  for (std::size_t at = 0; at < reel_.size(); ++at) {
    ui::Element& slot = reel_[at]->Root();
    float left = slot.Layout().X;
    // A slot not yet laid out is placed by its index: slot 6 would be at 6 * 99 = 594.
    if (std::isnan(left)) left = static_cast<float>(at) * (ReelFace + Gutter);
    left -= reelOffset_;
    // A face that merely touches an edge counts as outside. With a width of 500 and an offset of
    // 85, slot 0 ends at 0 and is hidden, slot 5 starts at 410 and is drawn, and slot 6 starts at
    // 509 and is hidden.
    const bool hidden = measured && (left + ReelFace <= 0 || left >= width);
    if (hidden == culled_[at]) continue;
    culled_[at] = hidden;
    slot.Style().Set(ui::style::Visibility,
                     hidden ? ui::Visibility::Hidden : ui::Visibility::Visible);
  }
}

int StoreScreen::Culled() const { return static_cast<int>(std::ranges::count(culled_, true)); }

}  // namespace quennath::menus
