/*
 * Runs a step-by-step guide over a menu screen, with one footer of skip, back and next buttons.
 * `Open` stores the steps and the screen's tree, `Show` fills the look for one step and finds the
 * elements it points at, and `Close` puts the focus back and reports a guide that was seen. Clicks
 * and keys lead to the same `Show` and `Close`. Focus requests wait in `focusDue_` until the
 * button can really take the focus.
 */
#include "menus/kit/guide_overlay.h"

#include <utility>

#include "core/errors.h"
#include "menus/kit/form_keys.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/style_sheet.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::GuideLook;
using presentation::SoundCue;
using presentation::Sounds;
using words::MenuWords;

constexpr std::string_view kSkip = "SKIP";
constexpr std::string_view kBack = "BACK";
constexpr std::string_view kNext = "NEXT";
constexpr std::string_view kFinish = "FINISH";

/// The arguments are checked in the order the overlay names them, before the look is made.
std::function<bool()> Checked(ui::Element* layer, std::function<bool()> quiet,
                              const std::function<void(MenuScreen)>& done) {
  if (!layer) throw ArgumentError("layer", "a guide overlay needs the layer that holds it");
  if (!quiet) throw ArgumentError("quiet", "a guide overlay needs to know when to keep still");
  if (!done) throw ArgumentError("done", "a guide overlay needs to tell when a guide was seen");
  return quiet;
}

ui::Ref<ui::Button> Worded(std::string name, bool primary, std::string_view english) {
  ui::Ref<ui::Button> button = GuideLook::FooterButton(std::move(name), primary);
  if (const ui::Ref<ui::Label> label = GuideLook::LabelOf(*button)) MenuWords::Put(*label, english);
  return button;
}

/// What holds the focus in the element's panel; none off a panel.
}  // namespace

// `done` is only borrowed for the check and moved into `done_` afterwards, so `look_` has to be
// declared before `done_`. The callbacks capture `this`, so the overlay must stay at one address.
GuideOverlay::GuideOverlay(ui::Element* layer, std::function<bool()> quiet,
                           std::function<void(MenuScreen)> done)
    : look_(
          std::string(RootName), std::string(VeilName), std::string(ScrimClass),
          Checked(layer, std::move(quiet), done), [this] { return showing_; },
          [this] { return Cut(); }, Still),
      done_(std::move(done)) {
  skip_ = Worded("skip", false, kSkip);
  back_ = Worded("back", false, kBack);
  next_ = Worded("next", true, kNext);
  next_->AddClass(NextClass);
  nextLabel_ = GuideLook::LabelOf(*next_);
  look_.Foot()->Add(skip_);
  look_.Foot()->Add(GuideLook::Spacer());
  look_.Foot()->Add(back_);
  look_.Foot()->Add(next_);
  connections_.Add(skip_->Clicked(), [this] { Skip(); });
  connections_.Add(back_->Clicked(), [this] { Previous(); });
  connections_.Add(next_->Clicked(), [this] { Next(); });

  const ui::Ref<>& root = look_.Root();
  // The menus' guide layer has no layout of its own to carry the sheet.
  root->AddSheet(ui::StyleSheet::Load(Sheet));
  root->SetFocusable(true);
  FormKeys::Listen(connections_, *root, [this](ui::KeyDownEvent& key) { Typed(key); });
  root->SetShown(false);
  layer->Add(root);
  // The timer is made paused; `Focus` resumes it only when a first try at focusing fails.
  focusing_ = ui::Every(*root, Seconds(0), [this] { FocusWhenRevealed(); });
  focusing_.Pause();
}

// The root may outlive the overlay in its layer, so the wait for the reveal ends here.
GuideOverlay::~GuideOverlay() { focusing_.Pause(); }

void GuideOverlay::Focus(ui::Button& button) {
  // The button is held weakly, so a pending request does not keep it alive. A newer request
  // replaces an older one.
  focusDue_ = button.weak_from_this();
  FocusWhenRevealed();
  if (!focusDue_.expired()) focusing_.Resume();
}

void GuideOverlay::FocusWhenRevealed() {
  const ui::Ref<> due = focusDue_.lock();
  if (due && showing_) {
    due->Focus();
    // Leaving here keeps the request and the timer for another try. A taken focus, a button that
    // is gone or a closed guide falls through and ends the wait.
    if (!due->HasFocus()) return;
  }
  focusDue_.reset();
  focusing_.Pause();
}

void GuideOverlay::Open(MenuScreen screen, ui::Element* screenTree, std::vector<GuideStep> steps) {
  // Both checks come before any change, so a refused call leaves a guide that is already open
  // untouched.
  if (steps.empty()) throw ArgumentError("steps", "a guide opens on at least one step");
  if (!screenTree) throw ArgumentError("screenTree", "a guide opens over a screen's tree");
  tree_ = screenTree->weak_from_this();
  shown_ = std::move(steps);
  // `showing_` has to be true before `Focus` below, since `FocusWhenRevealed` drops requests while
  // it is false.
  const bool wasShowing = std::exchange(showing_, true);
  screen_ = screen;
  look_.Root()->SetShown(true);
  Show(0);
  if (!wasShowing) {
    // Read before the guide takes the focus. A guide opened over another keeps the first caret, so
    // closing returns to the screen and not to a footer button.
    caretWas_ = FormKeys::FocusIn(*look_.Root());
    Sounds::Play(SoundCue::DialogOpen);
  }
  look_.Pulse();
  Focus(*next_);
}

