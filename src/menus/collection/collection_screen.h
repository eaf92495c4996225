#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "menus/collection/binder.h"
#include "menus/collection/collection.h"
#include "menus/kit/binder_painters.h"
#include "menus/kit/top_bar.h"
#include "platform/host/input_event.h"
#include "platform/profiling.h"
#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"
#include "wire/catalogue.h"

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::presentation {
class CardPictures;
class MenuCardFace;
class LiveCardElement;
}  // namespace quennath::presentation

namespace quennath::menus {

class MenuSession;

/// The Collection screen over "screens/Collection.xml": a scrolling shelf of binder covers, one
/// binder per card set; an open binder drawn as a book whose pages hold the set's cards in
/// pockets, turned a page at a time by the buttons, a swipe or the arrow keys; and an inspect view
/// with one card large and the copies owned in each finish.
///
/// A turning page is cut into three strips at the gaps between the pocket columns, each hinged at
/// the one before it and squashed by the cosine of its angle. Card tiles move between the pages
/// and the strips by trading their faces, so that a turn loads no card that is already on screen.
///
/// Main thread. Built once per load of the menu scene by the shell, which shows it, hands it the
/// back request and the arrow keys; the turn runs on the root's scheduler.
class CollectionScreen {
 public:
  static constexpr std::string_view Document = "screens/Collection.xml";
  static constexpr std::string_view TitleWord = "COLLECTION";
  static constexpr std::string_view PageShape = "PAGE {0} OF {1}";
  static constexpr std::string_view PagesShape = "PAGES {0}–{1} OF {2}";
  static constexpr std::string_view FrontCoverWord = "FRONT COVER";
  static constexpr std::string_view BackCoverWord = "BACK COVER";
  static constexpr std::string_view CollectedWord = "COLLECTED";
  static constexpr std::string_view OwnedWord = "OWNED";
  static constexpr std::string_view CloseWord = "CLOSE";
  static constexpr std::string_view BindersName = "binders";
  static constexpr std::string_view CoverClass = "binder-cover";
  static constexpr std::string_view PocketClass = "binder__pocket";
  static constexpr std::string_view MissingClass = "binder__pocket--missing";
  static constexpr std::string_view ReduceMotionClass = "reduce-motion";
  static constexpr std::string_view LogoResource = "Menus/images/Simple Logo Alt";
  static constexpr std::string_view MissingElements =
      "screens/Collection is missing an element this screen fills: shelf, binder, pages, book, "
      "turn-back, turn-on, page-count and the inspect view, and its TopBar names subject and "
      "divider";
  static constexpr std::string_view NoOwnedTable = "screens/Collection has no inspect-owned table";

  static constexpr float MostPocket = 170;
  static constexpr float LeastPocket = 95;
  static constexpr float PagePadding = 16;
  static constexpr float Binding = 14;
  static constexpr float PocketGap = 8;
  static constexpr float Sleeve = 4;
  static constexpr float SpineWidth = 34;
  static constexpr float RingsClear = 32;
  static constexpr float SwipeDistance = 60;
  static constexpr double TurnSeconds = 0.7;
  static constexpr float TurnLead = 38;
  static constexpr float MostLarge = 400;
  static constexpr float LeastLarge = 200;
  static constexpr float RingsWidth = 70;
  static constexpr float ThreadRadius = 26;
  static constexpr float DefaultShelfHeight = 360;
  static constexpr float DefaultCoverPitch = 244;
  static constexpr int DefaultRows = 2;
  /// Covers per stand before the shelf is first measured.
  static constexpr int FirstPerShelf = 4;
  static constexpr Seconds StepEvery{0.016};

  static inline ProfileSection DrawMarker{"CollectionScreen.Draw"};
  static inline ProfileSection PoseMarker{"CollectionScreen.Pose"};
  static inline ProfileSection ShowMarker{"CollectionScreen.FaceView.Show"};

