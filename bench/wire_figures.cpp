/*
 * Times how long a session response takes to decode against nlohmann's plain parse of the same
 * compact text, and registers the measurement under its name prefix.
 */
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/figures.h"
#include "core/files.h"
#include "wire/protocol_json.h"
#include "wire/session_messages.h"

namespace quennath::bench {
namespace {

void MeasureDecoding() {
  const std::string answer =
      files::Read(QUENNATH_SOURCE_DIR "/tests/wire/fixtures/mid_duel_view.json");
  // The fixture is indented for its readers; the engine's answers are not.
  const std::string text = nlohmann::ordered_json::parse(answer).dump();

  const Seconds decode = TimePerCall(
      [&] { benchmark::DoNotOptimize(wire::ProtocolJson::Decode<wire::SessionResponse>(text)); });
  const Seconds parse = TimePerCall([&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); });
  // A ratio, not a time: 3 ms to decode against 2 ms to parse would report 1.5.
  Report("wire.decode_vs_nlohmann_parse", decode / parse);
}

const Measurement kDecoding("wire.decode_", MeasureDecoding);

}  // namespace
}  // namespace quennath::bench
