#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/signal.h"
#include "menus/collection/store/store_catalogue.h"
#include "menus/kit/top_bar.h"
#include "platform/math/color.h"
#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class Button;
class Label;
class LayoutDocument;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::presentation {
class CardPictures;
class MenuCardFace;
}  // namespace quennath::presentation

namespace quennath::menus {

class MenuSession;
class PlaceholderRegistry;
class SettingsStore;

/// The store over "screens/Store.xml": a showcase of the store catalogue in which nothing can be
/// bought. A rail of categories with their counts, a header with the chosen category's title and
/// the note that nothing is on sale, and four views of which the chosen category shows one: the
/// featured view (spotlight, promotions, a reel of every card of the set, value panels and a row of
/// cosmetics), the offer grids, the battle pass and the runestone top-ups. Every control that
/// stands for a purchase is a placeholder, disabled.
///
/// Main thread. The menu shell builds one per load of the menu scene and fills it in named steps,
/// or all at once on its first display; it lives as long as the menus. The reel runs on the reel
/// viewport's timer once the screen is filled.
class StoreScreen {
 public:
  static constexpr std::string_view Document = "screens/Store.xml";
  static constexpr std::string_view LayoutName = "screens/Store";
  static constexpr std::string_view TitleWord = "STORE";

  static constexpr std::string_view NotForSaleSentence =
      "PURCHASES ARE NOT AVAILABLE IN THIS BUILD";
  static constexpr std::string_view BalanceShape = "{0} {1} RUNESTONES";
  static constexpr std::string_view SpotlightResource = "Menus/splash/phoenix";
  static constexpr std::string_view SpotlightMissing =
      "the Store's spotlight art is not at Resources/Menus/splash/phoenix";
  static constexpr std::string_view SpotlightBlurb =
      "Thirty-four cards, led by The Immortal Phoenix. Eight a pack, one rare or better "
      "guaranteed.";
  static constexpr std::string_view NoTileTemplate =
      "screens/Store has no StoreTile instance named tile-template for the grid to make its tiles "
      "from";
  /// Takes the template instance "tile-template" out of the grid host and gives back the template
  /// behind it, from which every offer tile is made.
  static std::shared_ptr<const ui::LayoutDocument> TileTemplate(ui::Element& host);
  static constexpr std::string_view RowOnClass = "nav-row--on";

  static constexpr float ReelSpeed = 18;
  static constexpr float ReelFace = 85;
  static constexpr float Gutter = 14;
  static constexpr float TilePadding = 13;
  static constexpr float TouchTileWidth = 160;
  static constexpr float TouchTileWords = 220;
  static constexpr float TouchArtFloor = 96;
  static constexpr float BadgeCorner = 3;
  static constexpr float BoxAspect = 0.6113744f;
  static constexpr float MatAspect = 1.7142857f;
  static constexpr float ValuePanelHeight = 86;
  static constexpr float CosmeticHeight = 108;
  static constexpr std::string_view ColosseumKey = "the-colosseum";
  static constexpr float PassPanelHeight = 300;
  static constexpr float PassCopyWidth = 620;
  static constexpr int FacesAStep = 4;
  static constexpr Seconds ReelTick{0.016};

  /// One row of the category rail.
  struct Rail {
    StoreCategory Category;
    /// The name of the row's element.
    std::string_view Element;
    /// The category's English phrase.
    std::string_view Label;
    /// Tile columns on wide layouts; 0 for a category without a grid.
    int Columns;
  };
  static const std::array<Rail, 8> Rails;
  /// The categories shown as grids, in the order their grids are made.
  static const std::array<StoreCategory, 5> Gridded;
  static const Rail& RailOf(StoreCategory category);

  using Catalogue = std::function<wire::CardCatalogue()>;

  /// The screen's build, one named step at a time: each `Next` does the work of the step that the
  /// previous one named and names the step after it, or none once the screen is filled. A screen
  /// is filled once: a sequence begun after the first one started names nothing.
  class FillSteps {
   public:
    explicit FillSteps(std::function<std::optional<std::string>()> next) : next_(std::move(next)) {}
    std::optional<std::string> Next() { return next_(); }
    /// Runs the rest of the build.
    void RunToTheEnd() {
      while (Next()) {
      }
    }

   private:
    std::function<std::optional<std::string>()> next_;
  };

  /// Builds and fills at once.
  StoreScreen(ui::Element* root, PlaceholderRegistry* placeholders, SettingsStore* settings,
              Catalogue catalogue, MenuSession* session, TopBarScreen::BackFunction back);
  /// With `later`, nothing is filled until `Filling` is run. Throws `ArgumentError` on "root",
  /// "catalogue", "placeholders", "settings" or "session", in that order, for a missing one, and
  /// `InvalidOperationError` for a layout that lacks an element the screen needs.
  StoreScreen(ui::Element* root, PlaceholderRegistry* placeholders, SettingsStore* settings,
              Catalogue catalogue, MenuSession* session, TopBarScreen::BackFunction back,
              bool later);
  StoreScreen(const StoreScreen&) = delete;
  StoreScreen& operator=(const StoreScreen&) = delete;
  ~StoreScreen();

