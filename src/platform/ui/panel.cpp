/*
 * Carries one element tree through its frame: font changes, transitions, styles and layout, then
 * delivery of the events these raised, over again until the queue is empty or the passes run out.
 * Sizes and point conversions derive from the pixel size and scale, which are worked out anew on
 * each call. Live panels stand in a process-wide list from construction to destruction.
 */
#include "platform/ui/panel.h"

#include <algorithm>
#include <utility>

#include "core/process_state.h"
#include "platform/host/window.h"
#include "platform/render/texture.h"
#include "platform/text/font.h"
#include "platform/ui/detail/event_queue.h"
#include "platform/ui/detail/layout_box.h"
#include "platform/ui/detail/restyler.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/panel_renderer.h"

namespace quennath::ui {
namespace {

/// Handlers that never settle get this many turns a frame.
constexpr int kMostPasses = 8;

// Holds plain pointers without owning them; the destructor must take its panel out.
struct LivePanels {
  std::vector<Panel*> OldestFirst;
};

}  // namespace

Panel::Panel(PanelSettings settings)
    : settings_(std::move(settings)),
      root_(Make()),
      events_(std::make_shared<detail::EventQueue>()),
      styles_(std::make_unique<detail::Restyler>(*root_, *events_)) {
  root_->SetPicking(Picking::Ignore);
  root_->JoinPanel(this);
  input_ = std::make_unique<PanelInput>(*this);
  renderer_ = std::make_unique<PanelRenderer>(*this);
  ProcessState::Get<LivePanels>().OldestFirst.push_back(this);
  root_->Announce();
}

Panel::~Panel() {
  if (auto* live = ProcessState::Find<LivePanels>()) std::erase(live->OldestFirst, this);
  root_->JoinPanel(nullptr);
  root_->Announce();
}

std::vector<Panel*> Panel::All() {
  std::vector<Panel*> panels;
  ListAll(panels);
  return panels;
}

void Panel::ListAll(std::vector<Panel*>& panels) {
  const auto orderOf = [](const Panel* panel) { return panel->settings_.SortOrder; };
  panels.clear();
  for (Panel* panel : ProcessState::Get<LivePanels>().OldestFirst) {
    // Inserting after equals keeps creation order among them: panels made with sort orders 5, 0, 5
    // are listed second, first, third.
    if (panel->active_)
      panels.insert(std::ranges::upper_bound(panels, orderOf(panel), {}, orderOf), panel);
  }
}

void Panel::SetSettings(PanelSettings settings) {
  settings_ = std::move(settings);
  root_->Repaint();
}

void Panel::SetActive(bool active) {
  // Input is released only on the step from active to inactive, not on repeated calls.
  if (std::exchange(active_, active) && !active) root_->ReleaseInput();
}

Int2 Panel::PixelSize() const {
  return settings_.Target ? settings_.Target->Size() : host::Window::PixelSize();
}

float Panel::PixelsPerUnit() const {
  // For 2688 by 2520 pixels and a reference of 1344 by 840, the fits are 2 and 3. The smaller
  // wins, and the panel measures 1344 by 1260 units.
  const Vec2 fit = Vec2(PixelSize()) / settings_.ReferenceSize;
  const float scale =
      settings_.Mode == ScaleMode::ConstantPixels ? settings_.Scale : std::min(fit.x, fit.y);
  // A minimised window has no pixels.
  return scale > 0 ? scale : 1;
}

Vec2 Panel::Size() const { return Vec2(PixelSize()) / PixelsPerUnit(); }

Vec2 Panel::FromScreen(Vec2 screenPoint) const {
  return Vec2{screenPoint.x, Vec2(PixelSize()).y - screenPoint.y} / PixelsPerUnit();
}

Vec2 Panel::ToScreen(Vec2 panelPoint) const {
  const Vec2 pixels = panelPoint * PixelsPerUnit();
  return {pixels.x, Vec2(PixelSize()).y - pixels.y};
}

void Panel::Update() {
  // A handler that calls Update returns at once; the outer loop restyles and lays out after the
  // delivery.
  if (events_->IsDelivering()) return;
  FollowFonts();
  styles_->Tick();

  // Local references keep the root and the queue alive when a handler destroys the panel. After
  // that no member may be touched.
  const Ref<> root = root_;
  const auto events = events_;
  for (int pass = 0;; ++pass) {
    ResolveStyles();
    LayOut();
    // Passes 0 to 7 may deliver. Pass 8 only settles what the last handlers changed, and events
    // still queued wait for the next Update.
    if (events->IsEmpty() || pass == kMostPasses) return;
    events->Deliver();
    const bool destroyedByHandler = !root->Panel();
    if (destroyedByHandler) return;
  }
}

void Panel::ResolveStyles() { styles_->Resolve(); }

int Panel::Restyles() const { return styles_->Restyles(); }

void Panel::FollowFonts() {
  const unsigned revision = text::FallbackFonts::Revision();
  if (std::exchange(fontRevision_, revision) == revision) return;
  for (const Ref<>& element : root_->FindAll()) {
    element->Remeasure();
    element->Repaint();
  }
}

void Panel::LayOut() {
  // Returning before the exchanges leaves the last laid size as it was, so a resize while hidden
  // is still noticed once the root shows.
  if (!root_->Styling().IsDisplayed) return;
  const Vec2 size = Size();
  const float pixelsPerUnit = PixelsPerUnit();
  const bool resized = std::exchange(laidSize_, size) != size;
  const bool gridChanged = std::exchange(laidPixelsPerUnit_, pixelsPerUnit) != pixelsPerUnit;
  if (!resized && !gridChanged && !root_->Box().NeedsLayout()) return;

  ++relayouts_;
  root_->Box().LayOut(size, {pixelsPerUnit, gridChanged, *events_});
}

}  // namespace quennath::ui
