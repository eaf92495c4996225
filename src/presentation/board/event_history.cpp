/*
 * Keeps the full run of events, with the latest batch that held any set apart from it.
 */
#include "presentation/board/event_history.h"

namespace quennath::presentation {

void EventHistory::Remember(const std::optional<wire::List<wire::EventView>>& earlier) {
  if (earlier) Remember(*earlier);
}

void EventHistory::Remember(const wire::List<wire::EventView>& earlier) {
  entries_.insert(entries_.end(), earlier.begin(), earlier.end());
}

void EventHistory::Replace(const wire::List<wire::EventView>& everything) {
  entries_.assign(everything.begin(), everything.end());
}

// An empty batch leaves `recent_` alone, so a quiet read does not wipe it.
void EventHistory::HeardRecently(const wire::List<wire::EventView>& batch) {
  if (!batch.empty()) recent_ = batch;
}

}  // namespace quennath::presentation
