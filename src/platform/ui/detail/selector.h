#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/element.h"

namespace quennath::ui::detail {

/// What a selector asks of one element: `Button.btn:hover`.
struct Compound {
  template <class T>
  struct Test {
    T Feature;
    /// False within `:not()`.
    bool Wanted = true;
  };

  /// Whether `element` passes everything but `IsRoot`, which is for the selector to test.
  bool Admits(const Element& element) const;

  std::string Type;
  std::string Name;
  std::vector<Test<std::string>> Classes;
  std::vector<Test<PseudoState>> States;
  bool IsRoot = false;
  /// The compound before it has to match the parent itself.
  bool IsChild = false;
};

struct Selector {
  /// Throws `SyntaxError`.
  static Selector Parse(std::string_view text);

  /// `root` is the element that `:root` stands for.
  bool Matches(const Element& element, const Element* root) const;
  int Specificity() const;
  const Compound& Subject() const { return Compounds.back(); }

  std::vector<Compound> Compounds;
};

}  // namespace quennath::ui::detail
