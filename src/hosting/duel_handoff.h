#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hosting/held_replay.h"
#include "hosting/held_vs_ai.h"
#include "hosting/seated_play.h"
#include "hosting/tutorials/held_tutorial.h"
#include "platform/scene/scene.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/views.h"

namespace quennath::presentation {
class DuelPresenter;
class DuelUi;
}  // namespace quennath::presentation

namespace quennath::hosting {

class QuennathDuelBehaviour;
class QuennathReplayBehaviour;
class QuennathTutorialBehaviour;
class QuennathVsAiBehaviour;

/// A live online seat waiting for the duel scene, with the seeds its automatic chooser plays with
/// when the scene has no overlay host. Built only by the hand-off.
class HeldSeat {
 public:
  HeldSeat(std::shared_ptr<SeatedPlay> seat, std::int64_t oneSeed, std::int64_t twoSeed)
      : seat_(std::move(seat)), playerOneSeed_(oneSeed), playerTwoSeed_(twoSeed) {}

  const std::shared_ptr<SeatedPlay>& Seat() const { return seat_; }
  std::int64_t PlayerOneSeed() const { return playerOneSeed_; }
  std::int64_t PlayerTwoSeed() const { return playerTwoSeed_; }

 private:
  std::shared_ptr<SeatedPlay> seat_;
  std::int64_t playerOneSeed_;
  std::int64_t playerTwoSeed_;
};

/// A match to watch from one seat's side. Built only by the hand-off.
class HeldWatch {
 public:
  HeldWatch(std::string server, std::int64_t match, wire::PlayerId seat, std::int32_t poll)
      : server_(std::move(server)), match_(match), seat_(seat), poll_(poll) {}

  /// The game server, "host:port".
  const std::string& Server() const { return server_; }
  std::int64_t Match() const { return match_; }
  wire::PlayerId Seat() const { return seat_; }
  /// The poll interval, in milliseconds.
  std::int32_t Poll() const { return poll_; }

 private:
  std::string server_;
  std::int64_t match_;
  wire::PlayerId seat_;
  std::int32_t poll_;
};

/// A table dressed in one deck's sleeve, playmat and arena on both sides, with nobody playing.
class HeldDemo {
 public:
  static constexpr int MainDeckCards = 40;
  static constexpr int NexusDeckCards = 13;
  static constexpr int ArmySlots = 5;
  static constexpr int TrapSlots = 3;

  /// No printings and no keywords: the demo shows only card backs.
  static const wire::CardCatalogue& NoPrintings();

  HeldDemo(std::string sleeve, std::string playmat, std::string arena)
      : sleeve_(std::move(sleeve)), playmat_(std::move(playmat)), arena_(std::move(arena)) {}

  const std::string& Sleeve() const { return sleeve_; }
  const std::string& Playmat() const { return playmat_; }
  const std::string& Arena() const { return arena_; }

  /// A fresh untouched table, seat One near: both sides at 20 of 20 hit points with full decks.
  static wire::SpectatorView Board();
  static wire::OpponentSideView Side();

 private:
  std::string sleeve_;
  std::string playmat_;
  std::string arena_;
};

/// The second staged opening document, the one the build stages for seed 1.
class DuelOpening {
 public:
  static constexpr std::int64_t Seed = 1;
  static constexpr std::string_view ResourcePath = "QuennathOpeningSeed1";

  static std::string Document();
};

/// Carries one prepared duel from the menus into the duel scene. A menu screen hands a record
/// over and then crosses into the scene; once the scene has loaded, the hand-off finds its board,
/// seat names and overlay host and starts the behaviour that plays that kind of duel.
///
/// Static state on the main thread. It holds at most one record, and listens for the scene only
/// while it holds one.
class DuelHandoff {
 public:
  /// Throws `ArgumentError` on "seated" for none, and `InvalidOperationError` for a seat that has
  /// stopped, keeping what was held before.
  static void HandOver(std::shared_ptr<SeatedPlay> seated, std::int64_t oneSeed,
                       std::int64_t twoSeed);
  static void HandOver(std::string address, std::int64_t watched, wire::PlayerId from,
                       std::int32_t poll);
  /// Each throws `ArgumentError` on its parameter's name for none.
  static void HandOver(std::optional<HeldReplay> replaying);
  static void HandOver(std::optional<HeldDemo> showing);
  static void HandOver(std::optional<HeldTutorial> playing);
  static void HandOver(std::optional<HeldVsAi> playing);

  static bool Holding();
  /// True while it waits for a scene to deliver into.
  static bool Listening();

  // Each empties its slot, and stops the listening once nothing is held.
  static std::optional<HeldSeat> TakeSeat();
  static std::optional<HeldWatch> TakeWatch();
  static std::optional<HeldReplay> TakeReplay();
  static std::optional<HeldDemo> TakeDemo();
  static std::optional<HeldTutorial> TakeTutorial();
  static std::optional<HeldVsAi> TakeVsAi();

  /// Forgets what is held, disposing a seat or a replay. A failed crossing calls it.
  static void Drop();

  /// The first `T` among the scene's roots and their descendants, inactive ones included.
  template <class T>
  static T* In(const scene::Scene& scene) {
    return scene.Find<T>();
  }

  static void Listen();
  static void Quiet();

  // Delivery.

  /// A scene loaded outside a crossing is delivered into at once; during one, the arrival does it.
  static void Loaded(scene::Scene& loaded);
  static void Entered(scene::Scene& entered);
  /// Starts what is held in `loaded`; false when nothing was. What the start throws disposes the
  /// taken seat or replay and passes on.
  static bool Deliver(scene::Scene& loaded);
  static void Into(scene::Scene& loaded, std::optional<HeldSeat> playing,
                   std::optional<HeldWatch> watching, std::optional<HeldReplay> replaying,
                   std::optional<HeldDemo> showing, std::optional<HeldTutorial> teaching,
                   std::optional<HeldVsAi> againstTheAi);
  /// Draws the dressing demo; `surface` may be null.
  static void Demo(presentation::DuelPresenter& board, presentation::DuelUi* surface,
                   const HeldDemo& showing);
  /// The seated duel behaviour of the board's scene, added to the board's object when it has none.
  static QuennathDuelBehaviour& Seat(presentation::DuelPresenter& board);
  /// The same for the tutorial behaviour.
  static QuennathTutorialBehaviour& Teacher(presentation::DuelPresenter& board);
  /// The same for the behaviour of a duel against the computer.
  static QuennathVsAiBehaviour& AiOpponent(presentation::DuelPresenter& board);
  /// The same for the replay behaviour.
  static QuennathReplayBehaviour& Replay(presentation::DuelPresenter& board);
};

}  // namespace quennath::hosting
