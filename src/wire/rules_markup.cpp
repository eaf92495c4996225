/*
 * Splits rules text into requirements and effects by testing each trimmed line for a trigger's
 * tag. `Parse` keeps its place through the last effect opened, which takes the lines that follow.
 */
#include "wire/rules_markup.h"

#include "core/strings.h"
#include "core/unicode.h"

namespace quennath::wire {
namespace {

std::vector<RulesMarkup::TriggerTag> MakeTags() {
  std::vector<RulesMarkup::TriggerTag> tags;
  for (const Trigger trigger : ValuesOf<Trigger>()) {
    tags.push_back({.Tag = "<" + unicode::ToUpper(Name(trigger)) + ">", .Trigger = trigger});
  }
  return tags;
}

}  // namespace

const PrintedEffect* PrintedText::EffectOf(Trigger trigger) const {
  const PrintedEffect* found = nullptr;
  for (const PrintedEffect& effect : Effects) {
    if (effect.Trigger != trigger) continue;
    if (found) return nullptr;
    found = &effect;
  }
  return found;
}

std::span<const RulesMarkup::TriggerTag> RulesMarkup::Tags() {
  // Built once, on first use, even if threads race; the spans stay valid because the vector never
  // changes.
  static const std::vector<TriggerTag> kTags = MakeTags();
  return kTags;
}

int RulesMarkup::TagAt(std::string_view line) {
  const auto tags = Tags();
  for (int position = 0; position < std::ssize(tags); ++position) {
    // The closing ">" is part of the tag, so a longer word with the same beginning does not match.
    if (line.starts_with(tags[position].Tag)) return position;
  }
  return -1;
}

PrintedText RulesMarkup::Parse(std::string_view rulesText) {
  PrintedText text;
  for (const std::string_view piece : Split(rulesText, '\n')) {
    std::string_view line = unicode::Trim(piece);
    if (const int position = TagAt(line); position >= 0) {
      const TriggerTag& tag = Tags()[position];
      text.Effects.push_back({.Trigger = tag.Trigger});
      // `<ENTRANCE> Draw.` leaves `Draw.` as the effect's first line; a tag alone leaves nothing,
      // and the effect starts empty.
      line = unicode::Trim(line.substr(tag.Tag.size()));
    }
    if (line.empty()) continue;
    text.Lines.emplace_back(line);
    (text.Effects.empty() ? text.Requirements : text.Effects.back().Lines).emplace_back(line);
  }
  return text;
}

}  // namespace quennath::wire
