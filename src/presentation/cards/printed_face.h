#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/rules_markup.h"
#include "words/duel/quest_text.h"

namespace quennath::presentation {

/// The inks of a printing's resource, and of health, on the menus' card faces.
enum class ResourceColour { Mana = 0, Meat = 1, Gold = 2, Cogs = 3, Hp = 4, Bounty = 5 };

/// The words that the menus print on and beside one card: name, kind and subtypes, resource word,
/// value and ink, attack and health, the rules text as requirement lines and one block of lines for
/// each effect with the card set's keywords in bold, serial, set code and artist.
///
/// An immutable value for one printing and one list of keywords. Every text is worked out when it
/// is asked for, in the languages of that moment, so that a label bound to one through the menu
/// words says it again after a change of language. Main thread, as the languages are.
class PrintedFace {
 public:
  static constexpr std::string_view Separator = " \u00B7 ";
  static constexpr std::string_view BountyWord = "BOUNTY";
  static constexpr std::string_view CostWord = "COST";
  static constexpr std::string_view LegendWord = "LEGEND";
  static constexpr std::string_view ArtistLine = "Art by {0}";

  /// `keywords` are the card set's, in English and in any order.
  PrintedFace(wire::CatalogueEntry printing, std::span<const std::string> keywords);

  const wire::CatalogueEntry& Printing() const { return printing_; }
  /// In the card language, in capitals.
  std::string Name() const;
  std::string Taxonomy() const { return TaxonomyOf(printing_); }
  /// A legendary creature, whose value is its bounty.
  bool IsBounty() const { return isBounty_; }
  /// "BOUNTY" for a legendary creature; else the resource's word in capitals, or empty.
  std::string ResourceWord() const;
  int ResourceValue() const { return printing_.ResourceValue; }
  /// None for a universal resource.
  std::optional<ResourceColour> Colour() const { return colour_; }
  std::optional<int> Atk() const;
  std::optional<int> MaxHp() const;

  bool HasPrintedText() const { return !lines_.empty(); }
  /// Every line, in the card language with keywords in bold.
  std::string Rules() const;
  /// The lines before the first trigger, in the card language with keywords in bold.
  std::string Requirements() const;
  std::vector<wire::Trigger> EffectTriggers() const;
  std::string EffectText(int at) const;
  /// None for an index that names no effect.
  std::vector<words::WrittenLine> EffectLines(int at) const;

  const std::string& Serial() const { return printing_.Metadata.Serial; }
  std::string SetCode() const;
  /// "ART BY …", or empty when no artist is named.
  std::string Artist() const;

  /// In capitals, by the invariant rules; empty for none.
  static std::string Caps(std::optional<std::string_view> words);
  /// The kind's word in capitals; a legendary creature's is "LEGEND / " and the creature word.
  static std::string KindWord(wire::CardKind kind);
  /// The kind word, then each subtype's word, apart by " · ".
  static std::string TaxonomyOf(const wire::CatalogueEntry& printing);
  /// Longest first, those of one length in ordinal order.
  static std::vector<std::string> Ordered(std::span<const std::string> keywords);
  /// The line with every keyword that stands as a whole word set in bold; the keywords are tried
  /// in their order at each place.
  static std::string Emphasised(std::string_view line, std::span<const std::string> keywords);
  static std::optional<ResourceColour> ColourOf(wire::CardKind kind, wire::ResourceType resource);

 private:
  /// The rules text in the card language.
  wire::PrintedText Said() const;
  /// The keywords in the card language, longest first.
  std::vector<std::string> Translated() const;
  std::string Emphasise(std::span<const std::string> lines) const;

  wire::CatalogueEntry printing_;
  std::vector<std::string> keywords_;
  wire::PrintedText english_;
  std::vector<std::string> lines_;
  bool isBounty_ = false;
  std::optional<ResourceColour> colour_;
};

}  // namespace quennath::presentation
