#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "platform/host/text_entry.h"
#include "platform/ui/element.h"
#include "platform/ui/text_field.h"

namespace quennath::menus {

/// The on-screen keyboard as the menus see it.
class IScreenKeyboard {
 public:
  virtual ~IScreenKeyboard() = default;
  /// Of the keyboard of `field`; none when no keyboard is known for it.
  virtual std::optional<host::KeyboardStatus> Status(const ui::TextField* field) = 0;
  /// Drops what it remembers of the field.
  virtual void Forget(const ui::TextField* field) = 0;
  /// In seconds.
  virtual double Now() = 0;
  /// The share of the screen's height that it covers, 0 to 1.
  virtual float Covered() = 0;
};

/// The platform's own keyboard: one at a time, opened by the field that holds the focus. Under an
/// Android game activity, a keyboard closed as done without a Done press since it opened was put
/// away with the back key, and reads as cancelled.
class PlatformKeyboard final : public IScreenKeyboard {
 public:
  std::optional<host::KeyboardStatus> Status(const ui::TextField* field) override;
  void Forget(const ui::TextField* field) override;
  double Now() override { return Clock::Now().count(); }
  float Covered() override;

 private:
  std::weak_ptr<const ui::Element> owner_;
  bool open_ = false;
  int donesWhenOpened_ = 0;
};

/// Typing on a phone with its on-screen keyboard. It prepares the menus' text fields and carries
/// the rules that make typing there behave: a field is focused by a tap, not by a press that
/// turns into a scroll; the keyboard's Done key moves on to the next field of a form, or submits it
/// from the last, a moment after the keyboard has closed; and while that hand-over runs, the
/// keyboard lift keeps the screen raised. It also tells the lift which field holds the focus and
/// what must stay visible above the keyboard with it.
///
/// Static, over records that live exactly as long as their fields; main thread. Screens register
/// their fields once, as they are built. Off touch layouts a field is prepared but none of the
/// rules act.
class PhoneTyping {
 public:
  static constexpr int NoPress = -1;
  /// How long after the keyboard closes the next field takes the focus.
  static constexpr double Settle = 0.4;

  using Pair = std::pair<ui::TextField*, host::KeyboardKind>;

  /// `keep` stays visible above the keyboard with the field, when given. Throws `ArgumentError`
  /// without a field.
  static void Field(ui::TextField* field, host::KeyboardKind keyboard,
                    std::function<void()> done = {}, ui::Element* keep = nullptr);
  /// Each field's Done goes to the next, and the last one's to `submit`.
  static void Form(std::function<void()> submit, ui::Element* keep, std::vector<Pair> fields);

  /// The element or something above it carries "touch".
  static bool On(const ui::Element* element);
  /// The registered field that holds the focus in the panel.
  static ui::TextField* Holding(ui::Panel* panel);
  static ui::Element* Kept(const ui::TextField* field);
  /// Notices the Done key of the focused field; the lift calls it once a frame, first.
  static void Watch(ui::Panel* panel);
  /// A Done hand-over is under way.
  static bool Moving();

  static IScreenKeyboard& Keyboard();
  /// Replaces the keyboard in use; none puts the platform's back.
  static void SetKeyboard(std::shared_ptr<IScreenKeyboard> keyboard);
};

}  // namespace quennath::menus
