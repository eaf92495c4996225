/*
 * Replaces `var()` in style values and builds the layers of custom properties that they are looked
 * up in. `SubstituteWith` does the text work with whatever lookup it is given: `Extend` passes one
 * that works out waiting declarations on demand, `Substitute` a plain `Find`. A layer stores only
 * its own finished values and points to the one that it inherits from.
 */
#include "platform/ui/detail/variables.h"

#include <utility>

#include <fmt/core.h>

#include "core/unicode.h"
#include "platform/ui/detail/css_text.h"

namespace quennath::ui::detail {
namespace {

using Lookup = std::function<const std::string*(std::string_view name)>;

std::string SubstituteWith(std::string_view text, const Lookup& find) {
  constexpr std::string_view kOpening = "var(";
  std::string result;
  for (auto start = text.find(kOpening); start != text.npos; start = text.find(kOpening)) {
    result += text.substr(0, start);
    text.remove_prefix(start + kOpening.size());
    const std::size_t end = FindOutside(text, ")");
    if (end == text.npos) throw SyntaxError("a bracket is left open");
    const std::string_view arguments = text.substr(0, end);
    text.remove_prefix(end + 1);

    const std::size_t comma = arguments.find(',');
    const std::string_view name = unicode::Trim(arguments.substr(0, comma));
    if (const std::string* value = find(name)) {
      // Goes in without another scan, so `find` must return text that is already expanded.
      result += *value;
    } else if (comma != arguments.npos) {
      // Expanded only when the name has no value. Later commas belong to it: `var(--x, 1px, 2px)`
      // gives `1px, 2px`.
      result += SubstituteWith(unicode::Trim(arguments.substr(comma + 1)), find);
    } else {
      throw SyntaxError(fmt::format("{} is not defined", name));
    }
  }
  return result += text;
}

}  // namespace

std::shared_ptr<const Variables> Variables::Extend(std::shared_ptr<const Variables> inherited,
                                                   std::span<const Block* const> blocks) {
  // Keyed by name, so the last declaration across the blocks wins.
  std::map<std::string_view, const Declaration*> waiting;
  for (const Block* block : blocks) {
    for (const Declaration& declaration : *block)
      if (declaration.IsCustom()) waiting[declaration.Name()] = &declaration;
  }
  if (waiting.empty()) return inherited;

  const auto variables = std::make_shared<Variables>();
  variables->inherited_ = std::move(inherited);
  // Each is worked out when first needed. It stops waiting before that, which ends any cycle.
  const Lookup resolve = [&](std::string_view name) {
    if (const auto entry = waiting.extract(name)) {
      const Declaration& declaration = *entry.mapped();
      try {
        variables->own_.emplace(name, SubstituteWith(declaration.Value(), resolve));
      } catch (const SyntaxError& mistake) {
        // The name gets no entry here, so `Find` goes on to the inherited value. With `--a:
        // var(--b)`, `--b: var(--a)` and neither inherited, `--b` fails first, then `--a`, and
        // both are reported.
        declaration.Report(mistake.what());
      }
    }
    return variables->Find(name);
  };
  while (!waiting.empty()) resolve(waiting.begin()->first);
  return variables;
}

const std::string* Variables::Find(std::string_view name) const {
  if (const auto entry = own_.find(name); entry != own_.end()) return &entry->second;
  return inherited_ ? inherited_->Find(name) : nullptr;
}

std::string Variables::Substitute(std::string_view text) const {
  return SubstituteWith(text, [this](std::string_view name) { return Find(name); });
}

bool Variables::operator==(const Variables& other) const {
  if (this == &other) return true;
  if (own_ != other.own_) return false;
  // Without two inherited layers to compare, they are equal only when both are null.
  return inherited_ && other.inherited_ ? *inherited_ == *other.inherited_
                                        : inherited_ == other.inherited_;
}

}  // namespace quennath::ui::detail
