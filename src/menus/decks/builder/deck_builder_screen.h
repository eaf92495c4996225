#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "decks/deck_guidance.h"
#include "menus/collection/collection.h"
#include "menus/decks/builder/deck_column_fit.h"
#include "menus/decks/builder/deck_editor.h"
#include "menus/decks/builder/deck_grid.h"
#include "menus/decks/builder/deck_head_fit.h"
#include "menus/decks/builder/deck_hero_panel.h"
#include "menus/decks/builder/deck_lane_view.h"
#include "menus/decks/builder/deck_leave_prompt.h"
#include "menus/decks/builder/deck_order.h"
#include "menus/decks/builder/deck_saved_notice.h"
#include "menus/decks/builder/deck_tile_drag.h"
#include "menus/decks/builder/deck_tile_presses.h"
#include "menus/decks/builder/deck_tiles.h"
#include "menus/decks/builder/deck_vault_view.h"
#include "menus/decks/builder/filter_group.h"
#include "menus/decks/builder/vault_query.h"
#include "menus/decks/builder/vault_sort_row.h"
#include "menus/kit/top_bar.h"
#include "platform/profiling.h"
#include "platform/ui/element.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
class TextField;
}  // namespace quennath::ui

namespace quennath::decks {
class DeckStore;
}

namespace quennath::menus {

class DeckShareOverlay;
class MenuSession;
class SettingsStore;

/// The menu screen on which the player edits one deck of the signed-in account: the hero column
/// with the chosen card, the deck column with its three lanes, and the collection column with the
/// vault of every printing in every finish. It is a thin owner: the deck being edited lives in a
/// `DeckEditor` and what the vault lists in a `VaultQuery`, neither of which knows the tree; the
/// lanes and the vault are views of their own; the screen fits the columns to the window and
/// decides when each is drawn.
///
/// Main thread. The menu shell builds one per load of the menu scene over the tree of
/// "screens/DeckBuilder.xml", calls `Refresh` each time it shows the screen and `Open` before
/// showing it for a chosen deck. The store, the settings and the session outlive it.
class DeckBuilderScreen {
 public:
  static constexpr std::string_view Document = "screens/DeckBuilder.xml";
  static constexpr std::string_view Title = "DECK BUILDER";
  static constexpr std::string_view MissingElement =
      "screens/DeckBuilder is missing an element this screen fills; the handoff names hero, add, "
      "remove, grid-main, grid-legend, grid-wish, vault, search and sort, and its TopBar names "
      "subject, status and actions";
  static constexpr std::string_view MissingColumn =
      "screens/DeckBuilder is missing the body's deck or collection column";
  static constexpr std::string_view MissingHeader =
      "screens/DeckBuilder is missing a PanelHeader instance this screen fills";
  static constexpr std::string_view MissingExpandCount =
      "screens/DeckBuilder is missing the COLLECTION PanelHeader's count";
  static constexpr std::string_view MissingCatalogue =
      "the Deck Builder could not read this build's card set, so it has no collection to build "
      "from: ";

  static constexpr std::string_view DeckTitle = "DECK";
  static constexpr std::string_view CollectionTitle = "COLLECTION";
  static constexpr std::string_view MainTitle = "MAIN DECK";
  static constexpr std::string_view LegendsTitle = "LEGENDS";
  static constexpr std::string_view WishesTitle = "WISHES";
  static constexpr std::string_view LegendRule = "ONE COPY OF EACH";
  static constexpr std::string_view WishRule = "EXACTLY 3 · ONE COPY OF EACH";
  static constexpr std::string_view ExpandWord = "EXPAND";
  static constexpr std::string_view CollapseWord = "COLLAPSE";
  static constexpr std::string_view ExpandName = "collection-expand";
  static constexpr std::string_view ChosenClass = "card-slot__chosen";
  static constexpr std::string_view ShareName = "share";
  static constexpr std::string_view ShareWord = "SHARE";
  static constexpr std::string_view SaveName = "save";
  static constexpr std::string_view SaveWord = "SAVE DECK";
  static constexpr std::string_view SavedWord = "DECK SAVED";
  /// The saved notice starts fading after this, and is gone once the fade has run.
  static constexpr int SavedMilliseconds = 1600;
  static constexpr int SavedFadeMilliseconds = 500;
  static constexpr std::string_view DiscardQuestion = DeckLeavePrompt::Question;
  static constexpr std::string_view NoDeck = "NO DECK";
  static constexpr std::string_view SearchPrompt = "Search name or card text";
  static constexpr float PanelHeaderGap = 13;
  static constexpr int LegendsShown = 10;

