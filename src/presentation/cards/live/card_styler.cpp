/*
 * Turns a rules text into paragraphs of inked runs, and those into HTML or text with its line
 * breaks controlled. Style parses the text and passes the lines of each effect to an EffectStyler,
 * which translates them, groups them into paragraphs and has detail::StyledRuns ink each one.
 * StyledRuns collects claims from flags, quotations and the language's Matcher, then cuts the
 * shown text at their edges. English and translated wording travel side by side, since structure
 * is read from the first and output from the second. The term table and the matchers are built
 * once and shared by later calls.
 */
#include "presentation/cards/live/card_styler.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "presentation/cards/live/detail/styled_runs.h"
#include "wire/rules_markup.h"
#include "words/duel/quest_text.h"

namespace quennath::presentation {
namespace {

using words::GameLanguage;

// Every index below counts UTF-16 units, as the setter does.
using Units = std::u16string;

// A half-open stretch [Start, End) of the shown text with the ink it asks for. Unbroken is handed
// on to the run cut from it.
struct Claim {
  std::size_t Start = 0;
  std::size_t End = 0;
  CardInk Ink = CardInk::Regular;
  bool Unbroken = false;
};

struct Range {
  std::size_t Start = 0;
  std::size_t End = 0;
};

// Terms of several words that stay together on one line. They are compared with the English term
// whatever the language, so an entry must be spelled exactly as in BuildTerms.
constexpr std::array<std::u16string_view, 10> kPhrases = {
    u"Free Recruit", u"Free Equip",  u"Spin all",  u"Max HP",     u"Ignite All Enemies",
    u"Ignite All",   u"Legend Zone", u"Main Deck", u"Bounce all", u"Poison All"};

bool IsCjkLanguage(GameLanguage language) {
  return language == GameLanguage::Japanese || language == GameLanguage::Korean ||
         language == GameLanguage::SimplifiedChinese;
}

// Korean counts as CJK above but not here: it puts spaces between words, so lines joined in Korean
// need one.
bool JoinsWithNothing(GameLanguage language) {
  return language == GameLanguage::Japanese || language == GameLanguage::SimplifiedChinese;
}

bool IsLetterOrDigit(char16_t unit) { return unicode::IsLetter(unit) || unicode::IsDigit(unit); }
bool IsWordChar(char16_t unit) {
  return IsLetterOrDigit(unit) || unit == u'-' || unit == u'\'' || unit == u'\u2019';
}
// Outside English the two sides of a term follow different rules. An apostrophe may stand before
// it, as after an elided article like l', but a hyphen may not; after the term the hyphen is
// allowed and the apostrophe is not.
bool JoinsBefore(char16_t unit) { return IsLetterOrDigit(unit) || unit == u'-'; }
bool JoinsAfter(char16_t unit) {
  return IsLetterOrDigit(unit) || unit == u'\'' || unit == u'\u2019';
}

bool StartsWithAt(std::u16string_view text, std::size_t at, std::u16string_view part) {
  return at <= text.size() && text.substr(at).starts_with(part);
}

// Order matters here: when two terms end up with the same wording in a language, the matcher keeps
// the earlier one and its ink.
std::vector<CardTerm> BuildTerms() {
  std::vector<CardTerm> terms;
  const auto add = [&](CardInk ink, std::initializer_list<std::string_view> words) {
    for (const std::string_view word : words) terms.push_back({std::string(word), ink});
  };
  add(CardInk::Bold, {"Archive", "Reserve", "Legend Zone", "hand", "Main Deck"});
  add(CardInk::Bold, {"Free Recruit", "Free Equip", "Spin all", "Max HP", "Ignite All Enemies",
                      "Ignite All", "Bounce all", "Poison All"});
  add(CardInk::Bold,
      {"Target", "Search", "Recruit",   "Resurrect", "Reanimate", "Recycle",      "Sacrifice",
       "Spin",   "Equip",  "Kill",      "Deal",      "Heal",      "Attack",       "Counter",
       "Bury",   "Stack",  "Discard",   "Cleanse",   "Burn",      "Ignite",       "Refund",
       "Bounce", "Steal",  "Exile",     "Mill",      "Scry",      "Clairvoyance", "Place",
       "Draw",   "Freeze", "Frostbite", "Poison",    "Dump",      "Swap"});
  add(CardInk::Bold,
      {"Golden", "Immune", "Immortal", "Lifesteal", "Fragile", "Discounted", "Damaged", "Status",
       "Statuses", "Overrun", "Overheal", "Cleave", "Alone", "negated", "Henceforth", "Muted"});
  add(CardInk::Bold,
      {"ATK", "HP", "Beast", "Machine", "Warrior", "Draconic", "Mage", "Elemental", "Angel",
       "Demon", "Gold", "Mana", "Universal", "Fury", "Sparks", "Bounty", "Legend"});
  add(CardInk::Italic, {"Equipment", "Spell", "Trap", "Arena", "Wish"});
  add(CardInk::BoldItalic, {"Fast"});

  const auto inkOf = [&](std::string_view term) -> std::optional<CardInk> {
    for (const CardTerm& known : terms) {
      if (known.Term == term) return known.Ink;
    }
    return std::nullopt;
  };
  // An inflected form takes the ink of its stem. Endings are stripped in turn until a known term
  // is left: "Sacrificed" without "ed" gives "Sacrific", which is unknown, and without "d" gives
  // "Sacrifice", so the form is Bold.
  for (const std::string_view form :
       {"Recruited", "Sacrificed", "Ignited", "Beasts", "Machines", "Warriors", "Draconics",
        "Mages", "Elementals", "Angels", "Demons", "Spells", "Traps", "Arenas", "Wishes", "Legends",
        "Poisoned", "Dumped"}) {
    std::optional<CardInk> ink;
    for (const std::string_view ending : {"es", "ed", "s", "d"}) {
      if (!form.ends_with(ending)) continue;
      ink = inkOf(form.substr(0, form.size() - ending.size()));
      if (ink) break;
    }
    // A term cannot be dropped from the lists above while an inflection of it stays listed:
    // building the table would throw here.
    if (!ink) throw InvalidOperationError(std::string(form) + " inflects no term");
    terms.push_back({std::string(form), *ink});
  }
  // No ending leads from this irregular form to its stem, so it is added by hand. The dereference
  // relies on "Freeze" being in the table.
  terms.push_back({"Frozen", *inkOf("Freeze")});
  return terms;
}

const std::vector<CardTerm>& TermTable() {
  static const std::vector<CardTerm> terms = BuildTerms();
  return terms;
}

struct MatcherTerm {
  Units Wording;
  CardInk Ink = CardInk::Regular;
  bool Unbroken = false;
  bool LowerCase = false;
};

// Finds the game terms of one card-text language in a line.
class Matcher {
 public:
  explicit Matcher(GameLanguage language)
      : english_(language == GameLanguage::English), spaced_(!IsCjkLanguage(language)) {
    const words::CardWordTable& table = words::Narration::CardWords(language);
    for (const CardTerm& term : TermTable()) {
      std::string_view wording = term.Term;
      if (!english_) {
        const auto found = table.find(term.Term);
        // A term with no translation, or an empty one, is left out and so is never inked in this
        // language. This also keeps empty wordings out of terms_, which Claims needs in order to
        // advance.
        if (found == table.end() || found->second.empty()) continue;
        wording = found->second;
      }
      Units units = unicode::ToUtf16(wording);
      // Different English terms can share one translation; only the first is kept.
      const bool taken = std::ranges::any_of(
          terms_, [&](const MatcherTerm& earlier) { return earlier.Wording == units; });
      if (taken) continue;
      const bool phrase =
          std::ranges::find(kPhrases, unicode::ToUtf16(term.Term)) != kPhrases.end();
      // A translation containing a space is held together as well, even where the English term is
      // a single word.
      const bool unbroken = phrase || (!english_ && units.find(u' ', 1) != Units::npos);
      terms_.push_back({std::move(units), term.Ink, unbroken, english_ && term.Term == "hand"});
    }
    // Claims takes the first term that fits, so longer wordings must come first: "Ignite All
    // Enemies" (18 units), then "Ignite All" (10), then "Ignite" (6). The sort is stable, so equal
    // lengths keep the table order.
    std::ranges::stable_sort(terms_, [](const MatcherTerm& left, const MatcherTerm& right) {
      return left.Wording.size() > right.Wording.size();
    });
  }

