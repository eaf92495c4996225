// The open binder at rest and the page turn: a leaf cut into three strips at the gaps between the
// pocket columns, each hinged at the one before it and squashed by the cosine of its angle.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "menus/collection/collection_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

// Turn angles are worked out in degrees, 0 for a leaf flat on the right and 180 for one flat on
// the left, and converted only for the sine and cosine.
constexpr float kRadians = std::numbers::pi_v<float> / 180;

// Hidden by opacity rather than visibility or display: those would repaint the vector art
// beneath, and a page turn shows and hides these on every frame.
void Visible(ui::Element& element, bool visible) {
  element.Style().Set(ui::style::Opacity, visible ? 1.F : 0.F);
}

}  // namespace

// At rest.

void CollectionScreen::Draw() {
  const ProfileSection::Scope timed(DrawMarker);
  DrawSides();
}

// Draws the open binder at `position_`, or empties both pages and the label when none is open. The
// turn buttons and the page label are refreshed here and not by `Pose`, so an animated turn
// updates them when it settles.
void CollectionScreen::DrawSides() {
  const Binder* binder = Open();
  if (!binder) {
    left_->Show(nullptr, std::nullopt);
    right_->Show(nullptr, std::nullopt);
    indicator_->SetText("");
    return;
  }
  float closed = 0;
  if (facing_) {
    // The tiles that the turn just ended left on the strips are taken back, not drawn again.
    static const std::vector<FaceView*> kNone;
    // While strip 0 is raised the pages are offered no strips to take from, so a draw in the
    // middle of a turn leaves the leaf its tiles. `Settle` lowers the strips before it draws,
    // which is what opens this path.
    const std::vector<FaceView*>& from = Turning() ? kNone : Sheet();
    left_->Show(binder, binder->Left(position_), FaceView::AllColumns, from, true);
    right_->Show(binder, binder->Right(position_), FaceView::AllColumns, from, true);
    left_->Root().SetShown(true);
    // The last position shows the book shut on its back. With 24 faces `last` is 12, so the spine
    // and rings show at positions 1 to 11 only.
    const int last = static_cast<int>(binder->Faces().size()) / 2;
    const bool inside = position_ >= 1 && position_ < last;
    Visible(*spine_, inside);
    Visible(*rings_, inside);
    closed = position_ == 0 ? -1.F : position_ == last ? 1.F : 0.F;
  } else {
    // On a single page the right view shows whatever face is current; the left one lets go of its
    // face and is taken out of view, which the facing branch undoes.
    left_->Show(nullptr, std::nullopt);
    left_->Root().SetShown(false);
    Visible(*rings_, false);
    right_->Show(binder, RightFace(), FaceView::AllColumns, Sheet(), true);
  }
  Lie(closed);
  spine_->SetShown(facing_);
  turnBack_->SetEnabled(position_ > 0);
  turnOn_->SetEnabled(position_ < Positions() - 1);
  Count();
}

// Slides the book sideways so that a shut one sits in the middle. For a pocket of 130 a page is
// 476 wide, so `closed` of -1 moves the book by -(476 + 34) / 2 = -255, centring the right page; 1
// centres the left page, and 0 leaves the spread where it is.
void CollectionScreen::Lie(float closed) {
  const float shift = facing_ ? (PageWidth(pocketWidth_) + SpineWidth) / 2 * closed : 0;
  book_->Style().Set(ui::style::Translate, ui::LengthPair{ui::Length(shift), ui::Length(0)});
}