void GuideOverlay::Show(int step) {
  const int count = static_cast<int>(shown_.size());
  if (step < 0 || step >= count)
    throw ArgumentError("step", "the guide has no step " + std::to_string(step));
  step_ = step;
  const GuideStep& shown = shown_[static_cast<std::size_t>(step)];

  targets_.clear();
  // Names that are not in the tree are skipped, and a tree that has gone leaves the step without
  // targets.
  if (const ui::Ref<> tree = tree_.lock())
    for (const std::string& name : shown.Elements())
      if (ui::Ref<> found = tree->Find(name)) targets_.push_back(std::move(found));

  // Steps count from 0 but are shown from 1: step 0 of 3 gives 1 and 3.
  MenuWords::Put(*look_.Count(),
                 [at = step + 1, count] { return MenuWords::Format(CountWords, at, count); });
  MenuWords::Put(*look_.Title(), shown.Title());
  // The layout can turn from desktop to touch only with a new panel, so the choice holds.
  MenuWords::Put(*look_.Body(), shown.BodyOn(look_.Touch()));
  // With 3 steps the label turns to the finishing word at step 2. A guide of one step shows it at
  // once, with no back button.
  if (nextLabel_) MenuWords::Put(*nextLabel_, step == count - 1 ? kFinish : kNext);
  back_->SetShown(step > 0);
  look_.Restart();
}

void GuideOverlay::Next() {
  if (!showing_) return;
  // Going on from the last step closes the guide as seen.
  if (step_ >= static_cast<int>(shown_.size()) - 1) {
    Close(true);
    return;
  }
  Show(step_ + 1);
  Focus(*next_);
}

void GuideOverlay::Previous() {
  if (!showing_ || step_ <= 0) return;
  // The focus stays where it was, once the new step is revealed.
  const ui::Ref<> held = FormKeys::FocusIn(*look_.Root());
  Show(step_ - 1);
  // The focus is asked for only if it was on a footer button that the new step still shows;
  // returning to step 0 hides `back_`.
  if (auto* button = dynamic_cast<ui::Button*>(held.get());
      button && look_.Root()->Contains(*button) && button->IsShown())
    Focus(*button);
}

void GuideOverlay::Close(bool seen) {
  if (!showing_) return;
  // The screen is taken out and the state cleared before `done_` runs last, so a callback that
  // opens another guide starts from a closed overlay, with the caret already restored. A second
  // `Close` returns early and reports nothing.
  const std::optional<MenuScreen> screen = std::exchange(screen_, std::nullopt);
  look_.Stop();
  showing_ = false;
  targets_.clear();
  tree_.reset();
  look_.Root()->SetShown(false);
  focusDue_.reset();
  focusing_.Pause();
  if (seen) Sounds::Play(SoundCue::DialogClose);
  if (const ui::Ref<> caret = std::exchange(caretWas_, {}).lock()) caret->Focus();
  if (seen && screen) done_(*screen);
}

std::optional<Rect> GuideOverlay::Cut() const {
  std::vector<Rect> bounds;
  bounds.reserve(targets_.size());
  // Measured on every call, so the cut follows targets that move or resize.
  for (const ui::Ref<>& target : targets_) bounds.push_back(target->WorldRect());
  return GuideLook::Around(bounds);
}

std::vector<ui::Button*> GuideOverlay::FocusOrder() const {
  std::vector<ui::Button*> order{skip_.get()};
  // `back_` is left out on the first step, where it is hidden, so a tab goes between `skip_` and
  // `next_` alone.
  if (step_ > 0) order.push_back(back_.get());
  order.push_back(next_.get());
  return order;
}

int GuideOverlay::Holding() const {
  return FormKeys::Holding(FocusOrder(), FormKeys::FocusIn(*look_.Root()).get());
}

void GuideOverlay::Move(int step) { FormKeys::Cycle(FocusOrder(), Holding(), step); }

void GuideOverlay::Typed(ui::KeyDownEvent& key) {
  FormKeys::TabOrPress(key, [this](int step) { Move(step); }, [this] { Pressed(); });
}

void GuideOverlay::Pressed() {
  const int held = Holding();
  if (held < 0) return;
  // `held` is an index into this same order, so `step_` must not change between the two calls.
  ui::Button* pressed = FocusOrder()[static_cast<std::size_t>(held)];
  if (pressed == next_.get()) {
    Next();
  } else if (pressed == back_.get()) {
    if (step_ > 0) Show(step_ - 1);
    // `step_` is read again after `Show`: from step 2 the focus stays on `back_`, while from step
    // 1 it goes to `next_` because `back_` is now hidden.
    Focus(step_ > 0 ? *back_ : *next_);
  } else {
    Close(true);
  }
}

}  // namespace quennath::menus
