/*
 * Fetches the newest news post from the website through a WebLink of its own. The origin is
 * settled at construction, and LatestAsync then sends one GET, sorts the answer by status and
 * parses the body with ReadNewsPost.
 */
#include "web/news_link.h"

#include <cstdlib>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "web/web_errors.h"
#include "web/web_json.h"
#include "web/web_route.h"

namespace quennath::web {

const std::string_view NewsLink::WebsiteOrigin = QUENNATH_WEBSITE_ORIGIN;

// A variable that is set but empty counts as unset and falls through to the next choice.
std::string NewsLink::Origin() {
  // A development run points the game at a sandbox of its own, which is also its website.
  if (const char* website = std::getenv("QUENNATH_WEBSITE"); website && *website) return website;
  if (const char* web = std::getenv("QUENNATH_WEB"); web && *web) return web;
  return std::string(WebsiteOrigin);
}

NewsLink::NewsLink() : link_(Origin()) {}

NewsLink::NewsLink(std::shared_ptr<HttpTransport> handler, std::string_view baseUrl)
    : link_(baseUrl, std::move(handler)) {}

Task<std::optional<NewsPost>> NewsLink::LatestAsync(std::optional<std::string> language,
                                                    std::stop_token cancel) const {
  // Copied before the first suspension; nothing after it reads through `this`.
  const WebLink link = link_;
  co_await ResumeOnPool();
  std::string path(LatestPath);
  if (language && !language->empty()) path += "?lang=" + EscapeDataString(*language);
  const WebLink::Exchange exchange =
      co_await link.ExchangeAsync("GET", std::move(path), std::nullopt, std::nullopt, cancel);
  // Must come before the check below, which would otherwise throw for a website without posts.
  if (exchange.Status == 404) co_return std::nullopt;
  if (exchange.Status != 200) {
    throw WebProtocolException(
        fmt::format("the website answered {} to `GET {}`, where contract C-NEWS answers 200 or 404",
                    exchange.Status, LatestPath));
  }
  co_return WebJson::Read(exchange.Answered, &ReadNewsPost);
}

}  // namespace quennath::web