void CollectionScreen::Count() {
  const Binder* binder = Open();
  const std::optional<BinderFace> left = LeftFace();
  const std::optional<BinderFace> right = RightFace();
  std::vector<int> pages;
  // `Side` counts from zero and the label from one: sides 2 and 3 of 24 read as pages 3–4 of 24.
  // Covers, linings and blanks add no number, so a side facing one of them gets the single-page
  // wording.
  for (const std::optional<BinderFace>& face : {left, right})
    if (face && face->Kind == BinderFaceKind::Side) pages.push_back(face->Side + 1);
  const std::optional<BinderFace> shown = right ? right : left;
  if (!binder || !shown) {
    indicator_->SetText("");
    return;
  }
  const std::string all = MenuWords::Number(binder->Sides());
  if (pages.size() == 1) {
    const int page = pages[0];
    MenuWords::Put(*indicator_, [page, all] {
      return MenuWords::Format(PageShape, MenuWords::Number(page), all);
    });
    return;
  }
  if (pages.size() == 2) {
    const int first = pages[0], second = pages[1];
    MenuWords::Put(*indicator_, [first, second, all] {
      return MenuWords::Format(PagesShape, MenuWords::Number(first), MenuWords::Number(second),
                               all);
    });
    return;
  }
  // With no numbered page in view, a cover is named only when it is the sole face showing; two
  // unnumbered faces side by side leave the label empty.
  const bool both = facing_ && left && right;
  if (shown->Kind == BinderFaceKind::FrontCover && !both)
    MenuWords::Put(*indicator_, FrontCoverWord);
  else if (shown->Kind == BinderFaceKind::BackCover && !both)
    MenuWords::Put(*indicator_, BackCoverWord);
  else
    indicator_->SetText("");
}

// Turning.

bool CollectionScreen::Turning() const { return strips_[0]->Raised(); }

bool CollectionScreen::Reduced() const { return root_->IsUnderClass(ReduceMotionClass); }

// Moves one position whatever the size of `direction`. The refusals come before `Settle`, so a
// refused turn leaves a running one undisturbed.
bool CollectionScreen::Turn(int direction) {
  if (!open_ || direction == 0 || inspected_) return false;
  const int target = position_ + (direction > 0 ? 1 : -1);
  if (target < 0 || target >= Positions()) return false;
  // Ends any turn still under way at its own target first: a second press during 3 to 4 draws 4 at
  // rest, then starts 4 to 5.
  Settle();
  turnFrom_ = position_;
  turnTo_ = target;
  // The position changes at the start of the turn, not its end; `Settle` relies on this to draw
  // the destination whenever the turn is cut short.
  position_ = target;
  presentation::Sounds::Play(presentation::SoundCue::CardSlide);
  if (root_->Panel() && !Reduced() && facing_) {
    turnBegan_ = Clock::Now();
    Pose(0);
    turning_ = ui::Every(*root_, StepEvery, [this] { Step(); });
  } else {
    Draw();
  }
  return true;
}

void CollectionScreen::Step() {
  // Progress comes from the clock rather than a count of steps, so late steps make the turn
  // coarser but not longer: 0.35 s after the start it is at 0.5.
  const double t = (Clock::Now() - turnBegan_).count() / TurnSeconds;
  if (t >= 1)
    Settle();
  else
    Pose(static_cast<float>(t));
}

// Ends the timer only. The strips stay raised, which lets `HoldTurn` keep the leaf in mid-air.
void CollectionScreen::StopTurning() {
  if (!turning_) return;
  turning_->Pause();
  turning_.reset();
}

void CollectionScreen::Settle() {
  StopTurning();
  // The strips must be lowered before `Draw`, which asks `Turning` whether it may take their tiles
  // back.
  for (const std::unique_ptr<Strip>& strip : strips_) strip->Lower();
  cast_->SetAmount(0);
  threads_->Hide();
  if (open_) Draw();
}

// Lets `Turn` do the checks and set the two ends of the turn, then drops its timer and poses the
// leaf. On a single page there is no leaf: the page has already changed and `progress` is ignored.
bool CollectionScreen::HoldTurn(int direction, float progress) {
  if (!Turn(direction)) return false;
  StopTurning();
  if (facing_) Pose(std::clamp(progress, 0.F, 1.F));
  return true;
}

bool CollectionScreen::PoseTurn(float progress) {
  if (turning_ || !Turning() || !facing_) return false;
  Pose(std::clamp(progress, 0.F, 1.F));
  return true;
}

