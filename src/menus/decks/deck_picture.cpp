/*
 * Turns a deck into a picture to share: it works out where everything stands, builds a UI tree at
 * those places, and supplies the film, the panel settings and the PNG read-back for drawing it.
 * `Compose` sorts the deck into lanes, passes their sizes through `Lay`, and builds heads, rows
 * and card faces from the resulting layout. That layout stays with the tree, so `Film` and `Drawn`
 * work from the same numbers. Art loaded on the way passes to the tree, which releases it in
 * `Dispose`. The film is made from the tree's layout, then given to `Panel`, and read after
 * drawing.
 */
#include "menus/decks/deck_picture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "platform/render/image.h"
#include "platform/ui/style_sheet.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/menu_card_face.h"
#include "presentation/services/touch_layout.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::CardArt;
using presentation::MenuCardFace;
using words::MenuWords;

constexpr std::int32_t TitleIndent = 13;

// A negative count becomes zero. The upper bound leaves room for `LayAt` to add `Columns - 1` to
// the count without overflowing 32 bits.
std::int32_t Counted(std::int64_t copies) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(copies, 0, INT32_MAX / 2));
}

void Place(ui::Element& element, float left, float top, float width, float height) {
  ui::InlineStyle& style = element.Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.SetRect({left, top, width, height});
}

ui::Ref<> Named(std::string name, std::string_view className = {}) {
  auto element = ui::Make();
  element->SetName(std::move(name));
  if (!className.empty()) element->AddClass(className);
  return element;
}

// Takes its place and its count from the section of `layout` at `index`, so `index` must be the
// section's position in `DeckPicture::Sections`.
ui::Ref<> Head(const DeckPictureSection& section, const DeckPictureLayout& layout,
               std::int32_t index) {
  const DeckPictureLayout::Section& laid = layout.Sections[index];
  auto head = Named(std::string(section.Key) + "-head", "section-head");
  Place(*head, DeckPictureLayout::Left, static_cast<float>(laid.HeadTop),
        static_cast<float>(layout.GridWidth()), DeckPicture::HeadHeight);

  auto bar = Named("bar", "section-head__bar");
  bar->AddClass("section-head__bar--" + std::string(section.Colour));
  head->Add(bar);

  auto title = ui::Make<ui::Label>();
  title->SetName("title");
  title->AddClass("t-display");
  title->AddClass("t-section");
  title->Style().Set(ui::style::MarginLeft, ui::Length(TitleIndent));
  MenuWords::Put(*title, section.Head);
  head->Add(title);

  auto count = ui::Make<ui::Label>();
  count->SetName("count");
  count->AddClass("t-display");
  count->AddClass("section-head__count");
  count->Style().Set(ui::style::MarginLeft, ui::Length(TitleIndent));
  // The count is captured by value, so the function handed over holds no reference into the
  // layout, which is a local of `Compose`.
  MenuWords::Put(*count, [copies = laid.Copies] { return MenuWords::Number(copies); });
  head->Add(count);
  return head;
}

// The gutter is a right margin on every tile but the last of a full row. Ten tiles of 85 and nine
// gutters of 10 make 940, exactly `GridWidth()`; a margin on the tenth would make the row too
// wide.
ui::Ref<> Tile(std::string name, std::int32_t width, std::int32_t column) {
  auto tile = Named(std::move(name), MenuCardFace::SlotClass);
  MenuCardFace::Size(*tile, static_cast<float>(width));
  tile->Style().Set(ui::style::MarginRight,
                    ui::Length(column == DeckPicture::Columns - 1 ? 0 : DeckPicture::Gutter));
  tile->Add(Named("art", "card-slot__art"));
  return tile;
}

// Works down through the children that exist at the time of the call, so anything added to the
// tree later is not covered.
void Unpickable(ui::Element& element) {
  element.SetPicking(ui::Picking::Ignore);
  element.SetFocusable(false);
  for (const ui::Ref<>& child : element.Children()) Unpickable(*child);
}

/// The art of each printing, loaded once however many tiles show it.
class ArtShelf {
 public:
  explicit ArtShelf(std::int32_t tileHeight) : tier_(CardArt::TierFor(tileHeight)) {}