  // Walks the text once and appends a claim for each term found, resuming at the end of that
  // claim, so term claims never overlap each other. Quotations are jumped over whole, which leaves
  // the words inside them to the quotation's own claim.
  void Claims(const Units& said, std::size_t from, std::span<const Claim> quotations,
              std::vector<Claim>& claims) const {
    std::size_t at = from;
    while (at < said.size()) {
      const auto quoted = std::ranges::find_if(
          quotations, [&](const Claim& quote) { return quote.Start <= at && at < quote.End; });
      if (quoted != quotations.end()) {
        at = quoted->End;
        continue;
      }
      // Where words are spaced, a term may begin only at the start of a word. Japanese, Korean and
      // Chinese text skips this test, because a term there can stand directly against other
      // letters.
      if (spaced_ && at > 0 && (english_ ? IsWordChar(said[at - 1]) : JoinsBefore(said[at - 1]))) {
        ++at;
        continue;
      }
      std::optional<Claim> claim;
      for (const MatcherTerm& term : terms_) {
        claim = ClaimAt(said, at, term);
        if (claim) break;
      }
      if (claim) {
        claims.push_back(*claim);
        at = claim->End;
      } else {
        ++at;
      }
    }
  }

 private:
  std::optional<Claim> ClaimAt(const Units& said, std::size_t at, const MatcherTerm& term) const {
    if (english_) {
      const std::size_t length = EnglishMatch(said, at, term.Wording);
      if (length == 0) return std::nullopt;
      // The capital tells a game term from ordinary prose: "Spell" is inked and "spell" is not.
      // "hand" is the one term inked in lower case too.
      if (unicode::IsUpper(said[at]) || term.LowerCase) {
        return Claim{at, at + length, term.Ink, term.Unbroken};
      }
      // Consumed but plain, so that no shorter term matches inside the words.
      return Claim{at, at + length, CardInk::Regular, false};
    }
    if (!StartsWithAt(said, at, term.Wording)) return std::nullopt;
    const std::size_t end = at + term.Wording.size();
    if (spaced_ && end < said.size() && JoinsAfter(said[end])) return std::nullopt;
    return Claim{at, end, term.Ink, term.Unbroken};
  }