// Gives -1 for a book shut on its front, 1 for one shut on its back and 0 for an open one, the
// scale that `Lie` takes.
int CollectionScreen::Closed(int position) const {
  const Binder* binder = Open();
  if (position == 0) return -1;
  if (binder && position == static_cast<int>(binder->Faces().size()) / 2) return 1;
  return 0;
}

// Linings count as covers here, since only pocket sides and blanks are excluded; a missing face
// does not.
bool CollectionScreen::IsCover(const std::optional<BinderFace>& face) {
  return face && face->Kind != BinderFaceKind::Side && face->Kind != BinderFaceKind::Blank;
}

// Filled on first use with the front and back of each strip. The pointers own nothing and hold
// only as long as the strips in `strips_` do.
const std::vector<CollectionScreen::FaceView*>& CollectionScreen::Sheet() {
  if (sheet_.empty())
    for (const std::unique_ptr<Strip>& strip : strips_) {
      sheet_.push_back(&strip->Front());
      sheet_.push_back(&strip->Back());
    }
  return sheet_;
}

void CollectionScreen::Pose(float progress) {
  const ProfileSection::Scope timed(PoseMarker);
  Fold(progress);
}

void CollectionScreen::Fold(float t) {
  const Binder* binder = Open();
  if (!binder) return;
  posed_ = t;
  // The leaf is the same in both directions: its front is the right page of the lower position and
  // its back the left page of the higher one. Only the page it is lifted from differs.
  const bool forward = turnTo_ > turnFrom_;
  const std::optional<BinderFace> front = binder->Right(std::min(turnFrom_, turnTo_));
  const std::optional<BinderFace> back = binder->Left(std::max(turnFrom_, turnTo_));
  FaceView& lifted = forward ? *right_ : *left_;

  const float e = BinderArt::Smooth(t);
  const float p = pocketWidth_;
  const float wide = PageWidth(p);
  const bool board = IsCover(front) || IsCover(back);
  std::vector<float> seams;
  if (board) {
    seams = {0, wide};
  } else {
    const std::array<float, 4> cut = Seams(p);
    seams.assign(cut.begin(), cut.end());
  }
  // Bends the leaf in mid-turn: at `e` = 0.5 the strips stand at 52, 90 and 128 degrees, the outer
  // edge ahead of the spine. At either end the lead is zero, so all three lie flat together. A
  // board does not bend.
  const float lead = board ? 0 : std::sin(e * std::numbers::pi_v<float>) * TurnLead;

  joins_.clear();
  const float centre = wide + SpineWidth / 2;
  const float base = e * 180;
  // These outlive the loop on purpose: afterwards they describe the free edge and angle of the
  // last strip posed, from which the cast shadow is placed.
  float edge = 0, cos = 1, sin = 0;
  float least = std::numeric_limits<float>::max();
  float most = std::numeric_limits<float>::lowest();
  for (int i = 0; i < 3; ++i) {
    Strip& strip = *strips_[i];
    if (i >= static_cast<int>(seams.size()) - 1) {
      strip.Lower();
      continue;
    }
    const float angle = std::clamp(base + lead * static_cast<float>(i - 1), 0.F, 180.F);
    const float theta = (forward ? angle : 180 - angle) * kRadians;
    cos = std::cos(theta);
    sin = std::sin(theta);
    if (i == 0) {
      // The page's spine edge swings about the spine's centre.
      edge = centre + cos * SpineWidth / 2;
      if (board)
        threads_->Hide();
      else
        threads_->Through(edge, edge + cos * 9, centre, ThreadRadius);
    }
    const float panel = seams[i + 1] - seams[i];
    if (i >= 1) {
      // The outer strips keep out of the spine zone: a strip over it stands upright.
      const float target = edge + cos * panel;
      float end;
      if (edge >= centre + RingsClear)
        end = std::max(target, centre + RingsClear);
      else if (edge > centre - RingsClear)
        end = edge;
      else
        end = std::min(target, centre - RingsClear);
      // The angle is worked back from the adjusted end, so the squash, shade and next hinge all
      // agree with it. The clamps keep rounding from giving a cosine beyond 1 or the root of a
      // negative number.
      cos = std::clamp((end - edge) / panel, -1.F, 1.F);
      sin = std::sqrt(std::max(0.F, 1 - cos * cos));
    }
    // Strips are posed before the pages beneath are drawn, because they take their tiles from the
    // lifted page, which is about to show another face.
    strip.Pose(*binder, cos >= 0 ? front : back, lifted, edge, cos, sin, seams[i], panel, wide,
               board);
    const float next = edge + panel * cos;
    least = std::min({least, edge, next});
    most = std::max({most, edge, next});
    if (i >= 1) joins_.push_back(edge);
    edge = next;
  }
  mask_ = Uncovered(forward, wide, least, most);

  // The pages beneath draw only what the leaf leaves uncovered, taking tiles back from a strip
  // only where that strip no longer shows them.
  const std::vector<FaceView*>& sheet = Sheet();
  // The page on the side the leaf leaves already shows the destination, limited to the uncovered
  // columns; the opposite page keeps the old position's face in full until the leaf has landed.
  left_->Show(binder, binder->Left(forward ? turnFrom_ : turnTo_),
              forward ? FaceView::AllColumns : mask_, sheet, false);
  right_->Show(binder, binder->Right(forward ? turnTo_ : turnFrom_),
               forward ? mask_ : FaceView::AllColumns, sheet, false);

  cast_->Style().Set(ui::style::Height, ui::Length(PageHeight(p)));
  // The shadow grows as the leaf stands up and is cut off at the outer edge of the page it falls
  // on.
  const float reach = std::max(0.F, std::min(sin * BinderArt::CastShadow::Longest,
                                             cos >= 0 ? 2 * wide + SpineWidth - edge : edge));
  cast_->Cast(edge, reach, cos >= 0, sin);

  const float from = static_cast<float>(Closed(turnFrom_));
  const float to = static_cast<float>(Closed(turnTo_));
  // Opening from the front cover runs from -1 to 0, so the book slides as the cover swings, and
  // the spine and rings appear once `e` passes 0.5.
  const float closed = from + (to - from) * std::clamp(e, 0.F, 1.F);
  const bool open = std::abs(closed) < 0.5F;
  Visible(*spine_, open);
  Visible(*rings_, open);
  Lie(closed);
}

