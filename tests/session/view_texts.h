#pragma once

#include <string>

/// The texts of the smallest views that the protocol accepts, for tests of what carries them.
namespace quennath::session::view_texts {

/// `cards` holds the members "army", "legendZone", "discard" and "exile".
std::string Board(int hp, const std::string& cards = R"("army":[],"legendZone":null,)"
                                                     R"("discard":[],"exile":[])");

/// Each is of turn `turn`, seen from `seat` (One unless said), with nothing on the table.
std::string PlayerView(int turn, const std::string& seat = "One");
std::string SpectatorView(int turn, const std::string& seat = "One");
std::string OmniscientView(int turn);

}  // namespace quennath::session::view_texts
