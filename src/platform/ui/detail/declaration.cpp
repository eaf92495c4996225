/*
 * Parses declarations and checks as much as it can at once, so that mistakes carry their line.
 * Ordinary values are expanded in the constructor, custom ones stay as text, and deferred ones
 * wait for `Read`.
 */
#include "platform/ui/detail/declaration.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>

#include "core/log.h"
#include "core/unicode.h"
#include "platform/ui/detail/css_text.h"

namespace quennath::ui::detail {
namespace {

int LinesIn(std::string_view text) { return static_cast<int>(std::ranges::count(text, '\n')); }

}  // namespace

Declaration::Declaration(std::string_view text, SourceLine where) : where_(std::move(where)) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    throw SourceError(where_, fmt::format("\"{}\" is not of the form name: value", text));
  name_ = unicode::Trim(text.substr(0, colon));
  value_ = unicode::Trim(text.substr(colon + 1));
  // A second bare colon betrays two declarations run together, as in "color: red width: 2px". One
  // within quotes or brackets is allowed.
  if (FindOutside(value_, ":") != std::string_view::npos)
    throw SourceError(where_, fmt::format("a semicolon is missing after {}", name_));
  if (IsCustom()) return;
  if (PropertiesNamed(name_).empty())
    throw SourceError(where_, fmt::format("there is no property {}", name_));

  deferred_ =
      value_.find("var(") != std::string::npos || value_.find("resource(") != std::string::npos;
  if (deferred_) return;
  try {
    settings_ = Expand(name_, value_);
  } catch (const SyntaxError& mistake) {
    throw SourceError(where_, mistake.what());
  }
}

const Settings& Declaration::Read(const std::string& value) const {
  // Remembers just the latest value, so a call with another value overwrites the settings that an
  // earlier reference shows. `lastRead_` is set after `Expand`, so a value that throws is never
  // taken for read.
  if (lastRead_ != value) {
    settings_ = Expand(name_, value);
    lastRead_ = value;
  }
  return settings_;
}

void Declaration::Report(std::string_view mistake) const {
  if (!std::exchange(reported_, true)) log::Error("{}", SourceError(where_, mistake).what());
}

Block ParseBlock(std::string_view text, SourceLine start) {
  Block block;
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, FindOutside(text, ";"));
    if (const std::size_t first = piece.find_first_not_of(kSpaces); first != piece.npos) {
      const SourceLine where{start.File, start.Line + LinesIn(piece.substr(0, first))};
      block.emplace_back(unicode::Trim(piece), where);
    }
    start.Line += LinesIn(piece);
    // Drops the semicolon as well; the last piece may have none, hence the limit.
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
  }
  return block;
}

}  // namespace quennath::ui::detail
