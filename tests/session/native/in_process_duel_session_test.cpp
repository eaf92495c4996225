/*
 * Checks the in-process route to the engine in layers: loading the library and its entry points,
 * turning returned strings into text, and opening, using and closing a duel by its handle. Answers
 * are queued on a scripted library, and the calls it records show that an opened duel is closed
 * once and a failed opening is not closed at all.
 */
#include "session/native/in_process_duel_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "session/native/native_methods.h"
#include "session/native/scripted_library_test.h"
#include "session/native/shared_library.h"
#include "session/throws.h"

namespace quennath::session {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using wire::QuennathBoundaryException;

using InProcessDuelSessionTest = ScriptedLibraryTest;
using NativeMethodsTest = ScriptedLibraryTest;

constexpr auto kCatalogue =
    R"({"type":"CardCatalogue","catalogue":{"printings":[],"keywords":["Haunt"]},"fingerprint":"f1"})";

TEST(SharedLibrary, NamesTheLibraryOrEntryPointThatIsMissing) {
  EXPECT_FAILS(SharedLibrary("libnowhere.so"), LibraryLoadError, HasSubstr("libnowhere.so"));
  // This library does load, so the failure comes from looking up the entry point and names that
  // instead.
  EXPECT_FAILS(SharedLibrary("libquennath.so").Bind<void()>("quennath_nothing"), LibraryLoadError,
               HasSubstr("quennath_nothing"));
}

TEST_F(NativeMethodsTest, AnAnswerIsReadAsUtf8AndNotParsed) {
  library.Answer("");
  // The byte FF can never occur in UTF-8, so it is read as the replacement character U+FFFD while
  // the valid letter before it survives. The text is not JSON either, which this layer does not
  // mind.
  library.Answer("é\xFF");

  EXPECT_EQ(NativeMethods::BotDecks(), "");
  EXPECT_EQ(NativeMethods::BotDecks(), "é\uFFFD");
}

TEST_F(NativeMethodsTest, ANullAnswerIsABoundaryFailureAndIsNotFreed) {
  // An empty optional makes the library return a null pointer instead of a string.
  library.Answer(std::nullopt);

  EXPECT_FAILS(NativeMethods::DuelOpen("{}"), QuennathBoundaryException,
               "the engine returned no string at all, which it does only when it could not "
               "allocate the words to say why — see `agents/CApi`, the one residual its "
               "containment does not cover");
}

TEST_F(InProcessDuelSessionTest, PlaysOverItsHandleAndClosesItOnce) {
  // The handle is negative and too large for 32 bits, so cutting it short or treating it as
  // unsigned would change the recorded calls.
  library.Answer(R"({"type":"DuelOpened","duel":-5000000000})");
  library.Answer(R"({"type":"Acting","revision":3,"toAct":"One","result":{"type":"Ongoing"}})");

  auto session = InProcessDuelSession::Open(R"({ "seed": 1 })");
  EXPECT_EQ(session->ToAct().Revision, 3);
  session->Dispose();
  session->Dispose();
  // The error names NativeChannel, not the session, because the session leaves this check to its
  // channel.
  EXPECT_FAILS(session->ToAct(), ObjectDisposedError, HasSubstr("NativeChannel"));
  EXPECT_THROW(session->Handle(), ObjectDisposedError);
  // Dropped before the calls are read, so that a second close from the destructor would be
  // recorded too.
  session.reset();

  EXPECT_THAT(library.TakeCalls(),
              ElementsAre(R"(duel_open({ "seed": 1 }))",
                          R"(duel_respond(-5000000000, {"version":19,"call":{"type":"ToAct"}}))",
                          "duel_close(-5000000000)"));
}

TEST_F(InProcessDuelSessionTest, ADroppedSessionClosesItsDuel) {
  // Zero is a handle like any other and must be closed, not taken to mean that no duel exists.
  library.Answer(R"({"type":"DuelOpened","duel":0})");

  InProcessDuelSession::Open("{}");

  EXPECT_THAT(library.TakeCalls(), ElementsAre("duel_open({})", "duel_close(0)"));
}

TEST_F(InProcessDuelSessionTest, AFailedOpeningLeavesNothingToClose) {
  library.Answer(R"({"type":"BoundaryFailure","detail":"no such set"})");
  library.Answer(kCatalogue);
  library.Answer("");

  EXPECT_FAILS(InProcessDuelSession::Open("{}"), QuennathBoundaryException,
               testing::EndsWith(": no such set"));
  EXPECT_FAILS(InProcessDuelSession::Open("{}"), QuennathBoundaryException,
               HasSubstr("answered Catalogued where"));
  EXPECT_THROW(InProcessDuelSession::Open("{}"), wire::QuennathProtocolException);
  // Three openings fail, by denial, by an answer of the wrong kind and by an unreadable one, and
  // no duel_close appears among the calls.
  EXPECT_THAT(library.TakeCalls(), testing::Each("duel_open({})"));
}

// The catalogue is fetched by a static call, so nothing is opened before it or closed after it.
TEST_F(InProcessDuelSessionTest, TheCatalogueNeedsNoDuel) {
  library.Answer(kCatalogue);

  const auto set = InProcessDuelSession::Catalogue(R"({"cardSet":"core"})");

  EXPECT_THAT(set.Catalogue.Keywords, ElementsAre("Haunt"));
  EXPECT_EQ(set.Fingerprint, "f1");
  EXPECT_THAT(library.TakeCalls(), ElementsAre(R"(card_catalogue({"cardSet":"core"}))"));
}

}  // namespace
}  // namespace quennath::session