  std::shared_ptr<render::Texture> ArtOf(const wire::CatalogueEntry& printing) {
    const std::string resource = CardArt::ArtResource(printing, tier_);
    // The resource name is the key, so copies of one printing share a texture. A load that gave
    // nothing stays in the map as null and is not tried again for the next copy.
    const auto [at, fresh] = loaded_.try_emplace(resource);
    if (fresh) {
      at->second = CardArt::Load(resource).Texture;
      // Recorded once per successful load, not once per tile, so that the tree's `Dispose` makes
      // one release for each load.
      if (at->second) held_.push_back(at->second);
    }
    return at->second;
  }

  // Callable only on an expiring shelf, because it moves the list out. Whoever takes the list
  // takes over releasing the textures.
  std::vector<std::shared_ptr<render::Texture>> Held() && { return std::move(held_); }

 private:
  std::string tier_;
  std::unordered_map<std::string, std::shared_ptr<render::Texture>> loaded_;
  std::vector<std::shared_ptr<render::Texture>> held_;
};

bool Near(float laid, std::int32_t wanted) {
  const float larger = std::max(std::fabs(laid), std::fabs(static_cast<float>(wanted)));
  return std::fabs(laid - static_cast<float>(wanted)) <= std::max(larger * 1e-6f, 1e-5f);
}

}  // namespace

DeckPictureTree::DeckPictureTree(ui::Ref<> root, DeckPictureLayout layout,
                                 std::vector<std::unique_ptr<MenuCardFace>> faces,
                                 std::array<std::vector<ui::Ref<>>, 3> rows,
                                 std::vector<std::shared_ptr<render::Texture>> art)
    : root_(std::move(root)),
      layout_(std::move(layout)),
      faces_(std::move(faces)),
      rows_(std::move(rows)),
      art_(std::move(art)) {}

DeckPictureTree::~DeckPictureTree() { Dispose(); }

// Asks about this moment only. A card may still repaint afterwards, which is why `DeckPictureFilm`
// also compares `Draws` from frame to frame before it reads the film.
bool DeckPictureTree::Drawn() const {
  if (disposed_ || !root_->Panel()) return false;
  const Rect& laid = root_->Layout();
  if (!Near(laid.Width, layout_.Width()) || !Near(laid.Height, layout_.Height())) return false;
  for (const auto& face : faces_) {
    presentation::LiveCardElement* live = face->Live();
    // A face without a live card has nothing to wait for; a deck without cards is drawn as soon as
    // its root is laid out.
    if (!live) continue;
    presentation::LiveCardCache& cache = live->Cache();
    if (cache.Size().x < 1 || cache.Settling() || cache.Lost()) return false;
  }
  return true;
}

// The sum is useful for comparing two moments: if it has changed, at least one card has painted in
// between.
int DeckPictureTree::Draws() const {
  int draws = 0;
  for (const auto& face : faces_)
    if (presentation::LiveCardElement* live = face->Live()) draws += live->Cache().Draws();
  return draws;
}

void DeckPictureTree::Dispose() {
  if (disposed_) return;
  // Set before the work, so the destructor's call after an explicit `Dispose` returns at once and
  // no texture is released twice. The faces, rows and root element stay until the tree itself is
  // destroyed.
  disposed_ = true;
  root_->RemoveFromParent();
  for (const auto& texture : art_) CardArt::Release(texture);
  art_.clear();
  presentation::LiveCardCache::LetSpareGo();
}

// Integer division drops the remainder: 87 gives 85, and -7 gives -5.
std::int32_t DeckPicture::FloorFive(std::int32_t value) { return value / 5 * 5; }

// Starts at the widest tile and narrows by five until the picture fits. For 80 main cards and
// nothing else, a tile of 85 gives a height of 1511, over the 1500 wanted, and a tile of 80 gives
// 1446, which is returned. At a tile of five the loop stops even if the picture is still too tall,
// so callers must check the height against the film's limit themselves.
DeckPictureLayout DeckPicture::Lay(std::int64_t main, std::int64_t legends, std::int64_t wishes) {
  std::int32_t tile = WidestTile;
  DeckPictureLayout layout = LayAt(tile, main, legends, wishes);
  while (layout.Height() > MostHeight && tile - 5 >= 5) {
    tile -= 5;
    layout = LayAt(tile, main, legends, wishes);
  }
  return layout;
}

