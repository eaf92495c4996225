/*
 * Places a rating on a fixed table of rungs and computes a rating after a duel by the Elo formula.
 * The table must stay in ascending order of From, because the search stops at the first rung not
 * yet reached.
 */
#include "sandbox/web/ladder.h"

#include <array>
#include <cmath>
#include <string_view>

namespace quennath::sandbox::ladder {
namespace {

struct Rung {
  int From;
  std::string_view Tier;
  int Division;
};

// Three divisions to a tier, the third the lowest; Master has one rung and no numeral.
constexpr std::array kRungs{
    Rung{0, "Rookie", 3},     Rung{800, "Rookie", 2},   Rung{850, "Rookie", 1},
    Rung{900, "Bronze", 3},   Rung{967, "Bronze", 2},   Rung{1034, "Bronze", 1},
    Rung{1100, "Silver", 3},  Rung{1167, "Silver", 2},  Rung{1234, "Silver", 1},
    Rung{1300, "Gold", 3},    Rung{1367, "Gold", 2},    Rung{1434, "Gold", 1},
    Rung{1500, "Diamond", 3}, Rung{1567, "Diamond", 2}, Rung{1634, "Diamond", 1},
    Rung{1700, "Master", 0},
};

int Factor(int rating, int ratedDuels) {
  if (ratedDuels < 20) return 40;
  return rating <= 2400 ? 20 : 10;
}

Rank RankOf(const Rung& rung) { return Rank{std::string(rung.Tier), rung.Division}; }

}  // namespace

Standing StandingAt(int rating) {
  // A rating of 1000 climbs past 967 and stops before 1034: Bronze 2, From 967, To 1034. One below
  // zero stays on the first rung.
  std::size_t at = 0;
  while (at + 1 < kRungs.size() && rating >= kRungs[at + 1].From) ++at;
  Standing standing{.Now = RankOf(kRungs[at]), .From = kRungs[at].From};
  if (at + 1 < kRungs.size()) {
    standing.Next = RankOf(kRungs[at + 1]);
    standing.To = kRungs[at + 1].From;
  }
  return standing;
}

int Rated(int mine, int ratedDuels, int theirs, Result result) {
  const double expected = 1.0 / (1.0 + std::pow(10.0, (theirs - mine) / 400.0));
  const double scored = result == Result::Win ? 1.0 : result == Result::Draw ? 0.5 : 0.0;
  // Adding 0.5 and flooring rounds to the nearest whole number. With 30 rated duels, 1000 beating
  // 1200 expects about 0.24, gains about 15.2 and becomes 1015.
  return static_cast<int>(std::floor(mine + Factor(mine, ratedDuels) * (scored - expected) + 0.5));
}

}  // namespace quennath::sandbox::ladder
