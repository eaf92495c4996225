/*
 * Buffers at most one deep link between the activation signal and the menu shell: while connected,
 * each activation overwrites the held url, and `HandOver` disconnects, empties the slot and passes
 * the url on.
 */
#include "menus/kit/startup_links.h"

#include <utility>

#include <sigc++/connection.h>

#include "core/process_state.h"
#include "platform/host/deep_links.h"

namespace quennath::menus {
namespace {

struct LinksState {
  sigc::connection Listening;
  std::optional<std::string> Held;
};

LinksState& State() { return ProcessState::Get<LinksState>(); }

}  // namespace

void StartupLinks::Listen() {
  LinksState& state = State();
  if (state.Listening.connected()) return;
  state.Listening = host::DeepLinks::Activated().connect([](const std::string& url) { Keep(url); });
}

bool StartupLinks::Listening() { return State().Listening.connected(); }

void StartupLinks::Keep(std::string url) { State().Held = std::move(url); }

void StartupLinks::HandOver(const std::function<void(const std::string&)>& handle) {
  LinksState& state = State();
  state.Listening.disconnect();
  // Emptied before `handle` runs, so a link is delivered once even if the handler throws or comes
  // back here. Without a handler the link is dropped.
  const std::optional<std::string> held = std::exchange(state.Held, std::nullopt);
  if (handle && held) handle(*held);
}

const std::optional<std::string>& StartupLinks::Held() { return State().Held; }

}  // namespace quennath::menus
