/*
 * Supplies the shared session and runs route tables, giving each case a fresh server so that one
 * recorded request belongs to one call.
 */
#include "signed_in.h"

#include "core/errors.h"

namespace quennath::web {

WebSession TestSession() { return WebSession("tok", *OffsetTime::Parse("2026-03-01T12:00:00Z")); }

void ExpectRoutes(std::span<const RouteCase> cases) {
  for (const RouteCase& one : cases) {
    WebServer each;
    each.Answer(Reply{.Status = one.Answer.empty() ? 204 : 200, .Body = one.Answer});
    const AnyTask call = one.Call(WebLink(each.Url()).SignedIn(TestSession()));
    call.Wait();
    EXPECT_FALSE(call.IsFailed()) << one.Target << ": " << MessageOf(call.Failure());
    const SeenRequest seen = each.Only();
    EXPECT_EQ(seen.Method, one.Method) << one.Target;
    EXPECT_EQ(seen.Target, one.Target);
    EXPECT_EQ(seen.Authorization, "Bearer tok") << one.Target;
    // A content type must be present exactly when a body is expected, so an empty JSON body cannot
    // pass for no content.
    EXPECT_EQ(seen.ContentType.has_value(), one.Body.has_value()) << one.Target;
    EXPECT_EQ(seen.Body, one.Body.value_or("")) << one.Target;
  }
}

}  // namespace quennath::web
