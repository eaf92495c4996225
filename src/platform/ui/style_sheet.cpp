/*
 * Reads a style sheet in one pass over text whose comments have been blanked out. `SheetParser`
 * consumes `rest_` from the front, and `Skip` counts the line breaks it passes so that `here_`
 * stays in step. Rules gather in one `RuleSet`, while imports are loaded as sheets of their own
 * and kept in a separate list. A syntax mistake leaves as a `SourceError` that names the line on
 * which its statement began.
 */
#include "platform/ui/style_sheet.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <fmt/core.h>

#include "core/process_state.h"
#include "platform/ui/detail/css_text.h"
#include "platform/ui/detail/rule_set.h"
#include "platform/ui/detail/source_cache.h"
#include "platform/ui/source_error.h"

namespace quennath::ui {
namespace {

using detail::SyntaxError;

/// Comments become spaces, so that what follows them stays on its line.
std::string WithoutComments(std::string_view source, const std::string& path) {
  std::string text(source);
  for (auto start = text.find("/*"); start != text.npos; start = text.find("/*", start)) {
    const std::size_t end = text.find("*/", start + 2);
    if (end == text.npos) {
      const auto breaks = std::ranges::count(source.substr(0, start), '\n');
      throw SourceError({path, static_cast<int>(breaks) + 1}, "this comment never ends");
    }
    std::replace_if(&text[start], &text[end + 2], [](char inside) { return inside != '\n'; }, ' ');
  }
  return text;
}

// Only views the text, which has to outlive it, and is good for one `Parse`, since that moves the
// results out.
class SheetParser {
 public:
  SheetParser(std::string_view text, std::string path) : rest_(text), here_{std::move(path)} {}

  std::shared_ptr<const StyleSheet> Parse() {
    try {
      for (SkipSpaces(); !rest_.empty(); SkipSpaces()) {
        statement_ = here_;
        rest_.starts_with('@') ? ReadImport() : ReadRule();
      }
    } catch (const SyntaxError& mistake) {
      // A `SourceError` from an imported sheet is not caught here and keeps its own file and line.
      throw SourceError(statement_, mistake.what());
    }
    return std::make_shared<StyleSheet>(std::move(imports_), std::move(rules_));
  }

 private:
  void Skip(std::size_t count) {
    // `substr` cuts the count to what is left. `SkipSpaces` relies on this: when only spaces
    // remain it passes `npos`, and all of them go.
    const std::string_view skipped = rest_.substr(0, count);
    here_.Line += static_cast<int>(std::ranges::count(skipped, '\n'));
    rest_.remove_prefix(skipped.size());
  }

  void SkipSpaces() { Skip(rest_.find_first_not_of(detail::kSpaces)); }

  /// Up to `end`, which has to come before any of the other `stops`.
  std::string_view TakeUntil(char end, std::string_view stops) {
    // `end` has to be among `stops`. It is skipped but not returned.
    const std::size_t at = detail::FindOutside(rest_, stops);
    if (at == rest_.npos || rest_[at] != end)
      throw SyntaxError(fmt::format("a {} is missing, or a bracket or quote is left open", end));
    const std::string_view taken = rest_.substr(0, at);
    Skip(at + 1);
    return taken;
  }

  void ReadImport() {
    // Stopping at a brace as well lets an unknown at-rule with a block be reported as such, not as
    // a missing semicolon.
    const auto words = detail::Words(rest_.substr(0, detail::FindOutside(rest_, ";{")));
    if (words.size() != 2 || words[0] != "@import")
      throw SyntaxError("the only at-rule is @import \"file\";");
    TakeUntil(';', ";{}");

    const auto name = detail::Unquoted(detail::ArgumentsOf(words[1], "url").value_or(words[1]));
    const auto folder = std::filesystem::path(here_.File).parent_path();
    // Relative to the importing file: `../shared/base.css` in `styles/login.css` becomes
    // `shared/base.css`. Normalizing gives the cache one spelling for both.
    const std::string path = (folder / name).lexically_normal().generic_string();
    auto sheet = StyleSheet::Load(path);
    if (!sheet) throw SyntaxError(fmt::format("there is no style sheet {}", path));
    imports_.push_back(std::move(sheet));
  }

  void ReadRule() {
    std::vector<detail::Selector> selectors;
    for (const auto item : detail::Items(TakeUntil('{', ";{}")))
      selectors.push_back(detail::Selector::Parse(item));

    // Copied now, because taking the block moves `here_` on to its end.
    const SourceLine opening = here_;
    const auto block =
        std::make_shared<const detail::Block>(detail::ParseBlock(TakeUntil('}', "{}"), opening));
    // The selectors of a list share one block: `.a, .b { }` adds two rules that point to the same
    // declarations.
    for (detail::Selector& selector : selectors) rules_->Add({std::move(selector), block});
  }

  std::string_view rest_;
  SourceLine here_;
  SourceLine statement_;
  std::vector<std::shared_ptr<const StyleSheet>> imports_;
  std::shared_ptr<detail::RuleSet> rules_ = std::make_shared<detail::RuleSet>();
};

}  // namespace

std::shared_ptr<const StyleSheet> StyleSheet::Load(std::string_view path) {
  return ProcessState::Get<detail::SourceCache<StyleSheet>>().Load(path);
}

std::shared_ptr<const StyleSheet> StyleSheet::Parse(std::string_view text, std::string path) {
  // `path` is still needed here for mistakes, so it is moved only on the next line.
  const std::string bare = WithoutComments(text, path);
  return SheetParser(bare, std::move(path)).Parse();
}

StyleSheet::StyleSheet(std::vector<std::shared_ptr<const StyleSheet>> imports,
                       std::shared_ptr<const detail::RuleSet> rules)
    : imports_(std::move(imports)), rules_(std::move(rules)) {}

}  // namespace quennath::ui
