#include "core/http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

namespace quennath {
namespace {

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
  static const bool initialised = [] {
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }();
  if (!initialised) throw HttpUnreachableError("the HTTP library could not be initialised");
}

struct Receiving {
  std::size_t MostBodyBytes = 0;
  HttpResponse Response;
  bool TooLarge = false;
  /// For a streamed answer: where the body goes, and the handle that knows its status.
  const std::function<bool(int, std::string_view)>* Sink = nullptr;
  CURL* Handle = nullptr;
  bool Stopped = false;
  bool Heard = false;
};

std::size_t TakeBody(char* bytes, std::size_t size, std::size_t count, void* user) {
  auto& receiving = *static_cast<Receiving*>(user);
  const std::size_t length = size * count;
  if (receiving.Sink) {
    receiving.Heard = true;
    long status = 0;
    curl_easy_getinfo(receiving.Handle, CURLINFO_RESPONSE_CODE, &status);
    if ((*receiving.Sink)(static_cast<int>(status), std::string_view(bytes, length))) {
      return length;
    }
    receiving.Stopped = true;
    return 0;
  }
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

class CurlTransport final : public HttpTransport {
 public:
  explicit CurlTransport(std::size_t mostBodyBytes) : mostBodyBytes_(mostBodyBytes) {
    InitialiseCurl();
  }

  HttpResponse Send(const HttpRequest& request, Seconds timeout, std::stop_token stop) override {
    CheckSendable(request);
    if (stop.stop_requested()) throw CancelledError();

    Easy easy;
    Multi multi;
    if (!easy.Handle || !multi.Handle)
      throw HttpUnreachableError("the HTTP library is out of memory");
    Receiving receiving{.MostBodyBytes = mostBodyBytes_};
    Configure(easy, request, receiving);
    curl_multi_add_handle(multi.Handle, easy.Handle);
    const Seconds deadline = Clock::Now() + timeout;
    const CURLcode result = Run(multi, easy, deadline, stop);
    curl_multi_remove_handle(multi.Handle, easy.Handle);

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

  int Stream(const HttpRequest& request, Seconds stall, std::stop_token stop,
             const std::function<bool(int, std::string_view)>& sink) override {
    CheckSendable(request);
    if (stop.stop_requested()) throw CancelledError();

    Easy easy;
    Multi multi;
    if (!easy.Handle || !multi.Handle)
      throw HttpUnreachableError("the HTTP library is out of memory");
    Receiving receiving{.Sink = &sink, .Handle = easy.Handle};
    Configure(easy, request, receiving);
    curl_easy_setopt(easy.Handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t{0});
    // A stall is measured by the library, which counts bytes as they move.
    curl_easy_setopt(easy.Handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy.Handle, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(std::max(1.0, stall.count())));
    curl_multi_add_handle(multi.Handle, easy.Handle);
    const CURLcode result =
        Run(multi, easy, Seconds{std::numeric_limits<double>::infinity()}, stop);
    curl_multi_remove_handle(multi.Handle, easy.Handle);

    long status = 0;
    curl_easy_getinfo(easy.Handle, CURLINFO_RESPONSE_CODE, &status);
    if (receiving.Stopped) return static_cast<int>(status);
    if (result == CURLE_OPERATION_TIMEDOUT) {
      throw TimeoutError("the answer stopped moving for longer than allowed");
    }
    if (result != CURLE_OK) throw HttpUnreachableError(curl_easy_strerror(result));
    // An answer without a body still says its status.
    if (!receiving.Heard) sink(static_cast<int>(status), {});
    return static_cast<int>(status);
  }

 private:
  void Configure(Easy& easy, const HttpRequest& request, Receiving& receiving) {
    CURL* handle = easy.Handle;
    curl_easy_setopt(handle, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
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
      curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.Body ? request.Body->data() : "");
      curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.Body ? request.Body->size() : 0));
    }
    // curl adds headers of its own that we never asked for; an empty value removes them.
    easy.Headers = curl_slist_append(easy.Headers, "Expect:");
    if (!request.Body) easy.Headers = curl_slist_append(easy.Headers, "Content-Type:");
    for (const HttpHeader& header : request.Headers) {
      const std::string line =
          header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value;
      easy.Headers = curl_slist_append(easy.Headers, line.c_str());
    }
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, easy.Headers);
  }

  /// Drives the transfer until it ends, wakes for the deadline on the `Clock` and for a stop.
  static CURLcode Run(Multi& multi, Easy& easy, Seconds deadline, std::stop_token stop) {
    std::atomic<bool> woken{false};
    auto wake = [&multi, &woken] {
      woken = true;
      curl_multi_wakeup(multi.Handle);
    };
    const std::stop_callback onStop(stop, wake);
    const Alarm alarm = Clock::At(deadline, wake);
    for (;;) {
      int running = 0;
      if (curl_multi_perform(multi.Handle, &running) != CURLM_OK) {
        throw HttpUnreachableError("the HTTP library failed to drive the request");
      }
      if (running == 0) break;
      if (stop.stop_requested()) throw CancelledError();
      if (Clock::Now() >= deadline) {
        throw TimeoutError("the web server did not answer within the time allowed");
      }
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

int HttpTransport::Stream(const HttpRequest& request, Seconds stall, std::stop_token stop,
                          const std::function<bool(int, std::string_view)>& sink) {
  const HttpResponse response = Send(request, stall, std::move(stop));
  constexpr std::size_t kPiece = 81'920;
  std::string_view rest = response.Body;
  if (rest.empty()) sink(response.Status, {});
  while (!rest.empty()) {
    const std::string_view piece = rest.substr(0, kPiece);
    if (!sink(response.Status, piece)) break;
    rest.remove_prefix(piece.size());
  }
  return response.Status;
}

std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
  for (const HttpHeader& header : Headers) {
    if (SameIgnoringCase(header.Name, name)) return header.Value;
  }
  return std::nullopt;
}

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
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

std::shared_ptr<HttpTransport> MakeHttpTransport(std::size_t mostBodyBytes) {
  return std::make_shared<CurlTransport>(mostBodyBytes);
}

}  // namespace quennath