  /// The profiling sections of a whole redraw and of the lanes and the vault drawn alone.
  static inline ProfileSection RedrawMarker{"DeckBuilder.Redraw"};
  static inline ProfileSection LanesMarker{"DeckBuilder.DrawLanes"};
  static inline ProfileSection VaultMarker{"DeckBuilder.DrawVault"};

  using Catalogue = std::function<wire::CardCatalogue()>;
  using Saved = std::function<bool()>;

  /// Throws `ArgumentError` naming the first of "root", "store", "profile", "catalogue",
  /// "session" and "back" that is missing (`saved` may be), and `InvalidOperationError` for an
  /// element the tree lacks. Ends with `Refresh`.
  DeckBuilderScreen(ui::Element* root, decks::DeckStore* store, SettingsStore* profile,
                    Catalogue catalogue, MenuSession* session, TopBarScreen::BackFunction back,
                    Saved saved = {});
  DeckBuilderScreen(const DeckBuilderScreen&) = delete;
  DeckBuilderScreen& operator=(const DeckBuilderScreen&) = delete;
  ~DeckBuilderScreen();

  // The shell's calls.

  /// Redraws the deck being edited; when none, opens the Active Deck, else the first deck.
  void Refresh();
  /// Makes the deck with that id the one edited (none for an unknown id) and draws it quietly.
  void Open(std::string_view deckId);

  // Drawing.

  /// Summarises the deck and draws the top bar, the lanes, the vault and the hero, in that order.
  void Redraw();
  void DrawLanes();
  void DrawVault();
  /// Lights the chosen order's chip and turns the direction mark.
  void DrawSortRow();
  /// The subject, the legality status and the top bar's buttons.
  void DrawChrome();
  /// Makes and releases the vault's and the lanes' faces for their scroll positions.
  void Reveal();
  void RevealLanes();
  /// Runs `draw` with every tile animation held back, also when it throws.
  void Quietly(const std::function<void()>& draw);
  bool Quiet() const { return quiet_; }

  // Fitting.

  /// Fits the columns to a window of that size; on touch, `TouchResize`.
  void Resize(float width, float height);
  /// Fits the columns from the deck and collection columns' own widths.
  void TouchResize();
  void Expand() { Widen(true); }
  void Collapse() { Widen(false); }
  void ToggleExpanded() { Widen(!Expanded()); }
  bool Expanded() const { return fit_->Expanded(); }

  /// The search as typed; the vault is drawn again.
  void SearchFor(std::string text);
  const std::string& SearchText() const { return query_.Search; }

  // Filters and sorting: what the vault lists is the query's, the controls are views of it.

  using Filter = VaultQuery::Filter;
  using FilterGroup = menus::FilterGroup;
  static constexpr std::string_view FilterGroupName = "filter-group";
  static constexpr std::string_view FiltersWord = "FILTERS";
  static constexpr std::string_view FinishesTitle = "FINISHES";
  static constexpr std::string_view NonFoilWord = "NON-FOIL";
  static constexpr std::string_view FoilWord = "FOIL";
  static constexpr std::string_view SignatureWord = "SIGNATURE";
  /// The filter's choices: the member names in upper case, a legendary creature as "LEGEND".
  static constexpr std::array<std::string_view, 7> KindNames{
      "CREATURE", "SPELL", "TRAP", "EQUIPMENT", "ARENA", "LEGEND", "WISH"};
  static constexpr std::array<std::string_view, 5> ResourceNames{"MANA", "FURY", "GOLD", "SPARKS",
                                                                 "UNIVERSAL"};
  static constexpr std::array<std::string_view, 3> FinishNames{"NONFOIL", "FOIL", "SIGNATURE"};
  static constexpr std::string_view DeckSortWord = VaultSortRow::SortWord;