// Runs down the picture with `y` as the next free line. With a tile of 85 the picture is 1000
// wide, the logo 500 by 179, the name at 233 and the first head at 303. Sixty main cards then fill
// six rows at 347, 476 and so on to 992, ending at 1111, and the Legends head follows at 1133.
DeckPictureLayout DeckPicture::LayAt(std::int32_t tile, std::int64_t main, std::int64_t legends,
                                     std::int64_t wishes) {
  // A multiple of five keeps `TileHeight()` exact, since it divides by five before multiplying by
  // seven: 85 gives 119.
  if (tile < 5 || tile % 5 != 0)
    throw ArgumentOutOfRangeError("tile", std::to_string(tile),
                                  "a tile is a positive multiple of five wide");
  DeckPictureLayout layout;
  layout.TileWidth = tile;
  layout.LogoTop = Margin;
  layout.LogoWidth = layout.Width() / 2;
  layout.LogoHeight =
      static_cast<std::int32_t>(std::nearbyint(static_cast<float>(layout.LogoWidth) * LogoAspect));
  layout.NameTop = layout.LogoHeight + Margin + LogoGap;
  std::int32_t y = layout.LogoHeight + Margin + LogoGap + NameHeight + NameGap;

  const std::int64_t counts[] = {main, legends, wishes};
  for (std::size_t index = 0; index < Sections.size(); ++index) {
    DeckPictureLayout::Section& section = layout.Sections[index];
    section.Copies = Counted(counts[index]);
    // Rounds up to whole rows: 41 copies give 50 / 10, five rows, and none gives 9 / 10, no row.
    const std::int32_t rows = (section.Copies + Columns - 1) / Columns;
    section.HeadTop = index == 0 ? y : y + SectionGap;
    // An empty section keeps its head and its count of zero but gets neither rows nor the gap
    // beneath the head.
    if (rows == 0) {
      y = section.HeadTop + HeadHeight;
      continue;
    }
    y = section.HeadTop + HeadHeight + HeadGap;
    section.RowTops.reserve(static_cast<std::size_t>(rows));
    for (std::int32_t row = 0; row < rows; ++row) {
      // Gutters go between rows only, so `y` ends at the bottom edge of the last row.
      if (row > 0) y += Gutter;
      section.RowTops.push_back(y);
      y += layout.TileHeight();
    }
  }
  layout.Bottom = y;
  return layout;
}

