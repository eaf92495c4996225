/*
 * Sends HTTP requests through curl, either collecting the whole answer or handing it to a reader
 * in pieces. A request is checked, waits at `ConnectionGate` for a free connection to its host,
 * and is then driven by `Run` on the calling thread until it ends, is stopped or passes its
 * deadline. Meanwhile curl calls `TakeHeader` and `TakeBody`, which fill a `Receiving` that
 * belongs to that one request. The gate's counts are shared across the process and keyed by the
 * form of the address that `HostOf` gives.
 */
#include "core/http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>

#include "core/process_state.h"

namespace quennath {
namespace {

// Changes ASCII letters only, whatever the locale, which is what scheme, host and header names
// need.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view one, std::string_view two) {
  if (one.size() != two.size()) return false;
  for (std::size_t index = 0; index < one.size(); ++index) {
    if (Lower(one[index]) != Lower(two[index])) return false;
  }
  return true;
}

bool HoldsLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// Runs before a connection is taken, so a malformed request neither waits nor uses one. A line
// break in a header would end it early and start another, and a colon in a name would move the
// split between name and value.
void CheckSendable(const HttpRequest& request) {
  if (!IsWebUrl(request.Url)) {
    throw ArgumentError("request", "only absolute http and https addresses are requested");
  }
  if (request.Method.empty() ||
      request.Method.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos) {
    throw ArgumentError("request", "an HTTP method is a word in capitals");
  }
  for (const HttpHeader& header : request.Headers) {
    if (header.Name.empty() || HoldsLineBreak(header.Name) || HoldsLineBreak(header.Value) ||
        header.Name.find(':') != std::string::npos) {
      throw ArgumentError("request", "a header's name or value holds a line break or a colon");
    }
  }
}

/// curl is initialised once, before any thread uses it.
void InitialiseCurl() {
  // The first caller runs this while others wait for it. The outcome is kept, so after a failure
  // later calls throw as well.
  static const bool initialised = [] {
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }();
  if (!initialised) throw HttpUnreachableError("the HTTP library could not be initialised");
}

// What the curl callbacks know of one request. curl holds a plain pointer to it, so it must stay
// in place until the transfer is over. `Head` and `Piece` are set for streaming only, and
// `TakeBody` tells the two modes apart by `Piece`.
struct Receiving {
  std::size_t MostBodyBytes = 0;
  HttpResponse Response;
  bool TooLarge = false;
  /// Streaming: the handle, the reader's two callbacks and whether the reader has had enough.
  CURL* Handle = nullptr;
  const std::function<bool(const HttpResponse&)>* Head = nullptr;
  const std::function<bool(std::string_view)>* Piece = nullptr;
  bool HeadGiven = false;
  bool Enough = false;
  /// When the answer last made progress, on the `Clock`: when another `kProgressBytes` had come.
  std::atomic<double> Moved{0};
  std::size_t SinceMoved = 0;
};

/// What counts as progress: a stall is judged by how much comes, not by its last byte, so that a
/// server that trickles a byte now and then cannot hold a stream open for ever.
constexpr std::size_t kProgressBytes = 16 * 1024;

void Arrived(Receiving& receiving, std::size_t length) {
  receiving.SinceMoved += length;
  // Arrivals of 10 KiB and 5 KiB leave the time alone; 1 KiB more reaches 16 KiB, stamps it and
  // starts the count again from zero. Header bytes count too.
  if (receiving.SinceMoved < kProgressBytes) return;
  receiving.SinceMoved = 0;
  receiving.Moved = Clock::Now().count();
}

// Called before the first piece of the body, when the status and headers are complete, or by
// `Stream` at the end if no body came.
void GiveHead(Receiving& receiving) {
  receiving.HeadGiven = true;
  long status = 0;
  curl_easy_getinfo(receiving.Handle, CURLINFO_RESPONSE_CODE, &status);
  receiving.Response.Status = static_cast<int>(status);
  if (!(*receiving.Head)(receiving.Response)) receiving.Enough = true;
}

// Returning fewer bytes than were handed over makes curl end the transfer with an error. `Enough`
// and `TooLarge` record why, so that the caller can tell a deliberate end from a failed one.
std::size_t TakeBody(char* bytes, std::size_t size, std::size_t count, void* user) {
  auto& receiving = *static_cast<Receiving*>(user);
  const std::size_t length = size * count;
  Arrived(receiving, length);
  if (receiving.Piece) {
    if (!receiving.HeadGiven) GiveHead(receiving);
    if (receiving.Enough || !(*receiving.Piece)(std::string_view(bytes, length))) {
      receiving.Enough = true;
      return 0;
    }
    return length;
  }
  // Checked before appending, so the body held in memory does not grow past the limit, even when
  // the server announced no length.
  if (receiving.Response.Body.size() + length > receiving.MostBodyBytes) {
    receiving.TooLarge = true;
    return 0;
  }
  receiving.Response.Body.append(bytes, length);
  return length;
}

std::size_t TakeHeader(char* bytes, std::size_t size, std::size_t count, void* user) {
  auto& receiving = *static_cast<Receiving*>(user);
  const std::size_t length = size * count;
  Arrived(receiving, length);
  std::string_view line(bytes, length);
  // Each answer of a redirect or a 100 Continue starts its headers afresh.
  if (line.starts_with("HTTP/")) receiving.Response.Headers.clear();
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return length;
  auto trim = [](std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' ||
                             text.back() == '\t')) {
      text.remove_suffix(1);
    }
    return text;
  };
  receiving.Response.Headers.push_back(
      {std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
  return length;
}

/// "https://host:443" of an address that `IsWebUrl` accepts, in lower case, without user or path.
std::string HostOf(std::string_view url) {
  const std::size_t schemeEnd = url.find("://");
  std::string scheme(url.substr(0, schemeEnd));
  std::string_view authority = url.substr(schemeEnd + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  std::string host;
  for (const char c : authority) host += Lower(c);
  for (char& c : scheme) c = Lower(c);
  // A port follows the last colon, unless that colon is inside a bracketed IPv6 address.
  const std::size_t colon = host.rfind(':');
  // In "[::1]" a bracket follows the last colon, so there is no port and the default is added; in
  // "[::1]:8080" none does, so 8080 is the port. A bare colon at the end is dropped before the
  // default goes on.
  const bool hasPort = colon != std::string::npos && host.find(']', colon) == std::string::npos;
  if (!hasPort || colon + 1 == host.size()) {
    if (hasPort) host.pop_back();
    host += scheme == "https" ? ":443" : ":80";
  }
  return scheme + "://" + host;
}

/// The process's count of connections per host. Shared with the requests that hold one, so that
/// a request still running as the process's state is reset gives its connection back safely.
class ConnectionGate {
 public:
  // One connection in use, given back by the destructor however the request ends. It cannot be
  // copied, since a second copy would give the same connection back twice. Holding the gate itself
  // means that the count goes back to the gate it came from, even after a reset has made another.
  class Held {
   public:
    Held(std::shared_ptr<ConnectionGate> gate, std::string host)
        : gate_(std::move(gate)), host_(std::move(host)) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { gate_->Leave(host_); }

   private:
    std::shared_ptr<ConnectionGate> gate_;
    std::string host_;
  };

  static std::shared_ptr<ConnectionGate> Process() {
    struct State {
      std::shared_ptr<ConnectionGate> Gate = std::make_shared<ConnectionGate>();
    };
    return ProcessState::Get<State>().Gate;
  }

  /// Blocks until the host has a connection free; throws `CancelledError` when `stop` comes first.
  static Held Enter(const std::string& url, const std::stop_token& stop) {
    std::shared_ptr<ConnectionGate> gate = Process();
    std::string host = HostOf(url);
    {
      std::unique_lock lock(gate->mutex_);
      // The reference stays good during the wait, although the lock is released, because a map
      // does not move its entries and none are erased here.
      Host& counts = gate->hosts_[host];
      ++counts.Waiting;
      const bool entered =
          gate->freed_.wait(lock, stop, [&] { return counts.InUse < counts.Limit; });
      // The wait gives the condition's last value, so `entered` is false only when a stop came
      // with no connection free. `Waiting` goes down on both paths, before the throw.
      --counts.Waiting;
      if (!entered) throw CancelledError();
      ++counts.InUse;
    }
    return Held(std::move(gate), std::move(host));
  }

  void Raise(const std::string& host, int most) {
    {
      const std::lock_guard lock(mutex_);
      Host& counts = hosts_[host];
      // The limit only rises: asking for 4 where 8 is allowed leaves 8.
      counts.Limit = std::max(counts.Limit, most);
    }
    // One condition variable serves all hosts, so waking a single waiter could pick one for
    // another host and leave the right one asleep.
    freed_.notify_all();
  }

  int LimitFor(const std::string& host) {
    const std::lock_guard lock(mutex_);
    // A host not seen before gets an entry with the default limit.
    return hosts_[host].Limit;
  }

  int WaitingFor(const std::string& host) {
    const std::lock_guard lock(mutex_);
    return hosts_[host].Waiting;
  }

 private:
  struct Host {
    int Limit = HttpConnections::DefaultPerHost;
    int InUse = 0;
    int Waiting = 0;
  };

  void Leave(const std::string& host) {
    {
      const std::lock_guard lock(mutex_);
      --hosts_[host].InUse;
    }
    // Wakes all waiters for the same reason as in `Raise`; those still without a free connection
    // go back to sleep.
    freed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable_any freed_;
  std::map<std::string, Host, std::less<>> hosts_;
};

std::string CheckedHost(std::string_view url) {
  if (!IsWebUrl(url)) throw ArgumentError("url", "only http and https hosts have connections");
  return HostOf(url);
}

// Owns the handle and its header list. curl uses the list without copying it, so both live until
// the request is over.
struct Easy {
  CURL* Handle = curl_easy_init();
  curl_slist* Headers = nullptr;
  ~Easy() {
    curl_slist_free_all(Headers);
    if (Handle) curl_easy_cleanup(Handle);
  }
};

struct Multi {
  CURLM* Handle = curl_multi_init();
  ~Multi() {
    if (Handle) curl_multi_cleanup(Handle);
  }
};

// Gives each request its own pair of handles, so calls share nothing here but the size limit,
// which does not change after construction.
class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(std::size_t mostBodyBytes) : mostBodyBytes_(mostBodyBytes) {
    InitialiseCurl();
  }

  HttpResponse Send(const HttpRequest& request, Seconds timeout, std::stop_token stop) override {
    CheckSendable(request);
    if (stop.stop_requested()) throw CancelledError();
    // Declared before the handles, and so released after them: the next request for this host
    // enters once this one's handles are gone.
    const ConnectionGate::Held connection = ConnectionGate::Enter(request.Url, stop);

    Easy easy;
    Multi multi;
    if (!easy.Handle || !multi.Handle)
      throw HttpUnreachableError("the HTTP library is out of memory");
    Receiving receiving{.MostBodyBytes = mostBodyBytes_};
    Configure(easy, request, receiving);
    curl_multi_add_handle(multi.Handle, easy.Handle);
    // Set once the connection has been granted, so time spent waiting at the gate does not count
    // against `timeout`.
    const Seconds deadline = Clock::Now() + timeout;
    const CURLcode result = Run(multi, easy, [deadline] { return deadline; }, stop);
    curl_multi_remove_handle(multi.Handle, easy.Handle);

    // Looked at before `result`, because curl reports the cut-off only as a failed write, which
    // would hide the real reason.
    if (receiving.TooLarge) {
      throw HttpUnreachableError(
          fmt::format("the answer's body is longer than {} bytes", mostBodyBytes_));
    }
    if (result != CURLE_OK) throw HttpUnreachableError(curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(easy.Handle, CURLINFO_RESPONSE_CODE, &status);
    receiving.Response.Status = static_cast<int>(status);
    return std::move(receiving.Response);
  }

  void Stream(const HttpRequest& request, Seconds stall, std::stop_token stop,
              const std::function<bool(const HttpResponse&)>& head,
              const std::function<bool(std::string_view)>& piece) override {
    CheckSendable(request);
    if (stop.stop_requested()) throw CancelledError();
    const ConnectionGate::Held connection = ConnectionGate::Enter(request.Url, stop);

    Easy easy;
    Multi multi;
    if (!easy.Handle || !multi.Handle)
      throw HttpUnreachableError("the HTTP library is out of memory");
    Receiving receiving{.MostBodyBytes = mostBodyBytes_};
    receiving.Handle = easy.Handle;
    receiving.Head = &head;
    receiving.Piece = &piece;
    // Starts the stall time after the wait at the gate; left at zero, the deadline could already
    // have passed.
    receiving.Moved = Clock::Now().count();
    Configure(easy, request, receiving);
    // The reader bounds what it keeps; the answer as a whole is not held here.
    curl_easy_setopt(easy.Handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(0));
    curl_easy_setopt(easy.Handle, CURLOPT_BUFFERSIZE, 81'920L);
    curl_multi_add_handle(multi.Handle, easy.Handle);
    // Read afresh on each round of `Run`. With a stall of 30 s and progress at 100 s the deadline
    // is 130 s; another 16 KiB at 120 s moves it to 150 s.
    const auto deadline = [&receiving, stall] { return Seconds(receiving.Moved.load()) + stall; };
    CURLcode result = CURLE_OK;
    try {
      // The handlers detach the handle before the exception goes on, and a timeout is told again
      // in terms of the stall, since no fixed time was allowed for the whole answer.
      result = Run(multi, easy, deadline, stop);
    } catch (const TimeoutError&) {
      curl_multi_remove_handle(multi.Handle, easy.Handle);
      throw TimeoutError(fmt::format("too little arrived for {:.0f} s", stall.count()));
    } catch (...) {
      curl_multi_remove_handle(multi.Handle, easy.Handle);
      throw;
    }
    curl_multi_remove_handle(multi.Handle, easy.Handle);
    // Comes before the check of `result`: a reader that has had enough makes curl report an error,
    // yet the call ended as the reader wished.
    if (receiving.Enough) return;
    if (result != CURLE_OK) throw HttpUnreachableError(curl_easy_strerror(result));
    // An answer without a body never reaches `TakeBody`, so its head is given here.
    if (!receiving.HeadGiven) GiveHead(receiving);
  }

 private:
  void Configure(Easy& easy, const HttpRequest& request, Receiving& receiving) {
    CURL* handle = easy.Handle;
    curl_easy_setopt(handle, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is handed back as the answer, so a request talks only to the host whose
    // connection it counted.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals, which act on the whole process and do not suit requests on
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(mostBodyBytes_));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &TakeBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &receiving);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &TakeHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &receiving);

    if (request.Method == "GET") {
      curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
      curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
    }
    // A POST or PUT without a body still says that its content is empty.
    const bool saysLength = request.Body || request.Method == "POST" || request.Method == "PUT";
    if (saysLength) {
      // curl keeps the pointer and does not copy the body, so `request` must outlive the transfer.
      // The size is given separately, which lets the body hold zero bytes.
      curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.Body ? request.Body->data() : "");
      curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.Body ? request.Body->size() : 0));
    }
    // curl adds headers of its own that we never asked for; an empty value removes them.
    easy.Headers = curl_slist_append(easy.Headers, "Expect:");
    if (!request.Body) easy.Headers = curl_slist_append(easy.Headers, "Content-Type:");
    for (const HttpHeader& header : request.Headers) {
      // curl reads "Name:" with nothing after it as an order to remove the header. The form
      // "Name;" sends it with an empty value instead.
      const std::string line =
          header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value;
      easy.Headers = curl_slist_append(easy.Headers, line.c_str());
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, easy.Headers);
  }

  /// Drives the transfer until it ends, wakes for the deadline on the `Clock` and for a stop.
  /// `deadline` may move later as the answer comes, so the alarm is set again when it does.
  static CURLcode Run(Multi& multi, Easy& easy, const std::function<Seconds()>& deadline,
                      std::stop_token stop) {
    std::atomic<bool> woken{false};
    // Runs on whichever thread stops the request or sounds the alarm; `curl_multi_wakeup` is the
    // call that curl allows from other threads. A wake that comes just before the poll still makes
    // that poll return at once.
    auto wake = [&multi, &woken] {
      woken = true;
      curl_multi_wakeup(multi.Handle);
    };
    const std::stop_callback onStop(stop, wake);
    Seconds due = deadline();
    Alarm alarm = Clock::At(due, wake);
    for (;;) {
      int running = 0;
      if (curl_multi_perform(multi.Handle, &running) != CURLM_OK) {
        throw HttpUnreachableError("the HTTP library failed to drive the request");
      }
      // Tested before the stop and the deadline, so an answer that completed at the last moment is
      // still returned.
      if (running == 0) break;
      if (stop.stop_requested()) throw CancelledError();
      // Assigning a new alarm replaces the one for the old time; an unchanged deadline keeps its
      // alarm.
      if (const Seconds now = deadline(); now != due) {
        due = now;
        alarm = Clock::At(due, wake);
      }
      if (Clock::Now() >= due) {
        throw TimeoutError("the web server did not answer within the time allowed");
      }
      // Sleeps until there is traffic or a wake, but for no more than 1000 ms, so the stop and the
      // deadline are looked at again regularly even without one.
      curl_multi_poll(multi.Handle, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.Handle, &left)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy.Handle) {
        return message->data.result;
      }
    }
    return CURLE_OK;
  }

  std::size_t mostBodyBytes_;
};

}  // namespace

