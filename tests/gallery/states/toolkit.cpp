/*
 * Shows the UI toolkit on one sheet: shapes painted in code beside sample controls held in their
 * various states. The layout is loaded first, then painters are attached and states forced on its
 * elements by name, so those names must match the layout. Real keyboard focus is given only after
 * the launch, once the field is shown.
 */
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "gallery/gallery.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel_host.h"

namespace quennath::gallery {
namespace {

using ui::Canvas;
using ui::Path;
using ui::PseudoState;

constexpr std::string_view kLayout = "screens/Toolkit.xml";
/// Of a drawing, which is 80 units square.
constexpr Vec2 kCenter{40, 40};
/// Long enough for every transition to end.
constexpr Seconds kSettling{0.3};

/// The theme's colours, as a drawing finds them on its element.
struct Inks {
  // value() throws when a colour is absent, so a theme without one of these cannot be painted in
  // some default unnoticed.
  explicit Inks(const ui::Element& element)
      : Gold(element.CustomColor("--gold").value()),
        Pale(element.CustomColor("--gold-pale").value()),
        Accent(element.CustomColor("--accent").value()),
        Ash(element.CustomColor("--ash").value()) {}

  Color Gold;
  Color Pale;
  Color Accent;
  Color Ash;
};

void PaintDial(Canvas& canvas, const Inks& inks) {
  canvas.Arc(kCenter, 35, 0, 360, 5, inks.Ash);
  // Starts at -90, the top of the ring. The gradient spans the drawing's height, so the colour
  // follows height and not the way round the arc.
  canvas.Stroke(Path().Arc(kCenter, 35, -90, 162),
                ui::LinearGradient{{0, 0}, {0, 80}, {{0, inks.Gold}, {1, inks.Accent}}},
                {.Width = 5, .Cap = ui::LineCap::Round});
  // Dash and gap take 6.8 of a circumference of about 163.4, so 24 ticks fit with hardly a seam.
  canvas.Stroke(Path::Circle(kCenter, 26), inks.Ash, {.Width = 3, .Dashes = {1.5f, 5.3f}});
}

void PaintStar(Canvas& canvas, const Inks& inks) {
  constexpr int kCorners = 16;
  // Cycled by corner: long points at 0, 90, 180 and 270 degrees, short ones halfway between, and a
  // notch of 13 beside each. 39 keeps the tips inside the drawing's 40.
  constexpr float kReaches[] = {39, 13, 27, 13};
  std::vector<Vec2> corners;
  for (int corner = 0; corner < kCorners; ++corner) {
    const float angle = glm::radians(360.0f * corner / kCorners);
    corners.push_back(kCenter + kReaches[corner % 4] * Vec2{std::cos(angle), std::sin(angle)});
  }
  canvas.Fill(Path::Polygon(corners),
              ui::LinearGradient{{0, 10}, {0, 70}, {{0, inks.Pale}, {1, inks.Accent}}});
  canvas.Disc(kCenter, 5, inks.Ash);
}

void PaintStrokes(Canvas& canvas, const Inks& inks) {
  const auto chevron = [](float top) {
    return Path().MoveTo({14, top + 16}).LineTo({40, top}).LineTo({66, top + 16});
  };
  canvas.Stroke(chevron(8), inks.Pale, {.Width = 6});
  canvas.Stroke(chevron(26), inks.Gold,
                {.Width = 6, .Cap = ui::LineCap::Round, .Join = ui::LineJoin::Round});
  // Round caps add half the width to both ends of a dash, so 6 on and 7 off looks like 9 on and 4
  // off.
  canvas.Stroke(Path().MoveTo({10, 70}).CurveTo({30, 40}, {50, 90}, {70, 58}), inks.Accent,
                {.Width = 3, .Cap = ui::LineCap::Round, .Dashes = {6, 7}});
}

void Draw(ui::Element& sheet, std::string_view name, void (*paint)(Canvas&, const Inks&)) {
  ui::Element& drawing = *sheet.Require(name, kLayout);
  // The inks are read at each painting, not here, so they follow the element's current theme.
  drawing.SetPainter([&drawing, paint](Canvas& canvas) { paint(canvas, Inks(drawing)); });
}

/// There is one pointer and one keyboard, so a whole column can only be posed in its state.
void Pose(ui::Element& sheet, std::string_view column, std::initializer_list<PseudoState> states) {
  for (const ui::Ref<>& sample : sheet.Require(column, kLayout)->FindAll("sample"))
    for (const PseudoState state : states) sample->SetState(state, true);
}

void BuildSheet(scene::Scene& scene) {
  ui::Element& sheet = scene.Add("sheet").Add<ui::PanelHost>(ui::PanelSettings{}, kLayout).Root();
  Draw(sheet, "dial", PaintDial);
  Draw(sheet, "star", PaintStar);
  Draw(sheet, "strokes", PaintStrokes);
  Pose(sheet, "hovered", {PseudoState::Hover});
  // A control is pressed with the pointer over it, so both states are set and both sets of styles
  // apply.
  Pose(sheet, "pressed", {PseudoState::Hover, PseudoState::Active});
  Pose(sheet, "focused", {PseudoState::FocusVisible});
  sheet.Require("disabled", kLayout)->SetEnabled(false);
  sheet.Require("warm-row", kLayout)->SetState(PseudoState::Hover, true);
}

const State kToolkit("toolkit", [](Driver& game) {
  LaunchScene(game, "Toolkit", BuildSheet);
  game.WaitUntilShown("focused/field");
  game.Find("focused/field")->Focus();
  // Runs after Focus, so that any transition the focus starts has ended too.
  game.Advance(kSettling);
});

}  // namespace
}  // namespace quennath::gallery
