#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"

namespace quennath::presentation {

/// A coach mark: a veil that darkens the screen but for a hole around what is being explained, a
/// ring pulsing around that hole, and a callout plate with a count, a title, a body and a row of
/// footer buttons, placed beside the hole where it fits. It builds its elements and keeps them
/// placed whenever its root or its callout changes size; on touch layouts it may narrow the callout
/// to stand beside a tall hole or stack its footer under its words, and there it reveals the
/// callout only once the placement has settled.
///
/// It holds no words of its own: its owner fills the labels and the footer, says when it shows,
/// gives the hole, and adds `Root` to its own tree. The tutorial callout of a duel and the menus'
/// guides own one each. Main thread; the settling and the pulse run on the elements' scheduler.
class GuideLook {
 public:
  static constexpr std::string_view RootClass = "guide";
  static constexpr std::string_view DimClass = "guide__dim";
  static constexpr std::string_view RingClass = "guide__ring";
  static constexpr std::string_view RingLowClass = "guide__ring--low";
  static constexpr std::string_view StackedClass = "guide__callout--stacked";
  static constexpr std::string_view GapClass = "guide__gap";
  static constexpr std::string_view RingName = "guide-ring";
  static constexpr std::string_view TouchClass = "touch";
  static constexpr float Pad = 8;
  static constexpr float Gap = 14;
  static constexpr float Margin = 12;
  static constexpr float TouchMargin = 24;
  static constexpr int PulseMilliseconds = 1100;
  static constexpr float WordsLeast = 305;
  static constexpr float FootGap = 28;

  /// Throws `ArgumentError` on "quiet", "showing" or "cutOut" for a missing function. `still` is
  /// the least change of a length worth writing.
  GuideLook(std::string rootName, std::string fieldName, std::string fieldClass,
            std::function<bool()> quiet, std::function<bool()> showing,
            std::function<std::optional<Rect>()> cutOut, float still);
  GuideLook(const GuideLook&) = delete;
  GuideLook& operator=(const GuideLook&) = delete;
  ~GuideLook();

  /// Hides the callout and places it afresh; it shows once the placement settles. For each new
  /// step the guide shows.
  void Restart();
  /// Lays the veil and sizes and places the callout; also for when the target moves.
  void Place();
  /// Starts the ring's beat.
  void Pulse();
  /// Ends the beat and marks the callout unplaced.
  void Stop();
  /// Whether the root stands in a touch layout.
  bool Touch() const;

  /// The union of the rectangles that are laid out, each grown by `Pad`; none when none is.
  static std::optional<Rect> Around(std::span<const Rect> bounds);
  /// A "btn" named `name`, dressed by `Dress`, holding its "btn__label".
  static ui::Ref<ui::Button> FooterButton(std::string name, bool primary);
  /// Gives a footer button its primary or its glass plates. Throws `ArgumentError` on "button".
  static void Dress(ui::Button* button, bool primary);
  static ui::Ref<ui::Label> LabelOf(ui::Element& button);
  /// Pushes footer buttons apart.
  static ui::Ref<> Spacer();
  /// The callout's top-left corner off the touch layout.
  static Vec2 Where(const Rect& safe, const std::optional<Rect>& cut, Vec2 size);
  /// `value` held to at most `most`, then raised to at least `least`.
  static float Within(float value, float least, float most);

  const ui::Ref<>& Root() const { return root_; }
  const ui::Ref<>& Field() const { return field_; }
  const ui::Ref<>& Ring() const { return ring_; }
  const ui::Ref<>& Callout() const { return callout_; }
  const ui::Ref<>& Words() const { return words_; }
  const ui::Ref<ui::Label>& Count() const { return count_; }
  const ui::Ref<ui::Label>& Title() const { return title_; }
  const ui::Ref<ui::Label>& Body() const { return body_; }
  const ui::Ref<>& Foot() const { return foot_; }
  std::span<const ui::Ref<>, 4> Dims() const { return dims_; }

  /// The callout has been revealed since the last restart.
  bool Placed() const { return placed_; }
  void SetPlaced(bool placed) { placed_ = placed; }
  bool Settled() const { return settled_; }
  bool Crowded() const { return crowded_; }

  // The placement's own steps, open for the owners that place things the same way.
  static Vec2 Where(const Rect& safe, const std::optional<Rect>& cut, Vec2 size, bool docked);
  static Vec2 Beside(const Rect& safe, const std::optional<Rect>& cut, Vec2 size, float margin);
  static std::optional<float> BesideWidth(const Rect& safe, const Rect& cut);
  static Vec2 BesideAt(const Rect& safe, const Rect& cut, float width);
  static bool Fits(const Rect& safe, const std::optional<Rect>& cut, const Rect& sheet);

 private:
  void Dim(const Rect& veil, const std::optional<Rect>& cut);
  Vec2 Steady(Vec2 size);
  bool Narrow() const;
  void Put(ui::Element& element, float left, float top, float width, float height) const;
  void Beat();

  std::function<bool()> quiet_;
  std::function<bool()> showing_;
  std::function<std::optional<Rect>()> cutOut_;
  float still_;

  ui::Ref<> root_;
  ui::Ref<> field_;
  std::array<ui::Ref<>, 4> dims_;
  ui::Ref<> ring_;
  ui::Ref<> callout_;
  ui::Ref<> words_;
  ui::Ref<ui::Label> count_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::Label> body_;
  ui::Ref<> foot_;

  ui::Timer pulse_;
  bool settled_ = false;
  bool crowded_ = false;
  int generation_ = 0;
  std::optional<Vec2> placedBy_;
  bool placed_ = false;

  /// The scheduled steps hold it weakly, since the elements may outlive the look.
  std::shared_ptr<GuideLook*> self_;
  Connections connections_;
};

}  // namespace quennath::presentation