  void OrderBy(VaultOrder order);
  void ReverseOrder();
  void ToggleKind(wire::CardKind kind);
  void ToggleResource(wire::ResourceType resource);
  void ToggleFinish(wire::Finish finish);
  /// After a filter's tick: the control's count, then the whole screen.
  void Filtered();
  void OpenFilterList();
  void ConfirmFilters();
  /// Closes the FILTERS control when it is open.
  void Shut();
  bool FiltersOpen() const { return everything_->Open(); }
  ui::Element& FilterList() const { return everything_->List(); }
  FilterGroup& Filters() const { return *everything_; }
  VaultSortRow& Sorting() const { return *sorting_; }
  ui::Element& DeckSortChip() const { return *deckSort_; }
  VaultOrder Order() const { return query_.Order; }
  bool Reversed() const { return query_.Reversed; }
  bool Matches(const wire::CatalogueEntry& printing) const { return query_.Matches(printing); }
  bool Shows(const wire::CatalogueEntry& printing, wire::Finish finish) const {
    return query_.Shows(printing, finish);
  }
  bool ShowsAny(const wire::CatalogueEntry& printing) const { return query_.ShowsAny(printing); }
  bool Compare(const wire::CatalogueEntry& left, const wire::CatalogueEntry& right) const {
    return query_.Compare(left, right);
  }
  /// Sorts the three lanes of the deck being edited into the deck order and draws them again.
  void SortDeck();
  static int TypeRank(wire::CardKind kind) { return DeckOrder::TypeRank(kind); }
  /// The TYPE, RESOURCE and FINISHES rows' words.
  static std::string KindWords(int kind);
  static std::string ResourceWords(int resource);
  static std::string FinishWords(int finish);
  /// "FOIL", "SIGNATURE", else "NON-FOIL", in English.
  static std::string_view FinishWord(wire::Finish finish);

  // Choosing and editing. The deck and the choice are the editor's; these draw what changed.

  /// Makes a vault printing the hero, in `finish` where it exists in it; an unknown id does
  /// nothing.
  void Select(std::string_view definitionId, wire::Finish finish = wire::Finish::NonFoil);
  /// Makes a lane copy the chosen one and its card the hero.
  bool SelectCopy(DeckLane lane, int index);
  /// Chooses the deck's first known card, else the vault's first printing.
  void SelectFirst();
  void Forget();
  /// Adds a copy of the hero in its finish, unless the rules refuse it.
  bool Add();
  /// Adds a copy to the lane of its kind, unless the rules refuse it.
  bool AddCopy(std::string_view definitionId, wire::Finish finish = wire::Finish::NonFoil);
  /// Why that copy cannot be added now; empty when it can.
  std::string WhyNot(const wire::CatalogueEntry& printing, wire::Finish finish);
  bool RemoveAt(DeckLane lane, int index);
  /// Removes the chosen copy, else one copy of the hero.
  bool Remove();
  /// Writes the lanes' working copies into the deck.
  void Commit();
  /// Replaces the deck's cards with the standard deck.
  void StandardDeck();
  std::int64_t Copies(std::string_view definitionId) const { return editor_.Copies(definitionId); }
  std::int64_t CopiesIn(std::string_view definitionId, wire::Finish finish) const {
    return editor_.CopiesIn(definitionId, finish);
  }

