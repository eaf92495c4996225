/*
 * Fills and shows the card inspection overlay: name, cost, types, stats, requirements, effects
 * grouped by trigger, and what currently applies to the card. The constructor binds the elements
 * and registers the sections, which the filling methods then look up by name, so a section has to
 * be registered before it is filled. Inspect opens the panel or switches it to another card, Shown
 * refills it for the same card, and both go through Fill, which rebuilds rows rather than patching
 * them. CloseInspect undoes the open state, and Told reports each change to listeners.
 * StandBesideCard separately overrides the style sheet's placement while a staged extent applies.
 */
#include "presentation/screen/inspect_panel.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "platform/ui/panel.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/screen/duel_notifications.h"
#include "presentation/screen/screen_elements.h"
#include "presentation/screen/trigger_sorts.h"
#include "presentation/services/sounds.h"
#include "wire/record/operations.h"
#include "words/duel/play_words.h"
#include "words/duel/quest_text.h"
#include "words/text_forms.h"

namespace quennath::presentation {

using words::Narration;
using words::Phrase;

namespace {

using Found = ScreenElements;

/// Every element the panel makes leaves the pointer to what lies under it.
template <class T = ui::Element, class... Args>
ui::Ref<T> Made(std::initializer_list<std::string_view> classes, Args&&... args) {
  auto made = ui::Make<T>(std::forward<Args>(args)...);
  for (const std::string_view className : classes) made->AddClass(className);
  // Picking is off from the start, so an element that has to take clicks must turn it back on
  // after this call, as Row does for a live effect.
  made->SetPicking(ui::Picking::Ignore);
  return made;
}

ui::Ref<ui::Label> Text(std::string words, std::initializer_list<std::string_view> classes) {
  return Made<ui::Label>(classes, std::move(words));
}

/// The effect rows carry the play they declare.
struct RowPlay {
  std::shared_ptr<const PlayAffordance> Play;
};

std::string Lower(std::string_view name) { return unicode::ToLower(name); }

}  // namespace

// Order matters here: cost_ is bound before its icon is sought inside it, and sectionsView_ before
// Section searches it. The entrance comes last because it needs both the overlay and the detail.
InspectPanel::InspectPanel(ui::Element& root, DuelPresenter* board, InspectNeeds& needs,
                           DuelNotifications& notifications)
    : root_(root), board_(board), needs_(needs), notifications_(notifications), lines_(board) {
  overlay_ = Found::Found(root, InspectOverlayName);
  stage_ = Found::Found(root, InspectStageName);
  detail_ = Found::Found(root, InspectDetailName);
  name_ = Found::Found<ui::Label>(root, InspectedNameName);
  printedName_ = Found::Found<ui::Label>(root, InspectedPrintedNameName);
  cost_ = Found::Found(root, InspectedCostName);
  // Looked up with Find, so it may be null; Cost checks for that and falls back to words.
  costIcon_ = cost_->Find(InspectedCostIconName);
  costValue_ = Found::Found<ui::Label>(root, InspectedCostValueName);
  types_ = Found::Found(root, InspectedTypesName);
  stats_ = Found::Found(root, InspectedStatsName);
  atkBlock_ = Found::Found(root, InspectedAtkBlockName);
  atk_ = Found::Found<ui::Label>(root, InspectedAtkName);
  hpBlock_ = Found::Found(root, InspectedHpBlockName);
  hp_ = Found::Found<ui::Label>(root, InspectedHpName);
  hpMax_ = Found::Found<ui::Label>(root, InspectedHpMaxName);
  ScreenElements::Marked(*Found::Found(root, InspectedAtkIconName), SwordIconResource, InkStrong);
  ScreenElements::Marked(*Found::Found(root, InspectedHpIconName), HpIconResource, InkStrong);
  sectionsView_ = Found::Found<ui::ScrollView>(root, InspectSectionsName);
  close_ = Found::Found<ui::Button>(root, InspectCloseName);
  footer_ = Found::Found<ui::Label>(root, InspectedFooterName);

  Section(RequirementsSection, Narration::Say(Phrase::InspectRequirements));
  // Every trigger gets a section, because Effects later dereferences the one for each trigger
  // without a null check.
  for (const wire::Trigger trigger : wire::ValuesOf<wire::Trigger>())
    Section(SectionFor(trigger), ScreenElements::Upper(Narration::Word(trigger)));
  Section(OnThisCardSection, Narration::Say(Phrase::InspectOnThisCard));

  hooks_.Add(close_->Clicked(), [this] { CloseInspect(); });
  hooks_ +=
      overlay_->On<ui::PointerDownEvent>([this](ui::PointerDownEvent& press) { Outside(press); });
  entrance_ =
      std::make_unique<Entrance>(overlay_, detail_, FromTheRight, EnteringSeconds, LeavingSeconds);
}

// Registers one section under its name and sets its title. The lines element is checked here,
// once, so that Lines can dereference it on every later fill; a layout without it fails at
// construction instead.
void InspectPanel::Section(std::string_view called, std::string title) {
  ui::Ref<> section = Found::Found(*sectionsView_, called);
  if (!section->Find(SectionLinesName))
    throw InvalidOperationError(fmt::format(
        "the section {} "
        "of assets/UI/components/InspectCard.xml has no element named lines to write its lines "
        "into. The names this controller reads are the constants on DuelScreen",
        called));
  Found::Found<ui::Label>(*section, SectionTitleName)->SetText(std::move(title));
  sections_.emplace(std::string(called), std::move(section));
}

// Gives null for a name that was not registered, while Lines below requires a registered one.
ui::Element* InspectPanel::SectionNamed(std::string_view called) const {
  const auto found = sections_.find(called);
  return found == sections_.end() ? nullptr : found->second.get();
}

ui::Element& InspectPanel::Lines(std::string_view section) const {
  return *sections_.find(section)->second->Find(SectionLinesName);
}

// Opening and closing.

void InspectPanel::Inspect(CardEntity* card) {
  // A null card, a blank one or one without a printing has nothing to fill from, so asking to
  // inspect it closes whatever is open. Fill relies on this check when it dereferences the
  // printing.
  if (!card || card->IsBlank() || !card->Printing()) {
    CloseInspect();
    return;
  }
  // The sound and the opening_ mark belong to the step from closed to open. Switching cards while
  // the panel is open plays nothing and clears the mark, so the next press outside closes at once.
  if (!inspectOpen_) {
    Sounds::Play(SoundCue::InspectOpen);
    opening_ = true;
  } else {
    opening_ = false;
  }
  inspecting_ = card;
  inspectOpen_ = true;
  root_.AddClass(InspectingClass);
  Fill(*card);
  entrance_->Set(true);
  needs_.Surfaced();
  Told(card);
}

// Works on a closed panel too: the entrance and opening_ are reset regardless, but the sound,
// Surfaced and the notification happen only if it was open. The state is cleared before those
// calls, so a listener that asks sees a closed panel and a nested close returns early.
void InspectPanel::CloseInspect() {
  entrance_->Set(false);
  opening_ = false;
  if (!inspectOpen_) return;
  Sounds::Play(SoundCue::InspectClose);
  inspectOpen_ = false;
  inspecting_ = nullptr;
  root_.RemoveClass(InspectingClass);
  needs_.Surfaced();
  Told(nullptr);
}

void InspectPanel::Outside(const ui::PointerDownEvent& press) {
  // The first press to reach the overlay after opening is used up here, wherever it lands, so the
  // panel does not close on it. Later presses are judged by their target.
  if (opening_) {
    opening_ = false;
    return;
  }
  // A press with no target counts as outside and closes the panel.
  if (press.Target && detail_->Contains(*press.Target)) return;
  CloseInspect();
}

// Refills an open panel from the card's present state. The card may have gone, turned blank or
// lost its printing since it was opened, so the conditions of Inspect are checked again and a
// failure closes the panel.
void InspectPanel::Shown() {
  if (!inspectOpen_) return;
  CardEntity* card = inspecting_.Get();
  if (!card || card->IsBlank() || !card->Printing()) {
    CloseInspect();
    return;
  }
  Fill(*card);
}

// Emits the inspected card, or null once the panel has closed.
void InspectPanel::Told(CardEntity* card) { notifications_.Inspected.emit(card); }

// Lines the detail up with the staged card. The extent holds the card's top and bottom as
// fractions of the panel's height, and the result is written as inline styles measured from the
// overlay's bottom edge.
void InspectPanel::StandBesideCard() {
  const bool asking = board_ && board_->Question();
  const auto extent = needs_.Touch() ? needs_.StagedExtent(asking) : std::nullopt;
  if (!extent) {
    // Without an extent the inline placement is dropped, but only if it was set, so repeated calls
    // leave the styles alone.
    if (besideCard_) ToStyleSheet();
    return;
  }
  const ui::Panel* panel = overlay_->Panel();
  if (!inspectOpen_ || !panel) return;
  const float whole = panel->Root().Layout().Height;
  const Rect o = overlay_->WorldRect();
  // Heights are zero before the first layout. Written as negated comparisons, the test also
  // rejects NaN.
  if (!(whole > 0) || !(o.Height > 0)) return;
  const auto [top, bottom] = *extent;
  const ui::Edges padding = overlay_->ResolvedPadding();
  const float overlayBottom = o.Y + o.Height;
  // Example: whole 1000, extent 0.2 to 0.8, overlay from 0 to 1000, padding 20. Then b is 800,
  // room 780 and d 600, and the detail sits 200 above the overlay's bottom. With no question
  // pending its height is fixed at 600; with one it may grow to min(800 - 20, 780) = 780.
  const float b = std::min(whole * bottom, overlayBottom - padding.Bottom);
  const float room = b - o.Y - padding.Top;
  const float d = std::min(whole * (bottom - top), room);
  const float most = asking ? std::min(b - 0.02f * whole - o.Y, room) : d;
  ui::InlineStyle& style = detail_->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.Set(ui::style::Right, ui::Length(0));
  // Top is released so that the bottom offset and the height limits alone place the detail.
  style.Set(ui::style::Top, ui::Length::Auto());
  style.Set(ui::style::Bottom, ui::Length(overlayBottom - b));
  // While a question is pending, most can fall below d: with no padding and an extent of 0 to 0.8
  // of 1000, d is 800 and most 780. The min keeps the lower limit from passing the upper one.
  style.Set(ui::style::MinHeight, ui::Length(std::min(d, most)));
  style.Set(ui::style::MaxHeight, ui::Length(most));
  besideCard_ = true;
}

void InspectPanel::ToStyleSheet() {
  // This list must match the properties StandBesideCard sets; one left out would keep overriding
  // the style sheet.
  detail_->Style().Clear(ui::style::Position, ui::style::Right, ui::style::Top, ui::style::Bottom,
                         ui::style::MinHeight, ui::style::MaxHeight);
  besideCard_ = false;
}

// Filling.

void InspectPanel::Fill(CardEntity& card) {
  // The printing must exist; Inspect and Shown check it before calling.
  const wire::CatalogueEntry& printing = *card.Printing();
  const std::optional<wire::CardView>& view = card.Card();
  const std::optional<wire::EffectiveView> effective =
      view ? view->Effective : std::optional<wire::EffectiveView>();

  const std::optional<std::string> displayName = card.DisplayName();
  name_->SetText(Narration::Card(displayName).value_or(""));
  // Compares the untranslated names, so translation alone does not bring up the printed name line.
  // A card with no display name compares as empty and therefore shows its printed name.
  if (displayName.value_or("") == printing.Name) {
    printedName_->SetText("");
    printedName_->SetShown(false);
  } else {
    printedName_->SetText(Narration::Say(
        Phrase::InspectPrintedName, "name",
        ScreenElements::Upper(Narration::Card(printing.Name).value_or(printing.Name))));
    printedName_->SetShown(true);
  }
  Cost(printing);
  Types(printing, effective);

  // Without a view there are no effective stats, and both blocks are hidden rather than showing
  // the printed values.
  const bool stats = effective && effective->Stats;
  atkBlock_->SetShown(stats);
  hpBlock_->SetShown(stats);
  if (stats) {
    const std::optional<wire::CreatureStats>& printed = printing.Stats;
    const auto base = [&](int wire::CreatureStats::* value) {
      return printed ? std::optional<int>((*printed).*value) : std::nullopt;
    };
    Moved(*atk_, effective->Stats->Atk, base(&wire::CreatureStats::BaseAtk));
    // Current and maximum hit points are both coloured against the printed maximum. With 5
    // printed, 4 current and 7 maximum, the first is inked as lowered and the second as raised.
    Moved(*hp_, effective->Stats->CurrentHp, base(&wire::CreatureStats::BaseMaxHp));
    Moved(*hpMax_, effective->Stats->MaxHp, base(&wire::CreatureStats::BaseMaxHp));
  }
  Footer(printing.Metadata);

  const wire::PrintedText shown =
      wire::RulesMarkup::Parse(Narration::CardText(printing.RulesText).value_or(""));
  // The untranslated text is parsed as well, because keywords are read from it while the rows show
  // the translation. Effects pairs the two by position under each trigger.
  const wire::PrintedText english = wire::RulesMarkup::Parse(printing.RulesText);
  Required(shown.Requirements);
  const std::unique_ptr<KeywordGlossing> glossing = needs_.GlossingFor(
      board_ ? board_->Keywords() : DuelPresenter::NoKeywords(), Narration::Language());
  // Triggers with no effect are visited too; that clears and hides sections left over from the
  // card shown before.
  for (const wire::Trigger trigger : wire::ValuesOf<wire::Trigger>())
    Effects(card, trigger, Under(shown, trigger), Under(english, trigger), glossing.get());

  const std::vector<std::string> onIt = lines_.OnThisCard(card, view, effective);
  Said(OnThisCardSection, onIt);
}

void InspectPanel::Cost(const wire::CatalogueEntry& printing) {
  bool icon = false;
  if (costIcon_) {
    if (printing.Kind == wire::CardKind::LegendaryCreature) {
      // The crown is tried only when the bounty icon could not be set.
      icon = ScreenElements::Marked(*costIcon_, BountyIconResource, InkStrong) ||
             ScreenElements::Marked(*costIcon_, CrownIconResource, InkStrong);
    } else {
      icon = ScreenElements::Marked(
          *costIcon_, std::string(Icons) + ResourceIconResource(printing.ResourceType), InkStrong);
    }
    costIcon_->SetShown(icon);
  }
  // The bare number is used only beside an icon that loaded; otherwise the cost is spelled out in
  // words, so its kind is still told.
  costValue_->SetText(icon ? words::Number(printing.ResourceValue)
                           : ScreenElements::Upper(words::PlayWords::Economy(printing)));
}

void InspectPanel::Footer(const wire::CardMetadata& metadata) {
  // With all four fields empty the label is blanked, since the line would otherwise consist of
  // separators and the artist phrase.
  if (metadata.Artist.empty() && metadata.SetCode.empty() && metadata.Rarity.empty() &&
      metadata.Serial.empty()) {
    footer_->SetText("");
    return;
  }
  const std::string separator = Narration::Say(Phrase::InspectFooterSeparator);
  const std::string line = Narration::Say(Phrase::InspectArtist, "artist", metadata.Artist) +
                           separator + metadata.SetCode + separator + metadata.Rarity + separator +
                           metadata.Serial;
  footer_->SetText(ScreenElements::Upper(line));
}

void InspectPanel::Types(const wire::CatalogueEntry& printing,
                         const std::optional<wire::EffectiveView>& effective) {
  types_->Clear();
  Chip(words::PlayWords::KindWords(printing.Kind));
  // A card without an effective view shows its kind alone. Subtypes come from the effective view,
  // not the printing, so they follow changes during play.
  if (!effective) return;
  for (const wire::Subtype subtype : effective->Subtypes) Chip(Narration::Word(subtype));
}

void InspectPanel::Chip(std::string_view word) {
  auto chip = Made({"chip", "chip--cut", "inspect__type"});
  chip->Add(Plated("plate--glass"));
  chip->Add(Text(ScreenElements::Upper(word), {"t-display", "inspect__type-label"}));
  types_->Add(std::move(chip));
}

ui::Ref<> InspectPanel::Plated(std::string_view variant) { return Made({"plate", variant}); }

void InspectPanel::Moved(ui::Label& label, int now, std::optional<int> printed) {
  label.SetText(words::Number(now));
  // Against a printed 3, a 4 is inked as raised, a 2 as lowered and a 3 in the plain ink. With no
  // printed value to compare, the plain ink is used.
  const Color ink = !printed         ? InkStrong
                    : now > *printed ? Raised
                    : now < *printed ? Lowered
                                     : InkStrong;
  label.Style().Set(ui::style::Color, ink);
}

void InspectPanel::Required(std::span<const std::string> demands) {
  ui::Element& lines = Lines(RequirementsSection);
  lines.Clear();
  // Restarts on each fill, so the first requirement is always numbered 1.
  int number = 0;
  for (const std::string& demand : demands) {
    auto row = Made({"inspect-requirement"});
    row->Add(Text(words::Number(++number) + ".", {"t-numeral", "inspect-requirement__number"}));
    row->Add(Text(demand, {"t-body", "inspect-requirement__text"}));
    lines.Add(std::move(row));
  }
  SectionNamed(RequirementsSection)->SetShown(!demands.empty());
}

// Keeps the text's own order, which the pairing of shown and English effects by index depends on.
std::vector<wire::PrintedEffect> InspectPanel::Under(const wire::PrintedText& text,
                                                     wire::Trigger trigger) {
  std::vector<wire::PrintedEffect> under;
  for (const wire::PrintedEffect& effect : text.Effects)
    if (effect.Trigger == trigger) under.push_back(effect);
  return under;
}

void InspectPanel::Effects(const CardEntity& card, wire::Trigger trigger,
                           std::span<const wire::PrintedEffect> shown,
                           std::span<const wire::PrintedEffect> english,
                           KeywordGlossing* glossing) {
  ui::Element& section = *SectionNamed(SectionFor(trigger));
  Marked(section, trigger);
  ui::Element& lines = *section.Find(SectionLinesName);
  lines.Clear();
  // A waiting play is known by its trigger, not by which effect it belongs to. With two rows under
  // one trigger the match would be ambiguous, so neither becomes live.
  const std::shared_ptr<const PlayAffordance> live =
      shown.size() == 1 ? Declaring(card, trigger) : nullptr;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    KeywordGlossing::Bolded bold;
    // The translation may hold more effects than the English text. The extra rows get a null
    // counterpart and no explanations.
    const wire::PrintedEffect* inEnglish = i < english.size() ? &english[i] : nullptr;
    std::vector<KeywordGlossing::Explanation> explanations;
    // Read must come before Row: it fills bold from the English lines, and the emphasis callback
    // then uses bold on the lines shown. The callback refers to this pass's locals, so it must not
    // outlive the pass.
    if (glossing && inEnglish) explanations = glossing->Read(inEnglish->Lines, bold);
    const auto emphasis = [&](std::string_view line) {
      return glossing ? glossing->Bold(line, bold) : std::string(line);
    };
    lines.Add(Row(shown[i], inEnglish, live, emphasis));
    if (!explanations.empty()) lines.Add(Gloss(explanations, *glossing));
  }
  section.SetShown(!shown.empty());
}

