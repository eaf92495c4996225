#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "words/duel/narration.h"
#include "words/phrase.h"
#include "words/tables/word_tables.h"

namespace quennath::words::detail {

/// One enumeration's term table: the name of each of its members to the phrase of its word.
using TermTable = std::map<std::string, Phrase, std::less<>>;
/// The registry of term tables: each enumeration that the duel names in words, by its name, to
/// its own table. Any other enumeration has no entry.
using TermTables = std::map<std::string, TermTable, std::less<>>;

/// The forms of a counted phrase that a language writes beside its phrase table.
struct Counts {
  std::optional<std::string_view> One;
  std::optional<std::string_view> Few;
};

/// Every table of `Narration`, read once from the embedded word tables and never changed: the
/// phrase templates and counted forms of each language, the counted phrases, the term and refusal
/// tables, and the card text of each language. Any thread reads.
class PhraseTables {
 public:
  /// The rows of a table of a language, as `WordTable` gives them.
  using Source =
      std::function<std::span<const WordRow>(std::string_view language, std::string_view table)>;

  /// The tables the program embeds.
  static const PhraseTables& Get();
  /// Tables read from `source`, as the embedded ones are read.
  explicit PhraseTables(Source source);

  /// None when the language's table does not write the phrase. `language` is one of the 17.
  std::optional<std::string_view> TemplateOf(GameLanguage language, Phrase phrase) const;
  /// The template, or `InvalidOperationError` naming the language and the phrase when its table
  /// does not write it: there is no fallback to English.
  std::string_view Template(GameLanguage language, Phrase phrase) const;
  /// None for a value that is not a phrase.
  std::optional<std::string_view> NameOf(Phrase phrase) const;

  /// None for a language that writes no forms of its own beside its phrase table.
  const std::map<Phrase, Counts>* CountsOf(GameLanguage language) const;
  std::span<const Phrase> Countable() const { return countable_; }
  bool IsCountable(Phrase phrase) const;

  /// The term table of an enumeration, by its name ("Trigger", "ResourceType"); none for an
  /// enumeration that the duel does not name in words.
  const TermTable* TermTableOf(std::string_view enumeration) const;
  /// The phrase of a term, by its enumeration's name and its member's: ("Trigger", "Entrance").
  std::optional<Phrase> TermOf(std::string_view enumeration, std::string_view member) const;
  std::optional<Phrase> RefusalOf(std::string_view rule) const;

  const CardWordTable& CardsOf(GameLanguage language) const;

  bool IsComplete(GameLanguage language) const;

 private:
  PhraseTables();

  Source source_;

  void ReadPhrases();
  void ReadCounts();
  void ReadShared();
  void ReadCards();
  bool Completes(GameLanguage language) const;

  std::vector<std::string_view> names_;
  std::map<std::string_view, Phrase, std::less<>> byName_;
  std::array<std::vector<std::optional<std::string_view>>, kLanguageCount> templates_;
  std::array<std::optional<std::map<Phrase, Counts>>, kLanguageCount> counts_;
  std::vector<Phrase> countable_;
  TermTables termTables_;
  std::map<std::string_view, Phrase, std::less<>> refusals_;
  std::array<CardWordTable, kLanguageCount> cards_;
  std::array<bool, kLanguageCount> complete_{};
};

}  // namespace quennath::words::detail