  const wire::CatalogueEntry* Hero() const { return editor_.Hero(); }
  std::optional<decks::DeckCopy> Chosen() { return editor_.Chosen(Guidance()); }
  wire::Finish HeroFinish() { return editor_.HeroFinish(Guidance()); }
  /// Why the hero cannot be added now; empty when it can.
  const std::string& Refusal() const { return refusal_; }
  bool Dirty() const { return editor_.Dirty(); }
  bool CanSave() const { return editor_.CanSave(); }
  bool CanAdd() const { return editor_.HasDeck() && editor_.Hero() && refusal_.empty(); }

  /// The hero column: the card, its counts and the enabling of ADD and REMOVE.
  void DrawHero();
  /// Marks the chosen copy's tile, and only it.
  void Mark();

  // Saving and leaving.

  /// Saves a legal deck: the store writes it and queues it for the web, the notice shows, and the
  /// owner hears.
  bool Save();
  /// The top bar's back: leaves a clean deck, and asks before leaving unsaved edits.
  bool Leave();
  /// The leave prompt is up.
  bool Asking() const { return prompt_->Showing(); }
  /// KEEP EDITING: closes the prompt.
  void Cancel();
  /// DISCARD: drops the edits with the deck, and leaves.
  bool Discard();

  // Sharing.

  /// Opens the share dialog for the deck as it stands.
  void ShareDeck();

  // What the screen holds.

  /// The deck rules over the card set, made on first use.
  const decks::DeckGuidance& Guidance();
  /// The session inventory's holdings; none when signed out.
  Collection Holdings() const;
  DeckEditor& Editor() { return editor_; }
  const DeckEditor& Editor() const { return editor_; }
  DeckLaneView& Of(DeckLane lane);
  const std::vector<ui::Ref<>>& Tiles(DeckLane lane) { return Of(lane).Tiles(); }
  int Held(DeckLane lane) { return Of(lane).Held(); }
  int Cap(DeckLane lane) { return Of(lane).Cap(); }
  DeckVaultView& VaultView() { return *vault_; }
  const std::vector<wire::CatalogueEntry>& Vault() const { return vault_->Shown(); }
  const std::vector<ui::Ref<>>& VaultTiles() const { return vault_->Tiles(); }
  const std::vector<decks::DeckCopy>& VaultCopies() const { return vault_->Copies(); }

  int Columns() const { return fit_->Columns(); }
  float LaneGutter() const { return fit_->LaneGutter(); }
  int Shelves() const { return fit_->Shelves(); }
  bool Roomy() const { return fit_->Roomy(); }
  bool Touch() const { return touch_; }
  float LaneTile() const { return touch_ ? DeckGrid::TouchLaneTileWidth : DeckGrid::LaneTileWidth; }
  float VaultTileDrawn() const {
    return touch_ ? fit_->VaultTileDrawn() : DeckGrid::VaultTileWidth;
  }

  TopBarScreen& Chrome() { return *chrome_; }
  ui::Label& Subject() const { return *subject_; }
  ui::Label& Status() const { return *status_; }
  ui::Label& DeckCount() const { return *deckCount_; }
  ui::Label& CollectionCount() const { return *collectionCount_; }
  ui::Button& AddButton() const { return *add_; }
  ui::Button& RemoveButton() const { return *remove_; }
  ui::Button& SaveButton() const { return *save_; }
  ui::Button& ShareButton() const { return *share_; }
  ui::Label& SavedNotice() const { return *savedNotice_; }
  DeckSavedNotice& Notice() const { return *notice_; }
  DeckHeroPanel& HeroPanel() const { return *heroPanel_; }
  ui::ScrollView& HeroDetails() const { return heroPanel_->Details(); }
  DeckLeavePrompt& Prompt() const { return *prompt_; }
  ui::Button& CancelButton() const { return prompt_->CancelButton(); }
  ui::Button& DiscardButton() const { return prompt_->DiscardButton(); }
  ui::Element& ExpandChip() const { return *expandChip_; }
  ui::Element& Root() const { return *screen_; }
  ui::Element& HeroColumn() const { return *heroColumn_; }
  ui::Element& DeckColumn() const { return *deckColumn_; }
  ui::Element& CollectionColumn() const { return *collectionColumn_; }
  ui::TextField& Search() const { return *search_; }
  ui::Element& SortRow() const { return *sortRow_; }
  ui::Element& OverLayer() const { return *layer_; }
  ui::Element& CarriedLayer() const { return *carried_; }
  /// None until the share dialog is made.
  DeckShareOverlay* Share() const { return shareDialog_.get(); }