void InspectPanel::Marked(ui::Element& section, wire::Trigger trigger) {
  const ui::Ref<> icon = section.Find(SectionIconName);
  const ui::Ref<> bar = section.Find(SectionBarName);
  // Both elements are optional, but the swap needs the pair: the bar shows exactly when the icon
  // fails to load.
  if (!icon || !bar) return;
  const bool loaded =
      ScreenElements::Marked(*icon, std::string(Icons) + TriggerIconResource(trigger), Untinted);
  icon->SetShown(loaded);
  bar->SetShown(!loaded);
}

std::shared_ptr<const PlayAffordance> InspectPanel::Declaring(const CardEntity& card,
                                                              wire::Trigger trigger) {
  std::shared_ptr<const PlayAffordance> only;
  for (const auto& play : card.Plays()) {
    const wire::PendingTrigger* waiting = TriggerSorts::Waiting(play->Action());
    if (!waiting || waiting->Trigger != trigger) continue;
    // A second play waiting on the same trigger makes the choice ambiguous, so the result is null,
    // just as when there is none.
    if (only) return nullptr;
    only = play;
  }
  return only;
}

ui::Ref<ui::Button> InspectPanel::Row(
    const wire::PrintedEffect& shown, const wire::PrintedEffect* english,
    const std::shared_ptr<const PlayAffordance>& live,
    const std::function<std::string(std::string_view)>& emphasis) {
  auto row = Made<ui::Button>({"btn", "btn--glass", "inspect-effect"});
  // The counter runs on across refills, so a rebuilt row does not take the name of the one it
  // replaces.
  row->SetName(std::string(EffectRowPrefix) + words::Number(rows_++));
  row->Add(Plated("plate--glass-edge"));
  auto inset = Plated("plate--glass");
  inset->AddClass("plate--inset-1");
  row->Add(std::move(inset));
  if (live) {
    row->AddClass("inspect-effect--live");
    // Made switched picking off; without this line the row would get no clicks.
    row->SetPicking(ui::Picking::Position);
    row->Add(Made({"inspect-effect__wash"}));
    auto tag = Made({"chip", "chip--cut", "inspect-effect__tag"});
    tag->Add(Plated("plate--primary"));
    tag->Add(
        Text(Narration::Say(Phrase::InspectDeclare), {"t-display", "inspect-effect__tag-label"}));
    row->Add(std::move(tag));
    row->Attach<RowPlay>(RowPlay{live});
    // The declaration closes the panel, and a refill may take this very row away.
    row->Clicked().connect([this, alive = std::weak_ptr<const bool>(alive_), play = live] {
      // The token is tested before the panel is touched, so a click after alive_ is released does
      // nothing. The play is captured by value, which keeps it alive even if the row and its
      // RowPlay are removed during the call.
      if (alive.lock()) needs_.Declare(play);
    });
  }
  auto text = Made({"inspect-effect__text"});
  static const std::vector<std::string> none;
  // An effect without an English counterpart is passed as having no English lines, and its shown
  // lines are still written.
  const std::vector<words::WrittenLine> written =
      words::QuestText::Written(english ? english->Lines : none, shown.Lines, emphasis);
  for (const words::WrittenLine& line : written) {
    auto label = Text(line.Text, {"t-body", "inspect-effect__line"});
    // The only markup is the bold of the glossary's keywords and of a reward's leading word.
    label->SetMarkup(true);
    text->Add(words::QuestText::Set(line.Part, label));
  }
  row->Add(std::move(text));
  return row;
}