std::unique_ptr<DeckPictureTree> DeckPicture::Compose(
    const decks::DeckDocument& deck, const decks::DeckGuidance& guidance,
    std::span<const std::shared_ptr<const ui::StyleSheet>> styles) {
  const decks::DeckLanes lanes = guidance.Lanes(deck);
  // The order main, legends, wishes must match `Sections` and `laneOf` below, since all three are
  // joined by index alone.
  const DeckPictureLayout layout = Lay(static_cast<std::int64_t>(lanes.Main.size()),
                                       static_cast<std::int64_t>(lanes.Legends.size()),
                                       static_cast<std::int64_t>(lanes.Wishes.size()));
  // Checked before any tile is made: a code may hold tens of thousands of copies.
  if (layout.Height() > MostFilmHeight)
    throw ArgumentError("deck", fmt::format("the deck's picture would be {} high, and a device "
                                            "draws pictures at most {} high",
                                            layout.Height(), MostFilmHeight));

  auto root = Named(std::string(Name));
  for (const auto& sheet : styles)
    if (sheet) root->AddSheet(sheet);
  if (auto own = ui::StyleSheet::Load(StyleResource)) root->AddSheet(std::move(own));
  root->AddClass("menus");
  Place(*root, 0, 0, static_cast<float>(layout.Width()), static_cast<float>(layout.Height()));
  root->Style().Set(ui::style::Overflow, ui::Overflow::Hidden);
  root->Style().Set(ui::style::BackgroundColor, Ground);

  root->Add(Named("ground", "ground"));

  auto logo = Named("logo");
  Place(*logo, static_cast<float>(layout.LogoLeft()), static_cast<float>(layout.LogoTop),
        static_cast<float>(layout.LogoWidth), static_cast<float>(layout.LogoHeight));
  if (auto picture = ui::VectorPicture::Load(LogoResource)) {
    logo->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
    logo->Style().Set(ui::style::BackgroundSize,
                      ui::BackgroundSize{.Kind = ui::BackgroundSize::Fit::Contain});
    logo->Style().Set(ui::style::BackgroundRepeat, ui::BackgroundRepeat::NoRepeat);
  } else {
    // A missing logo is logged and leaves its space empty; the rest of the picture is still
    // composed.
    log::Error("the deck picture's logo is not at Resources/Menus/images/Simple Logo Alt");
  }
  root->Add(logo);

  // A name from a share code is shown as it stands: labels read no markup.
  auto name = ui::Make<ui::Label>(unicode::ToUpper(deck.Name));
  name->SetName("deck-name");
  name->AddClass("t-display");
  Place(*name, DeckPictureLayout::Left, static_cast<float>(layout.NameTop),
        static_cast<float>(layout.GridWidth()), NameHeight);
  ui::InlineStyle& line = name->Style();
  line.Set(ui::style::FontSize, static_cast<float>(NameSize));
  line.Set(ui::style::Color, Color::White());
  line.Set(ui::style::TextAlign, ui::TextAlign::Left);
  line.Set(ui::style::VerticalAlign, ui::VerticalAlign::Middle);
  // The name has a single line of fixed height. A name wider than the grid is cut with an ellipsis
  // instead of wrapping into the first section head.
  line.Set(ui::style::WhiteSpace, ui::WhiteSpace::NoWrap);
  line.Set(ui::style::Overflow, ui::Overflow::Hidden);
  line.Set(ui::style::TextOverflow, ui::TextOverflow::Ellipsis);
  line.SetMargin(ui::Length(0));
  line.SetPadding(ui::Length(0));
  root->Add(name);

  // The panel draws one unit as one pixel, so the tile's laid height is also the pixel height that
  // the art's tier is chosen by.
  ArtShelf art(layout.TileHeight());
  std::vector<std::unique_ptr<MenuCardFace>> faces;
  std::array<std::vector<ui::Ref<>>, 3> rows;
  const std::vector<decks::DeckCopy>* laneOf[] = {&lanes.Main, &lanes.Legends, &lanes.Wishes};
  for (std::size_t index = 0; index < Sections.size(); ++index) {
    const DeckPictureSection& section = Sections[index];
    const std::vector<decks::DeckCopy>& lane = *laneOf[index];
    root->Add(Head(section, layout, static_cast<std::int32_t>(index)));
    const std::vector<std::int32_t>& tops = layout.Sections[index].RowTops;
    for (std::size_t row = 0; row < tops.size(); ++row) {
      auto shown = Named(std::string(section.Key) + "-row-" + std::to_string(row));
      Place(*shown, DeckPictureLayout::Left, static_cast<float>(tops[row]),
            static_cast<float>(layout.GridWidth()), static_cast<float>(layout.TileHeight()));
      shown->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
      // Row 2 of a lane of 25 copies starts at 20 and ends at min(25, 30), so it holds five tiles.
      // The row count comes from the same lane size, so no row is empty.
      const std::size_t first = row * Columns;
      const std::size_t end = std::min(lane.size(), first + Columns);
      for (std::size_t copy = first; copy < end; ++copy) {
        auto tile = Tile(std::string(section.Key) + "-" + std::to_string(copy), layout.TileWidth,
                         static_cast<std::int32_t>(copy - first));
        shown->Add(tile);
        auto face = std::make_unique<MenuCardFace>(tile, presentation::CardFaceMode::Tile,
                                                   guidance.Keywords());
        // The picture shows which cards a deck holds; their finishes stay with the deck.
        if (const wire::CatalogueEntry* printing = guidance.Printing(lane[copy].Card))
          face->Show(*printing, art.ArtOf(*printing), wire::Finish::NonFoil);
        // A copy whose printing is not found keeps its tile and a face on which nothing was shown.
        // There is thus one face per copy, and later cards do not move up.
        faces.push_back(std::move(face));
      }
      rows[index].push_back(shown);
      root->Add(shown);
    }
  }

  // Runs last, when the faces have been made on their tiles, so elements they have added by then
  // are covered too.
  Unpickable(*root);
  return std::make_unique<DeckPictureTree>(std::move(root), layout, std::move(faces),
                                           std::move(rows), std::move(art).Held());
}