  // Returns the length of the match with its ending, or 0 for none. The case of the first letter
  // is ignored, apart from the check below, and left for ClaimAt to judge; the remaining letters
  // must agree exactly.
  static std::size_t EnglishMatch(const Units& said, std::size_t at, const Units& term) {
    if (term.empty() || at + term.size() > said.size()) return 0;
    if (unicode::ToLower(said[at]) != unicode::ToLower(term[0])) return 0;
    // Terms with a capital in second place, such as "HP" and "ATK", need their first letter exact
    // too, so "hP" does not match.
    if (term.size() > 1 && unicode::IsUpper(term[1]) && said[at] != term[0]) return 0;
    if (std::u16string_view(said).substr(at + 1, term.size() - 1) !=
        std::u16string_view(term).substr(1)) {
      return 0;
    }
    std::size_t best = 0;
    for (const std::u16string_view ending : CardStyler::Inflections) {
      // The doubled pass covers stems that repeat their last letter: "Spin" + "n" + "ing" matches
      // all 8 units of "Spinning".
      for (const bool doubled : {false, true}) {
        if (doubled && (ending.empty() || ending.starts_with(u's'))) continue;
        Units suffix = doubled ? Units(1, term.back()) : Units();
        suffix += ending;
        const std::size_t after = at + term.size();
        if (!StartsWithAt(said, after, suffix)) continue;
        const std::size_t end = after + suffix.size();
        // The match has to finish the word. In "Health" the term "Heal" is followed by "t" and no
        // ending fits, so the result stays 0.
        if (end < said.size() && IsWordChar(said[end])) continue;
        best = std::max(best, end - at);
      }
    }
    return best;
  }