// Finds which pocket columns of the page being revealed the leaf, spanning `least` to `most`, does
// not hide. A column crossed by a joint between strips counts as uncovered too. The margin of 1
// errs towards drawing a column.
int CollectionScreen::Uncovered(bool on, float wide, float least, float most) const {
  const float p = pocketWidth_;
  int mask = 0;
  for (int i = 0; i < 3; ++i) {
    // Columns are counted outwards from the spine. For a pocket of 130 they begin 30, 176 and 322
    // from it, each 138 wide; on the left page the nearest is column 2, hence the mirrored bit
    // below.
    const float off = 30 + static_cast<float>(i) * (p + 16);
    float lo, hi;
    if (on) {
      lo = wide + SpineWidth + off;
      hi = lo + p + 2 * Sleeve;
    } else {
      hi = wide - off;
      lo = hi - (p + 2 * Sleeve);
    }
    bool uncovered = hi + 1 > most || lo - 1 < least;
    for (const float joint : joins_) uncovered = uncovered || (lo - 1 < joint && joint < hi + 1);
    if (uncovered) mask |= 1 << (on ? i : 2 - i);
  }
  return mask;
}

// One strip of the leaf.

CollectionScreen::Strip::Strip(CollectionScreen& screen, int column) : column_(column) {
  // The holder must exist before `Side` runs, which adds each face to it.
  holder_ = ui::Make<ui::Element>();
  holder_->SetName("strip-" + std::to_string(column));
  holder_->AddClass("binder__strip");
  holder_->SetPicking(ui::Picking::Ignore);
  Visible(*holder_, false);
  front_ = Side(screen, "strip-page-" + std::to_string(column), true);
  back_ = Side(screen, "strip-back-" + std::to_string(column), false);
  shade_ = ui::Make<BinderArt::TurnShade>();
  shade_->SetName("shade");
  holder_->Add(shade_);
}

