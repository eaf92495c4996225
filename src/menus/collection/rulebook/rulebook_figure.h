#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::render {
class Texture;
}

namespace quennath::ui {
class Button;
class Image;
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::menus {

/// One picture of the rulebook, with an optional key: a numbered legend in a left and a right
/// half. It lays itself out again whenever its own width or the height of the scroll view it reads
/// in changes: the key stands beside the picture while there is room and goes under it otherwise,
/// and the picture shrinks to the room's width and to a share of the visible height, never growing
/// past its natural size at the panel's density.
///
/// Main thread. Made by the rulebook's builders and owned by its parent in the document; it
/// listens to the enclosing scroll view only while it is attached to a panel.
class RulebookFigure : public ui::Element {
 public:
  /// The share of the viewport's visible height that a picture may take.
  static constexpr float HeightShare = 0.6F;
  /// The share of the figure's width that one key column takes, within its bounds.
  static constexpr float KeyShare = 0.27F;
  static constexpr float KeyLeast = 150;
  static constexpr float KeyMost = 280;
  /// The room kept beside each key column.
  static constexpr float Gap = 16;
  /// A picture wider than this many times its height is a strip, its key always under it.
  static constexpr float StripAspect = 2.2F;

  /// Where the parts go, in points.
  struct Layout {
    bool Beside = false;
    Vec2 Picture{0};
    /// One key column's width; 0 when the keys are under the picture.
    float Key = 0;

    bool operator==(const Layout&) const = default;
  };

  /// Throws `ArgumentError` on "texture" for none.
  RulebookFigure(std::shared_ptr<render::Texture> texture, std::string alt);
  RulebookFigure(std::shared_ptr<render::Texture> texture, std::string alt, ui::Ref<> left,
                 ui::Ref<> right);
  ~RulebookFigure() override;

  /// The size at which a picture of `pixels` shows: its natural size at `pixelsPerPoint` (1 when
  /// that is not above 0), shrunk to `room` wide and `tall` high where those are above 0.
  static Vec2 Fitted(Vec2 pixels, float room, float tall, float pixelsPerPoint);
  /// The layout for a picture in a figure `width` wide whose scroll view shows `visible` high.
  static Layout Arrange(Vec2 pixels, float width, float visible, float pixelsPerPoint, bool keyed);

  bool KeyBeside() const { return beside_; }
  const std::shared_ptr<render::Texture>& Texture() const { return texture_; }
  const std::string& Alt() const { return alt_; }
  ui::Image& Picture() const { return *picture_; }
  ui::Element* KeyLeft() const { return left_.get(); }
  ui::Element* KeyRight() const { return right_.get(); }
  ui::Element& Row() const { return *row_; }
  ui::Element& Under() const { return *under_; }
  /// The scroll view it reads in, while it is attached to a panel.
  ui::ScrollView* Scroller() const { return scroller_; }

 private:
  void Place(bool sideBySide);
  void Attach();
  void Detach();
  void Viewport(const ui::GeometryEvent& changed);
  void Fit();

  std::shared_ptr<render::Texture> texture_;
  std::string alt_;
  ui::Ref<ui::Image> picture_;
  ui::Ref<> row_;
  ui::Ref<> under_;
  ui::Ref<> left_;
  ui::Ref<> right_;
  bool beside_ = true;
  ui::ScrollView* scroller_ = nullptr;
  sigc::connection viewport_;
  Connections own_;
};

/// Two or more figures shown one at a time, with a tab for each, named by its picture's
/// alternative text, and a pager of back, "n / count" and next beneath.
///
/// Main thread; owned by its parent in the rulebook's document.
class RulebookGallery : public ui::Element {
 public:
  static constexpr std::string_view TooFew = "a gallery is of two pictures or more";

  /// Throws `ArgumentError` on "figures" with `TooFew` for fewer than two, or a missing one.
  explicit RulebookGallery(std::vector<ui::Ref<RulebookFigure>> figures);
  ~RulebookGallery() override;

  /// Shows the figure at `index`, held to the first and the last.
  void Show(int index);

  int Shown() const { return shown_; }
  const std::vector<ui::Ref<RulebookFigure>>& Figures() const { return figures_; }
  const std::vector<ui::Ref<ui::Button>>& Tabs() const { return tabs_; }
  ui::Button& Back() const { return *back_; }
  ui::Button& Next() const { return *on_; }
  ui::Label& Count() const { return *count_; }

 private:
  std::vector<ui::Ref<RulebookFigure>> figures_;
  std::vector<ui::Ref<ui::Button>> tabs_;
  ui::Ref<ui::Button> back_;
  ui::Ref<ui::Button> on_;
  ui::Ref<ui::Label> count_;
  int shown_ = 0;
  Connections presses_;
};

}  // namespace quennath::menus
