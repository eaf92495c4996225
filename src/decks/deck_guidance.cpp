/*
 * Applies the deck-building rules to a deck, using an index from card id to printing that is built
 * once from the catalogue. Checking a deck groups each part's copies by card, looks every card up
 * in that index and collects a sentence for each broken rule; a deck is legal when no sentence was
 * collected. The same index sorts Nexus Deck copies into lanes and supplies names, while the
 * starter deck is drawn from the printings in catalogue order.
 */
#include "decks/deck_guidance.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <utility>

#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::decks {
namespace {

using wire::CardKind;
using words::MenuWords;
using words::Narration;

/// Each distinct id of a part with its number of copies, in order of its first copy.
std::vector<std::pair<std::string_view, std::int64_t>> CopiesPerCard(const DeckCopies& part) {
  std::vector<std::pair<std::string_view, std::int64_t>> counts;
  // Maps an id to its position in `counts`, which stays right when that vector grows. The cards a,
  // b, a give (a, 2), (b, 1). The keys view the part's strings, so the part must outlive the
  // result.
  std::unordered_map<std::string_view, std::size_t> places;
  for (const std::string& card : part) {
    const auto [place, isNew] = places.try_emplace(card, counts.size());
    if (isNew)
      counts.emplace_back(card, 1);
    else
      ++counts[place->second].second;
  }
  return counts;
}

void Missing(std::string_view definitionId, std::vector<std::string>& problems,
             std::vector<std::string>& unknown) {
  // `unknown` is shared by both parts' checks, so an id missing from the catalogue is reported
  // once even if it lies in both decks.
  if (std::ranges::find(unknown, definitionId) != unknown.end()) return;
  unknown.emplace_back(definitionId);
  problems.push_back(MenuWords::Format(DeckGuidance::UnknownCardProblem, definitionId));
}

std::string CardName(const wire::CatalogueEntry& printing) {
  return Narration::Card(printing.Name).value_or(printing.Name);
}

}  // namespace

std::string DeckSummary::Status() const {
  return std::string(MenuWords::Say(Legal() ? "LEGAL" : "ILLEGAL"));
}

std::string DeckSummary::MetaLine() const {
  return MenuWords::Format(MetaShape, MainDeck, MenuWords::Counted(Legends, OneLegend, ManyLegends),
                           MenuWords::Counted(Wishes, OneWish, ManyWishes));
}

// Together with `is_transparent` and `std::equal_to<>`, this lets the index be searched by a view
// without building a string. The standard guarantees that a string and a view of the same text
// hash alike.
std::size_t DeckGuidance::TextHash::operator()(std::string_view text) const noexcept {
  return std::hash<std::string_view>{}(text);
}

DeckGuidance::DeckGuidance(const wire::CardCatalogue& catalogue)
    : printings_(catalogue.Printings), keywords_(catalogue.Keywords) {
  // The index points at the elements of `printings_`, so that list must be held as long as the
  // index is used.
  for (const wire::CatalogueEntry& printing : printings_)
    byId_.insert_or_assign(printing.Id.Value, &printing);
}

std::span<const wire::CatalogueEntry> DeckGuidance::Printings() const {
  return {printings_.begin(), printings_.size()};
}

std::span<const std::string> DeckGuidance::Keywords() const {
  return {keywords_.begin(), keywords_.size()};
}

const wire::CatalogueEntry* DeckGuidance::Printing(std::string_view definitionId) const {
  const auto found = byId_.find(definitionId);
  return found == byId_.end() ? nullptr : found->second;
}

std::string DeckGuidance::NameOf(std::string_view definitionId) const {
  const wire::CatalogueEntry* printing = Printing(definitionId);
  return printing ? MenuWords::CardName(printing->Name) : std::string(definitionId);
}

std::int64_t DeckGuidance::Distinct(CardKind kind) const {
  return std::ranges::count_if(printings_, [kind](const auto& each) { return each.Kind == kind; });
}

// Relies on the enumeration's order: a kind placed between Creature and Arena would count as a
// Main Deck kind without any change here.
bool DeckGuidance::MainDeckKind(CardKind kind) {
  return static_cast<int>(kind) >= static_cast<int>(CardKind::Creature) &&
         static_cast<int>(kind) <= static_cast<int>(CardKind::Arena);
}

bool DeckGuidance::NexusDeckKind(CardKind kind) {
  return kind == CardKind::LegendaryCreature || kind == CardKind::Wish;
}

