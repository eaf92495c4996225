#include <memory>

#include "sandbox/web/detail/service.h"
#include "sandbox/web/release_store.h"

#ifndef QUENNATH_SANDBOX_RELEASE_NAME
#define QUENNATH_SANDBOX_RELEASE_NAME "0.1.0"
#endif
#ifndef QUENNATH_SANDBOX_RELEASE_CODE
#define QUENNATH_SANDBOX_RELEASE_CODE 100
#endif

namespace quennath::sandbox {

void AddReleaseRoutes(WebService& service) {
  // The build's own version is the published one, so a client offers it only when a server says
  // that it is out of date.
  const auto releases = std::make_shared<ReleaseStore>(
      service.Options.Data, QUENNATH_SANDBOX_RELEASE_NAME, QUENNATH_SANDBOX_RELEASE_CODE);
  const auto serve = [releases](Call& call, const std::string& name) {
    const auto bytes = releases->Object(name);
    if (!bytes) return call.Refuse(404, "not_found");
    call.Response.status = 200;
    call.Response.set_content(
        *bytes, name.ends_with(".json") ? "application/json" : "application/octet-stream");
  };
  service.Add("GET", "/releases/{}/{}", [serve](Call& call) {
    serve(call, "releases/" + call.Args[0] + "/" + call.Args[1]);
  });
  service.Add("GET", "/downloads/{}",
              [serve](Call& call) { serve(call, "downloads/" + call.Args[0]); });
}

}  // namespace quennath::sandbox