  bool english_;
  bool spaced_;
  std::vector<MatcherTerm> terms_;
};

const Matcher& MatcherOf(GameLanguage language) {
  // Entries are never erased, so the returned reference stays valid for later calls.
  static std::map<GameLanguage, std::unique_ptr<Matcher>> matchers;
  auto& matcher = matchers[language];
  if (!matcher) matcher = std::make_unique<Matcher>(language);
  return *matcher;
}

// A line such as 'Choose 2:'.
bool IsChoice(std::string_view line) {
  // The size test guarantees at least one character between "Choose " and the colon; without it
  // all_of would accept the empty count in "Choose :". In "Choose 2:" the size is 9, so the count
  // is the single character at 7.
  if (!line.starts_with("Choose ") || !line.ends_with(':') || line.size() <= 8) return false;
  const std::string_view count = line.substr(7, line.size() - 8);
  return std::ranges::all_of(count, [](char c) { return c >= '0' && c <= '9'; });
}

struct Flag {
  std::size_t Length = 0;
  CardInk Ink = CardInk::Regular;
};

// Recognises a flag only at the very start of the line. "(Fast):" gives length 7 and BoldItalic;
// length 0 means there is no flag.
Flag EnglishFlag(const Units& english) {
  for (const std::u16string_view flag : {u"(Fast):", u"(Mandatory):", u"Mandatory:"}) {
    if (english.starts_with(flag)) return {flag.size(), CardInk::BoldItalic};
  }
  constexpr std::u16string_view kEndless = u"(\u221E):";
  if (english.starts_with(kEndless)) return {kEndless.size(), CardInk::Bold};
  return {};
}

// Returns the index after the first ASCII or full-width colon among the first `within` units. 0
// means none was found, which cannot be confused with a hit, as a hit gives at least 1.
std::size_t PastFirstColon(const Units& said, std::size_t within) {
  for (std::size_t at = 0; at < std::min(within, said.size()); ++at) {
    if (said[at] == u':' || said[at] == u'\uFF1A') return at + 1;
  }
  return 0;
}

// Finds quotations, marks included. An opening mark with no closing mark after it is passed over
// as plain text. Scanning resumes behind the closing mark, so the U+201C that closes a U+201E
// quotation is not taken for a new opening.
std::vector<Claim> Quotes(const Units& said, std::size_t from) {
  std::vector<Claim> quotes;
  std::size_t at = from;
  while (at < said.size()) {
    const auto pair = std::ranges::find_if(
        CardStyler::QuoteMarks, [&](const auto& marks) { return marks.first == said[at]; });
    if (pair != CardStyler::QuoteMarks.end()) {
      const std::size_t close = said.find(pair->second, at + 1);
      if (close != Units::npos) {
        quotes.push_back({at, close + 1, CardInk::Italic, false});
        at = close + 1;
        continue;
      }
    }
    ++at;
  }
  return quotes;
}

// Finds passages in ASCII or full-width brackets, each closed by the first bracket of its own
// kind. Nesting is not tracked, and an unclosed passage runs to the end of the text.
std::vector<Range> Parentheses(const Units& text, std::size_t from) {
  std::vector<Range> passages;
  std::size_t at = from;
  while (at < text.size()) {
    const char16_t open = text[at];
    if (open != u'(' && open != u'\uFF08') {
      ++at;
      continue;
    }
    const std::size_t close = text.find(open == u'(' ? u')' : u'\uFF09', at + 1);
    const std::size_t end = close == Units::npos ? text.size() : close + 1;
    passages.push_back({at, end});
    at = end;
  }
  return passages;
}

bool UpperAfterOpening(const Units& text, const Range& passage) {
  for (std::size_t at = passage.Start + 1; at < text.size(); ++at) {
    if (!unicode::IsWhiteSpace(text[at])) return unicode::IsUpper(text[at]);
  }
  return false;
}

// Picks the bracketed passages that are reminders. When both texts hold equally many, they are
// paired by position and the English capital decides for the translation. Otherwise the shown text
// is judged alone: by its own capital or, in CJK languages, by a length over 4 units with
// brackets, so at least three units inside.
std::vector<Range> Reminders(const Units& english, const Units& said, std::size_t from,
                             GameLanguage language) {
  const std::vector<Range> shown = Parentheses(said, from);
  // The flag's own brackets are skipped, as `from` does for the shown text; counting them on one
  // side only would upset the pairing.
  const std::vector<Range> written = Parentheses(english, EnglishFlag(english).Length);
  std::vector<Range> reminders;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const bool reminder = shown.size() == written.size()
                              ? UpperAfterOpening(english, written[i])
                              : UpperAfterOpening(said, shown[i]) ||
                                    (IsCjkLanguage(language) && shown[i].End - shown[i].Start > 4);
    if (reminder) reminders.push_back(shown[i]);
  }
  return reminders;
}

// Adds the slant and keeps the weight, so a bold term inside a reminder still stands out.
CardInk Italicised(CardInk ink) {
  return ink == CardInk::Bold || ink == CardInk::BoldItalic ? CardInk::BoldItalic : CardInk::Italic;
}

}  // namespace

