/*
 * Hands the link of a new launch to an instance that is already running, or queues it here when
 * none takes it. `Start` tries to send before it creates the inbox, whose socket later launches
 * connect to. `Deliver` moves what has arrived into `Waiting` and raises it once `Activated` has a
 * subscriber. The sockets are non-blocking, so a silent caller is simply asked again at the next
 * delivery.
 */
#include "platform/host/deep_links.h"

#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/clock.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/detail/descriptor.h"
#include "platform/host/device.h"
#include "platform/host/window.h"

namespace quennath::host {
namespace {

constexpr std::size_t kLongestLink = 16 * 1024;
constexpr int kBacklog = 16;
constexpr Seconds kTakeOverInterval{1};

// The scheme matches in any case of letters. A text over the limit is no link even when its scheme
// fits, and `Hear` relies on that.
bool IsLink(const std::string& text) {
  for (const std::string_view scheme : {"quennath:", "quennathtcg:"})
    if (strncasecmp(text.c_str(), scheme.data(), scheme.size()) == 0)
      return text.size() <= kLongestLink;
  return false;
}

/// An abstract socket's name: it leaves no file behind after a crash, but any user can reach it or
/// take it, so both ends check who the other is.
class Meeting {
 public:
  Meeting() {
    // The user and the data folder make up the name, so instances with different folders do not
    // meet.
    const std::string name = fmt::format("quennath-links-{}-{:x}", geteuid(),
                                         std::hash<std::string>()(Folders::Data().string()));
    // An abstract name begins with a null byte and has no terminator, so the length decides where
    // it ends: the path's offset, that null byte, and as many characters as `copy` could fit.
    length_ = offsetof(sockaddr_un, sun_path) + 1 +
              name.copy(address_.sun_path + 1, sizeof address_.sun_path - 1);
  }

  /// None when another instance already listens.
  Descriptor Listen() const {
    Descriptor listener = NewSocket();
    const bool listens = bind(listener.Number(), Address(), length_) == 0 &&
                         listen(listener.Number(), kBacklog) == 0;
    // On failure `listener` is closed on return, which also gives up a name that it had bound.
    return listens ? std::move(listener) : Descriptor();
  }

  bool Send(const std::string& link) const {
    const Descriptor connection = NewSocket();
    // The peer is checked before the link leaves, so that another user's program never receives
    // it. `MSG_NOSIGNAL` makes a closed connection an ordinary failure instead of a signal that
    // would end the process.
    return connect(connection.Number(), Address(), length_) == 0 && IsOurUser(connection) &&
           send(connection.Number(), link.data(), link.size(), MSG_NOSIGNAL) > 0;
  }

  static bool IsOurUser(const Descriptor& connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(connection.Number(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == geteuid();
  }

 private:
  static Descriptor NewSocket() {
    return Descriptor(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  }
  const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&address_); }

  sockaddr_un address_{.sun_family = AF_UNIX};
  socklen_t length_ = 0;
};

/// Receives what later launches send, without ever blocking.
class Inbox {
 public:
  std::vector<std::string> Collect() {
    if (!listener_) TryToTakeOver();
    if (listener_) AcceptCallers();
    std::vector<std::string> links;
    // Callers that have not spoken yet stay for the next call; the others are closed as they are
    // erased.
    std::erase_if(callers_, [&](const Descriptor& caller) { return Hear(caller, links); });
    return links;
  }

 private:
  /// The instance that was listening may have ended.
  void TryToTakeOver() {
    // One attempt a second at most, counted from construction, where the first `Listen` took
    // place.
    if (Clock::Now() < triedAt_ + kTakeOverInterval) return;
    triedAt_ = Clock::Now();
    listener_ = meeting_.Listen();
  }

  void AcceptCallers() {
    // Ends when `accept4` gives -1, which makes an empty descriptor. A caller of another user is
    // closed at the end of its turn.
    while (Descriptor caller{
        accept4(listener_.Number(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)})
      if (Meeting::IsOurUser(caller)) callers_.push_back(std::move(caller));
  }

  /// False while `caller` has yet to speak.
  static bool Hear(const Descriptor& caller, std::vector<std::string>& links) {
    // One byte more than the longest link, because `recv` cuts a longer message to the buffer:
    // 20000 bytes arrive as 16385 and fail `IsLink`, where an exact buffer would let a shortened
    // link pass.
    std::string text(kLongestLink + 1, '\0');
    const ssize_t size = recv(caller.Number(), text.data(), text.size(), 0);
    if (size < 0) return errno != EAGAIN && errno != EINTR;
    // A caller that closed without a word gives size 0, hence an empty text that is no link, and
    // is dropped.
    text.resize(size);
    if (IsLink(text)) links.push_back(std::move(text));
    return true;
  }

  // Has to stay above `listener_`, whose initialiser uses it.
  Meeting meeting_;
  Descriptor listener_ = meeting_.Listen();
  Seconds triedAt_ = Clock::Now();
  std::vector<Descriptor> callers_;
};

struct LinkState {
  std::optional<Inbox> FromOtherLaunches;
  std::vector<std::string> Waiting;
  Signal<const std::string&> Activated;
};

LinkState& State() { return ProcessState::Get<LinkState>(); }

}  // namespace

std::optional<std::string> DeepLinks::Among(std::span<const std::string> arguments) {
  for (const std::string& argument : arguments)
    if (IsLink(argument)) return argument;
  return std::nullopt;
}

bool DeepLinks::Start(std::span<const std::string> arguments) {
  if (auto link = Among(arguments)) {
    // Has to come before the inbox exists, or this instance could reach its own listener and end
    // with the link undelivered.
    if (Meeting().Send(*link)) return false;
    Inject(std::move(*link));
  }
  State().FromOtherLaunches.emplace();
  return true;
}

Signal<const std::string&>& DeepLinks::Activated() { return State().Activated; }
void DeepLinks::Inject(std::string link) { State().Waiting.push_back(std::move(link)); }

void DeepLinks::Deliver() {
  LinkState& state = State();
  if (state.FromOtherLaunches) {
    for (std::string& link : state.FromOtherLaunches->Collect()) {
      Inject(std::move(link));
      Window::Raise();
    }
  }
  if (state.Activated.empty()) return;
  // The queue is emptied before the handlers run, so a link that one of them injects waits for the
  // next delivery and does not disturb this loop.
  for (const std::string& link : std::exchange(state.Waiting, {}))
    log::Contain("A handler of a deep link", [&] { state.Activated(link); });
}

}  // namespace quennath::host
