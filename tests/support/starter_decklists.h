#pragma once

#include <map>
#include <string>
#include <vector>

namespace quennath {

/// A starter deck as the game prints it: the Main Deck's cards with their copies, and the Nexus
/// Deck in its order. Written out here once, apart from every table that the code reads, for the
/// tests of the client's starter decks and of the stand-in's opening documents alike.
struct StarterDecklist {
  std::map<std::string, int> Main;
  std::vector<std::string> Nexus;

  std::map<std::string, int> NexusCounts() const {
    std::map<std::string, int> counts;
    for (const std::string& card : Nexus) ++counts[card];
    return counts;
  }
};

inline const StarterDecklist kMercenaries{
    .Main = {{"baseset-brave-squire", 3},
             {"baseset-messenger-dragon", 3},
             {"baseset-blacksmith", 3},
             {"baseset-goldenclad-dragon", 3},
             {"baseset-golden-idol", 2},
             {"baseset-goldenclad-knight", 2},
             {"baseset-damaged-sword", 2},
             {"baseset-dragonsteel-sword", 2},
             {"baseset-soulbound-sword", 2},
             {"baseset-colosseum", 2},
             {"baseset-cleanse", 1},
             {"baseset-reinforcements", 1},
             {"baseset-dragons-hoard", 2},
             {"baseset-boss-battle", 2}},
    .Nexus = {"baseset-dragon-knight", "baseset-zuded-dragon", "baseset-holy-grail",
              "baseset-one-more-chance", "baseset-to-be-just-like-you"}};

inline const StarterDecklist kRiseOfThePhoenix{
    .Main = {{"baseset-martyr-of-the-phoenix", 3},
             {"baseset-studious-sorceress", 3},
             {"baseset-storm-elemental", 3},
             {"baseset-fire-dancer", 2},
             {"baseset-flame-elemental", 2},
             {"baseset-staff-of-the-fireborn", 1},
             {"baseset-temple-of-the-phoenix", 2},
             {"baseset-alchemy", 3},
             {"baseset-rune-of-flames", 2},
             {"baseset-rune-of-knowledge", 3},
             {"baseset-ignite", 1},
             {"baseset-nexus", 1},
             {"baseset-incinerate", 2},
             {"baseset-radiance", 2}},
    .Nexus = {"baseset-phoenix-envoy-hikara", "baseset-the-immortal-phoenix", "baseset-double-down",
              "baseset-gluttony", "baseset-immortality"}};

}  // namespace quennath
