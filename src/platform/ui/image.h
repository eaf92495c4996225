#pragma once

#include <string_view>

#include "platform/ui/element.h"
#include "platform/ui/style_values.h"

namespace quennath::ui {

/// Shows a picture as large as fits its content box, centred and in proportion, under the
/// `background-tint`. Where its style gives no size, it takes the picture's.
class Image : public Element {
 public:
  static constexpr std::string_view kType = "Image";

  explicit Image(ui::Picture picture = {});

  std::string_view Type() const override { return kType; }
  /// Adds "source", the path of a resource.
  bool SetAttribute(std::string_view name, std::string_view value) override;

  const ui::Picture& Picture() const { return picture_; }
  void SetPicture(ui::Picture picture);
  /// Where the picture lies in the element.
  Rect PictureRect() const;

  void Paint(Canvas& canvas) override;

 protected:
  Vec2 Measure(Vec2 room) override;

 private:
  ui::Picture picture_;
};

}  // namespace quennath::ui
