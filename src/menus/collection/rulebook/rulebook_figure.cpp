/*
 * Sizes a picture to the room around it, places the two halves of its key beside or under it, and
 * lets several such figures share one place with tabs and page buttons. A change in the figure's
 * own geometry or in the surrounding scroll view's viewport leads to a new fit, which computes the
 * arrangement, moves the parts only if it has flipped, and then writes the sizes. The viewport is
 * watched only between attaching and detaching. The gallery keeps its figures as children and
 * shows one at a time, with each press going through the same method.
 */
#include "menus/collection/rulebook/rulebook_figure.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/errors.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

ui::Ref<> Line(std::string_view kind) {
  ui::Ref<> line = ui::Make();
  line->AddClass(kind);
  line->SetPicking(ui::Picking::Ignore);
  return line;
}

// False for zero, negative values and NaN, so a measure that is not yet usable is turned away.
bool Above0(float value) { return !std::isnan(value) && value > 0; }

}  // namespace

RulebookFigure::RulebookFigure(std::shared_ptr<render::Texture> texture, std::string alt)
    : RulebookFigure(std::move(texture), std::move(alt), nullptr, nullptr) {}

RulebookFigure::RulebookFigure(std::shared_ptr<render::Texture> texture, std::string alt,
                               ui::Ref<> left, ui::Ref<> right)
    : texture_(std::move(texture)),
      alt_(std::move(alt)),
      left_(std::move(left)),
      right_(std::move(right)) {
  // `Fit` reads the texture's size without a test, so a null one is refused here.
  if (!texture_) throw ArgumentError("texture", "a rulebook figure shows a picture");
  SetPicking(ui::Picking::Ignore);
  AddClass("rulebook__figure");

  picture_ = ui::Make<ui::Image>(ui::Picture{texture_});
  picture_->SetPicking(ui::Picking::Ignore);
  picture_->AddClass("rulebook__image");
  // The picture takes no room until `Fit` has a real width to work with.
  picture_->Style().Set(ui::style::Width, ui::Length(0));
  picture_->Style().Set(ui::style::Height, ui::Length(0));

  row_ = Line("rulebook__figure-row");
  under_ = Line("rulebook__figure-under");
  Add(row_);
  Add(under_);

  if (left_) {
    left_->AddClass("rulebook__key");
    left_->AddClass("rulebook__key--left");
  }
  if (right_) {
    right_->AddClass("rulebook__key");
    right_->AddClass("rulebook__key--right");
  }
  // Puts the parts into the tree and sets `beside_`, which `Fit` compares against, before any
  // event can arrive.
  Place(true);

  own_ += On<ui::GeometryEvent>([this] { Fit(); });
  own_ += On<ui::AttachEvent>([this] { Attach(); });
  own_ += On<ui::DetachEvent>([this] { Detach(); });
}

// The viewport's handler holds `this`, and the scroll view may outlive the figure, so the
// connection is cut here too.
RulebookFigure::~RulebookFigure() { Detach(); }

void RulebookFigure::Place(bool sideBySide) {
  beside_ = sideBySide;
  // Both containers are emptied first because a part may change sides. The figure's own references
  // keep the parts alive meanwhile.
  row_->Clear();
  under_->Clear();
  if (sideBySide) {
    if (left_) row_->Add(left_);
    row_->Add(picture_);
    if (right_) row_->Add(right_);
  } else {
    row_->Add(picture_);
    if (left_) under_->Add(left_);
    if (right_) under_->Add(right_);
  }
  // The lower container is hidden when it holds no key.
  under_->SetShown(!under_->Children().empty());
}

void RulebookFigure::Attach() {
  // Dropping any earlier connection first keeps a repeated attach from listening twice.
  Detach();
  scroller_ = Ancestor<ui::ScrollView>();
  if (scroller_)
    viewport_ = scroller_->Viewport().On<ui::GeometryEvent>(
        [this](const ui::GeometryEvent& changed) { Viewport(changed); });
  Fit();
}

void RulebookFigure::Detach() {
  viewport_.disconnect();
  scroller_ = nullptr;
}

void RulebookFigure::Viewport(const ui::GeometryEvent&) { Fit(); }

void RulebookFigure::Fit() {
  const float width = ContentRect().Width;
  if (!Above0(width) || !Panel()) return;

  // Zero stands for no height limit. It stays so without a scroll view, or when the measures are
  // not numbers yet.
  float visible = 0;
  if (scroller_) {
    const ui::Edges margin = ResolvedMargin();
    const ui::Edges padding = ResolvedPadding();
    visible = scroller_->Viewport().Layout().Height - margin.Top - margin.Bottom - padding.Top -
              padding.Bottom;
    if (std::isnan(visible)) visible = 0;
  }

  const Int2 size = texture_->Size();
  const Layout layout = Arrange({static_cast<float>(size.x), static_cast<float>(size.y)}, width,
                                visible, Panel()->PixelsPerUnit(), left_ || right_);
  // The tree is rebuilt only when the arrangement flips, not on each change of size.
  if (layout.Beside != beside_) Place(layout.Beside);

  // Rounding down keeps the picture within the room it was given.
  picture_->Style().Set(ui::style::Width, ui::Length(std::floor(layout.Picture.x)));
  picture_->Style().Set(ui::style::Height, ui::Length(std::floor(layout.Picture.y)));
  // Beside the picture, each half has a fixed width. Under it, both grow from a basis of zero and
  // so share the width equally; a single half takes all of it.
  for (ui::Element* key : {left_.get(), right_.get()}) {
    if (!key) continue;
    ui::InlineStyle& style = key->Style();
    if (layout.Beside) {
      style.Set(ui::style::Width, ui::Length(layout.Key));
      style.Set(ui::style::FlexGrow, 0);
      style.Set(ui::style::FlexBasis, ui::Length::Auto());
    } else {
      style.Set(ui::style::Width, ui::Length::Auto());
      style.Set(ui::style::FlexGrow, 1);
      style.Set(ui::style::FlexBasis, ui::Length(0));
    }
  }
}