ui::Ref<> InspectPanel::Gloss(std::span<const KeywordGlossing::Explanation> explanations,
                              const KeywordGlossing& glossing) {
  auto gloss = Made({"inspect-gloss"});
  for (const auto& [keyword, row] : explanations) {
    // A keyword without a glossary row has nothing to explain and gets no line.
    if (!row) continue;
    auto line = Text(glossing.Explained(keyword, *row), {"t-body", "inspect-gloss__line"});
    line->SetMarkup(true);
    gloss->Add(std::move(line));
  }
  return gloss;
}

void InspectPanel::Said(std::string_view section, std::span<const std::string> lines) {
  ui::Element& holder = Lines(section);
  holder.Clear();
  for (const std::string& line : lines)
    holder.Add(Text(line, {"t-body", "inspect-line", "inspect__line"}));
  // With no lines the whole section is hidden, title included.
  SectionNamed(section)->SetShown(!lines.empty());
}

// The constructor registers and Effects looks up through this same function, so the names agree;
// the layout must use them as well. A wire name Abc gives inspect-section-abc.
std::string InspectPanel::SectionFor(wire::Trigger trigger) {
  return "inspect-section-" + TriggerIconResource(trigger);
}

// The lower-cased wire name doubles as the icon's resource name, so renaming the value on the wire
// also changes which icon is sought.
std::string InspectPanel::ResourceIconResource(wire::ResourceType resource) {
  return Lower(wire::Name(resource));
}

std::string InspectPanel::TriggerIconResource(wire::Trigger trigger) {
  return Lower(wire::Name(trigger));
}

}  // namespace quennath::presentation
