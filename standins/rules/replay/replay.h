#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "wire/enumerations.h"
#include "wire/events.h"
#include "wire/views.h"

namespace quennath::rules {

/// A duel's record played again, step by step, for one watching seat: first its opening, then each
/// move or forfeit. The whole record is played when it opens, so a record that no longer plays is
/// known at once. One thread at a time.
class Replay {
 public:
  /// The table after one step, both hands shown, with that step's events as the watcher heard them.
  struct Frame {
    wire::OmniscientView View;
    wire::List<wire::EventView> Events;
  };

  /// Why a record cannot be played here.
  struct OutOfDate {
    wire::ReplayStaleness Reason{};
    std::string Detail;
  };

  /// Throws `ArgumentError`, saying why, for a text that is no record at all and for a card set
  /// that this library does not hold.
  static std::variant<Replay, OutOfDate> Open(std::string_view cardSet, std::string_view record,
                                              wire::PlayerId watcher);

  /// How far the record being opened, or the last one opened, has been played: moves played in
  /// the high 32 bits and their total in the low 32. Takes no lock, so any thread may ask while
  /// another opens.
  static std::int64_t Progress();

  int FrameCount() const { return static_cast<int>(frames_.size()); }
  /// None once every frame has been given.
  std::optional<Frame> Next();

 private:
  explicit Replay(std::vector<Frame> frames) : frames_(std::move(frames)) {}

  std::vector<Frame> frames_;
  std::size_t next_ = 0;
};

}  // namespace quennath::rules