CollectionScreen::Strip::~Strip() = default;

std::unique_ptr<CollectionScreen::FaceView> CollectionScreen::Strip::Side(CollectionScreen& screen,
                                                                          std::string name,
                                                                          bool onRight) {
  auto view = std::make_unique<FaceView>(screen, std::move(name), true, false, false);
  view->SetWindowed(true);
  view->Root().AddClass("binder__strip-page");
  view->Root().SetPicking(ui::Picking::Ignore);
  Visible(view->Root(), onRight);
  // Bound once to the side it is seen from, so that posing it never moves its holes.
  view->Bind(onRight);
  // The punched holes lie in the margin at the spine, which only the strip nearest it shows.
  if (column_ > 0)
    if (const ui::Ref<> holes = view->Root().Find("holes")) Visible(*holes, false);
  holder_->Add(view->Root().shared_from_this());
  return view;
}

void CollectionScreen::Strip::Pose(const Binder& binder, std::optional<BinderFace> face,
                                   FaceView& lifted, float hinge, float cos, float sin, float start,
                                   float panel, float wide, bool board) {
  const bool spineLeft = cos >= 0;
  FaceView& shown = spineLeft ? *front_ : *back_;
  FaceView& other = spineLeft ? *back_ : *front_;
  raised_ = true;
  Visible(*holder_, true);
  Visible(other.Root(), false);
  other.SetUp(false);
  Visible(shown.Root(), true);
  shown.SetUp(true);

  // Seen from behind, the page's columns run the other way: strip 0, nearest the spine, shows
  // column 0 on the front but column 2 (mask 4) on the back.
  const int columns = board ? FaceView::AllColumns : 1 << (spineLeft ? column_ : 2 - column_);
  from_.assign(1, &lifted);
  shown.Show(&binder, face, columns, from_, true);
  shown.Bind(spineLeft);

  // Shifts the full-width page under the clipped window. With a page of 476 and a first strip of
  // 172, the front sits at 0 and the back at -304, which brings its spine end into view.
  shown.Root().Style().Set(ui::style::Left,
                           ui::Length(spineLeft ? -start : -(wide - start - panel)));
  ui::InlineStyle& style = holder_->Style();
  style.Set(ui::style::Width, ui::Length(panel));
  style.Set(ui::style::Left, ui::Length(spineLeft ? hinge : hinge - panel));
  // Squashing about the hinged side keeps that edge still: a strip 146 wide hinged at 600 with a
  // cosine of -0.5 covers 527 to 600.
  style.Set(ui::style::TransformOrigin,
            ui::LengthPair{ui::Length(spineLeft ? 0.F : 100.F, ui::Length::Unit::Percent),
                           ui::Length(50, ui::Length::Unit::Percent)});
  // The floor keeps an upright strip's scale above zero.
  style.Set(ui::style::Scale, Vec2{std::max(std::abs(cos), 0.001F), 1});

  shade_->SetSpineLeft(spineLeft);
  shade_->SetEven(board);
  shade_->SetAmount(sin * 0.85F);
}

// Both faces take the size of the whole page, as the strip is only a window onto it. The holder's
// width is left to `Pose`, which knows the panel.
void CollectionScreen::Strip::Size(float wide, float tall, float pocket) {
  front_->Size(wide, tall, pocket);
  back_->Size(wide, tall, pocket);
  holder_->Style().Set(ui::style::Height, ui::Length(tall));
}

// The faces keep their tiles when lowered, so that the next `Draw` can collect them.
void CollectionScreen::Strip::Lower() {
  raised_ = false;
  Visible(*holder_, false);
  front_->SetUp(false);
  back_->SetUp(false);
}

}  // namespace quennath::menus
