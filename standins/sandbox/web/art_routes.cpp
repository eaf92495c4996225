// The card-art delivery front beside the web API: the manifest and each face's PNG, open to anyone
// as a content-delivery front is. Faults reach these paths as they reach the web API's.

#include <string>

#include "sandbox/web/art_store.h"
#include "sandbox/web/detail/service.h"

namespace quennath::sandbox {

void AddArtRoutes(WebService& service) {
  service.Add("GET", "/art/manifest.json", [&service](Call& call) {
    call.Response.status = 200;
    call.Response.set_content(service.Art.Manifest(), "application/json");
  });
  service.Add("GET", "/art/{}/{}", [&service](Call& call) {
    // Only what the manifest lists is served: a decoded segment cannot name another file.
    const auto bytes = service.Art.Object("art/" + call.Args[0] + "/" + call.Args[1]);
    if (!bytes) return call.Refuse(404, "no_such_object");
    call.Response.status = 200;
    call.Response.set_content(*bytes, "image/png");
  });
}

}  // namespace quennath::sandbox
