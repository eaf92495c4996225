/*
 * Pins the JSON of views, catalogue data, and session, boundary and server messages to
 * hand-written text. Small functions each build a value next to its text, and larger ones splice
 * in the Value and Json of smaller ones, so both halves of a nested part come from one place. The
 * EveryMember tests pass these pairs to ExpectLiteral; the EveryKind tests pass lists to
 * ExpectEveryKind, which also fails for a kind without an entry. Text is compared exactly, so
 * member order and written defaults count. Members are removed only at the top level, so a nested
 * type's required members are tried through its own pair.
 */
#include <gtest/gtest.h>

#include "wire/boundary_messages.h"
#include "wire/card_views.h"
#include "wire/catalogue.h"
#include "wire/literals.h"
#include "wire/server_messages.h"
#include "wire/session_messages.h"
#include "wire/views.h"

namespace quennath::wire {
namespace {

using enum PlayerId;

// Source is built in braces of its own, as {9}, yet its text is the bare number 9 with no object
// around it. No third element is given, so Optional stays empty and each of the five members must
// be required on reading.
Literal<StatusInstance> Status() {
  return {{.Name = StatusName::Poison, .Value = 2, .Source = {9}, .Order = 1, .Permanent = true},
          R"({"name":"Poison","value":2,"source":9,"order":1,"permanent":true})"};
}

// The source is one kind of a union, so its text is an object with a type member, here PrintedOn
// with card 9. The AtkDelta of -1 takes a minus sign through both writing and reading.
Literal<StatContribution> Contribution() {
  return {{.Source = ContributionSource::PrintedOn{{9}},
           .AtkDelta = -1,
           .MaxHpDelta = 2,
           .Abilities = {AbilityFlag::Cleave}},
          R"({"source":{"type":"PrintedOn","card":9},"atkDelta":-1,"maxHpDelta":2,)"
          R"("abilities":["Cleave"]})"};
}

Literal<CardStatsView> Stats() {
  // The numbers 3, 5 and 4 all differ, so an encoder that mixed up two of these members would
  // change the text.
  return {{.Atk = 3,
           .MaxHp = 5,
           .CurrentHp = 4,
           .Abilities = {AbilityFlag::Fragile},
           .Contributions = {Contribution().Value}},
          R"({"atk":3,"maxHp":5,"currentHp":4,"abilities":["Fragile"],"contributions":[)" +
              Contribution().Json + "]}"};
}

// Stats() already has Contribution() inside it, so this text nests two levels down. A change to
// the form of a contribution is made in Contribution() and reaches this text by itself.
Literal<EffectiveView> Effective() {
  return {{.Name = "Stag",
           .Subtypes = {Subtype::Beast},
           .Stats = Stats().Value,
           .HeldStatuses = {Status().Value}},
          R"({"name":"Stag","subtypes":["Beast"],"stats":)" + Stats().Json +
              R"(,"heldStatuses":[)" + Status().Json + "]}"};
}

// Sets just the two ids, so the text records what CardView defaults to: nonfoil, owner One, damage
// 0, empty lists, and null for turnSet and effective. Defaults are still written out, and since
// Optional is empty, taking away even a null member must make decoding fail. A changed default has
// to be changed here too.
Literal<CardView> BareCard() {
  return {{.Id = {9}, .DefinitionId = {"Q-2"}},
          R"({"id":9,"definitionId":"Q-2","finish":"nonfoil","owner":"One","damage":0,)"
          R"("attachedEquipment":[],"faceDown":false,"turnSet":null,"statuses":[],)"
          R"("effective":null})"};
}

// Gives each member a value other than the one in BareCard(), so a member that was dropped or
// reset to its default on the way would show. The attached equipment is itself a whole CardView;
// BareCard() has an empty list there, which ends the nesting.
Literal<CardView> Card() {
  return {{.Id = {7},
           .DefinitionId = {"Q-1"},
           .Finish = Finish::Signature,
           .Owner = Two,
           .Damage = 1,
           .AttachedEquipment = {BareCard().Value},
           .FaceDown = true,
           .TurnSet = 3,
           .Statuses = {Status().Value},
           .Effective = Effective().Value},
          R"({"id":7,"definitionId":"Q-1","finish":"signature","owner":"Two","damage":1,)"
          R"("attachedEquipment":[)" +
              BareCard().Json + R"(],"faceDown":true,"turnSet":3,"statuses":[)" + Status().Json +
              R"(],"effective":)" + Effective().Json + "}"};
}

// The third element is Optional: text without henceforth must still decode, while the other four
// members are required. The value is true and is written in full, so being optional concerns
// reading only.
Literal<PaymentSubstitution> Substitution() {
  return {{.HpPerIncrement = 2, .MaxIncrements = 3, .Order = 1, .Spent = false, .Henceforth = true},
          R"({"hpPerIncrement":2,"maxIncrements":3,"order":1,"spent":false,"henceforth":true})",
          {"henceforth"}};
}

Literal<CountersView> Counters() {
  // The attack counts are keyed by card, and the text turns them into an object whose keys are the
  // numbers in quotes: card 7 with 2 and card 42 with 1 give {"7":2,"42":1}. The order is part of
  // the comparison. Sorting the keys as strings would put "42" first and fail.
  return {{.DeckOutDamage = 3,
           .WishesUsedThisTurn = 1,
           .AttacksDeclaredThisTurn = {{{7}, 2}, {{42}, 1}},
           .EffectUsagesThisTurn = {{.CardName = "Stag", .EffectId = 2}},
           .PaymentSubstitutions = {Substitution().Value},
           .RestrictionFacts = {"wished"}},
          R"({"deckOutDamage":3,"wishesUsedThisTurn":1,"attacksDeclaredThisTurn":{"7":2,)"
          R"("42":1},"effectUsagesThisTurn":[{"cardName":"Stag","effectId":2}],)"
          R"("paymentSubstitutions":[)" +
              Substitution().Json + R"(],"restrictionFacts":["wished"]})"};
}

// Text without maxHp or without quest must still decode; ExpectLiteral takes them out one at a
// time. The henceforth member inside the counters is optional as well but isn't named here,
// because only the board's own members are removed.
Literal<BoardView> Board() {
  // Places in the army keep their index: the leading nullopt is written as null, so the card stays
  // at index 1. Leaving LegendZone unset also gives null, while Exile and HeldStatuses, unset too,
  // give empty lists.
  return {{.Hp = 14,
           .Army = {std::nullopt, Card().Value},
           .Discard = {BareCard().Value},
           .MainDeckSize = 30,
           .Counters = Counters().Value,
           .Statuses = {Status().Value},
           .MaxHp = 25,
           .Quest = QuestView{.DefinitionId = {"Q-3"}, .Progress = {1, 0}}},
          R"({"hp":14,"army":[null,)" + Card().Json + R"(],"legendZone":null,"discard":[)" +
              BareCard().Json + R"(],"exile":[],"mainDeckSize":30,"counters":)" + Counters().Json +
              R"(,"statuses":[)" + Status().Json +
              R"(],"heldStatuses":[],"maxHp":25,"quest":{"definitionId":"Q-3","progress":[1,0]}})",
          {"maxHp", "quest"}};
}

// A reserve entry is an object that wraps the card together with its spent flag, unlike the hand,
// which lists cards directly. One empty trap zone gives [null], which is not the same text as the
// [] of the unset nexusDeck.
Literal<OwnSideView> OwnSide() {
  return {{.Board = Board().Value,
           .Hand = {Card().Value},
           .TrapZones = {std::nullopt},
           .Reserve = {{.Card = BareCard().Value, .Spent = true}}},
          R"({"board":)" + Board().Json + R"(,"hand":[)" + Card().Json +
              R"(],"trapZones":[null],"reserve":[{"card":)" + BareCard().Json +
              R"(,"spent":true}],"nexusDeck":[]})"};
}

// Hand, reserve and nexus deck appear as counts here, with the distinct numbers 5, 4 and 6 so that
// a mix-up shows. The trap zones hold an empty place and a hidden trap side by side: the first is
// null, the second an object with nothing but its type.
Literal<OpponentSideView> OpponentSide() {
  return {{.Board = Board().Value,
           .HandCount = 5,
           .TrapZones = {std::nullopt, TrapSlotView::Hidden{}},
           .ReserveCount = 4,
           .FaceUpReserve = {BareCard().Value},
           .NexusDeckCount = 6},
          R"({"board":)" + Board().Json +
              R"(,"handCount":5,"trapZones":[null,{"type":"HiddenTrap"}],"reserveCount":4,)"
              R"("faceUpReserve":[)" +
              BareCard().Json + R"(],"nexusDeckCount":6,"revealed":[]})"};
}

// Wraps a whole OwnSide() under own instead of repeating its members at this level. Only shown
// gets a card and revealed stays empty, so swapping the two lists would change the text.
Literal<OmniscientSideView> OmniscientSide() {
  return {{.Own = OwnSide().Value, .Shown = {BareCard().Value}},
          R"({"own":)" + OwnSide().Json + R"(,"revealed":[],"shown":[)" + BareCard().Json + "]}"};
}

Literal<ResponseWindowView> Window() {
  return {{.Step = WindowStep::QuickEffects, .Priority = Two, .Passes = 1},
          R"({"step":"QuickEffects","priority":"Two","passes":1})"};
}

// The player and the one who finished equipping differ, as do attacker 7 and blocker 9, so crossed
// members show up. Eligible lists 9 before 11, and that order must survive. Target is left unset
// and must be written as null, not dropped.
Literal<BattleView> Battle() {
  return {{.AttackingPlayer = Two,
           .Attacker = {7},
           .Blocker = CardInstanceId{9},
           .Step = BattleStep::Equipping,
           .FinishedEquipping = {One},
           .Eligible = {{9}, {11}},
           .Delayed = {BattleMoment::AfterDamage}},
          R"({"attackingPlayer":"Two","attacker":7,"blocker":9,"step":"Equipping",)"
          R"("finishedEquipping":["One"],"eligible":[9,11],"delayed":["AfterDamage"],)"
          R"("target":null})"};
}

// Fills toAct, prompt, window, arena, stack, battle and pendingDuelResults, which WatchedView()
// leaves null or empty; the two together show both forms of these names. Viewer Two and active
// player One differ on purpose of the comparison: one written in place of the other would fail it.
Literal<PlayerView> SeatView() {
  // The effect on the stack is given only its card, so effectId 0 and the empty targets list in
  // the text are defaults. Its type member is there because the stack holds kinds of a union.
  return {
      {.Viewer = Two,
       .TurnNumber = 4,
       .Phase = TurnPhase::Action,
       .ActivePlayer = One,
       .Result = GameResult::Ongoing{},
       .ToAct = Two,
       .Prompt = PromptSort::Combat,
       .Window = Window().Value,
       .Arena = BareCard().Value,
       .Stack = {Resolvable::PendingEffect{.Card = {7}}},
       .Battle = Battle().Value,
       .PendingDuelResults = {{.Player = Two, .Result = DuelResult::Win}},
       .Own = OwnSide().Value,
       .Opponent = OpponentSide().Value},
      R"({"viewer":"Two","turnNumber":4,"phase":"Action","activePlayer":"One",)"
      R"("result":{"type":"Ongoing"},"toAct":"Two","prompt":"Combat","window":)" +
          Window().Json + R"(,"arena":)" + BareCard().Json +
          R"(,"stack":[{"type":"PendingEffect","card":7,"effectId":0,"targets":[]}],"battle":)" +
          Battle().Json + R"(,"pendingDuelResults":[{"player":"Two","result":"Win"}],"own":)" +
          OwnSide().Json + R"(,"opponent":)" + OpponentSide().Json + "}"};
}

// The unset members still appear, as null for toAct, prompt, window, arena and battle and as []
// for stack and pendingDuelResults. They are required on reading as well. Both sides use
// OpponentSide(), so the text has counts where a hand would be.
Literal<SpectatorView> WatchedView() {
  return {{.Seat = Two,
           .TurnNumber = 4,
           .Phase = TurnPhase::Action,
           .ActivePlayer = One,
           .Result = GameResult::Ongoing{},
           .Near = OpponentSide().Value,
           .Far = OpponentSide().Value},
          R"({"seat":"Two","turnNumber":4,"phase":"Action","activePlayer":"One",)"
          R"("result":{"type":"Ongoing"},"toAct":null,"prompt":null,"window":null,"arena":null,)"
          R"("stack":[],"battle":null,"pendingDuelResults":[],"near":)" +
              OpponentSide().Json + R"(,"far":)" + OpponentSide().Json + "}"};
}

// Has the same outer members as WatchedView(), but near and far are OmniscientSide() values, so
// the cards of both hands are in the text. The BoundaryAnswer test embeds this view in its Frame
// entry.
Literal<OmniscientView> ReplayView() {
  return {{.Seat = Two,
           .TurnNumber = 4,
           .Phase = TurnPhase::Action,
           .ActivePlayer = One,
           .Result = GameResult::Ongoing{},
           .Near = OmniscientSide().Value,
           .Far = OmniscientSide().Value},
          R"({"seat":"Two","turnNumber":4,"phase":"Action","activePlayer":"One",)"
          R"("result":{"type":"Ongoing"},"toAct":null,"prompt":null,"window":null,"arena":null,)"
          R"("stack":[],"battle":null,"pendingDuelResults":[],"near":)" +
              OmniscientSide().Json + R"(,"far":)" + OmniscientSide().Json + "}"};
}

// Goes mostly from small parts to the views that contain them, so the first failure tends to point
// at the smallest type affected. A failed comparison doesn't stop the run, but an exception from
// decoding the full text does, since ExpectLiteral catches exceptions only while it removes
// members.
TEST(EveryMember, OfTheViews) {
  ExpectLiteral(Status());
  ExpectLiteral(Contribution());
  ExpectLiteral(Stats());
  ExpectLiteral(Effective());
  ExpectLiteral(BareCard());
  ExpectLiteral(Card());
  ExpectLiteral(Substitution());
  ExpectLiteral(Counters());
  ExpectLiteral(Board());
  ExpectLiteral(OwnSide());
  ExpectLiteral(OpponentSide());
  ExpectLiteral(OmniscientSide());
  ExpectLiteral(Window());
  ExpectLiteral(Battle());
  ExpectLiteral(SeatView());
  ExpectLiteral(WatchedView());
  ExpectLiteral(ReplayView());
}

TEST(EveryKind, ContributionSource) {
  // GrantedBy may come without its source, as the third element of that entry says, but PrintedOn
  // must have its card. The type member is skipped when members are removed, so it needs no
  // mention in Optional.
  ExpectEveryKind<ContributionSource>({
      {ContributionSource::PrintedOn{.Card = {7}}, R"({"type":"PrintedOn","card":7})"},
      {ContributionSource::GrantedBy{.Name = "Rage",
                                     .ExpiresAfterTurn = 4,
                                     .EndsWithBattle = true,
                                     .Source = CardInstanceId{9}},
       R"({"type":"GrantedBy","name":"Rage","expiresAfterTurn":4,"endsWithBattle":true,)"
       R"("source":9})",
       {"source"}},
  });
}

// The type in the text isn't the C++ name: Known is written as KnownTrap and Hidden as HiddenTrap.
// Renaming the C++ kind alone should leave these texts as they are.
TEST(EveryKind, TrapSlotView) {
  ExpectEveryKind<TrapSlotView>({
      {TrapSlotView::Known{.Card = Card().Value},
       R"({"type":"KnownTrap","card":)" + Card().Json + "}"},
      {TrapSlotView::Hidden{}, R"({"type":"HiddenTrap"})"},
  });
}

// Six strings, all different, so any two that traded places in the encoder would be noticed.
Literal<CardMetadata> Metadata() {
  return {{.Rarity = "Rare",
           .SetCode = "Q",
           .Serial = "001",
           .Artist = "Ada",
           .Edition = "First",
           .Regulation = "A"},
          R"({"rarity":"Rare","setCode":"Q","serial":"001","artist":"Ada","edition":"First",)"
          R"("regulation":"A"})"};
}

// Fills both stats and equipmentStats, which gives each nested object a text of its own. The entry
// is a sample of the format, not a sensible card: nothing in the encoding ties these members to
// the kind.
Literal<CatalogueEntry> Printing() {
  return {{.Id = {"Q-1"},
           .Name = "Stag",
           .Kind = CardKind::LegendaryCreature,
           .ResourceValue = 4,
           .ResourceType = ResourceType::Fury,
           .Stats = CreatureStats{.BaseAtk = 2, .BaseMaxHp = 3, .Subtypes = {Subtype::Beast}},
           .RulesText = "Overrun",
           .Metadata = Metadata().Value,
           .EquipmentStats = EquipmentStats{.Atk = 1, .Shield = 5}},
          R"({"id":"Q-1","name":"Stag","kind":"LegendaryCreature","resourceValue":4,)"
          R"("resourceType":"Fury","stats":{"baseAtk":2,"baseMaxHp":3,"subtypes":["Beast"]},)"
          R"("rulesText":"Overrun","metadata":)" +
              Metadata().Json + R"(,"equipmentStats":{"atk":1,"shield":5}})"};
}

Literal<CardCatalogue> Catalogue() {
  return {{.Printings = {Printing().Value}, .Keywords = {"Overrun"}},
          R"({"printings":[)" + Printing().Json + R"(],"keywords":["Overrun"]})"};
}

// Fingerprint is unset and gives null, yet the member must be present on reading. The Catalogued
// entry of the BoundaryAnswer test has the same two members with the fingerprint filled in.
Literal<CataloguedCardSet> CardSet() {
  return {{.Catalogue = Catalogue().Value},
          R"({"catalogue":)" + Catalogue().Json + R"(,"fingerprint":null})"};
}

TEST(EveryMember, OfTheCatalogue) {
  ExpectLiteral(Metadata());
  ExpectLiteral(Printing());
  ExpectLiteral(Catalogue());
  ExpectLiteral(CardSet());
}

// Answers is a list of lists, and the inner grouping must survive: {0} and {1, 3} become
// [[0],[1,3]], not [0,1,3].
Literal<ProtocolRequest> Submission() {
  return {{.Version = 19, .Revision = 8, .Player = Two, .Action = 3, .Answers = {{0}, {1, 3}}},
          R"({"version":19,"revision":8,"player":"Two","action":3,"answers":[[0],[1,3]]})"};
}

// The value takes its version from ProtocolJson::Version while the text says 19. Raising the
// constant therefore fails this literal until the text is changed as well, which makes a new
// protocol version a visible step.
Literal<SessionRequest> Request() {
  return {{.Version = ProtocolJson::Version, .Call = SessionCall::ToAct{}},
          R"({"version":19,"call":{"type":"ToAct"}})"};
}

// 5000000000 is above 4294967295, the largest unsigned 32-bit number. A clock cut to 32 bits on
// the way would come out as 705032704 and fail the comparison.
Literal<DuelClock> Clocks() {
  return {{.PlayerOneMillis = 5000000000, .PlayerTwoMillis = 2, .Running = Two},
          R"({"playerOneMillis":5000000000,"playerTwoMillis":2,"running":"Two"})"};
}

// The seed is negative and lies below -2147483648, the lowest signed 32-bit number, so both its
// sign and its full width have to survive. Tier is given as a string and keeps its capitals.
Literal<BotOpeningDocument> BotOpening() {
  return {{.Tier = "HARD", .Seat = Two, .Seed = -5000000000},
          R"({"tier":"HARD","seat":"Two","seed":-5000000000})"};
}

Literal<BotDeckDocument> BotDeck() {
  return {{.Id = "d1",
           .Name = "Herd",
           .Archetype = "Aggro",
           .Plan = "Rush",
           .Main = {"Q-1"},
           .Nexus = {"Q-2"}},
          R"({"id":"d1","name":"Herd","archetype":"Aggro","plan":"Rush","main":["Q-1"],)"
          R"("nexus":["Q-2"]})"};
}

// With no finishes set, the text has no mainFinishes or nexusFinishes at all, unlike the unset
// members elsewhere that are written as null. Optional can stay empty, since it is consulted only
// for members the text contains.
Literal<DecklistDocument> PlainDecklist() {
  return {{.MainDeck = {"Q-1"}, .NexusDeck = {"Q-2"}},
          R"({"mainDeck":["Q-1"],"nexusDeck":["Q-2"]})"};
}

// The same document with both finish lists set, which puts them in the text and lets ExpectLiteral
// take them out. Each is removed alone, so one list without the other must be readable too.
Literal<DecklistDocument> FoilDecklist() {
  return {{.MainDeck = {"Q-1"},
           .NexusDeck = {"Q-2"},
           .MainFinishes = List<Finish>{Finish::Foil},
           .NexusFinishes = List<Finish>{Finish::Signature}},
          R"({"mainDeck":["Q-1"],"nexusDeck":["Q-2"],"mainFinishes":["foil"],)"
          R"("nexusFinishes":["signature"]})",
          {"mainFinishes", "nexusFinishes"}};
}

// Sleeve, playmat and arena are unset and written as null, and a request without one of them must
// be refused. The decklist inside has no finish members, so this also covers their absence in a
// nested document.
Literal<SeatRequest> Seat() {
  return {{.Account = "ada", .Decklist = PlainDecklist().Value, .CardSetFingerprint = "f0"},
          R"({"account":"ada","decklist":)" + PlainDecklist().Json +
              R"(,"cardSetFingerprint":"f0","sleeve":null,"playmat":null,"arena":null})"};
}

Literal<ServerEnvelope> Envelope() {
  return {{.Version = 19, .Request = ServerRequest::MatchSeats{}},
          R"({"version":19,"request":{"type":"MatchSeats"}})"};
}

// Both decklists are needed: the plain one checks that unset finishes are absent from the text,
// the foil one that they are written when set and may be left out when read.
TEST(EveryMember, OfTheMessages) {
  ExpectLiteral(Submission());
  ExpectLiteral(Request());
  ExpectLiteral(Clocks());
  ExpectLiteral(BotOpening());
  ExpectLiteral(BotDeck());
  ExpectLiteral(PlainDecklist());
  ExpectLiteral(FoilDecklist());
  ExpectLiteral(Seat());
  ExpectLiteral(Envelope());
}

// Kinds such as ToAct and Clock have no members, so for them the check is the exact text and the
// way back. Submit places a whole Submission() under request, including that request's own
// version.
TEST(EveryKind, SessionCall) {
  ExpectEveryKind<SessionCall>({
      {SessionCall::ToAct{}, R"({"type":"ToAct"})"},
      {SessionCall::Clock{}, R"({"type":"Clock"})"},
      {SessionCall::View{.Player = Two}, R"({"type":"View","player":"Two"})"},
      {SessionCall::Revealed{.Player = Two}, R"({"type":"Revealed","player":"Two"})"},
      {SessionCall::Spectate{.Player = Two}, R"({"type":"Spectate","player":"Two"})"},
      {SessionCall::Actions{.Player = Two}, R"({"type":"Actions","player":"Two"})"},
      {SessionCall::EventsSince{.Player = Two, .Revision = 8},
       R"({"type":"EventsSince","player":"Two","revision":8})"},
      {SessionCall::SpectatorEventsSince{.Revision = 8},
       R"({"type":"SpectatorEventsSince","revision":8})"},
      {SessionCall::Submit{.Request = Submission().Value},
       R"({"type":"Submit","request":)" + Submission().Json + "}"},
  });
}

// The session answers that carry a view reuse SeatView() and WatchedView(), so a change to those
// texts reaches these entries too. Recounted is written with the type Events, so the C++ name
// can't be read off the text.
TEST(EveryKind, SessionResponse) {
  // Shown is listed twice, with a null reveal and with a filled one. That is fine for
  // ExpectEveryKind, which collects kind names in a set; a kind needs at least one entry and may
  // have more.
  ExpectEveryKind<SessionResponse>({
      {SessionResponse::Acting{.Revision = 8, .Result = GameResult::Draw{}},
       R"({"type":"Acting","revision":8,"toAct":null,"result":{"type":"Draw"}})"},
      {SessionResponse::Clocked{.Revision = 8, .Clock = Clocks().Value},
       R"({"type":"Clocked","revision":8,"clock":)" + Clocks().Json + "}"},
      {SessionResponse::Viewed{.Revision = 8, .View = SeatView().Value},
       R"({"type":"Viewed","revision":8,"view":)" + SeatView().Json + "}"},
      {SessionResponse::Shown{.Revision = 8}, R"({"type":"Shown","revision":8,"reveal":null})"},
      {SessionResponse::Shown{
           .Revision = 8, .Reveal = ControllerReveal{.Controller = Two, .Cards = {Card().Value}}},
       R"({"type":"Shown","revision":8,"reveal":{"controller":"Two","cards":[)" + Card().Json +
           R"(]}})"},
      {SessionResponse::Spectated{.Revision = 8, .View = WatchedView().Value},
       R"({"type":"Spectated","revision":8,"view":)" + WatchedView().Json + "}"},
      {SessionResponse::Offered{.Revision = 8, .Actions = {DuelAction::Concede{Two}}},
       R"({"type":"Offered","revision":8,"actions":[{"type":"Concede","player":"Two"}]})"},
      {SessionResponse::Recounted{.Revision = 8, .Events = {EventView::HiddenTrapSet{}}},
       R"({"type":"Events","revision":8,"events":[{"type":"HiddenTrapSet"}]})"},
      {SessionResponse::Asked{.Revision = 8,
                              .Question = {.Stage = Stage::Selection, .Asks = Asking::FoundCard{}}},
       R"({"type":"Asked","revision":8,"question":{"stage":"Selection",)"
       R"("asks":{"type":"AskFoundCard"},"options":[]}})"},
      {SessionResponse::Accepted{.Revision = 8}, R"({"type":"Accepted","revision":8})"},
      {SessionResponse::Refused{
           .Revision = 8, .Rule = ProtocolRule::StaleRequest, .Detail = "late"},
       R"({"type":"Refused","revision":8,"rule":"StaleRequest","detail":"late"})"},
      {SessionResponse::Illegal{.Revision = 8, .Rule = "R12", .Detail = "no"},
       R"({"type":"Illegal","revision":8,"rule":"R12","detail":"no"})"},
      {SessionResponse::Unreadable{.Revision = 8, .Detail = "what"},
       R"({"type":"Unreadable","revision":8,"detail":"what"})"},
  });
}

// Several types in the text differ from the C++ names: Failed is BoundaryFailure, Catalogued is
// CardCatalogue, Frame is ReplayFrame and BotMoved is BotMove. Copy the name from the encoding
// when adding an entry, not from the C++ kind.
TEST(EveryKind, BoundaryAnswer) {
  // The duel, replay and bot numbers are 5000000000, which doesn't fit in 32 bits, so narrowing
  // any of them changes the text. Fallback false and deadline true keep the two flags of BotMoved
  // apart.
  ExpectEveryKind<BoundaryAnswer>({
      {BoundaryAnswer::DuelOpened{.Duel = 5000000000},
       R"({"type":"DuelOpened","duel":5000000000})"},
      {BoundaryAnswer::Failed{.Detail = "no"}, R"({"type":"BoundaryFailure","detail":"no"})"},
      {BoundaryAnswer::Catalogued{.Catalogue = Catalogue().Value, .Fingerprint = "f0"},
       R"({"type":"CardCatalogue","catalogue":)" + Catalogue().Json + R"(,"fingerprint":"f0"})"},
      {BoundaryAnswer::ReplayOpened{.Replay = 5000000000, .Frames = 40},
       R"({"type":"ReplayOpened","replay":5000000000,"frames":40})"},
      {BoundaryAnswer::ReplayOutOfDate{.Staleness = ReplayStaleness::DoesNotReplay,
                                       .Detail = "old"},
       R"({"type":"ReplayOutOfDate","staleness":"DoesNotReplay","detail":"old"})"},
      {BoundaryAnswer::Frame{.View = ReplayView().Value, .Events = {EventView::HiddenTrapSet{}}},
       R"({"type":"ReplayFrame","view":)" + ReplayView().Json +
           R"(,"events":[{"type":"HiddenTrapSet"}]})"},
      {BoundaryAnswer::ReplayEnded{}, R"({"type":"ReplayEnded"})"},
      {BoundaryAnswer::BotDecksListed{.Decks = {BotDeck().Value}},
       R"({"type":"BotDecks","decks":[)" + BotDeck().Json + "]}"},
      {BoundaryAnswer::BotOpened{.Bot = 5000000000}, R"({"type":"BotOpened","bot":5000000000})"},
      {BoundaryAnswer::BotMoved{
           .Ordinal = 2, .Answers = {{0}, {1, 3}}, .Fallback = false, .Deadline = true},
       R"({"type":"BotMove","ordinal":2,"answers":[[0],[1,3]],"fallback":false,)"
       R"("deadline":true})"},
  });
}

// RedeemSeat carries the decklist with finishes, while CreateMatch and JoinMatch carry the plain
// one through Seat(). The finishes stay unnamed in its Optional because they belong to the
// decklist, one level further down.
TEST(EveryKind, ServerRequest) {
  // Play holds its request as EmbeddedJson, parsed from the text of Request() and not built from
  // its Value. The expected text has the request as a plain object, so writing it as a quoted
  // string would fail.
  ExpectEveryKind<ServerRequest>({
      {ServerRequest::Catalogue{}, R"({"type":"Catalogue"})"},
      {ServerRequest::CreateMatch{.Seat = Seat().Value},
       R"({"type":"CreateMatch","seat":)" + Seat().Json + "}"},
      {ServerRequest::JoinMatch{.Match = 5000000000, .Seat = Seat().Value},
       R"({"type":"JoinMatch","match":5000000000,"seat":)" + Seat().Json + "}"},
      {ServerRequest::RedeemSeat{.Ticket = "t1", .Decklist = FoilDecklist().Value, .Sleeve = "oak"},
       R"({"type":"RedeemSeat","ticket":"t1","decklist":)" + FoilDecklist().Json +
           R"(,"cardSetFingerprint":null,"sleeve":"oak"})"},
      {ServerRequest::WatchMatch{.Match = 5000000000},
       R"({"type":"WatchMatch","match":5000000000})"},
      {ServerRequest::MatchSeats{}, R"({"type":"MatchSeats"})"},
      {ServerRequest::LeaveMatch{}, R"({"type":"LeaveMatch"})"},
      {ServerRequest::Play{.Request = EmbeddedJson::Parse(Request().Json)},
       R"({"type":"Play","request":)" + Request().Json + "}"},
      {ServerRequest::CoinToss{}, R"({"type":"CoinToss"})"},
      {ServerRequest::CallCoin{.Face = CoinFace::Tails}, R"({"type":"CallCoin","face":"Tails"})"},
  });
}

// Seating has ten members that may be left out, and match, the two names and the two sleeves,
// which may not. The rank is set for One and null for Two, the reconnect time the other way round,
// so both forms of each appear while all ten are still written.
TEST(EveryKind, ServerResponse) {
  // Played shows what embedding keeps: "[1.0, true]" loses the space after the comma, but 1.0
  // stays 1.0 and doesn't become 1. Reading the number into a double and printing it afresh could
  // lose that.
  ExpectEveryKind<ServerResponse>({
      {ServerResponse::Catalogued{.Catalogue = Catalogue().Value},
       R"({"type":"Catalogued","catalogue":)" + Catalogue().Json + "}"},
      {ServerResponse::Seated{.Match = 5000000000, .Seat = Two},
       R"({"type":"Seated","match":5000000000,"seat":"Two"})"},
      {ServerResponse::Watching{.Match = 5000000000}, R"({"type":"Watching","match":5000000000})"},
      {ServerResponse::Seating{.Match = 3,
                               .One = "ada",
                               .Two = "bo",
                               .OneSleeve = "s1",
                               .TwoSleeve = "s2",
                               .OnePlaymat = "p1",
                               .TwoPlaymat = "p2",
                               .OneArena = "a1",
                               .TwoArena = "a2",
                               .OneRank = SeatRank{.Tier = "Gold", .Division = 2},
                               .OneAvatar = "v1",
                               .TwoAvatar = "v2",
                               .TwoReconnectMillis = 9000},
       R"({"type":"Seating","match":3,"one":"ada","two":"bo","oneSleeve":"s1",)"
       R"("twoSleeve":"s2","onePlaymat":"p1","twoPlaymat":"p2","oneArena":"a1",)"
       R"("twoArena":"a2","oneRank":{"tier":"Gold","division":2},"twoRank":null,)"
       R"("oneAvatar":"v1","twoAvatar":"v2","oneReconnectMillis":null,)"
       R"("twoReconnectMillis":9000})",
       {"onePlaymat", "twoPlaymat", "oneArena", "twoArena", "oneRank", "twoRank", "oneAvatar",
        "twoAvatar", "oneReconnectMillis", "twoReconnectMillis"}},
      {ServerResponse::Left{}, R"({"type":"Left"})"},
      {ServerResponse::Played{.Response = EmbeddedJson::Parse("[1.0, true]")},
       R"({"type":"Played","response":[1.0,true]})"},
      {ServerResponse::Tossed{.Match = 3,
                              .Caller = Two,
                              .Chooser = One,
                              .Call = CoinFace::Tails,
                              .MillisSinceCall = 40},
       R"({"type":"Tossed","match":3,"caller":"Two","chooser":"One","call":"Tails",)"
       R"("millisToCall":null,"millisSinceCall":40})"},
      {ServerResponse::Refused{.Rule = ServerRule::MatchNotStarted, .Detail = "wait"},
       R"({"type":"Refused","rule":"MatchNotStarted","detail":"wait"})"},
      {ServerResponse::Unreadable{.Detail = "what"}, R"({"type":"Unreadable","detail":"what"})"},
  });
}

}  // namespace
}  // namespace quennath::wire