DeckLanes DeckGuidance::Lanes(const DeckDocument& deck) const {
  DeckLanes lanes{.Main = deck.MainDeck().Copies(), .Legends = {}, .Wishes = {}};
  // `Copies` returns a fresh vector, so moving its entries into the lanes leaves the deck
  // untouched.
  for (DeckCopy& copy : deck.NexusDeck().Copies()) {
    const wire::CatalogueEntry* printing = Printing(copy.Card);
    auto& lane = printing && printing->Kind == CardKind::Wish ? lanes.Wishes : lanes.Legends;
    lane.push_back(std::move(copy));
  }
  return lanes;
}

void DeckGuidance::StandardDeck(DeckDocument& deck) const {
  // One queue of finishes per card id, Main Deck copies first. A card held twice in foil comes
  // back as foil, foil, plain, because `next` hands out each finish once. The queues must be
  // filled before the parts are cleared.
  std::map<std::string, std::deque<Finish>, std::less<>> kept;
  for (const DeckCopies* part : {&deck.MainDeck(), &deck.NexusDeck()})
    for (const DeckCopy& copy : part->Copies()) kept[copy.Card].push_back(copy.Finish);
  const auto next = [&kept](const std::string& card) {
    const auto found = kept.find(card);
    if (found == kept.end() || found->second.empty()) return Finish::NonFoil;
    const Finish finish = found->second.front();
    found->second.pop_front();
    return finish;
  };

  deck.MainDeck().Clear();
  deck.NexusDeck().Clear();
  constexpr int kStandardCards = 10;
  int cards = 0;
  for (const wire::CatalogueEntry& printing : printings_) {
    // Ten printings of three copies make 30 cards, exactly the fewest allowed. A catalogue with
    // fewer suitable printings gives a smaller deck, which `Summarise` then reports.
    if (cards == kStandardCards) break;
    if (!MainDeckKind(printing.Kind)) continue;
    ++cards;
    for (std::int64_t copy = 0; copy < MostCopies; ++copy)
      deck.MainDeck().Add(printing.Id.Value, next(printing.Id.Value));
  }
  int wishes = 0;
  for (const wire::CatalogueEntry& printing : printings_) {
    if (wishes == RequiredWishes) break;
    if (printing.Kind != CardKind::Wish) continue;
    ++wishes;
    deck.NexusDeck().Add(printing.Id.Value, next(printing.Id.Value));
  }
}

DeckSummary DeckGuidance::Summarise(const DeckDocument& deck) const {
  DeckSummary summary;
  auto& problems = summary.Problems;
  summary.MainDeck = static_cast<std::int64_t>(deck.MainDeck().Count());
  // Both limits are allowed: 30 and 50 pass, 29 and 51 do not. Unknown cards count towards the
  // size.
  if (summary.MainDeck < FewestMainDeck || summary.MainDeck > MostMainDeck)
    problems.push_back(
        MenuWords::Format(MainDeckSizeProblem, FewestMainDeck, MostMainDeck, summary.MainDeck));

  for (const auto& [card, count] : CopiesPerCard(deck.MainDeck())) {
    const wire::CatalogueEntry* printing = Printing(card);
    if (!printing) {
      Missing(card, problems, summary.Unknown);
      continue;
    }
    // No `continue` here, so four copies of a card of the wrong kind yield two problems, one for
    // the kind and one for the copies.
    if (!MainDeckKind(printing->Kind))
      problems.push_back(MenuWords::Format(MainDeckKindProblem, CardName(*printing),
                                           Narration::Word(printing->Kind)));
    if (count > MostCopies)
      problems.push_back(
          MenuWords::Format(MainDeckCopiesProblem, count, CardName(*printing), MostCopies));
  }

  for (const auto& [card, count] : CopiesPerCard(deck.NexusDeck())) {
    const wire::CatalogueEntry* printing = Printing(card);
    if (!printing) {
      Missing(card, problems, summary.Unknown);
      continue;
    }
    if (printing->Kind == CardKind::LegendaryCreature) {
      summary.Legends += count;
    } else if (printing->Kind == CardKind::Wish) {
      summary.Wishes += count;
    } else {
      problems.push_back(MenuWords::Format(NexusDeckKindProblem, CardName(*printing),
                                           Narration::Word(printing->Kind)));
      // A card that belongs to neither lane is reported for its kind only; its copies are not
      // checked against the limit.
      continue;
    }
    // The total alone would not catch this: two copies of one Wish and one of another make the
    // required 3, yet the pair is a problem.
    if (count > MostNexusCopies)
      problems.push_back(
          MenuWords::Format(NexusDeckCopiesProblem, count, CardName(*printing), MostNexusCopies));
  }

  // Checked after the loop, when the count is complete. Unknown cards are not in it, so two known
  // Wishes and one unknown id give both an unknown-card problem and this one.
  if (summary.Wishes != RequiredWishes)
    problems.push_back(MenuWords::Format(WishCountProblem, RequiredWishes, summary.Wishes));
  return summary;
}

}  // namespace quennath::decks