// Worked example: "(Fast): Draw 2." in English claims [0, 7) for the flag and [8, 12) for "Draw".
// The cuts are 0, 7, 8, 12 and 15, giving "(Fast):" in BoldItalic, " " in Regular, "Draw" in Bold
// and " 2." in Regular.
std::vector<StyledRun> detail::StyledRuns(std::string_view englishText, std::string_view saidText,
                                          std::size_t lead, GameLanguage language) {
  const Units english = unicode::ToUtf16(englishText);
  const Units said = unicode::ToUtf16(saidText);
  if (said.empty()) return {};
  if (IsChoice(englishText)) return {{std::string(saidText), CardInk::Bold, true}};

  std::vector<Claim> claims;
  const Flag flag = EnglishFlag(english);
  // The English length holds only when the shown text is the English text. A translated flag is
  // taken to end at its first colon, searched for in the first 40 units; without one, nothing is
  // claimed as a flag.
  const std::size_t flagLength =
      flag.Length == 0 ? 0 : (said == english ? flag.Length : PastFirstColon(said, 40));
  std::size_t from = 0;
  if (flagLength > 0) {
    claims.push_back({0, flagLength, flag.Ink, true});
    from = flagLength;
  } else if (lead > 0 && said.size() >= lead) {
    // Reached only when no flag was claimed. A lead longer than the shown text is ignored.
    claims.push_back({0, lead, CardInk::Bold, true});
    from = lead;
  }
  const std::vector<Claim> quotes = Quotes(said, from);
  claims.insert(claims.end(), quotes.begin(), quotes.end());
  // Starting at `from` keeps terms inside the flag or lead from claiming an ink of their own.
  MatcherOf(language).Claims(said, from, quotes, claims);
  std::ranges::stable_sort(claims, {}, &Claim::Start);
  const std::vector<Range> reminders = Reminders(english, said, from, language);

  // With every claim and reminder edge among the cuts, each piece lies either wholly inside or
  // wholly outside each of them. Removing duplicate cuts prevents empty runs.
  std::vector<std::size_t> cuts = {0, said.size()};
  for (const Claim& claim : claims) cuts.insert(cuts.end(), {claim.Start, claim.End});
  for (const Range& reminder : reminders) cuts.insert(cuts.end(), {reminder.Start, reminder.End});
  std::ranges::sort(cuts);
  cuts.erase(std::ranges::unique(cuts).begin(), cuts.end());

  std::vector<StyledRun> runs;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const std::size_t start = cuts[i];
    const std::size_t end = cuts[i + 1];
    StyledRun run{unicode::FromUtf16(std::u16string_view(said).substr(start, end - start))};
    const auto covering = std::ranges::find_if(
        claims, [&](const Claim& claim) { return claim.Start <= start && end <= claim.End; });
    if (covering != claims.end()) {
      run.Ink = covering->Ink;
      run.Unbroken = covering->Unbroken;
    }
    // A reminder is laid over the claim instead of replacing it, so a term inside keeps its
    // Unbroken mark.
    if (std::ranges::any_of(reminders, [&](const Range& reminder) {
          return reminder.Start <= start && end <= reminder.End;
        })) {
      run.Ink = Italicised(run.Ink);
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

namespace {

std::vector<StyledRun> Runs(std::string_view english, std::string_view said, std::size_t lead,
                            GameLanguage language) {
  return detail::StyledRuns(english, said, lead, language);
}

// Groups the lines of an effect into paragraphs, testing for a choice first, then for a quest, and
// otherwise joining everything into one paragraph.
class EffectStyler {
 public:
  EffectStyler(GameLanguage language) : language_(language) {}

  // Looks up the whole English line as the key; a line not in the table is shown in English.
  std::string Translated(const std::string& english) const {
    if (language_ == GameLanguage::English) return english;
    const words::CardWordTable& table = words::Narration::CardWords(language_);
    const auto found = table.find(english);
    return found == table.end() ? english : std::string(found->second);
  }

  std::vector<StyledParagraph> Paragraphs(const std::vector<std::string>& lines) const {
    std::vector<StyledParagraph> paragraphs;
    // The "Choose 2:" line becomes an unbulleted heading and each line after it a bullet, so two
    // options give three paragraphs.
    if (!lines.empty() && IsChoice(lines.front())) {
      for (std::size_t i = 0; i < lines.size(); ++i) {
        paragraphs.push_back({i > 0, Runs(lines[i], Translated(lines[i]), 0, language_)});
      }
      return paragraphs;
    }
    const std::vector<words::QuestPart> parts = words::QuestText::Parts(lines);
    if (std::ranges::find(parts, words::QuestPart::Heading) != parts.end()) {
      return Quest(lines, parts);
    }
    Open open;
    for (const std::string& line : lines) Join(open, line);
    paragraphs.push_back({false, Runs(open.English, open.Said, 0, language_)});
    return paragraphs;
  }

 private:
  // A paragraph still being gathered. English and Said grow together, line by line, so that
  // StyledRuns can compare them.
  struct Open {
    std::string English;
    std::string Said;
    bool Bullet = false;
    std::size_t Lead = 0;
    // Tells whether a line has been joined yet. The strings cannot tell, since a joined line may
    // itself be empty.
    bool Empty = true;
  };

  void Join(Open& open, const std::string& line) const {
    if (!open.Empty) {
      open.English += ' ';
      if (!JoinsWithNothing(language_)) open.Said += ' ';
    }
    open.English += line;
    open.Said += Translated(line);
    open.Empty = false;
  }

  // An objective or reward starts a new paragraph and any other line continues the open one.
  // Heading, objective, objective, reward gives four paragraphs, the middle two bulleted. `parts`
  // must hold one entry for each line.
  std::vector<StyledParagraph> Quest(const std::vector<std::string>& lines,
                                     const std::vector<words::QuestPart>& parts) const {
    std::vector<StyledParagraph> paragraphs;
    Open open;
    const auto close = [&] {
      paragraphs.push_back({open.Bullet, Runs(open.English, open.Said, open.Lead, language_)});
      open = Open();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool opens =
          parts[i] == words::QuestPart::Objective || parts[i] == words::QuestPart::Reward;
      // The first line never closes anything, which avoids an empty paragraph at the front.
      if (i > 0 && opens) {
        close();
        // Set only after close(), which resets `open`.
        open.Bullet = parts[i] == words::QuestPart::Objective;
        if (parts[i] == words::QuestPart::Reward) {
          // Measured on the translated line alone, which works because this line begins the
          // paragraph.
          open.Lead = words::QuestText::RewardWord(Translated(lines[i]));
        }
      }
      Join(open, lines[i]);
    }
    close();
    return paragraphs;
  }

  GameLanguage language_;
};

// Works byte by byte, which leaves UTF-8 intact: the bytes of a multi-byte character never equal
// these ASCII characters. Quotation marks pass unchanged, so the result suits element text, not
// attribute values.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&') {
      escaped += "&amp;";
    } else if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string Tagged(CardInk ink, std::string_view text) {
  switch (ink) {
    case CardInk::Bold: return "<b>" + std::string(text) + "</b>";
    case CardInk::Italic: return "<i>" + std::string(text) + "</i>";
    case CardInk::BoldItalic: return "<b><i>" + std::string(text) + "</i></b>";
    case CardInk::Regular: break;
  }
  return std::string(text);
}

}  // namespace

// Gives back the whole shown text, as StyledRuns puts every unit into exactly one run.
std::string StyledParagraph::Text() const {
  std::string text;
  for (const StyledRun& run : Runs) text += run.Text;
  return text;
}

// Requirements are translated but not inked; only effects go through the paragraph and run steps.
StyledCardText CardStyler::Style(std::string_view rulesText, GameLanguage language) {
  const wire::PrintedText printed = wire::RulesMarkup::Parse(rulesText);
  const EffectStyler styler(language);
  StyledCardText styled;
  for (const std::string& line : printed.Requirements) {
    styled.Requirements.push_back(styler.Translated(line));
  }
  for (const wire::PrintedEffect& effect : printed.Effects) {
    styled.Effects.push_back({effect.Trigger, styler.Paragraphs(effect.Lines)});
  }
  return styled;
}

std::span<const CardTerm> CardStyler::Terms() { return TermTable(); }

// Compares exactly, case included, and knows only the listed forms: "Recruited" has an entry,
// while "Spinning" has none although the matcher inks it.
std::optional<CardInk> CardStyler::InkOf(std::string_view term) {
  for (const CardTerm& known : TermTable()) {
    if (known.Term == term) return known.Ink;
  }
  return std::nullopt;
}

std::string CardStyler::Html(const StyledEffect& effect) {
  std::string html;
  for (std::size_t i = 0; i < effect.Paragraphs.size(); ++i) {
    if (i > 0) html += "<br>";
    for (const StyledRun& run : effect.Paragraphs[i].Runs) html += Tagged(run.Ink, run.Text);
  }
  return html;
}

std::string CardStyler::SiteHtml(const StyledEffect& effect, GameLanguage language) {
  std::string html;
  // True while a <ul> is open. Consecutive bullets share one list, which the next unbulleted
  // paragraph closes, or the end of the effect.
  bool listing = false;
  for (const StyledParagraph& paragraph : effect.Paragraphs) {
    if (paragraph.Bullet && !listing) html += "<ul>";
    if (!paragraph.Bullet && listing) html += "</ul>";
    listing = paragraph.Bullet;
    if (paragraph.Bullet) html += "<li>";
    for (const StyledRun& run : Glued(paragraph.Runs, language)) {
      html += Tagged(run.Ink, Escaped(run.Text));
    }
    if (paragraph.Bullet) html += "</li>";
  }
  if (listing) html += "</ul>";
  return html;
}

// Returns one run for each run given, with ink and Unbroken kept. The text may grow, so positions
// measured before this call do not fit the result.
std::vector<StyledRun> CardStyler::Glued(std::span<const StyledRun> runs, GameLanguage language) {
  Units whole;
  for (const StyledRun& run : runs) whole += unicode::ToUtf16(run.Text);
  std::vector<StyledRun> glued;
  // Position in the joined text, advanced along with `i` across all runs. This lets a digit at the
  // end of one run bind a space that opens the next.
  std::size_t at = 0;
  for (const StyledRun& run : runs) {
    const Units units = unicode::ToUtf16(run.Text);
    Units out;
    for (std::size_t i = 0; i < units.size(); ++i, ++at) {
      const char16_t unit = units[i];
      const bool afterDigit = at > 0 && unicode::IsDigit(whole[at - 1]);
      out += unit == u' ' && (run.Unbroken || afterDigit) ? u'\u00A0' : unit;
      // Japanese and Chinese allow a line break between a digit and the character after it, so a
      // word joiner goes between them. In "10枚" it follows the 0 only, because the 1 is followed
      // by another digit.
      if (JoinsWithNothing(language) && unicode::IsDigit(unit) && at + 1 < whole.size() &&
          !unicode::IsDigit(whole[at + 1]) && whole[at + 1] != u' ') {
        out += u'\u2060';
      }
    }
    glued.push_back({unicode::FromUtf16(out), run.Ink, run.Unbroken});
  }
  return glued;
}

std::string CardStyler::GluedText(std::string_view text, GameLanguage language) {
  const StyledRun run{std::string(text), CardInk::Regular, false};
  // front() is valid even for an empty text, since the single run given always yields one run.
  return Glued(std::span(&run, 1), language).front().Text;
}

bool CardStyler::Cased(GameLanguage language) { return !IsCjkLanguage(language); }
bool CardStyler::Spaced(GameLanguage language) { return !JoinsWithNothing(language); }

}  // namespace quennath::presentation