  using Catalogue = std::function<wire::CardCatalogue()>;
  /// Whether a printing in a finish counts as collected.
  using Predicate = std::function<bool(const wire::CatalogueEntry&, wire::Finish)>;

  class FaceView;
  class Strip;

  /// One pocket of a page view: its sleeve, the pocket element, the tile over it and the slot it
  /// shows.
  struct Pocket {
    ui::Ref<> Sleeve;
    ui::Ref<> Slot;
    std::unique_ptr<presentation::MenuCardFace> Face;
    /// Into the open binder's slots; none while the pocket is empty.
    const BinderSlot* Holds = nullptr;
    bool Missing() const;
  };

  /// Throws `ArgumentError` naming the first of "root", "catalogue", "session" and "back" that is
  /// missing, and `InvalidOperationError` for an element the tree lacks. `pictures` draws the
  /// pockets' cards; none draws them as live cards.
  CollectionScreen(ui::Element* root, Catalogue catalogue, MenuSession* session,
                   TopBarScreen::BackFunction back,
                   std::shared_ptr<presentation::CardPictures> pictures = nullptr);
  CollectionScreen(const CollectionScreen&) = delete;
  CollectionScreen& operator=(const CollectionScreen&) = delete;
  ~CollectionScreen();

  // The shell's calls.

  /// On arrival: closes the inspect view, shows the shelf and scrolls it to the top.
  void Shown();
  /// The top bar's back: true when something inside the screen closed, else the shell's back.
  bool Back();
  /// Left arrow turns back, right arrow turns on; false for any other key or a turn refused.
  bool Key(host::Key key);

  // The shelf and the binders.

  /// False, changing nothing, when no binder has that set key.
  bool OpenBinder(std::string_view set);
  /// Replaces the binders, shows the shelf and builds it again with the covers per stand it has.
  void Stock(const std::vector<wire::CatalogueEntry>& printings);
  /// Built from the catalogue on first use.
  const std::vector<Binder>& Binders();
  const std::map<std::string, ui::Ref<>, std::less<>>& CoverOf() const { return covers_; }
  int PerShelf() const { return perShelf_; }
  ui::Element* Shelf() const { return shelfStand_.get(); }
  ui::ScrollView& ShelfView() const { return *shelf_; }
  ui::Element& More() const;

  // Where the open binder stands.

  const Binder* Open() const { return open_ ? &(*binders_)[*open_] : nullptr; }
  int Position() const { return position_; }
  int Positions() const;
  bool Facing() const { return facing_; }
  float PocketWidth() const { return pocketWidth_; }
  std::vector<BinderFace> SingleFaces() const;
  std::optional<BinderFace> LeftFace() const;
  std::optional<BinderFace> RightFace() const;
  /// The left page's nine pockets, then the right page's nine.
  std::vector<const Pocket*> Pockets() const;

  // Input.

  /// Turns a page when a pointer's travel is a swipe; true when a page turned.
  bool Swipe(float across, float down);
  /// Fits the book into an area of that size.
  void Resize(float width, float height);

  // Page turning.

  bool Turn(int direction);
  /// As `Turn`, but holds the page still at `progress` rather than animating it.
  bool HoldTurn(int direction, float progress);
  /// Moves a held turn; false while one animates, when none shows or on a single page.
  bool PoseTurn(float progress);
  void Settle();
  /// A turn is showing.
  bool Turning() const;
  float Posed() const { return posed_; }
  const std::vector<float>& Joins() const { return joins_; }
  /// The columns the page beneath drew at the last pose (bit k = column k of its rows).
  int Mask() const { return mask_; }

  // The inspect view.

  /// False, changing nothing, for no card or a finish it is not printed in.
  bool Inspect(const wire::CatalogueEntry* card, wire::Finish finish);
  /// True when a card was being inspected.
  bool CloseCard();
  const std::optional<BinderSlot>& Inspected() const { return inspected_; }
  presentation::LiveCardElement* Large() const;
  const std::map<wire::Finish, ui::Ref<ui::Label>>& OwnedCounts() const { return ownedCounts_; }
  bool ShowsOwned(wire::Finish finish) const;