  /// What draws the tiles' cards; none draws live cards. For a measuring rig or a test.
  void SetPictures(std::shared_ptr<presentation::CardPictures> pictures);
  /// The pointer on the tiles: clicks choose, secondary clicks add and remove.
  DeckTilePresses& Presses() const { return *presses_; }
  /// What a travelling press becomes: a card carried between the vault and the lanes, or a scroll.
  DeckTileDrag& Drag() const { return *drag_; }
  /// Forgets the press being followed and puts back whatever it carries.
  void LetGo();
  /// What the tile drawings read of the screen now.
  TileDrawing Drawing() const;

 private:
  void Find(ui::Element& root);
  /// Keeps the title clear of the head's right end, where the layout names both.
  void FitHead(ui::Element& root);
  void Columns(ui::Element& root);
  void Headers(ui::Element& root);
  void Lanes(ui::Element& root);
  void Buttons();
  void SearchField();
  void Expander(ui::Element& header);
  void Layers(ui::Element& root);
  void FilterControls(ui::Element& root);
  void SizeHooks();

  void Widen(bool wanted);
  bool Scaled() const;
  void OnGeometry(ui::Element& element, std::function<void()> changed);

  decks::DeckStore& decks_;
  SettingsStore& settings_;
  Catalogue catalogue_;
  MenuSession& session_;
  TopBarScreen::BackFunction leave_;
  Saved saved_;

  ui::Ref<> screen_;
  std::unique_ptr<TopBarScreen> chrome_;
  bool touch_ = false;
  ui::Ref<ui::Label> subject_, status_;
  ui::Ref<> actions_, hero_;
  ui::Ref<ui::Button> add_, remove_, save_, share_;
  ui::Ref<ui::Label> saveLabel_, savedNotice_;
  ui::Ref<> mainGrid_, legendGrid_, wishGrid_;
  ui::Ref<ui::ScrollView> vaultScroll_;
  ui::Ref<ui::TextField> search_;
  ui::Ref<> sortRow_;
  ui::Ref<> heroColumn_, deckColumn_, collectionColumn_;
  ui::Ref<ui::Label> deckCount_, collectionCount_;
  ui::Ref<> expandChip_;
  ui::Ref<ui::Label> expandLabel_;
  ui::Ref<> layer_, carried_;
  std::unique_ptr<DeckShareOverlay> shareDialog_;
  std::unique_ptr<DeckHeroPanel> heroPanel_;
  std::unique_ptr<DeckLeavePrompt> prompt_;
  std::unique_ptr<DeckSavedNotice> notice_;
  std::string refusal_;

  DeckEditor editor_;
  VaultQuery query_;
  std::unique_ptr<DeckLaneView> main_, legends_, wishes_;
  std::unique_ptr<DeckVaultView> vault_;
  std::unique_ptr<FilterGroup> everything_;
  std::unique_ptr<VaultSortRow> sorting_;
  ui::Ref<> deckSort_;
  std::shared_ptr<presentation::CardPictures> pictures_;
  TileHandler handle_;
  std::unique_ptr<DeckTilePresses> presses_;
  std::shared_ptr<DeckTileDrag> drag_;

  std::optional<decks::DeckGuidance> guidance_;
  bool catalogueAsked_ = false;
  bool quiet_ = false;
  std::unique_ptr<DeckColumnFit> fit_;
  std::unique_ptr<DeckHeadFit> headFit_;
  Connections connections_;
};

}  // namespace quennath::menus
