#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "wire/events.h"
#include "wire/record/list.h"

namespace quennath::presentation {

/// Every event a board's viewer has been told, in order. Readers follow it with cursors of their
/// own, indices into `Entries`, and start again from its end when the board's `Seeks` moves, since
/// only a replay's seek replaces it. Main thread; owned by the board presenter.
class EventHistory {
 public:
  std::span<const wire::EventView> Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }

  /// Appends; none appends nothing.
  void Remember(const std::optional<wire::List<wire::EventView>>& earlier);
  void Remember(const wire::List<wire::EventView>& earlier);
  /// Replaces the whole history, as a seek must.
  void Replace(const wire::List<wire::EventView>& everything);

  /// The events that arrived with the last drawing: none for a spectator's drawing or a seek.
  const std::optional<wire::List<wire::EventView>>& Since() const { return since_; }
  void ArrivedWith(std::optional<wire::List<wire::EventView>> since) {
    since_ = std::move(since);
    ++sinceSerial_;
  }
  /// Moves each time `Since` is handed anew, so that a reader can tell one list from the next
  /// although the same object holds them.
  int SinceSerial() const { return sinceSerial_; }

  /// The last batch of events read in seated mode that was not empty; empty until one was read.
  const wire::List<wire::EventView>& Recent() const { return recent_; }
  void HeardRecently(const wire::List<wire::EventView>& batch);

  /// The protocol revision of the seat view shown last, as the seated duel behaviour records it.
  std::optional<int> ShownRevision() const { return shownRevision_; }
  void ShownAt(std::optional<int> revision) { shownRevision_ = revision; }

 private:
  std::vector<wire::EventView> entries_;
  std::optional<wire::List<wire::EventView>> since_;
  wire::List<wire::EventView> recent_;
  std::optional<int> shownRevision_;
  int sinceSerial_ = 0;
};

}  // namespace quennath::presentation