  // The holdings.

  /// A new collection over the session's inventory, every time.
  Collection Holdings() const;
  /// The predicate set, or the default: owned copies above none.
  Predicate Holds() const;
  /// Every page view draws again at its next showing, and the tallies are filled anew.
  void SetHolds(Predicate holds);

  // Parts.

  TopBarScreen& Chrome() { return *chrome_; }
  ui::Element& Root() const { return *root_; }
  ui::Button& TurnBack() const { return *turnBack_; }
  ui::Button& TurnOn() const { return *turnOn_; }
  ui::Label& Indicator() const { return *indicator_; }
  ui::Button& CloseButton() const { return *closeButton_; }
  ui::Element& Book() const { return *book_; }
  BinderArt::Rings& Rings() const { return *rings_; }
  BinderArt::Threads& Threads() const { return *threads_; }
  BinderArt::CastShadow& Cast() const { return *cast_; }
  FaceView& LeftPage() const { return *left_; }
  FaceView& RightPage() const { return *right_; }
  Strip& StripAt(int column) const { return *strips_.at(column); }

  // The geometry, for a pocket width p.

  /// Both pages fit side by side at the least pocket width.
  static bool FacingFits(float width, float height);
  /// The pocket width for `sides` pages side by side in the area.
  static float Fit(float width, float height, int sides);
  /// 3p + 86.
  static float PageWidth(float pocket);
  /// Three card heights and 72.
  static float PageHeight(float pocket);
  /// From a page's spine edge: 0, the middles of the two gaps between pocket columns, the page's
  /// width.
  static std::array<float, 4> Seams(float pocket);
  /// The position that shows the same face after the book goes from one page to two or back.
  static int Carry(const Binder& binder, int at, bool fromFacing, bool toFacing);

  /// Builds a front cover into `host`; the page views use it too.
  void BuildFront(ui::Element& host, const Binder& binder, bool onShelf);
  /// The leather of a cover or lining, with its shading.
  void Leather(ui::Element& host, const Binder& binder, bool lining);
  /// Writes "got / all" of the binder into the label.
  void Tally(ui::Label* label, const Binder& binder);
  void PressCover(BinderFaceKind kind);
  void Pick(const Pocket& pocket);
  std::int32_t HeldVersion() const { return held_; }
  const std::shared_ptr<presentation::CardPictures>& Pictures() const { return pictures_; }
  std::span<const std::string> Keywords() const { return keywords_; }

 private:
  void FindElements();
  void MakeBook();
  void Wire();
  void BuildOwned();
  void WireInspect();

  // The shelf.
  void ShowShelf();
  void Shelve(int count);
  void Restock();
  float CoverPitch() const;
  float ShelfHeight() const;
  void KeepMore();
  void PlaceMore();
  ui::Ref<> Cover(const Binder& binder);
  void DrawCovers();
  static ui::Ref<> Shadow();
  int Rows() const;

  // The book.
  void Size();
  void Draw();
  void DrawSides();
  void Lie(float closed);
  void Count();
  void Pose(float progress);
  void Fold(float progress);
  int Uncovered(bool on, float wide, float least, float most) const;
  static bool IsCover(const std::optional<BinderFace>& face);
  const std::vector<FaceView*>& Sheet();
  bool Reduced() const;
  void Step();
  void StopTurning();
  int Closed(int position) const;

  // Input.
  void Pressed(const ui::PointerDownEvent& event);
  void Released(const ui::PointerUpEvent& event);

  // The inspect view.
  void SizeLarge();