void HttpTransport::Stream(const HttpRequest& request, Seconds stall, std::stop_token stop,
                           const std::function<bool(const HttpResponse&)>& head,
                           const std::function<bool(std::string_view)>& piece) {
  // For transports that only know `Send`: the whole answer is fetched first, so `stall` limits the
  // entire request and the body is held in memory.
  HttpResponse response = Send(request, stall, stop);
  // Taken out before `head` sees the response, so the reader gets the body through `piece` alone.
  std::string body = std::exchange(response.Body, {});
  if (!head(response)) return;
  constexpr std::size_t kPiece = 81'920;
  // A body of 200,000 bytes comes as 81,920, 81,920 and 36,160; `substr` shortens the last piece
  // by itself. An empty body gives no piece.
  for (std::size_t at = 0; at < body.size(); at += kPiece) {
    if (stop.stop_requested()) throw CancelledError();
    if (!piece(std::string_view(body).substr(at, kPiece))) return;
  }
}

// Gives the first header of that name. The view points into this response and is good only while
// the response lives unchanged.
std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
  for (const HttpHeader& header : Headers) {
    if (SameIgnoringCase(header.Name, name)) return header.Value;
  }
  return std::nullopt;
}

// Other code here relies on what this accepts: `HostOf` looks for "://" without checking that it
// is there, so addresses must pass this first.
bool IsWebUrl(std::string_view url) {
  std::string_view rest;
  if (url.size() > 7 && SameIgnoringCase(url.substr(0, 7), "http://")) {
    rest = url.substr(7);
  } else if (url.size() > 8 && SameIgnoringCase(url.substr(0, 8), "https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  if (authority.empty() || authority.front() == ':' || authority.front() == '@') return false;
  for (char c : url) {
    // The cast matters where `char` is signed: bytes above 0x7f would be negative there and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  // A port, which follows the host's last colon outside a bracketed IPv6 address, is digits up to
  // 65535, or nothing for the scheme's own.
  std::string_view host = authority;
  // The last "@" ends the user part, so a colon within a password is not taken for the start of a
  // port.
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos)
    host.remove_prefix(at + 1);
  if (host.empty() || host.front() == ':') return false;
  const std::size_t colon = host.rfind(':');
  if (colon == std::string_view::npos || host.find(']', colon) != std::string_view::npos)
    return true;
  const std::string_view port = host.substr(colon + 1);
  if (!std::ranges::all_of(port, [](char c) { return c >= '0' && c <= '9'; })) return false;
  const std::size_t digits = port.find_first_not_of('0');
  // Leading zeros are skipped, so "00080" counts as two digits. At five digits, comparing as text
  // gives the same order as comparing numbers: "65535" passes, "65536" does not, and six digits
  // are too many.
  return digits == std::string_view::npos || port.size() - digits < 5 ||
         (port.size() - digits == 5 && port.substr(digits) <= "65535");
}

void HttpConnections::AtLeast(std::string_view url, int most) {
  // Holds for the process's current gate, so a reset of the state brings back the default.
  ConnectionGate::Process()->Raise(CheckedHost(url), most);
}

int HttpConnections::LimitFor(std::string_view url) {
  return ConnectionGate::Process()->LimitFor(CheckedHost(url));
}

int HttpConnections::Waiting(std::string_view url) {
  return ConnectionGate::Process()->WaitingFor(CheckedHost(url));
}

std::shared_ptr<HttpTransport> MakeHttpTransport(std::size_t mostBodyBytes) {
  // The constructor initialises curl, so a library that cannot start shows here and not at the
  // first request.
  return std::make_shared<CurlTransport>(mostBodyBytes);
}

}  // namespace quennath