std::vector<std::shared_ptr<const ui::StyleSheet>> DeckPicture::StylesOf(
    const ui::Element* element) {
  // Collected from the element upward and then walked in reverse, which puts the outermost sheets
  // first. A sheet found at several levels keeps its outermost place; a null element gives an
  // empty list.
  std::vector<const ui::Element*> line;
  for (const ui::Element* at = element; at; at = at->Parent()) line.push_back(at);
  std::vector<std::shared_ptr<const ui::StyleSheet>> sheets;
  for (auto at = line.rbegin(); at != line.rend(); ++at)
    for (const auto& sheet : (*at)->Sheets())
      if (sheet && std::ranges::find(sheets, sheet) == sheets.end()) sheets.push_back(sheet);
  return sheets;
}

// The width is checked as well: `LayAt` accepts a tile of 90, but its picture would be 1050 wide
// and is refused here.
std::shared_ptr<render::Texture> DeckPicture::Film(const DeckPictureLayout& layout) {
  if (layout.Height() > MostFilmHeight || layout.Width() > Width)
    throw ArgumentError("layout",
                        fmt::format("a deck picture is drawn on a film at most {}x{}, "
                                    "not {}x{}",
                                    Width, MostFilmHeight, layout.Width(), layout.Height()));
  return render::Texture::Create({.Name = std::string(FilmName),
                                  .Size = {layout.Width(), layout.Height()},
                                  .Format = render::TextureFormat::Rgba8,
                                  .Premultiplied = true,
                                  .Depth = true});
}

// Works on a copy, so the menus' own settings stay as they are. The copy shares ownership of the
// film through `Target`, which `Discard` has to let go of.
ui::PanelSettings DeckPicture::Panel(const ui::Panel& shared,
                                     std::shared_ptr<render::Texture> film) {
  if (!film) throw ArgumentError("film", "a deck picture's panel draws into a film");
  ui::PanelSettings settings = presentation::TouchLayout::Copy(shared);
  settings.Name = std::string(PanelName);
  settings.Target = std::move(film);
  // With constant pixels and a scale of 1, layout units are film pixels; any other scale would
  // make the tree miss the film's size.
  settings.Mode = ui::ScaleMode::ConstantPixels;
  settings.Scale = 1;
  settings.Clear = Ground;
  settings.SortOrder = shared.Settings().SortOrder - 1;
  return settings;
}

std::vector<std::byte> DeckPicture::Read(const std::shared_ptr<render::Texture>& film) {
  if (!film) throw ArgumentError("film", "there is no film to read a deck picture from");
  const Int2 size = film->Size();
  if (size.x < 1 || size.x > Width || size.y < 1)
    throw ArgumentError("film", fmt::format("a deck picture is read from a film at most {} wide, "
                                            "not {}x{}",
                                            Width, size.x, size.y));
  render::Image picture = film->ReadBack();
  // The film is cleared to an opaque ground and holds premultiplied colour, so the colours are
  // already final and only the alpha needs setting.
  for (Rgba8& pixel : picture.Pixels) pixel.A = 255;
  const std::string png = render::EncodePng(picture);
  const auto* bytes = reinterpret_cast<const std::byte*>(png.data());
  return std::vector<std::byte>(bytes, bytes + png.size());
}

// Leaves both arguments empty, so a second call does nothing, and either may be empty to begin
// with. The panel lets go of its target before the film is released.
void DeckPicture::Discard(std::optional<ui::PanelSettings>& panel,
                          std::shared_ptr<render::Texture>& film) {
  if (panel) {
    panel->Target.reset();
    panel.reset();
  }
  if (film) {
    film->Release();
    film.reset();
  }
}

}  // namespace quennath::menus