  Catalogue catalogue_;
  MenuSession* session_;
  TopBarScreen::BackFunction leave_;
  ui::Element* root_;
  ui::Ref<ui::ScrollView> shelf_;
  ui::Ref<> binder_;
  ui::Ref<> holder_;
  ui::Ref<> book_;
  ui::Ref<> spine_;
  ui::Ref<BinderArt::Rings> rings_;
  std::unique_ptr<FaceView> left_;
  std::unique_ptr<FaceView> right_;
  std::array<std::unique_ptr<Strip>, 3> strips_;
  std::vector<FaceView*> sheet_;
  std::vector<float> joins_;
  ui::Ref<BinderArt::MoreBelow> more_;
  ui::Ref<BinderArt::CastShadow> cast_;
  ui::Ref<BinderArt::Threads> threads_;
  std::map<std::string, ui::Ref<>, std::less<>> covers_;
  std::map<wire::Finish, ui::Ref<>> ownedRows_;
  std::map<wire::Finish, ui::Ref<ui::Label>> ownedCounts_;
  ui::Ref<ui::Label> subject_;
  ui::Ref<> divider_;
  ui::Ref<> inspect_;
  ui::Ref<> inspectRow_;
  ui::Ref<> largeCard_;
  ui::Ref<ui::Label> largeName_;
  ui::Ref<ui::Label> largeNumber_;
  ui::Ref<ui::Label> largeFinish_;
  std::optional<std::vector<Binder>> binders_;
  std::vector<std::string> keywords_;
  Predicate holds_;
  std::int32_t held_ = 0;
  float pocketWidth_ = 130;
  int perShelf_ = FirstPerShelf;
  std::optional<Vec2> pressedAt_;
  bool swiped_ = false;
  std::optional<ui::Timer> turning_;
  Seconds turnBegan_{0};
  int turnFrom_ = 0;
  int turnTo_ = 0;
  float posed_ = 0;
  int mask_ = 7;

  std::unique_ptr<TopBarScreen> chrome_;
  ui::Ref<> shelfStand_;
  ui::Ref<ui::Button> turnBack_;
  ui::Ref<ui::Button> turnOn_;
  ui::Ref<ui::Label> indicator_;
  ui::Ref<ui::Button> closeButton_;
  /// Into `binders_`.
  std::optional<std::size_t> open_;
  int position_ = 0;
  bool facing_ = true;
  std::optional<BinderSlot> inspected_;
  std::shared_ptr<presentation::CardPictures> pictures_;

  /// The shelf's covers' clicks, cut whenever the shelf is built again.
  Connections coverClicks_;
  Connections connections_;
};

/// One page of the open binder, able to show any face of a binder: a cover, a lining, nine
/// pockets or a blank side. It draws again only when what it shows changed, and takes card tiles
/// from other views rather than drawing the same card twice.
class CollectionScreen::FaceView {
 public:
  static constexpr int AllColumns = 7;

  FaceView(CollectionScreen& screen, std::string name, bool rightHand, bool pressable,
           bool shadowed);
  FaceView(const FaceView&) = delete;
  FaceView& operator=(const FaceView&) = delete;
  ~FaceView();

  /// The spine on the page's left (true) or right.
  void Bind(bool spineLeft);
  void Size(float wide, float tall, float pocket);
  void Show(const Binder* binder, std::optional<BinderFace> face) {
    Show(binder, face, AllColumns, {}, false);
  }
  void Show(const Binder* binder, std::optional<BinderFace> face, int columns,
            const std::vector<FaceView*>& from, bool anyPocket);
  /// Whether this view may give away pocket `at`'s tile.
  bool Offers(int at, bool anyPocket) const;
  /// Lets go of the binders it showed, whose list is about to be replaced; the tiles stay.
  void Forget();
  /// Builds the binder's covers and lining now, hidden, so that the first turn onto them lays out
  /// and paints nothing new.
  void Ready(const Binder& binder);

