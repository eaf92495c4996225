/*
 * Parses a selector into compounds, outermost first, and matches an element by testing the last
 * compound on it and the earlier ones on its ancestors. The parsing helpers eat their text from
 * the front and leave the rest to the next one; text that does not fit ends in `Refuse`.
 * Specificity is counted from the parsed compounds alone.
 */
#include "platform/ui/detail/selector.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/strings.h"
#include "platform/ui/detail/css_text.h"

namespace quennath::ui::detail {
namespace {

PseudoState ParseState(std::string_view name) {
  constexpr std::pair<std::string_view, PseudoState> kStates[] = {
      {"hover", PseudoState::Hover},
      {"active", PseudoState::Active},
      {"focus", PseudoState::Focus},
      {"focus-visible", PseudoState::FocusVisible},
      {"checked", PseudoState::Checked},
      {"disabled", PseudoState::Disabled},
      {"first-child", PseudoState::FirstChild},
      {"last-child", PseudoState::LastChild},
  };
  for (const auto& [spelling, state] : kStates)
    if (spelling == name) return state;
  Refuse(name, "a pseudo-class");
}

std::string_view TakeName(std::string_view& text) {
  const auto end = std::ranges::find_if_not(text, IsNameCharacter);
  const std::string_view name(text.begin(), end);
  text.remove_prefix(name.size());
  return name;
}

/// Reads one `.class`, `#name` or `:state` off `text`; false when none stands there.
bool TakeTest(std::string_view& text, Compound& compound, bool wanted) {
  if (text.empty()) return false;
  const char sigil = text.front();
  text.remove_prefix(1);
  const std::string_view name = TakeName(text);
  if (name.empty()) return false;

  if (sigil == '.') {
    compound.Classes.push_back({std::string(name), wanted});
  } else if (sigil == '#' && wanted) {
    compound.Name = name;
  } else if (sigil != ':') {
    // `Compound::Name` cannot record an unwanted name, so `:not(#name)` ends here as well.
    return false;
  } else if (name == "root" && wanted) {
    compound.IsRoot = true;
  } else if (name == "not" && wanted && text.starts_with('(')) {
    text.remove_prefix(1);
    // The brackets hold one test: in `:not(.a.b)` a dot follows `.a` where the bracket should be,
    // and the selector is refused. With `wanted` false, an inner `not` or `root` reaches
    // `ParseState`, which refuses it.
    if (!TakeTest(text, compound, false) || !text.starts_with(')')) return false;
    text.remove_prefix(1);
  } else {
    compound.States.push_back({ParseState(name), wanted});
  }
  return true;
}

Compound ParseCompound(const std::string_view whole) {
  Compound compound;
  std::string_view text = whole;
  if (text.starts_with('*')) {
    text.remove_prefix(1);
  } else {
    // `.btn` leaves the type empty, just as `*` does, and `Admits` then takes an element of
    // whatever type.
    compound.Type = TakeName(text);
  }
  while (!text.empty())
    if (!TakeTest(text, compound, true)) Refuse(whole, "a selector");
  return compound;
}

// Needs at least one compound. For `A > B C` it tries every ancestor of the C as the B and goes on
// upwards when the parent of one B is not an A, so the nearest B does not decide alone.
bool MatchesFrom(std::span<const Compound> compounds, const Element& element, const Element* root) {
  const Compound& last = compounds.back();
  if ((last.IsRoot && &element != root) || !last.Admits(element)) return false;
  if (compounds.size() == 1) return true;
  for (const Element* above = element.Parent(); above; above = above->Parent()) {
    if (MatchesFrom(compounds.first(compounds.size() - 1), *above, root)) return true;
    if (last.IsChild) break;
  }
  return false;
}

}  // namespace

bool Compound::Admits(const Element& element) const {
  for (const auto& [state, wanted] : States)
    if (element.Has(state) != wanted) return false;
  for (const auto& [className, wanted] : Classes)
    if (element.HasClass(className) != wanted) return false;
  return (Name.empty() || Name == element.Name()) && (Type.empty() || Type == element.Type());
}

Selector Selector::Parse(std::string_view text) {
  Selector selector;
  const std::string spaced = ReplaceAll(text, ">", " > ");
  bool isChild = false;
  for (const auto word : Words(spaced)) {
    if (word == ">") {
      // Refuses a leading `>` and two in a row; a trailing one leaves `isChild` set and is caught
      // after the loop.
      if (selector.Compounds.empty() || std::exchange(isChild, true)) Refuse(text, "a selector");
    } else {
      selector.Compounds.push_back(ParseCompound(word));
      selector.Compounds.back().IsChild = std::exchange(isChild, false);
    }
  }
  if (selector.Compounds.empty() || isChild) Refuse(text, "a selector");
  return selector;
}

bool Selector::Matches(const Element& element, const Element* root) const {
  return MatchesFrom(Compounds, element, root);
}

int Selector::Specificity() const {
  int names = 0;
  int classes = 0;
  int types = 0;
  for (const Compound& compound : Compounds) {
    names += !compound.Name.empty();
    classes += static_cast<int>(compound.Classes.size() + compound.States.size()) + compound.IsRoot;
    types += !compound.Type.empty();
  }
  // Ten bits a field: `Button.btn:hover` gives 2 << 10 | 1 = 2049, and one name, 1 << 20,
  // outweighs up to 1023 classes.
  return names << 20 | classes << 10 | types;
}

}  // namespace quennath::ui::detail
