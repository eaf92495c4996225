#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menus/kit/menu_screen.h"
#include "menus/shell/shared_elements.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"

namespace quennath::render {
class Material;
}

namespace quennath::menus {

/// One element that flies from the leaving screen to its place on the arriving one.
struct Travel {
  std::string Key;
  /// The arriving screen's element, which moves.
  ui::Ref<> Element;
  /// The leaving screen's, hidden while the other flies.
  ui::Ref<> Went;
  /// Where `Went` stood, in panel units.
  Rect From;
  /// Where `Element` stood before it was lifted into the travel layer: its parent, its index
  /// there and the same-sized spacer left in its place. None and -1 until lifted.
  ui::Ref<> Home;
  std::int32_t Depth = -1;
  ui::Ref<> Spacer;
  /// Where and how large it starts, relative to its own place.
  Vec2 Offset{0};
  Vec2 Scale{1};

  Travel Lifted(ui::Ref<> home, std::int32_t depth, ui::Ref<> spacer, Vec2 offset,
                Vec2 scale) const;
};

/// The change from one menu screen to the next: for 0.28 s both screens are on the panel while
/// their content slides sideways, exchanges in place or cross-fades, and the elements that both
/// carry under one key fly across. Meanwhile the menus' ground runs its shader time twelve times
/// faster, backwards when the player goes back. With reduce motion on nothing moves.
///
/// Main thread. The menu shell makes one in its "transitions" build step, begins a transition once
/// it has switched screens, ticks it every frame and disposes of it at teardown. After the first
/// frame of a transition has measured its layout, every frame writes only inline opacity,
/// translation, scale and margin on a few elements.
class MenuTransitions {
 public:
  using Trees = std::map<MenuScreen, ui::Ref<>>;

  static constexpr float Span = 0.28f;
  static constexpr std::string_view GroundClass = "ground";
  static constexpr std::string_view GroundTime = "_TimeSec";
  static constexpr float Quickening = 12;
  static constexpr MenuScreen Home = MenuScreen::Dashboard;
  /// Panel units that the exchanged content sinks and rises.
  static constexpr float Lift = 14;
  static constexpr std::array<std::string_view, 3> Backdrop{"art", "scrim-x", "scrim-y"};
  /// The shader that draws the menus' ground.
  static constexpr std::string_view GroundShader = "Quennath/Menus/Ground";

  /// The material of the menus' ground, as the menu scene hands it to the shell.
  static std::shared_ptr<render::Material> ShippedGround();

  /// Throws `ArgumentError` on "trees", "sharedElements" or "reduceMotion" for one that is
  /// missing. The trees and the registry are the shell's and must outlive this. Every tree's
  /// ground wears a copy of `ground`, when there is one.
  MenuTransitions(const Trees* trees, const SharedElementRegistry* sharedElements,
                  const std::shared_ptr<render::Material>& ground, ui::Ref<> travelLayer,
                  std::function<bool()> reduceMotion);
  MenuTransitions(const MenuTransitions&) = delete;
  MenuTransitions& operator=(const MenuTransitions&) = delete;
  ~MenuTransitions();

  /// Sign-in and registration, between which the content is exchanged in place.
  static bool Doorway(MenuScreen screen);
  static float Eased(float progress);

  /// Starts the change, once the shell has made `to` the one screen displayed. Settles a running
  /// one first. Without motion (the same screen, a screen it does not know, not yet driven, or
  /// reduce motion) it only notes the direction.
  void Begin(MenuScreen from, MenuScreen to, bool back);
  /// One frame of `seconds`.
  void Tick(float seconds);
  /// Ends the running transition at once with the arriving screen as it stays.
  void Settle();
  /// Stops the ground's drift and sets its time to 0.
  void Still();
  /// Gives the grounds back to their style sheets and lets the material go.
  void Dispose();

  /// Off while the shell builds and lands, so that its first screen does not animate in.
  bool Driven = false;

  bool Active() const { return active_; }
  bool Backwards() const { return backwards_; }
  bool Slides() const { return slides_; }
  bool Exchanges() const { return exchanges_; }
  MenuScreen Leaving() const { return leaving_; }
  MenuScreen Arriving() const { return arriving_; }
  /// `Span`, or 0 while reduce motion is on.
  float Duration() const;
  float Elapsed() const { return elapsed_; }
  /// The ground's shader time.
  float Drifted() const { return drifted_; }
  /// How far the content slides, in panel units.
  float Across() const { return span_; }
  const std::shared_ptr<render::Material>& Ground() const { return ground_; }
  std::span<const ui::Ref<>> Held() const { return held_; }
  std::span<const ui::Ref<>> Exchanged() const { return exchanged_; }
  std::span<const ui::Ref<>> Sliding() const { return sliding_; }
  std::span<const ui::Ref<>> Fading() const { return fading_; }
  std::span<const Travel> Travelling() const { return travels_; }

 private:
  ui::Ref<> Tree(MenuScreen screen) const;
  void Drift(float seconds);
  void ListTravels();
  void Measure();
  void SortSlides(const ui::Ref<>& tree);
  void SortExchange(const ui::Ref<>& tree, bool arriving);
  void LiftTravels(Vec2 layerOrigin);
  void ShowFrame(float progress);
  void SettleTravels();
  void WearGrounds(bool on);
  bool OnArriving(const ui::Element& element) const;

  const Trees* screens_;
  const SharedElementRegistry* shared_;
  std::function<bool()> quiet_;
  std::vector<Travel> travels_;
  std::vector<ui::Ref<>> sliding_;
  std::vector<ui::Ref<>> fading_;
  std::vector<ui::Ref<>> held_;
  std::vector<ui::Ref<>> exchanged_;
  ui::Ref<> layer_;
  MenuScreen leaving_ = MenuScreen::Login;
  MenuScreen arriving_ = MenuScreen::Login;
  float elapsed_ = 0;
  float drifted_ = 0;
  float span_ = 0;
  bool measured_ = false;
  bool lifted_ = false;
  bool active_ = false;
  bool backwards_ = false;
  bool slides_ = false;
  bool exchanges_ = false;
  std::shared_ptr<render::Material> ground_;
};

}  // namespace quennath::menus