RulebookFigure::Layout RulebookFigure::Arrange(Vec2 pixels, float width, float visible,
                                               float pixelsPerPoint, bool keyed) {
  const float tall = visible > 0 ? visible * HeightShare : 0;
  const float key = std::clamp(width * KeyShare, KeyLeast, KeyMost);
  // A very wide picture would shrink too far between two columns, so it gets the full width with
  // its key underneath.
  const bool strip = pixels.y > 0 && pixels.x / pixels.y > StripAspect;
  if (keyed && !strip) {
    // Two columns are kept even when only one half of the key exists, so that a figure's picture
    // does not jump sideways between a key of one item and one of two.
    const float room = width - 2 * (key + Gap);
    if (room >= KeyLeast)
      return {.Beside = true, .Picture = Fitted(pixels, room, tall, pixelsPerPoint), .Key = key};
  }
  return {.Beside = false, .Picture = Fitted(pixels, width, tall, pixelsPerPoint), .Key = 0};
}

// Scales to the tighter of the two limits and never enlarges. At 2 pixels per point, 800 by 400
// pixels are 400 by 200; a room of 300 allows 0.75 and a height of 100 allows 0.5, giving 200 by
// 100. A limit of zero or less is ignored.
Vec2 RulebookFigure::Fitted(Vec2 pixels, float room, float tall, float pixelsPerPoint) {
  if (!Above0(pixelsPerPoint)) pixelsPerPoint = 1;
  const Vec2 natural = pixels / pixelsPerPoint;
  float scale = 1;
  if (room > 0 && natural.x > 0) scale = std::min(1.F, room / natural.x);
  if (tall > 0 && natural.y > 0) scale = std::min(scale, tall / natural.y);
  return natural * scale;
}

RulebookGallery::RulebookGallery(std::vector<ui::Ref<RulebookFigure>> figures)
    : figures_(std::move(figures)) {
  // `Show` needs at least one figure for its clamp to have a valid range, and the loops below use
  // each figure without a test.
  if (figures_.size() < 2 || std::ranges::any_of(figures_, [](const auto& f) { return !f; }))
    throw ArgumentError("figures", std::string(TooFew));
  AddClass("rulebook__gallery");

  const ui::Ref<> tabs = ui::Make();
  tabs->AddClass("rulebook__tabs");
  Add(tabs);
  for (std::size_t index = 0; index < figures_.size(); ++index) {
    ui::Ref<ui::Button> tab = ui::Make<ui::Button>(figures_[index]->Alt());
    tab->SetMarkup(false);
    tab->AddClass("t-body");
    tab->AddClass("rulebook__tab");
    presses_.Add(tab->Clicked(), [this, index] { Show(static_cast<int>(index)); });
    tabs->Add(tab);
    tabs_.push_back(std::move(tab));
  }
  for (const ui::Ref<RulebookFigure>& figure : figures_) Add(figure);

  const ui::Ref<> pager = ui::Make();
  pager->AddClass("rulebook__pager");
  Add(pager);
  const auto turn = [&](std::string glyph) {
    ui::Ref<ui::Button> button = ui::Make<ui::Button>(std::move(glyph));
    button->SetMarkup(false);
    button->AddClass("t-display");
    button->AddClass("rulebook__page-turn");
    return button;
  };
  back_ = turn("‹");
  count_ = ui::Make<ui::Label>();
  count_->SetMarkup(false);
  count_->SetPicking(ui::Picking::Ignore);
  count_->AddClass("t-body");
  count_->AddClass("rulebook__page-count");
  on_ = turn("›");
  pager->Add(back_);
  pager->Add(count_);
  pager->Add(on_);
  presses_.Add(back_->Clicked(), [this] { Show(shown_ - 1); });
  presses_.Add(on_->Clicked(), [this] { Show(shown_ + 1); });
  // Comes last because `Show` touches the tabs, both buttons and the count.
  Show(0);
}

RulebookGallery::~RulebookGallery() = default;

void RulebookGallery::Show(int index) {
  const int last = static_cast<int>(figures_.size()) - 1;
  // Clamping lets the page buttons simply pass one less or one more. With three figures, index 3
  // becomes 2, the count reads "3 / 3" and the forward button is disabled.
  shown_ = std::clamp(index, 0, last);
  for (int at = 0; at <= last; ++at) {
    figures_[at]->SetShown(at == shown_);
    tabs_[at]->SetClass("rulebook__tab--on", at == shown_);
  }
  back_->SetEnabled(shown_ > 0);
  on_->SetEnabled(shown_ < last);
  // Invariant digits, whatever the language.
  count_->SetText(std::to_string(shown_ + 1) + " / " + std::to_string(figures_.size()));
}

}  // namespace quennath::menus
