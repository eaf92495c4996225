// Any bytes, as what a web server sends back over a real connection (status line, headers, plain,
// sized or chunked body), are an answer or the transport's own failure. A whole answer holds no
// more than the bound on bodies, and a streamed one hands on no more than the whole one holds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "core/errors.h"
#include "core/http.h"
#include "core/tcp.h"

namespace quennath {
namespace {

constexpr Seconds kPatience{5};
constexpr std::size_t kMostBody = 1 << 16;

/// Reads one request's head, then answers it with `answer` and hangs up.
void Answer(TcpListener& listener, std::string_view answer) {
  try {
    TcpStream connection = listener.Accept({});
    std::string heard;
    char buffer[4096];
    while (heard.find("\r\n\r\n") == std::string::npos) {
      const std::size_t got = connection.Receive(buffer, kPatience);
      if (got == 0) return;
      heard.append(buffer, got);
    }
    connection.Send(answer, kPatience);
  } catch (const Error&) {
    // The client hung up first.
  }
}

template <class Call>
void Try(Call&& call) {
  try {
    call();
  } catch (const HttpUnreachableError&) {
  } catch (const TimeoutError&) {
  }
}

}  // namespace
}  // namespace quennath

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath;
  static TcpListener listener;
  static const std::shared_ptr<HttpTransport> transport = MakeHttpTransport(kMostBody);
  const std::string_view answer(reinterpret_cast<const char*>(data), size);
  const HttpRequest request{.Url = "http://127.0.0.1:" + std::to_string(listener.Port()) + "/v1/me",
                            .Headers = {{"Accept", "application/json"}}};

  std::size_t whole = 0;
  std::thread first(&Answer, std::ref(listener), answer);
  Try([&] {
    const HttpResponse response = transport->Send(request, kPatience, {});
    if (response.Body.size() > kMostBody) std::abort();
    static_cast<void>(response.Header("content-type"));
    whole = response.Body.size();
  });
  first.join();

  std::thread second(&Answer, std::ref(listener), answer);
  std::size_t streamed = 0;
  Try([&] {
    transport->Stream(
        request, kPatience, {}, [](const HttpResponse& head) { return head.Body.empty(); },
        [&](std::string_view piece) {
          streamed += piece.size();
          return true;
        });
  });
  second.join();
  if (whole != 0 && streamed > whole) std::abort();
  return 0;
}