  FillSteps Filling();
  /// Says the balance line again from the session's inventory.
  void Refresh();
  /// Shows a category. Needs the rail, so the screen must be filled.
  void Choose(StoreCategory category);
  void SeeAll() { Choose(StoreCategory::Sleeves); }
  /// One tick of the reel, which the screen's own timer runs.
  void AdvanceReel();
  float Reel() const { return reelOffset_; }
  /// Places the reel at `offset`, wrapped into one copy's length, and restarts its tick clock.
  void SetReel(float offset);
  /// For tests and the gallery, before the reel is built: what its faces draw their cards with.
  void SetPictures(std::shared_ptr<presentation::CardPictures> pictures);

  /// "◆ 1,250 RUNESTONES" in English.
  static std::string BalanceLine(std::int64_t runestones);
  /// The picture's height for a tile picture `width` wide, rounded to the nearest unit.
  static float ArtHeight(StoreArt shape, float width);
  /// Tile columns for a grid `width` wide: the rail's on wide layouts, and as many 160-unit tiles
  /// as fit, at least one and at most the rail's, on touch layouts.
  static int ColumnsFor(int railColumns, float width, bool touch);
  static float TileWidth(float width, int columns);

  ui::Element& Root() const { return *root_; }
  TopBarScreen& Chrome() const { return *chrome_; }
  StoreCategory Showing() const { return showing_; }
  ui::Label& Balance() const { return *balance_; }
  ui::Label& Title() const { return *headerTitle_; }
  ui::Label& Note() const { return *headerCount_; }
  const std::map<StoreCategory, ui::Ref<>>& Rows() const { return rows_; }
  const std::map<StoreCategory, ui::Ref<>>& Views() const { return views_; }
  const std::map<std::string, ui::Ref<>, std::less<>>& Tiles() const { return tiles_; }
  const std::map<StoreCategory, ui::Ref<>>& Grids() const { return grids_; }
  const std::vector<std::unique_ptr<presentation::MenuCardFace>>& Reeled() const { return reel_; }
  /// The length of one copy of the reel; 0 until the reel is built.
  float TrackHalf() const { return trackHalf_; }
  ui::Element& Track() const { return *track_; }
  ui::Element& Viewport() const { return *viewport_; }
  /// The reel's faces that lie outside the viewport, and so are not drawn.
  int Culled() const;

 private:
  enum class Stage {
    Take,
    Spotlight,
    Promos,
    Reel,
    ValuePanels,
    Cosmetics,
    PassAndTopUp,
    Grids,
    Nav,
    Done
  };

  // The build, step by step.
  std::optional<std::string> Advance(Stage& stage);
  bool MoreReel();
  void EndReel();
  void Nav();

  // The panels (store_panels.cpp).
  void Spotlight();
  void Promos();
  void ValuePanels();
  void Value(ui::Element& into, std::string_view name, std::string_view kind,
             std::function<std::string()> title, std::string_view sub, std::int32_t price,
             std::optional<std::string> resource, bool card);
  void Cosmetics();
  void Cosmetic(std::string name, float width, float height, std::optional<std::string> resource,
                std::optional<std::string_view> materialClass, bool card);
  void PassPanel();
  void TopUps();
  ui::Ref<> Grid(StoreCategory category);
  ui::Ref<> Tile(const StoreOffer& offer);
  void Register(std::string_view name, ui::Element* element);

  // The grid, the reel and the rail as they move.
  void LayOutGrid();
  std::optional<float> TallestArt() const;
  void PlaceTrack();
  void Cull();
  void Reveal();

  /// The first `T` of that name under `within`; a layout without one is a mistake in it.
  template <class T = ui::Element>
  static ui::Ref<T> Required(ui::Element& within, std::string_view name) {
    return within.Require<T>(name, LayoutName);
  }

  PlaceholderRegistry* placeholders_;
  SettingsStore* settings_;
  MenuSession* session_;
  std::shared_ptr<const ui::LayoutDocument> tileAsset_;
  std::map<StoreCategory, ui::Ref<>> rows_;
  ui::Ref<ui::ScrollView> railScroll_;
  ui::Ref<> revealing_;
  std::map<StoreCategory, ui::Ref<>> views_;
  std::map<std::string, ui::Ref<>, std::less<>> tiles_;
  std::map<StoreCategory, ui::Ref<>> grids_;
  std::vector<std::unique_ptr<presentation::MenuCardFace>> reel_;
  /// Parallel to `reel_`: whether the face is left undrawn, outside the viewport.
  std::vector<bool> culled_;
  ui::Ref<> unfilled_;
  Catalogue reelCatalogue_;
  std::shared_ptr<presentation::CardPictures> pictures_;
  bool touch_ = false;
  ui::Ref<> gridHost_;
  ui::Ref<> viewport_;
  ui::Ref<> track_;
  ui::Ref<ui::Label> headerTitle_;
  ui::Ref<ui::Label> headerCount_;
  float reelOffset_ = 0;
  float trackHalf_ = 0;
  float laidOutAt_ = -1;
  /// The monotonic time of the last reel tick; none before the first or after a jump.
  std::optional<Seconds> steppedAt_;

  /// The reel's build: the cards it shows and how far it has come.
  std::optional<wire::CardCatalogue> reelCards_;
  int reelPass_ = 0;
  std::size_t reelAt_ = 0;

  ui::Ref<> root_;
  std::unique_ptr<TopBarScreen> chrome_;
  StoreCategory showing_ = StoreCategory::Featured;
  ui::Ref<ui::Label> balance_;
  ui::Timer reelTimer_;
  ui::Timer revealTimer_;
  Connections connections_;
};

}  // namespace quennath::menus