  ui::Element& Root() const { return *root_; }
  const std::array<Pocket, 9>& Pockets() const { return pockets_; }
  bool SpineLeft() const { return spineLeft_; }
  bool Up() const { return up_; }
  void SetUp(bool up) { up_ = up; }
  bool Windowed() const { return windowed_; }
  void SetWindowed(bool windowed) { windowed_ = windowed; }
  int Filled() const { return filled_; }
  const std::optional<BinderFace>& Face() const { return face_; }
  /// The front, back, lining, tally sheet and sleeve layers.
  ui::Element& FrontLayer() const { return *front_; }
  ui::Element& BackLayer() const { return *back_; }
  ui::Element& LiningLayer() const { return *lining_; }
  ui::Element& TallySheet() const { return *tallySheet_; }
  ui::Element& Sleeves() const { return *sleeves_; }
  ui::Label& LiningTally() const { return *liningTally_; }
  const std::map<wire::Finish, ui::Ref<ui::Label>>& FinishTallies() const { return finishTallies_; }

 private:
  void Build(std::string name, bool rightHand, bool pressable, bool shadowed);
  void BuildSleeves(bool rightHand, bool pressable);
  void BuildTallySheet();
  void ShowSide(const Binder* binder, std::optional<BinderFace> face, int columns,
                const std::vector<FaceView*>& from, bool anyPocket);
  void ShowLayers(std::optional<BinderFace> face, BinderFaceKind kind);
  void ShowPockets(const Binder* binder, std::optional<BinderFace> face, BinderFaceKind kind,
                   int columns, const std::vector<FaceView*>& from, bool anyPocket,
                   const Predicate& holds);
  void ShowTallies(const Binder& binder, const Predicate& holds);
  bool Take(int k, const BinderSlot& slot, const std::vector<FaceView*>& from, bool anyPocket);
  static bool Same(const std::optional<BinderFace>& one, const std::optional<BinderFace>& other);
  static bool Sleeved(const std::optional<BinderFace>& face, BinderFaceKind kind);
  static void Visibility(ui::Element& element, bool visible);
  void Dress(const Binder& binder);

  CollectionScreen& screen_;
  bool pressable_;
  ui::Ref<> front_;
  ui::Ref<> back_;
  ui::Ref<> lining_;
  ui::Ref<> tallySheet_;
  ui::Ref<> sleeves_;
  ui::Ref<BinderArt::Holes> holes_;
  std::array<Pocket, 9> pockets_;
  std::map<wire::Finish, ui::Ref<ui::Label>> finishTallies_;
  ui::Ref<ui::Label> liningTitle_;
  ui::Ref<ui::Label> liningTally_;
  ui::Ref<ui::Label> backCode_;
  const Binder* dressed_ = nullptr;
  const Binder* showing_ = nullptr;
  std::optional<BinderFace> face_;
  std::int32_t drawnFor_ = -1;
  int filled_ = AllColumns;
  ui::Ref<> root_;
  bool spineLeft_ = true;
  bool up_ = false;
  bool windowed_ = false;
  Connections connections_;
};

/// One of the three strips of a turning page: a clipped window onto the page, hinged at the
/// strip before it and squashed by the cosine of its angle, with a face for either side.
class CollectionScreen::Strip {
 public:
  Strip(CollectionScreen& screen, int column);
  Strip(const Strip&) = delete;
  Strip& operator=(const Strip&) = delete;
  ~Strip();

  void Pose(const Binder& binder, std::optional<BinderFace> face, FaceView& lifted, float hinge,
            float cos, float sin, float start, float panel, float wide, bool board);
  void Size(float wide, float tall, float pocket);
  void Lower();

  int Column() const { return column_; }
  ui::Element& Holder() const { return *holder_; }
  FaceView& Front() const { return *front_; }
  FaceView& Back() const { return *back_; }
  BinderArt::TurnShade& Shade() const { return *shade_; }
  /// Posed and shown; lowered, it stays laid out but clear, so that raising it again repaints
  /// nothing.
  bool Raised() const { return raised_; }

 private:
  std::unique_ptr<FaceView> Side(CollectionScreen& screen, std::string name, bool onRight);

  std::vector<FaceView*> from_;
  int column_;
  ui::Ref<> holder_;
  std::unique_ptr<FaceView> front_;
  std::unique_ptr<FaceView> back_;
  ui::Ref<BinderArt::TurnShade> shade_;
  bool raised_ = false;
};

}  // namespace quennath::menus
