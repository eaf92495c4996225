/*
 * Defines nine gallery states, each of which shows the staged table with the duel overlay dressed
 * by hand into one made-up moment. Every state runs through Dressed, which launches the scene,
 * opens a fixed duel on the board, then calls Seats, TurnBlock and the state's own dress function
 * on the overlay's root. Seats comes first because it puts the optional panels away, so that a
 * dress function need only bring back the ones it wants. Small helpers find elements by name,
 * write words or pictures into them and build rows. Lookups through Named throw when a name is
 * absent, so a renamed element stops the state at once.
 */
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "gallery/gallery.h"
#include "gallery/states/card_sheet.h"
#include "platform/host/device.h"
#include "platform/math/color.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/vector_picture.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/table/staged_table.h"
#include "rules/staging/staged_openings.h"
#include "session/native/in_process_duel_session.h"
#include "support/driver/driver.h"
#include "wire/enumerations.h"
#include "words/duel/keyword_glossary.h"
#include "words/duel/narration.h"
#include "words/duel/play_words.h"
#include "words/text_forms.h"

namespace quennath::gallery {
namespace {

using presentation::DuelPresenter;
using words::Narration;
using words::Phrase;

constexpr std::string_view kDuel = "screens/Duel.xml";

/// The staged table with the duel overlay over it. The overlay's own controller is not here: this
/// state shows how its documents and sheets lay out, so its classes are set by hand and its words
/// are the duel's own phrases, said in the language asked for, over a made-up moment of a duel.
void Build(scene::Scene& scene) {
  presentation::BuildStaged(scene);
  // Dressed later picks this panel out by its settings name, so "Duel" here and the comparison
  // there have to change together.
  auto& overlay = scene.Add("duel overlay")
                      .Add<ui::PanelHost>(ui::PanelSettings{.Name = "Duel", .SortOrder = 1}, kDuel);
  // This class and the hiding of the strip's button at the end of Dressed are the two places where
  // this code itself branches on the platform.
  if (host::IsPhone(host::Device::Platform())) overlay.Root().AddClass("duel--phone");
}

/// In capitals, as the screen writes titles and button words.
std::string Upper(std::string_view words) { return presentation::ScreenElements::Upper(words); }

/// A card's name or a line of its rules text as the card language says it.
std::string Card(std::string_view english) { return *Narration::Card(english); }
std::string Printed(std::string_view english) { return *Narration::CardText(english); }

// Searches only below the element it is given, so callers narrow the search by passing a nearer
// parent when a name occurs more than once. An absent name throws with that name in the message,
// which lets callers use the result without testing it. The reference outlives the local handle
// because the document tree still holds the element.
ui::Element& Named(ui::Element& root, std::string_view name) {
  const ui::Ref<> found = root.Find(name);
  if (!found) throw DriverError(std::string("the duel overlay has no ") + std::string(name));
  return *found;
}

// Finds the element by name, then picks where the words go: a label with the class "btn__label"
// inside it comes first, and otherwise the element itself if it is a text element. Only one branch
// runs, so the string is moved at most once. An element that is neither keeps its content and
// raises no error, unlike an absent name.
void Say(ui::Element& root, std::string_view name, std::string words) {
  ui::Element& element = Named(root, name);
  // A button's words go into its label, as the duel screen writes them.
  if (const auto label = element.FindByClass<ui::Label>("btn__label")) {
    label->SetText(std::move(words));
  } else if (auto* text = dynamic_cast<ui::TextElement*>(&element)) {
    text->SetText(std::move(words));
  }
}

// Sets the display on the element's own style, the same property Show writes, so whichever of the
// two ran last decides. That is why Seats has to hide before a dress function shows.
void Hide(ui::Element& root, std::string_view name) {
  Named(root, name).Style().Set(ui::style::Display, ui::Display::None);
}

void Picture(ui::Element& element, std::string_view icon) {
  element.Style().Set(ui::style::BackgroundImage, ui::Picture{ui::VectorPicture::Load(icon)});
}

// Builds a label, gives it its classes and appends it, so the order of calls is the order of the
// lines. Picking is turned off so that text laid over a button or tile does not take the pointer
// itself. The returned reference lets a caller adjust the label after it has joined the tree, as
// Inspect does for markup and Overlays for an empty count.
ui::Label& Line(ui::Element& into, std::string words,
                std::initializer_list<std::string_view> classes) {
  auto label = ui::Make<ui::Label>();
  label->SetText(std::move(words));
  label->SetPicking(ui::Picking::Ignore);
  for (std::string_view each : classes) label->AddClass(each);
  into.Add(label);
  return *label;
}

/// A tile of the surface: a card of the stand-in set, with its marks.
void Tile(ui::Element& items, std::string_view card, std::string_view trigger,
          std::string_view place, std::string worth, bool picked) {
  // Instantiating gives an outer element with the tile inside it. Classes and pictures go on the
  // inner tile, but it is the outer element that is added to the list at the end.
  const ui::Ref<> made = ui::Instantiate("components/DuelMenuItem.xml");
  ui::Element& tile = Named(*made, "duel-menu-item");
  AddCard(Named(tile, "face"), card, wire::Finish::NonFoil);
  // An empty trigger or worth means the tile has no such mark, so that part of the component is
  // hidden instead of being left with the component's own content. "Brave Squire" on the surface
  // passes an empty worth and so shows no badge.
  if (trigger.empty())
    Hide(tile, "trigger");
  else
    Picture(Named(tile, "trigger"), trigger);
  Picture(Named(tile, "place"), place);
  if (worth.empty())
    Hide(tile, "badge");
  else
    Say(tile, "worth", std::move(worth));
  if (picked) tile.AddClass("duel-tile--picked");
  items.Add(made);
}

// Appends one worded choice after whatever the list already holds. An empty detail hides the
// second line altogether, as with the entry Surface adds.
void Entry(ui::Element& items, std::string label, std::string detail) {
  const ui::Ref<> made = ui::Instantiate("components/DuelTrayEntry.xml");
  Say(*made, "label", std::move(label));
  if (detail.empty())
    Hide(*made, "detail");
  else
    Say(*made, "detail", std::move(detail));
  items.Add(made);
}

// The name serves twice, as the ending of the style class and as the icon's file name: "poison"
// gives "duel-status--poison" and "Menus/icons/poison". A new status therefore needs both under
// the same spelling. A count of 0 or less draws the mark alone, so "frozen" with 0 has no numeral
// while "poison" with 2 shows "2".
void Status(ui::Element& row, std::string_view name, int count) {
  auto sticker = ui::Make();
  sticker->AddClass("duel-status");
  sticker->AddClass(std::string("duel-status--") + std::string(name));
  auto mark = ui::Make();
  mark->AddClass("duel-status__mark");
  Picture(*mark, std::string("Menus/icons/") + std::string(name));
  sticker->Add(mark);
  if (count > 0) Line(*sticker, std::to_string(count), {"t-numeral", "duel-status__count"});
  row.Add(sticker);
}

/// The seats as a duel in its middle shows them, with every panel away.
void Seats(ui::Element& root) {
  // These two names come back as plain strings in the notices, the log and the outcome, so a
  // change here has to be carried through to those functions for the moment to stay consistent.
  Say(root, "far-name", "Mirelle");
  Say(root, "far-hp", "12");
  Say(root, "near-name", "Ashwalker");
  Say(root, "near-hp", "17");
  Picture(Named(root, "far-face"), "Menus/avatars/p2-avatar");
  Picture(Named(root, "near-face"), "Menus/avatars/p1-avatar");
  Named(root, "far-avatar").AddClass("rank-ring--silver");
  ui::Element& farPips = Named(root, "far-pips");
  // A pip is lit by taking its "off" class away, so this lights the first three and leaves the
  // others as the document has them. The children are indexed directly, which needs the row to
  // hold at least three.
  for (int lit = 0; lit < 3; ++lit) farPips.Children()[lit]->RemoveClass("rank-pip--off");
  Hide(root, "near-pips");
  Hide(root, "far-target");
  Hide(root, "far-rope");
  Hide(root, "near-rope");
  Status(Named(root, "far-statuses"), "frozen", 0);
  Status(Named(root, "far-statuses"), "poison", 2);
  Status(Named(root, "near-statuses"), "ignite", 1);
  // Several buttons have a child called "mark", so each lookup finds the button first and searches
  // inside it. A search for "mark" from the root could not tell them apart.
  Picture(Named(Named(root, "surface-concede"), "mark"), "Menus/icons/flag");
  Picture(Named(Named(root, "surface-leave"), "mark"), "Menus/icons/cross");
  Picture(Named(Named(root, "log-button"), "mark"), "Menus/icons/log");
  Picture(Named(Named(root, "settings-button"), "mark"), "Menus/icons/settings");
  Named(root, "chronicle").AddClass("duel-chronicle--settings");
  Say(root, "slow-line", Narration::Say(Phrase::LineSlowConnection));
  // Everything listed here starts out of sight, and each dress function shows its own share again
  // with Show. A new optional panel in the document belongs in this list too, or it may turn up in
  // every state.
  for (std::string_view away :
       {"outcome-reopen", "surface-leave", "surface-pace", "connection", "slow", "log", "pile",
        "inspect-card", "transport", "outcome", "leave", "link", "surface-dock", "toss"})
    Hide(root, away);
}

// Writes Flex outright instead of restoring whatever display the element had before, so it suits
// elements that are laid out as flex boxes.
void Show(ui::Element& root, std::string_view name) {
  Named(root, name).Style().Set(ui::style::Display, ui::Display::Flex);
}

/// A hand set on the surface, notices at the side and the player's clock running.
void Surface(ui::Element& root) {
  Show(root, "surface-dock");
  Show(root, "slow");
  Named(root, "near-hp").AddClass("duel-hp--falling");
  Show(root, "near-rope");
  Named(root, "near-rope").AddClass("duel-rope--hovered");
  // The search starts at the near rope because "seconds" is a name inside the rope, and the far
  // seat has a rope of its own.
  Say(Named(root, "near-rope"), "seconds", "42");
  // The line is put together from phrases inside phrases: two expected actions fill the slots of a
  // choice, and the hand set's cost follows after a middle dot. Capitalizing is done on the
  // finished choice, since its opening word may come from a phrase that is also used in
  // mid-sentence.
  Say(root, "surface-line",
      words::Capitalized(Narration::Say(Phrase::ChoiceOfTwo, "first",
                                        Narration::Say(Phrase::ExpectHandSet), "second",
                                        Narration::Say(Phrase::ExpectPass))) +
          "  \u00b7  " + Narration::Say(Phrase::LineHandSetCost, "total", "3", "budget", "5"));
  Hide(root, "surface-verdict");
  ui::Element& items = Named(root, "surface-items");
  // The one picked tile is worth 3, which is the total the surface line gives against a budget of
  // 5. Picking the second tile as well would make 3 + 4 = 7, so the flags, the worths and the
  // line's numbers have to be changed together.
  Tile(items, "Flame Elemental", "Menus/icons/hand", "Menus/zones/hand", "3", true);
  Tile(items, "Storm Elemental", "Menus/icons/hand", "Menus/zones/hand", "4", false);
  Tile(items, "Brave Squire", "Menus/icons/entrance", "Menus/zones/army2", "", false);
  // Passing is the Pass button's; the screen words only what has no button of its own.
  Entry(items, Upper(Narration::Say(Phrase::ActionPlayNoneFromHand)), "");
  Say(root, "surface-cancel", Narration::Say(Phrase::ButtonCancel));
  Say(root, "surface-pass", Narration::Say(Phrase::ButtonPass));
  Say(root, "surface-ok", Narration::Say(Phrase::ButtonOk));

  ui::Element& notices = Named(root, "notices");
  Line(notices, Narration::Say(Phrase::LogPlayed, "card", Card("Goldenclad Knight")),
       {"t-body", "duel-notice", "duel-said--far"});
  Line(notices,
       Narration::Say(Phrase::LogHpDamaged, "name", "Ashwalker", "n", "2", "source",
                      Card("Storm Elemental")),
       {"t-body", "duel-notice", "duel-said--far"});
  // The last notice carries the "leaving" class, so that one state shows a notice on its way out
  // beside two that are staying.
  Line(notices, Narration::Say(Phrase::LogDrawn, "card", Card("Flame Elemental")),
       {"t-body", "duel-notice", "duel-said--near", "duel-notice--leaving"});
}

/// A turn's heading, spelt as the log spells it: the name in its own face between the words.
ui::Element& Heading(ui::Element& rows, int turn, std::string_view name, std::string_view side) {
  auto heading = ui::Make();
  heading->SetPicking(ui::Picking::Ignore);
  // The explicit string_view on the literals is needed because a braced list in a range-for must
  // have a single element type, and side is already a string_view.
  for (std::string_view each :
       {std::string_view("duel-log__turn"), std::string_view("duel-spelt"), side})
    heading->AddClass(each);
  // The whole phrase is said first and then cut around the name, so each language keeps its own
  // word order. Were the phrase "Turn 4 Mirelle", the name would be found at 7, leaving "Turn 4 "
  // before it and nothing after it. This relies on the phrase containing the name exactly as it
  // was passed in; rfind takes the last occurrence.
  const std::string said = Narration::Say(Phrase::LogTurn, "n", std::to_string(turn), "name", name);
  const std::size_t at = said.rfind(name);
  const std::string before = said.substr(0, at);
  const std::string after = said.substr(at + name.size());
  // Spaces at the cut edges are dropped, and the gaps between the parts come from the "spaced"
  // class instead. A part that is empty after trimming gets no label, so a language that starts or
  // ends with the name leaves no blank part behind.
  const auto trimmed = [](std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
  };
  if (!trimmed(before).empty()) Line(*heading, trimmed(before), {"t-display", "duel-log__part"});
  Line(*heading, std::string(name),
       before.empty() ? std::initializer_list<std::string_view>{"t-name", "duel-log__part"}
                      : std::initializer_list<std::string_view>{"t-name", "duel-log__part",
                                                                "duel-log__part--spaced"});
  if (!trimmed(after).empty())
    Line(*heading, trimmed(after), {"t-display", "duel-log__part", "duel-log__part--spaced"});
  rows.Add(heading);
  return *heading;
}

// Builds one row of an effect's chain: a rail, the link's number and the line itself, in that
// order. The last argument is an extra class for the row at either end of the chain; a middle row
// passes an empty string and gets none.
void Chained(ui::Element& rows, std::string link, std::string words, std::string_view end) {
  auto chained = ui::Make();
  chained->SetPicking(ui::Picking::Ignore);
  chained->AddClass("duel-log__chained");
  if (!end.empty()) chained->AddClass(end);
  auto rail = ui::Make();
  rail->AddClass("duel-log__rail");
  chained->Add(rail);
  Line(*chained, std::move(link), {"t-numeral", "duel-log__link"});
  Line(*chained, std::move(words), {"t-body", "duel-log__line", "duel-said--far"});
  rows.Add(chained);
}

/// A replay with the log open, a seat away and the transport up.
void Log(ui::Element& root) {
  // Stands in for a replay, so the leave and pace controls, which Seats put away, replace the
  // concede button. The notices are hidden while the log is open.
  Show(root, "log");
  root.AddClass("duel--log-open");
  Hide(root, "notices");
  Hide(root, "surface-concede");
  Show(root, "surface-leave");
  Show(root, "surface-pace");
  // The chosen speed is marked in two places, on the pace control as a whole and on the single
  // speed, and the two classes have to name the same speed.
  Named(root, "surface-pace").AddClass("duel-pace--two");
  Named(root, "pace-two").AddClass("duel-pace__speed--on");
  Say(root, "log-title", Narration::Say(Phrase::LogTitle));
  ui::Element& rows = Named(root, "log-rows");
  const std::string blacksmith = Card("Blacksmith");
  Heading(rows, 4, "Mirelle", "duel-said--far");
  Line(rows, Narration::Say(Phrase::LogPlayed, "card", blacksmith),
       {"t-body", "duel-log__line", "duel-said--far"});
  // Three links hang from the play logged just above: the first and last carry the classes for the
  // chain's ends and the middle one carries none. Adding a link means moving the "last" class on
  // to it.
  Chained(rows, "1",
          Narration::Say(Phrase::LogEffect, "card", blacksmith, "trigger",
                         Narration::Word(wire::Trigger::Entrance), "text",
                         Printed("Search 1 \"Sword\" Equipment.")),
          "duel-log__chained--first");
  Chained(rows, "2",
          Narration::Say(Phrase::LogFound, "name", "Mirelle", "keyword",
                         Narration::Say(Phrase::KeywordSearched), "card", Card("Soulbound Sword")),
          "");
  Chained(rows, "3",
          words::Capitalized(
              Narration::Say(Phrase::LogShuffled, "zone", Narration::Say(Phrase::ZoneMainDeck))),
          "duel-log__chained--last");
  Heading(rows, 5, "Ashwalker", "duel-said--near");
  const std::string flame = Card("Flame Elemental");
  Line(rows, Narration::Say(Phrase::LogDrawn, "card", flame),
       {"t-body", "duel-log__line", "duel-said--near"});
  Line(rows, Narration::Say(Phrase::LogPlayed, "card", flame),
       {"t-body", "duel-log__line", "duel-said--near"});
  Line(rows,
       Narration::Say(Phrase::LogStatusApplied, "unit", Card("Storm Elemental"), "status",
                      Narration::Word(wire::StatusName::Ignite), "n", "1"),
       {"t-body", "duel-log__line", "duel-said--near"});

  Show(root, "connection");
  Picture(Named(root, "connection-mark"), "Menus/icons/away");
  Say(root, "connection-line", Narration::Say(Phrase::LineOpponentAway, "time", "0:55"));

  Show(root, "transport");
  Picture(Named(Named(root, "transport-play"), "mark"), "Menus/icons/pause");
  // Positions along the transport are percentages of its track. The head at 46 has passed the
  // marks at 12, 30 and 41 but not the one at 58, and the unread point lies further on at 70.
  Named(root, "transport-unread").Style().Set(ui::style::Left, ui::Length::Percent(70));
  Named(root, "transport-head").Style().Set(ui::style::Left, ui::Length::Percent(46));
  ui::Element& marks = Named(root, "transport-marks");
  // Each tuple holds a position in percent, a colour and a width. The list compiles only if every
  // entry has the same type, so the numbers keep their f suffix even when they are whole; a plain
  // 12 would make a different tuple. The width is a plain length, not a percentage, so a mark does
  // not widen with the track.
  for (auto [at, ink, wide] : {std::tuple{12.f, 0xA9E86A, 2.f},
                               {30.f, 0x4296F5, 2.f},
                               {41.f, 0xE8483C, 6.f},
                               {58.f, 0xA9E86A, 2.f}}) {
    auto mark = ui::Make();
    mark->AddClass("duel-transport__mark");
    mark->Style().Set(ui::style::Left, ui::Length::Percent(at));
    mark->Style().Set(ui::style::Width, ui::Length(wide));
    mark->Style().Set(ui::style::BackgroundColor, Color::FromHex(ink));
    marks.Add(mark);
  }

  ui::Element& tip = Named(root, "tip");
  Show(root, "tip");
  tip.Style().Set(ui::style::Left, ui::Length(530));
  tip.Style().Set(ui::style::Top, ui::Length(470));
  Say(root, "tip-title", Upper(Card("Storm Elemental")));
  Line(Named(root, "tip-lines"),
       Narration::Say(Phrase::InspectStatus, "status", Narration::Word(wire::StatusName::Ignite),
                      "n", "1", "source", Card("Flame Elemental")),
       {"t-body", "inspect-line"});
  Line(Named(root, "tip-lines"),
       Narration::Say(Phrase::InspectEffectFor, "card", Card("Blacksmith"), "effect",
                      Narration::Say(Phrase::InspectAtkChange, "n", "+1"), "duration",
                      Narration::Say(Phrase::InspectUntilEndOfTurn)),
       {"t-body", "inspect-line"});
}

// The general builder for nested pieces: it creates an element, adds it to its parent and returns
// it so that children can be put inside. Picking is off by default, and a piece that should take
// the pointer has to turn it back on, as the chooser in Overlays does.
ui::Element& Made(ui::Element& into, std::initializer_list<std::string_view> classes) {
  auto made = ui::Make();
  made->SetPicking(ui::Picking::Ignore);
  for (std::string_view each : classes) made->AddClass(each);
  into.Add(made);
  return *made;
}

// The plate is added before the label, so the background comes first among the chip's children and
// the words after it.
void Chip(ui::Element& types, std::string word) {
  ui::Element& chip = Made(types, {"chip", "chip--cut", "inspect__type"});
  Made(chip, {"plate", "plate--glass"});
  Line(chip, Upper(word), {"t-display", "inspect__type-label"});
}

// Builds one effect row as a button whether or not it can be used. A live row stays open to
// picking and gains a wash and a tag that invites declaring; any other row has picking turned off,
// so it looks like part of the set but does not answer the pointer. The lines are given in English
// and pass through Printed one by one.
ui::Element& Effect(ui::Element& lines, std::initializer_list<std::string_view> said, bool live) {
  auto row = ui::Make<ui::Button>();
  for (std::string_view each : {"btn", "btn--glass", "inspect-effect"}) row->AddClass(each);
  Made(*row, {"plate", "plate--glass-edge"});
  Made(*row, {"plate", "plate--glass", "plate--inset-1"});
  if (live) {
    row->AddClass("inspect-effect--live");
    Made(*row, {"inspect-effect__wash"});
    ui::Element& tag = Made(*row, {"chip", "chip--cut", "inspect-effect__tag"});
    Made(tag, {"plate", "plate--primary"});
    Line(tag, Narration::Say(Phrase::InspectDeclare), {"t-display", "inspect-effect__tag-label"});
  } else {
    row->SetPicking(ui::Picking::Ignore);
  }
  ui::Element& text = Made(*row, {"inspect-effect__text"});
  for (std::string_view line : said) Line(text, Printed(line), {"t-body", "inspect-effect__line"});
  lines.Add(row);
  return *row;
}

/// The inspect panel open on a legend of the far army that an effect renamed, its hit points below
/// their printing.
void Inspect(ui::Element& root) {
  Show(root, "inspect-card");
  Hide(root, "chronicle");
  Hide(root, "settings-button");
  Hide(root, "surface-concede");
  Say(root, "inspect-name", Card("The Immortal Phoenix"));
  // The current name and the printed one are two different cards' names, which is how the renaming
  // is shown; the printed name is put in capitals before it goes into its phrase.
  Say(root, "inspect-printed-name",
      Narration::Say(Phrase::InspectPrintedName, "name", Upper(Card("Martyr of the Phoenix"))));
  Picture(Named(root, "inspect-cost-icon"), "Menus/icons/bounty");
  Say(root, "inspect-cost-value", "4");
  Chip(Named(root, "inspect-types"),
       words::PlayWords::KindWords(wire::CardKind::LegendaryCreature));
  Chip(Named(root, "inspect-types"), Narration::Word(wire::Subtype::Beast));
  Chip(Named(root, "inspect-types"), Narration::Word(wire::Subtype::Elemental));
  Say(root, "inspect-atk-value", "5");
  Picture(Named(root, "inspect-atk-icon"), "Menus/icons/sword");
  Picture(Named(root, "inspect-hp-icon"), "Menus/icons/hp");
  Say(root, "inspect-hp-value", "3");
  // The value 3 stands below the maximum of 4 set on the next line, so the lowered colour is
  // applied by hand. Raising the value to 4 would leave this colour behind unless it is removed
  // too.
  Named(root, "inspect-hp-value").Style().Set(ui::style::Color, Color::FromHex(0xE8776A));
  Say(root, "inspect-hp-max", "4");
  const std::string apart = Narration::Say(Phrase::InspectFooterSeparator);
  Say(root, "inspect-footer",
      Upper(Narration::Say(Phrase::InspectArtist, "artist", "Tallis Vey") + apart + "BASE" + apart +
            "SUR" + apart + "45513044"));

  ui::Element& sections = Named(root, "inspect-sections");
  // One known section is used only to reach the parent they share, and then all its children are
  // hidden. This has to run before the first call to titled, which shows again just the sections
  // this card needs.
  for (const auto& section : sections.Find("inspect-section-requirements")->Parent()->Children())
    section->Style().Set(ui::style::Display, ui::Display::None);
  // Shows a section, titles it and returns its "lines" element for the caller to fill. The return
  // type is spelt out because a lambda would otherwise deduce a plain Element and try to copy it.
  const auto titled = [&](std::string_view name, std::string title) -> ui::Element& {
    ui::Element& section = Named(sections, name);
    section.Style().Set(ui::style::Display, ui::Display::Flex);
    Say(section, "title", std::move(title));
    // Only some sections have an icon. Its file is named by what follows the 16 characters of
    // "inspect-section-", so "inspect-section-haunt" loads "Menus/icons/haunt". With an icon
    // present the section's bar is hidden, and a section without one keeps its bar.
    if (const auto icon = section.Find("icon")) {
      Picture(*icon, std::string("Menus/icons/") +
                         std::string(name.substr(std::string_view("inspect-section-").size())));
      Hide(section, "bar");
    }
    return Named(section, "lines");
  };
  ui::Element& needs =
      titled("inspect-section-requirements", Narration::Say(Phrase::InspectRequirements));
  // The number is raised before it is printed, so the two requirements read "1." and "2.".
  int number = 0;
  for (std::string_view demand :
       {"6+ creatures have been killed this duel.", "Sacrifice a creature."}) {
    ui::Element& need = Made(needs, {"inspect-requirement"});
    Line(need, std::to_string(++number) + ".", {"t-numeral", "inspect-requirement__number"});
    Line(need, Printed(demand), {"t-body", "inspect-requirement__text"});
  }
  Effect(titled("inspect-section-entrance", Upper(Narration::Word(wire::Trigger::Entrance))),
         {"(Mandatory): Immortal until the end of next turn."}, false);
  // The gloss is added to the section itself and not to its "lines", so it follows the whole block
  // of effects.
  ui::Element& gloss = Made(Named(sections, "inspect-section-entrance"), {"inspect-gloss"});
  // The explanation depends on the glossary having a row for this keyword in the current language.
  // Without one the gloss element stays but holds no line.
  if (const words::KeywordGlossaryRow* row =
          words::KeywordGlossary::Shipped().Explain("Immortal", Narration::Language())) {
    ui::Label& explained = Line(gloss, "<b>" + Printed("Immortal") + "</b> \u2014 " + row->Text,
                                {"t-body", "inspect-gloss__line"});
    // The text carries bold tags around the keyword, and Line leaves markup as the label has it by
    // default, so it is switched on here for this label.
    explained.SetMarkup(true);
  }
  Effect(titled("inspect-section-haunt", Upper(Narration::Word(wire::Trigger::Haunt))),
         {"(Mandatory): Ignite All Enemies 1."}, true);
  Line(titled("inspect-section-on-this-card", Narration::Say(Phrase::InspectOnThisCard)),
       Narration::Say(Phrase::InspectStatus, "status", Narration::Word(wire::StatusName::Frozen),
                      "n", "1", "source", Card("Storm Elemental")),
       {"t-body", "inspect-line", "inspect__line"});
}

/// The archive open in the pile viewer, one card offered and one under the mouse.
void Pile(ui::Element& root) {
  Show(root, "pile");
  Say(root, "pile-title",
      Narration::Say(Phrase::PileYours, "pile", Narration::Say(Phrase::PileArchive)));
  Hide(root, "pile-confirm");
  ui::Element& rows = Named(root, "pile-rows");
  // Counts the cards from 0 to pick out two of them: 1 is "Holy Grail", shown as offered, and 3 is
  // "Dragonsteel Sword", shown as hovered. Reordering the list moves these marks to other cards.
  int at = 0;
  for (std::string_view card : {"Alpha Wolf", "Holy Grail", "Brave Squire", "Dragonsteel Sword",
                                "Storm Elemental", "Flame Elemental"}) {
    const ui::Ref<> made = ui::Instantiate("components/DuelMenuItem.xml");
    ui::Element& tile = Named(*made, "duel-menu-item");
    tile.AddClass("duel-pile__card");
    AddCard(Named(tile, "face"), card, wire::Finish::NonFoil);
    // The pile uses the same component as the surface's tiles but has no use for where a card is
    // or what triggers it, so both marks are hidden.
    Hide(tile, "trigger");
    Hide(tile, "place");
    if (at == 1) tile.AddClass("duel-pile__card--offered");
    // The hover look is set as a class, so it shows without a real pointer over the card.
    if (at == 3) tile.AddClass("hover-lift--on");
    rows.Add(made);
    ++at;
  }
}

// Fills one seat's half of the outcome. Both halves use the same child names, so every lookup
// after the first starts from this seat's plate. The arguments moved and judged are style classes,
// not words, and have to agree with the shift and verdict passed just before them. The plate is
// returned so that the caller can add the face, ring and pips.
ui::Element& Side(ui::Element& root, std::string_view side, std::string name, std::string elo,
                  std::string shift, std::string_view moved, std::string verdict,
                  std::string_view judged) {
  ui::Element& plate = Named(root, side);
  Say(plate, "name", std::move(name));
  Say(plate, "elo", std::move(elo));
  Say(plate, "shift", std::move(shift));
  Named(plate, "shift").AddClass(moved);
  Say(plate, "verdict", std::move(verdict));
  Named(plate, "verdict").AddClass(judged);
  return plate;
}

/// A won duel: the outcome over the board.
void Outcome(ui::Element& root) {
  Show(root, "outcome");
  Hide(root, "settings-button");
  Hide(root, "surface-concede");
  Named(root, "outcome-sparks").AddClass("duel-outcome__sparks--victory");
  Say(root, "outcome-title", Narration::Say(Phrase::OutcomeVictory));
  Named(root, "outcome-title").AddClass("duel-outcome__title--victory");
  Say(root, "outcome-reason", Narration::Say(Phrase::OutcomeTheirHpReduced));
  ui::Element& near =
      Side(root, "outcome-near", "Ashwalker", "1,512", "+12", "duel-outcome__shift--up",
           Narration::Say(Phrase::OutcomeWinner), "duel-outcome__verdict--winner");
  Picture(Named(near, "face"), "Menus/avatars/p1-avatar");
  Named(near, "ring").AddClass("rank-ring--gold");
  ui::Element& nearPips = Named(near, "pips");
  // Lights the first two pips in the same way as Seats does, so this row needs at least two
  // children.
  for (int lit = 0; lit < 2; ++lit) nearPips.Children()[lit]->RemoveClass("rank-pip--off");
  ui::Element& far =
      Side(root, "outcome-far", "Mirelle", "1,498", "-12", "duel-outcome__shift--down",
           Narration::Say(Phrase::OutcomeLoser), "duel-outcome__verdict--loser");
  Picture(Named(far, "face"), "Menus/avatars/p2-avatar");
  Named(far, "ring").AddClass("rank-ring--silver");
  Hide(far, "pips");
  Say(root, "outcome-return", Narration::Say(Phrase::ButtonReturnToMatchmaking));
  Say(root, "outcome-board", Narration::Say(Phrase::ButtonViewBoard));
  Say(root, "outcome-menu", Narration::Say(Phrase::ButtonReturnToMainMenu));
  Say(root, "outcome-exit", Narration::Say(Phrase::ButtonExit));
}

// Places an element by plain lengths from the left and top, not percentages, so the numbers in
// Overlays are fixed points and do not follow the cards if the board's layout moves.
void At(ui::Element& element, float left, float top) {
  element.Style().Set(ui::style::Left, ui::Length(left));
  element.Style().Set(ui::style::Top, ui::Length(top));
}

/// What stands over the cards: declarations, their chooser, an aim, the reserve's button, and a
/// target ring on the far seat.
void Overlays(ui::Element& root) {
  ui::Element& dialogs = Named(root, "dialogs");
  auto layer = ui::Make();
  layer->SetName("declare-icons");
  layer->SetPicking(ui::Picking::Ignore);
  layer->AddClass("duel-layer");
  // Inserting at the index of "dialogs" puts the layer directly before it among its siblings.
  // TurnBlock has already inserted its block the same way, so the order ends up as turn block,
  // declarations, dialogs.
  dialogs.Parent()->Insert(dialogs.Parent()->IndexOf(dialogs).value_or(0), layer);
  const auto icon = [&](float left, float top, std::string_view mark, std::string count) {
    auto button = ui::Make<ui::Button>();
    button->AddClass("duel-declare");
    ui::Element& badge = Made(*button, {"duel-declare__badge"});
    Picture(badge, mark);
    ui::Label& number = Line(*button, std::move(count), {"t-numeral", "duel-declare__count"});
    // The count has already been moved into the label, so emptiness is read back from the label's
    // text. The first icon passes an empty count and has its numeral hidden; the second shows "2".
    if (number.Text().empty()) number.Style().Set(ui::style::Display, ui::Display::None);
    At(*button, left, top);
    layer->Add(button);
  };
  icon(396, 428, "Menus/icons/active", "");
  icon(1012, 548, "Menus/icons/haunt", "2");

  ui::Element& chooser = Made(*layer, {"duel-declare-chooser"});
  // Made turned picking off, but the chooser should take the pointer over its own area, so it is
  // turned back on.
  chooser.SetPicking(ui::Picking::Position);
  At(chooser, 910, 400);
  for (std::string_view name : {"Martyr of the Phoenix", "Exploding Imp"}) {
    auto row = ui::Make<ui::Button>();
    row->AddClass("duel-declare-chooser__row");
    Picture(Made(*row, {"duel-declare-chooser__mark"}), "Menus/icons/haunt");
    Line(*row, Card(name), {"t-display", "duel-declare-chooser__name"});
    Line(*row, Upper(Narration::Word(wire::Trigger::Haunt)),
         {"t-display", "duel-declare-chooser__word"});
    chooser.Add(row);
  }

  ui::Element& aim = Made(*layer, {"duel-aim"});
  // The aim is a box 56 wide and 56 high placed by its top left corner, so its middle falls at
  // 910, 324. A change of size needs the corner moved by half the difference to keep the same
  // centre.
  At(aim, 882, 296);
  aim.Style().Set(ui::style::Width, ui::Length(56));
  aim.Style().Set(ui::style::Height, ui::Length(56));
  for (std::string_view part : {"duel-aim__halo", "duel-aim__ring", "duel-aim__dot"})
    Made(aim, {part});

  auto reserve = ui::Make<ui::Button>();
  reserve->SetName("reserve-view");
  reserve->AddClass("duel-reserve-view");
  Picture(Made(*reserve, {"duel-round__mark"}), "Menus/icons/reserve");
  At(*reserve, 840, 612);
  layer->Add(reserve);

  Show(root, "far-target");
  Named(root, "far-target").Style().Set(ui::style::Opacity, 0.86F);
  Show(root, "near-rope");
  // The same rope as in Surface, shown in its other look: counted down with 9 seconds left instead
  // of hovered with 42.
  Named(root, "near-rope").AddClass("duel-rope--counted");
  Say(Named(root, "near-rope"), "seconds", "9");
}

/// The seat's link is gone.
void Link(ui::Element& root) {
  // The panel's own words and two buttons are all this state adds; the rest of the overlay stays
  // as Seats and TurnBlock left it.
  Show(root, "link");
  Say(root, "link-title", Narration::Say(Phrase::LinkLostTitle));
  Say(root, "link-body", Narration::Say(Phrase::LinkLostBody));
  Say(root, "link-leave", Narration::Say(Phrase::ButtonLeave));
  Say(root, "link-retry", Narration::Say(Phrase::ButtonReconnect));
}

/// A refused play on a folded surface, and a watcher asked whether to leave.
void Folded(ui::Element& root) {
  Show(root, "surface-dock");
  // The class gives the folded look, but the contents are hidden one by one below. The verdict is
  // left showing here, while Surface hides it, so the refusal can be read on the folded panel.
  Named(root, "surface-panel").AddClass("duel-surface__panel--collapsed");
  Say(root, "surface-line", Narration::Say(Phrase::LineYourMove));
  Say(root, "surface-verdict", Narration::Say(Phrase::RefusedAttacksSpent));
  for (std::string_view away : {"surface-scroll", "surface-items", "surface-actions"})
    Hide(root, away);
  Show(root, "leave");
  Say(root, "leave-title", Narration::Say(Phrase::LeaveQuestion));
  Say(root, "leave-stay", Narration::Say(Phrase::ButtonCancel));
  Say(root, "leave-go", Narration::Say(Phrase::ButtonLeave));
}

/// The turn block the screen makes beside the layer of declarations; only a touch screen shows it.
void TurnBlock(ui::Element& root) {
  ui::Element& dialogs = Named(root, "dialogs");
  auto block = ui::Make();
  block->SetName("touch-turn-block");
  // Picking is off for the block and for the pieces made inside it, but the end button is left
  // open to picking, so only the button should answer a touch.
  block->SetPicking(ui::Picking::Ignore);
  block->AddClass("duel-turn-touch");
  ui::Element& plate = Made(*block, {"duel-turn-touch__plate"});
  Made(plate, {"duel-turn-sheen"});
  Made(plate, {"duel-turn-flare"});
  Line(plate, Upper(Narration::Word(wire::TurnPhase::Action)),
       {"t-display", "duel-turn-touch__phase"});
  // Turn 5 and the action phase are repeated by hand in the turn strip at the end of Dressed; the
  // two have to show the same moment.
  Line(plate, Narration::Say(Phrase::StripTurn, "n", "5"), {"t-display", "duel-turn-touch__turn"});
  auto end = ui::Make<ui::Button>();
  end->SetName("touch-end-phase");
  for (std::string_view each : {"btn", "btn--glass", "t-display", "duel-end-phase-touch"})
    end->AddClass(each);
  end->SetText(Upper(Narration::Say(Phrase::ActionEndPhase)));
  block->Add(end);
  dialogs.Parent()->Insert(dialogs.Parent()->IndexOf(dialogs).value_or(0), block);
}

// Takes the dress step as a plain function pointer, so a new state needs only a function over the
// overlay's root and a State constant that passes it here.
void Dressed(Driver& game, void (*dress)(ui::Element&)) {
  scene::Scene* staged = LaunchLaidOut(game, presentation::kStagedScene, Build);
  DuelPresenter* board = staged ? staged->Find<DuelPresenter>() : nullptr;
  // This one check also covers a launch that returned no scene, since board is then null as well.
  if (!board) throw DriverError("the staged scene has no board");
  for (const rules::StagedOpening& opening : rules::StagedOpenings()) {
    // Only the opening with this name is put on the board, seen from player one's side. If none
    // has the name, the loop ends quietly and the board stays as the launch left it.
    if (opening.Name != "QuennathOpeningSeed1") continue;
    board->Refresh(session::InProcessDuelSession::Open(opening.Text), wire::PlayerId::One,
                   session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue);
  }
  for (ui::PanelHost* host : staged->FindAll<ui::PanelHost>()) {
    if (host->Panel().Settings().Name != "Duel") continue;
    // The order is fixed: Seats hides what dress may show, and TurnBlock inserts its block before
    // dress can add a layer beside it. Calling dress first would have its panels hidden again.
    Seats(host->Root());
    TurnBlock(host->Root());
    dress(host->Root());
  }
  // The turn strip is a panel of its own.
  for (ui::PanelHost* host : staged->FindAll<ui::PanelHost>()) {
    // The strip is recognised by an element it contains and not by a panel name, so panels without
    // that label are passed over.
    if (!host->Root().Find("end-phase-label")) continue;
    Say(host->Root(), "end-phase-label", Upper(Narration::Say(Phrase::ActionEndPhase)));
    Say(host->Root(), "turn", Narration::Say(Phrase::StripTurn, "n", "5"));
    Say(host->Root(), "phase", Upper(Narration::Word(wire::TurnPhase::Action)));
  }
  // On a touch screen the turn block stands in for the turn strip's button.
  if (host::IsPhone(host::Device::Platform()))
    for (ui::PanelHost* host : staged->FindAll<ui::PanelHost>())
      if (const auto strip = host->Root().Find("end-phase"))
        strip->Style().Set(ui::style::Display, ui::Display::None);
  // Time moves on only after every panel is dressed, so the two seconds are spent on the finished
  // arrangement.
  game.Advance(Seconds(2));
}

// Nothing refers to these constants by name: building each with a title and an action is all they
// are for. The lambda fixes which dress function the state uses.
const State kDuelLayout("duel-layout", [](Driver& game) { Dressed(game, Surface); });
// Uses the same dress as the state above. The differences on a phone come from the platform checks
// in Build and Dressed, not from anything set here.
const State kDuelLayoutPhone("duel-layout-phone", [](Driver& game) { Dressed(game, Surface); });
const State kDuelLayoutLog("duel-layout-log", [](Driver& game) { Dressed(game, Log); });
const State kDuelLayoutInspect("duel-layout-inspect", [](Driver& game) { Dressed(game, Inspect); });
const State kDuelLayoutPile("duel-layout-pile", [](Driver& game) { Dressed(game, Pile); });
const State kDuelLayoutBoard("duel-layout-board", [](Driver& game) { Dressed(game, Overlays); });
const State kDuelLayoutFolded("duel-layout-folded", [](Driver& game) { Dressed(game, Folded); });
const State kDuelLayoutLink("duel-layout-link", [](Driver& game) { Dressed(game, Link); });
const State kDuelLayoutOutcome("duel-layout-outcome", [](Driver& game) { Dressed(game, Outcome); });

}  // namespace
}  // namespace quennath::gallery
