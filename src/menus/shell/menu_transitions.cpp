/*
 * Animates the change between two menu screens by writing inline styles on their elements and
 * clearing them again at the end. Begin picks the kind of change and puts both trees on show, the
 * first Tick after it measures and sorts the elements, later ticks write one frame each from the
 * elapsed time, and Settle undoes it all. The sorted lists and the travels are filled for one
 * transition and emptied when it settles. Apart from that, Tick moves the shader time of a single
 * material that the screens' grounds share, whether or not a transition runs.
 */
#include "menus/shell/menu_transitions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/errors.h"
#include "platform/render/material.h"
#include "platform/ui/canvas.h"
#include "platform/ui/style_values.h"

namespace quennath::menus {
namespace {

namespace style = ui::style;

const render::PropertyId kGroundTime{std::string(MenuTransitions::GroundTime)};

/// A screen's children, or its only child's: what moves as a whole in a slide or an exchange.
std::vector<ui::Ref<>> TopLevel(const ui::Element& tree) {
  const std::span<const ui::Ref<>> children = tree.Children();
  // A lone child counts as a wrapper. If it has no children itself, the list is empty and nothing
  // of that screen is sorted.
  const std::span<const ui::Ref<>> level =
      children.size() == 1 ? children[0]->Children() : children;
  // The copied references belong to the caller, who can move them out without changing the tree.
  return {level.begin(), level.end()};
}

/// A screen's backdrop layers, and its ground beneath them, which an exchange keeps still.
bool IsBackdrop(const ui::Element& element) {
  return std::ranges::find(MenuTransitions::Backdrop, element.Name()) !=
             MenuTransitions::Backdrop.end() ||
         element.HasClass(MenuTransitions::GroundClass);
}

/// The ground draws through the material in place of its sheet's background, which would only
/// cost another layer beneath it.
void Wear(ui::Element& ground, std::shared_ptr<render::Material> material) {
  ground.Style().Set(style::BackgroundColor, Color::Transparent());
  ground.Style().Put({ui::PropertyId::BackgroundImage, ui::Picture{}});
  // The element holds its own painter, so the painter gets a plain pointer; a counted reference
  // would make the element keep itself alive.
  const ui::Element* self = &ground;
  ground.SetPainter([self, material = std::move(material)](ui::Canvas& canvas) {
    // The box is read at each paint, so the shading follows a change of size. Only its width and
    // height are used, as the rectangle starts at 0, 0.
    const Rect& box = self->Layout();
    canvas.Shade(material, {0, 0, box.Width, box.Height});
  });
}

void TakeOff(ui::Element& ground) {
  // With the inline values gone, the style sheet's background applies again.
  ground.Style().Clear(style::BackgroundColor, style::BackgroundImage);
  ground.SetPainter(nullptr);
}

ui::LengthPair Shifted(Vec2 offset) { return {ui::Length(offset.x), ui::Length(offset.y)}; }

}  // namespace

Travel Travel::Lifted(ui::Ref<> home, std::int32_t depth, ui::Ref<> spacer, Vec2 offset,
                      Vec2 scale) const {
  // Key, Element, Went and From carry over unchanged. A set Home is what marks a travel as lifted
  // when it is settled.
  Travel lifted = *this;
  lifted.Home = std::move(home);
  lifted.Depth = depth;
  lifted.Spacer = std::move(spacer);
  lifted.Offset = offset;
  lifted.Scale = scale;
  return lifted;
}

std::shared_ptr<render::Material> MenuTransitions::ShippedGround() {
  return render::Material::Create(GroundShader, "Menus Ground");
}

MenuTransitions::MenuTransitions(const Trees* trees, const SharedElementRegistry* sharedElements,
                                 const std::shared_ptr<render::Material>& ground,
                                 ui::Ref<> travelLayer, std::function<bool()> reduceMotion)
    : screens_(trees),
      shared_(sharedElements),
      quiet_(std::move(reduceMotion)),
      layer_(std::move(travelLayer)) {
  if (!screens_) throw ArgumentError("trees", "The transitions need the screens' trees.");
  if (!shared_)
    throw ArgumentError("sharedElements", "The transitions need the registry of shared elements.");
  if (!quiet_)
    throw ArgumentError("reduceMotion", "The transitions need to ask for reduce motion.");
  if (ground) {
    // The copy keeps the running time out of the caller's material. All grounds wear this one
    // copy, so a single Set moves them together and the ground does not jump between screens.
    // Without a material, ground_ stays null and the drift does nothing.
    ground_ = ground->Copy(ground->Name() + " (drifting)");
    WearGrounds(true);
  }
}

// Touches no element: painters come off in Dispose and transition styles in Settle.
MenuTransitions::~MenuTransitions() = default;

bool MenuTransitions::Doorway(MenuScreen screen) {
  return screen == MenuScreen::Login || screen == MenuScreen::Register;
}

// Smooth at both ends: 0 gives 0, 0.25 gives about 0.156, 0.5 gives 0.5 and 1 gives 1. The input
// is not clamped here, so callers pass 0 to 1.
float MenuTransitions::Eased(float progress) { return progress * progress * (3 - 2 * progress); }

// Reduce motion is asked for on each call, so switching it on during a transition settles that
// transition at the next Tick.
float MenuTransitions::Duration() const { return quiet_() ? 0 : Span; }

ui::Ref<> MenuTransitions::Tree(MenuScreen screen) const {
  const auto tree = screens_->find(screen);
  return tree != screens_->end() ? tree->second : nullptr;
}

void MenuTransitions::Begin(MenuScreen from, MenuScreen to, bool back) {
  // Must come before leaving_ and arriving_ are overwritten, because Settle finds the trees to
  // restore through them.
  Settle();
  backwards_ = back;
  const ui::Ref<> leaving = Tree(from);
  const ui::Ref<> arriving = Tree(to);
  if (from == to || !Driven || Duration() == 0 || !leaving || !arriving) return;

  leaving_ = from;
  arriving_ = to;
  elapsed_ = 0;
  measured_ = false;
  // Login to Register exchanges, two screens that are neither doorways together nor Home slide,
  // and the rest cross-fade, such as Login to Dashboard, where both flags stay false.
  exchanges_ = Doorway(from) && Doorway(to);
  slides_ = !exchanges_ && from != Home && to != Home;
  active_ = true;

  // The leaving screen is brought back for the animation. Absolute with zero insets, it fills its
  // parent without taking room from the arriving screen.
  leaving->SetShown(true);
  leaving->Style().Set(style::Position, ui::Position::Absolute);
  leaving->Style().SetInset(0);
  // Keeps the arriving screen unseen but laid out until the first Tick has measured it; otherwise
  // it would flash up at its final place.
  arriving->Style().Set(style::Opacity, 0.f);
  // An arriving screen that comes earlier among the siblings would be drawn beneath the leaving
  // one. lifted_ tells Settle to put it behind again.
  if (leaving->Parent() && leaving->Parent() == arriving->Parent() &&
      arriving->Parent()->IndexOf(*arriving) < arriving->Parent()->IndexOf(*leaving)) {
    arriving->PlaceInFront(*leaving);
    lifted_ = true;
  }
  ListTravels();
}

void MenuTransitions::ListTravels() {
  for (const std::string& key : shared_->Between(leaving_, arriving_)) {
    ui::Ref<> went = shared_->On(leaving_, key);
    ui::Ref<> element = shared_->On(arriving_, key);
    // What sits inside an element that flies already rides with it.
    const bool riding = std::ranges::any_of(travels_, [&](const Travel& travel) {
      return travel.Element->Contains(*element) || travel.Went->Contains(*went);
    });
    if (riding) continue;
    // The start is read here, at Begin; the end is read in LiftTravels at the first Tick.
    const Rect from = went->WorldRect();
    travels_.push_back(
        {.Key = key, .Element = std::move(element), .Went = std::move(went), .From = from});
  }
}

void MenuTransitions::Tick(float seconds) {
  // Comes before the check for a transition, so the ground also drifts while the menus rest.
  Drift(seconds);
  if (!active_) return;
  if (!measured_) {
    Measure();
    // Slides and exchanges animate the children, so the root becomes opaque again. In a cross-fade
    // ShowFrame drives the root's opacity itself.
    if (slides_ || exchanges_) Tree(arriving_)->Style().Clear(style::Opacity);
    measured_ = true;
  }
  elapsed_ += std::max(seconds, 0.f);
  const float duration = Duration();
  // Also keeps the division below from dividing by zero.
  if (duration == 0) return Settle();
  const float progress = elapsed_ / duration;
  if (progress >= 1) return Settle();
  ShowFrame(std::max(progress, 0.f));
}

void MenuTransitions::Drift(float seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (!ground_ || !Driven || !(seconds > 0) || quiet_()) return;
  // For a frame of 0.016 s the time grows by 0.016 at rest, by 0.192 in a forward transition, and
  // falls by 0.192 in a backward one. It may drop below 0.
  const float rate = !active_ ? 1 : backwards_ ? -Quickening : Quickening;
  drifted_ += rate * seconds;
  ground_->Set(kGroundTime, drifted_);
}

void MenuTransitions::Measure() {
  const Vec2 layerOrigin = layer_ ? layer_->WorldRect().Min() : Vec2{0};
  const ui::Ref<> arriving = Tree(arriving_);
  const ui::Ref<> leaving = Tree(leaving_);
  if (slides_) {
    const float arrivingWidth = arriving->Layout().Width;
    const float leavingWidth = leaving->Layout().Width;
    // Falls back to the leaving screen's width when the arriving one has none; 0 means that
    // nothing moves sideways.
    span_ = arrivingWidth > 0 ? arrivingWidth : leavingWidth > 0 ? leavingWidth : 0;
    SortSlides(arriving);
    SortSlides(leaving);
  } else if (exchanges_) {
    SortExchange(arriving, true);
    SortExchange(leaving, false);
  }
  LiftTravels(layerOrigin);
}

// Elements placed absolutely fade where they are, and those in the normal flow slide.
void MenuTransitions::SortSlides(const ui::Ref<>& tree) {
  for (ui::Ref<>& element : TopLevel(*tree))
    (element->Resolved().Position == ui::Position::Absolute ? fading_ : sliding_)
        .push_back(std::move(element));
}

void MenuTransitions::SortExchange(const ui::Ref<>& tree, bool arriving) {
  for (ui::Ref<>& element : TopLevel(*tree)) {
    if (!IsBackdrop(*element)) {
      exchanged_.push_back(std::move(element));
    } else if (arriving) {
      // The leaving screen's backdrop stays in view throughout, so the two never blend.
      element->Style().Set(style::Visibility, ui::Visibility::Hidden);
      // Kept so that Settle can show it again. The leaving screen's backdrop enters no list and is
      // left untouched.
      held_.push_back(std::move(element));
    }
  }
}

void MenuTransitions::LiftTravels(Vec2 layerOrigin) {
  for (Travel& travel : travels_) {
    const Rect at = travel.Element->WorldRect();
    ui::Element* home = travel.Element->Parent();
    // Both areas must be positive, as the scale divides by the end size. A travel skipped here
    // keeps a null Home, zero offset and scale 1, so its element stays in its parent.
    if (!layer_ || !home || !travel.From.HasArea() || !at.HasArea()) continue;
    const auto depth = static_cast<std::int32_t>(*home->IndexOf(*travel.Element));
    const Vec2 size = travel.Element->Layout().Size();

    // The spacer takes the element's place in the layout, so that the siblings do not close the
    // gap while it flies.
    const ui::Ref<> spacer = ui::Make();
    spacer->SetName(travel.Element->Name() + " (away)");
    spacer->SetPicking(ui::Picking::Ignore);
    spacer->Style().Set(style::Width, size.x);
    spacer->Style().Set(style::Height, size.y);
    spacer->Style().Set(style::FlexShrink, 0.f);

    // Its margins still apply once it is placed absolutely, so its edges are set inside them.
    const ui::Edges margin = travel.Element->ResolvedMargin();
    ui::InlineStyle& flying = travel.Element->Style();
    flying.Set(style::Position, ui::Position::Absolute);
    // With at.X 300, a layer origin of 20 and a left margin of 8, the left edge is set to 272; the
    // margin then brings the element to 280 in the layer, which is 300 on the panel.
    flying.SetRect(
        {at.X - layerOrigin.x - margin.Left, at.Y - layerOrigin.y - margin.Top, size.x, size.y});
    // Moving the element out first frees its index, which the spacer then takes.
    layer_->Add(travel.Element);
    home->Insert(static_cast<std::size_t>(depth), spacer);
    travel.Went->Style().Set(style::Visibility, ui::Visibility::Hidden);

    const Vec2 offset = travel.From.Center() - at.Center();
    // One factor for both axes keeps the proportions, and the scaled area equals the starting one.
    // From 50 by 40 to 200 by 40 the ratios are 0.25 and 1, which gives 0.5.
    const float scale =
        std::sqrt((travel.From.Width / at.Width) * (travel.From.Height / at.Height));
    travel = travel.Lifted(home->shared_from_this(), depth, spacer, offset, Vec2{scale});
  }
}

bool MenuTransitions::OnArriving(const ui::Element& element) const {
  return Tree(arriving_)->Contains(element);
}

void MenuTransitions::ShowFrame(float progress) {
  const float eased = Eased(progress);
  if (slides_) {
    const float span = backwards_ ? -span_ : span_;
    for (const ui::Ref<>& element : sliding_) {
      // With a span of 800 going forward, the arriving content runs from 800 to 0 and the leaving
      // from 0 to -800. Going back flips both signs.
      const float x = OnArriving(*element) ? span * (1 - eased) : span * -eased;
      element->Style().Set(style::Translate, Shifted({x, 0}));
    }
    // The leaving ones stay opaque while the arriving ones come in over them, so the two are never
    // both half clear.
    for (const ui::Ref<>& element : fading_)
      element->Style().Set(style::Opacity, OnArriving(*element) ? eased : 1.f);
  } else if (exchanges_) {
    // The halves follow each other: the old content sinks until progress 0.5, then the new one
    // rises. At 0.25 the old is at opacity 0.5 and 7 units down, with the new still at 0.
    const float sinking = Eased(std::clamp(2 * progress, 0.f, 1.f));
    const float rising = Eased(std::clamp(2 * progress - 1, 0.f, 1.f));
    for (const ui::Ref<>& element : exchanged_) {
      const bool arriving = OnArriving(*element);
      element->Style().Set(style::Opacity, arriving ? rising : 1 - sinking);
      element->Style().Set(style::MarginTop, ui::Length(Lift * (arriving ? 1 - rising : sinking)));
    }
  } else {
    Tree(leaving_)->Style().Set(style::Opacity, 1.f);
    Tree(arriving_)->Style().Set(style::Opacity, eased);
  }
  const float closing = std::clamp(eased, 0.f, 1.f);
  // Written after the lists above, so that an element in both sliding_ and travels_ ends with the
  // translation of its flight.
  for (const Travel& travel : travels_) {
    travel.Element->Style().Set(style::Translate, Shifted(travel.Offset * (1 - closing)));
    // Goes from the starting scale to 1: with 0.5 at the start, halfway gives 0.75.
    travel.Element->Style().Set(style::Scale, travel.Scale + (Vec2{1} - travel.Scale) * closing);
  }
}

void MenuTransitions::Settle() {
  if (!active_) return;
  SettleTravels();
  for (const ui::Ref<>& element : sliding_) element->Style().Clear(style::Translate);
  for (const ui::Ref<>& element : fading_) element->Style().Clear(style::Opacity);
  for (const ui::Ref<>& element : held_) element->Style().Clear(style::Visibility);
  for (const ui::Ref<>& element : exchanged_)
    element->Style().Clear(style::Opacity, style::MarginTop);
  sliding_.clear();
  fading_.clear();
  held_.clear();
  exchanged_.clear();

  const ui::Ref<> leaving = Tree(leaving_);
  const ui::Ref<> arriving = Tree(arriving_);
  leaving->Style().Clear(style::Opacity, style::Position, style::Left, style::Top, style::Right,
                         style::Bottom);
  arriving->Style().Clear(style::Opacity);
  leaving->SetShown(false);
  arriving->SetShown(true);
  if (lifted_ && arriving->Parent() && arriving->Parent() == leaving->Parent())
    arriving->PlaceBehind(*leaving);
  lifted_ = false;
  elapsed_ = 0;
  measured_ = false;
  // The screens, the direction, the kind of change and the span keep their values, so the
  // accessors still describe the last transition.
  active_ = false;
}

void MenuTransitions::SettleTravels() {
  for (const Travel& travel : travels_) {
    travel.Element->Style().Clear(style::Translate, style::Scale);
    if (travel.Went) travel.Went->Style().Clear(style::Visibility);
    // Was never lifted, so it is still in its own parent and has no spacer.
    if (!travel.Home) continue;
    // The spacer leaves before the element returns, so the stored index fits again: of A, E, B the
    // spacer at 1 goes, and E is inserted at 1 between A and B.
    travel.Spacer->RemoveFromParent();
    travel.Element->Style().Clear(style::Position, style::Left, style::Top, style::Width,
                                  style::Height);
    travel.Home->Insert(static_cast<std::size_t>(travel.Depth), travel.Element);
  }
  travels_.clear();
}

void MenuTransitions::Still() {
  drifted_ = 0;
  if (ground_) ground_->Set(kGroundTime, 0.f);
}

void MenuTransitions::Dispose() {
  if (!ground_) return;
  // Each painter holds a share of the material, so they must come off before the reset below can
  // let it go. A second call finds ground_ null and returns.
  WearGrounds(false);
  ground_.reset();
}

void MenuTransitions::WearGrounds(bool on) {
  for (const auto& [screen, tree] : *screens_) {
    if (!tree) continue;
    const ui::Ref<> ground = tree->FindByClass(GroundClass);
    if (!ground) continue;
    if (on)
      Wear(*ground, ground_);
    else
      TakeOff(*ground);
  }
}

}  // namespace quennath::menus
