#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/ui/element.h"

namespace quennath::presentation {

/// The inks that the quest plates, their badges and their marks share. Every one is opaque.
struct QuestInks {
  /// Filled progress, the sealed badge, the ornament's diamonds and a complete plate's rules.
  static constexpr Color Gold = Color::FromHex(0xe3b04b);
  /// The sealed badge's rim, the gold check disc and the ring that spreads from a badge.
  static constexpr Color GoldLight = Color::FromHex(0xffd877);
  /// The sealed badge's scroll and the gold disc's tick.
  static constexpr Color GoldDark = Color::FromHex(0x2a1a04);
  /// The gold disc's rim, and the rules of a plate still running.
  static constexpr Color Hairline = Color::FromHex(0xb8862e);
  /// The chip beside a met objective.
  static constexpr Color Met = Color::FromHex(0x9ad48f);
};

/// The round dial on a seat's avatar that shows how far its quest has come: one arc for each
/// objective around a scroll, all gold once the quest is sealed. It paints itself with the vector
/// painter and asks for a repaint whenever what it shows changes; its size and place are the style
/// sheet's. Main thread.
class QuestBadge : public ui::Element {
 public:
  static constexpr std::string_view kType = "QuestBadge";
  static constexpr std::string_view SealedClass = "duel-quest-badge--sealed";

  static constexpr Color Ground = Color::FromHex(0x17110c);
  static constexpr Color Rim = Color::FromHex(0x3b3027);
  static constexpr Color Track = Color::FromHex(0x4d4136);
  static constexpr Color Ink = Color::FromHex(0xe9e1d6);

  std::string_view Type() const override { return kType; }

  /// How much of each objective is done, from 0 to 1.
  std::span<const float> Fractions() const { return fractions_; }
  void SetFractions(std::span<const float> fractions);
  bool Sealed() const { return sealed_; }
  void SetSealed(bool sealed);

  void Paint(ui::Canvas& canvas) override;

 private:
  std::vector<float> fractions_;
  bool sealed_ = false;
};

/// A small drawn symbol of the quest plates: the chip beside a met objective, the gold disc and
/// the ring that pop out of a badge, and a plate's fold chevron. Main thread.
class QuestMark : public ui::Element {
 public:
  enum class Kind { Chip = 0, CheckDisc = 1, Ring = 2, Chevron = 3 };

  static constexpr std::string_view kType = "QuestMark";

  static constexpr Color ChipGround = Color::FromHex(0x24361f);
  static constexpr Color ChevronGround = Color::FromHex(0x1b1410);
  static constexpr Color ChevronRim = Color::FromHex(0x3a3027);
  static constexpr Color ChevronInk = Color::FromHex(0xbfb3a3);

  explicit QuestMark(Kind kind) : mark_(kind) {}

  std::string_view Type() const override { return kType; }
  Kind Mark() const { return mark_; }

  void Paint(ui::Canvas& canvas) override;

 private:
  Kind mark_;
};

}  // namespace quennath::presentation
