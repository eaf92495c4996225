#pragma once

#include <cstdint>
#include <string>

namespace quennath::session {

/// The entry points of the rules library, with texts as strings. Any thread.
///
/// The library is loaded by the first call, and each entry point is bound by its own first call;
/// either can throw `LibraryLoadError`. Answers are not parsed here. A call that gets no answer at
/// all throws `QuennathBoundaryException`.
class NativeMethods {
 public:
  static std::string DuelOpen(const std::string& openingDocument);
  static std::string DuelRespond(std::int64_t duel, const std::string& request);
  static void DuelClose(std::int64_t duel);
  static std::string CardCatalogue(const std::string& request);

  static std::string BotDecks();
  static std::string BotOpen(std::int64_t duel, const std::string& openingDocument);
  static std::string BotMove(std::int64_t bot);
  static void BotCancel(std::int64_t bot);
  static void BotClose(std::int64_t bot);

  static std::string ReplayOpen(const std::string& cardSet, const std::string& record,
                                const std::string& watcher);
  static std::string ReplayNext(std::int64_t replay);
  static std::int64_t ReplayProgress();
  static void ReplayClose(std::int64_t replay);
};

}  // namespace quennath::session
