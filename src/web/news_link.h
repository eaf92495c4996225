#pragma once

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/http.h"
#include "core/task.h"
#include "web/news_post.h"
#include "web/web_link.h"

namespace quennath::web {

/// Reads the latest post of the product website, an origin apart from the web API's. The menu
/// shell keeps one for the life of the process. Immutable; any thread. Its calls complete on the
/// `ThreadPool`.
class NewsLink {
 public:
  /// The product website's origin, a build setting.
  static const std::string_view WebsiteOrigin;
  static constexpr std::string_view LatestPath = "/api/news/latest";

  /// The website: `QUENNATH_WEBSITE` from the environment, else `QUENNATH_WEB` (a development
  /// sandbox serves both), else `WebsiteOrigin`.
  static std::string Origin();

  /// Through the platform's transport, to `Origin`.
  NewsLink();
  /// `baseUrl` follows the rules of `WebLink`'s.
  explicit NewsLink(std::shared_ptr<HttpTransport> handler,
                    std::string_view baseUrl = WebsiteOrigin);

  const std::string& BaseUrl() const { return link_.BaseUrl(); }

  /// The newest post, in `language` when one is given; none when the website has none (404).
  /// Any other status is a `WebProtocolException`: this reader never reports a refusal.
  Task<std::optional<NewsPost>> LatestAsync(std::optional<std::string> language,
                                            std::stop_token cancel = {}) const;

 private:
  WebLink link_;
};

}  // namespace quennath::web
