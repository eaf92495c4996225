/*
 * Builds the store screen's elements in code and fills the slots that its layout provides. The
 * small StorePanels builders make labels, price buttons and pictures, and the StoreScreen methods
 * assemble them into promotions, value panels, cosmetics, the pass panel, top-up rows and grids of
 * tiles. Text reaches labels as producers handed to MenuWords::Put, so a producer must own or
 * outlive what it captures. The methods need root_, and PassPanel and TopUps also need their views
 * in views_, while Grid needs tileAsset_ for its tiles. Most panels, and the buttons that carry
 * prices, are passed to Register by name; what a press does is not decided here.
 */
#include "menus/collection/store/store_panels.h"

#include <initializer_list>
#include <tuple>
#include <utility>
#include <variant>

#include "core/errors.h"
#include "core/log.h"
#include "menus/collection/store/store_screen.h"
#include "menus/kit/deck_dressing.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/menu_card_face.h"
#include "presentation/services/pictures.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

// The producer owns a copy of the phrase, because the view may be gone by the time it runs. The
// phrase is looked up at each call, not once when the label is built.
StorePanels::Producer Said(std::string_view english) {
  return [english = std::string(english)] { return std::string(MenuWords::Say(english)); };
}

// Tight writes zero padding and margin inline, so a caller that wants its own spacing has to set
// it after this returns, as Display does with its top margin. Ignoring picking lets a press on the
// words reach what lies beneath them.
ui::Ref<ui::Label> Named(std::string name, std::initializer_list<std::string_view> classes) {
  ui::Ref<ui::Label> label = ui::Make<ui::Label>();
  label->SetName(std::move(name));
  for (const std::string_view kind : classes) label->AddClass(kind);
  label->SetPicking(ui::Picking::Ignore);
  StorePanels::Tight(*label);
  return label;
}

// An empty name leaves the element unnamed. Picking stays at its default, so callers turn it off
// themselves on elements that merely hold words or art.
ui::Ref<> Part(std::string name, std::initializer_list<std::string_view> classes) {
  ui::Ref<> part = ui::Make<ui::Element>();
  if (!name.empty()) part->SetName(std::move(name));
  for (const std::string_view kind : classes) part->AddClass(kind);
  return part;
}

// A decorative element that takes no pointer input, so a plate laid in a button does not catch the
// button's press.
ui::Ref<> Layer(std::initializer_list<std::string_view> classes) {
  ui::Ref<> layer = Part({}, classes);
  layer->SetPicking(ui::Picking::Ignore);
  return layer;
}

/// The category's name in lower case, which names its grid.
std::string_view GridName(StoreCategory category) {
  // Featured, Pass and TopUp all fall to "other", so grids made for two of them would have the
  // same name.
  switch (category) {
    case StoreCategory::Packs: return "packs";
    case StoreCategory::Starters: return "starters";
    case StoreCategory::Sleeves: return "sleeves";
    case StoreCategory::Playmats: return "playmats";
    case StoreCategory::Avatars: return "avatars";
    default: return "other";
  }
}

/// A card's width for a height, as the reel and the cosmetics draw cards.
float CardWidth(float height) { return height * presentation::MenuCardFace::Aspect; }

}  // namespace

// ---- The builders ----

ui::Label& StorePanels::Tight(ui::Label& label) {
  label.Style().SetPadding(ui::Length(0));
  label.Style().SetMargin(ui::Length(0));
  return label;
}

// The phrase form only wraps its text with Said and hands over to the producer form, so both look
// alike. A string literal selects this overload and a lambda the other.
ui::Ref<ui::Label> StorePanels::Caption(std::string name, std::string_view english, Color ink) {
  return Caption(std::move(name), Said(english), ink);
}

ui::Ref<ui::Label> StorePanels::Caption(std::string name, Producer words, Color ink) {
  ui::Ref<ui::Label> label = Named(std::move(name), {"t-display", "t-caption"});
  MenuWords::Put(*label, std::move(words));
  label->Style().Set(ui::style::Color, ink);
  return label;
}

ui::Ref<ui::Label> StorePanels::Display(std::string name, std::string_view english, float size) {
  return Display(std::move(name), Said(english), size);
}

ui::Ref<ui::Label> StorePanels::Display(std::string name, Producer words, float size) {
  ui::Ref<ui::Label> label = Named(std::move(name), {"t-display"});
  MenuWords::Put(*label, std::move(words));
  ui::InlineStyle& style = label->Style();
  style.Set(ui::style::FontSize, size);
  style.Set(ui::style::Color, White);
  // Has to follow Named, which has just set every margin to zero.
  style.Set(ui::style::MarginTop, ui::Length(4));
  style.Set(ui::style::WhiteSpace, ui::WhiteSpace::Normal);
  return label;
}

ui::Ref<ui::Label> StorePanels::Body(std::string name, std::string_view english) {
  return Body(std::move(name), Said(english));
}

ui::Ref<ui::Label> StorePanels::Body(std::string name, Producer words) {
  ui::Ref<ui::Label> label = Named(std::move(name), {"t-body"});
  MenuWords::Put(*label, std::move(words));
  ui::InlineStyle& style = label->Style();
  // No ink is set here, unlike in Caption and Display, so the colour is left to the style classes.
  style.Set(ui::style::FontSize, 11.5F);
  style.Set(ui::style::MarginTop, ui::Length(4));
  style.Set(ui::style::WhiteSpace, ui::WhiteSpace::Normal);
  return label;
}

// Returns the button detached and without a click handler. Its label carries the class
// "btn__label", the same one by which Tile finds the price label in a tile's button.
ui::Ref<ui::Button> StorePanels::Price(std::string name, Producer words) {
  ui::Ref<ui::Button> button = ui::Make<ui::Button>();
  button->SetName(std::move(name));
  button->AddClass("btn");
  button->AddClass("btn--primary");
  ui::InlineStyle& style = button->Style();
  style.Set(ui::style::Height, ui::Length(32));
  style.Set(ui::style::PaddingLeft, ui::Length(14));
  style.Set(ui::style::PaddingRight, ui::Length(14));
  button->Add(Layer({"plate", "plate--primary"}));
  ui::Ref<ui::Label> label = ui::Make<ui::Label>();
  label->AddClass("btn__label");
  label->AddClass("t-display");
  label->SetPicking(ui::Picking::Ignore);
  // The label ignores picking, so a press on the price text lands on the button itself.
  label->Style().Set(ui::style::FontSize, 11.F);
  MenuWords::Put(*label, std::move(words));
  button->Add(label);
  return button;
}

// A zero basis with a grow of 1 divides the row without regard to content: two such promotions in
// a row 600 wide get 300 each, even if one has the longer title. With a basis taken from the
// content, the longer one would be wider. Whatever does not fit is clipped.
void StorePanels::Share(ui::Element& promo) {
  ui::InlineStyle& style = promo.Style();
  style.Set(ui::style::FlexGrow, 1.F);
  style.Set(ui::style::FlexBasis, ui::Length(0));
  style.Set(ui::style::Overflow, ui::Overflow::Hidden);
}

// The promotion must have its name before this call, since the column's name is built from it:
// "limited" gives "limited-words".
ui::Ref<> StorePanels::Words(ui::Element& promo) {
  ui::Ref<> column = Part(promo.Name() + "-words", {});
  column->SetPicking(ui::Picking::Ignore);
  ui::InlineStyle& style = column->Style();
  style.Set(ui::style::FlexGrow, 1.F);
  style.Set(ui::style::FlexShrink, 1.F);
  // A zero minimum width lets the column become narrower than its text, so long lines wrap instead
  // of pushing the price button out of the promotion.
  style.Set(ui::style::MinWidth, ui::Length(0));
  promo.Add(column);
  return column;
}

void StorePanels::Paint(ui::Element& element, const std::optional<std::string>& resource,
                        std::optional<std::string_view> materialClass, bool card) {
  // The class is added before the picture is checked, so it stays on the element even when the
  // Empty frame is drawn.
  if (materialClass) element.AddClass(*materialClass);
  // Having no resource and finding no picture for one both end as the empty alternative, so one
  // test covers the two cases.
  ui::Picture picture = resource ? presentation::Pictures::Resource(*resource) : ui::Picture{};
  if (std::holds_alternative<std::monostate>(picture)) {
    Empty(element);
    return;
  }
  ui::InlineStyle& style = element.Style();
  style.Set(ui::style::BackgroundImage, std::move(picture));
  // Cover keeps the picture's proportions and crops what overflows, which suits art whose box has
  // another shape. A card's box already has the card's shape, so it takes the default size.
  style.Set(
      ui::style::BackgroundSize,
      card ? ui::BackgroundSize{} : ui::BackgroundSize{.Kind = ui::BackgroundSize::Fit::Cover});
}

// Both colours are nearly transparent: alpha 13 of 255 is about 5 percent for the fill, and 20 of
// 255 about 8 percent for the line.
void StorePanels::Empty(ui::Element& element) {
  ui::InlineStyle& style = element.Style();
  style.Set(ui::style::BackgroundColor, EmptyFill);
  style.SetBorderWidth(1);
  style.SetBorderColor(EmptyLine);
}

// The radius is relative, so the corners keep their look when the element changes size.
void StorePanels::Round(ui::Element& element, float percent) {
  element.Style().SetBorderRadius(ui::Length::Percent(percent));
}

// ---- The store's panels ----

void StoreScreen::Spotlight() {
  const ui::Ref<> spotlight = Required(*root_, "spotlight");
  ui::Picture art = presentation::Pictures::Resource(SpotlightResource);
  // A missing picture is logged and the method goes on, so the blurb and both buttons are still
  // set up.
  if (std::holds_alternative<std::monostate>(art)) {
    log::Error("{}", SpotlightMissing);
  } else {
    spotlight->Style().Set(ui::style::BackgroundImage, std::move(art));
    spotlight->Style().Set(ui::style::BackgroundSize,
                           ui::BackgroundSize{.Kind = ui::BackgroundSize::Fit::Cover});
  }
  MenuWords::Put(*Required<ui::Label>(*spotlight, "blurb"), SpotlightBlurb);
  Register("copy", Required(*spotlight, "copy").get());
  Register("buy-pack", Required<ui::Button>(*spotlight, "buy-pack").get());
  Register("buy-box", Required<ui::Button>(*spotlight, "buy-box").get());
}

void StoreScreen::Promos() {
  using P = StorePanels;
  const ui::Ref<> limited = Required(*root_, "limited");
  const ui::Ref<> pass = Required(*root_, "pass-promo");

  // The promotion itself comes from the layout; its share of the row and its words are added here.
  P::Share(*limited);
  const ui::Ref<> limitedWords = P::Words(*limited);
  limitedWords->Add(P::Caption("limited-kind", "LIMITED BUNDLE", P::Ember));
  limitedWords->Add(P::Display("limited-name", "PHOENIX ASCENDANT", 14));
  // A fixed line: nothing counts down.
  limitedWords->Add(P::Caption("limited-left", "2D 14H 25M 57S LEFT", P::Faint));

  P::Share(*pass);
  const ui::Ref<> passWords = P::Words(*pass);
  passWords->Add(P::Caption("pass-kind", "SEASON 4 PASS", P::Gold));
  passWords->Add(P::Display("pass-name", "FORTY TIERS, 14 PACKS", 14));
  passWords->Add(P::Body("pass-note", "Earned progress credited on unlock."));

  // Runs after both columns of words are in place, so each button follows its words in the row.
  // The price is captured by value because the producer outlives the loop. 1800 reads "◆ 1,800"
  // where the language groups with a comma.
  for (const auto& [promo, buy, price] :
       {std::tuple{limited, "limited-buy", 1800}, std::tuple{pass, "pass-buy", 950}}) {
    const ui::Ref<ui::Button> button =
        P::Price(buy, [price] { return StoreCatalogue::PriceLine(price); });
    promo->Add(button);
    // Registers under the layout's own name, so the second promotion is "pass-promo" while its
    // button is "pass-buy".
    Register(promo->Name(), promo.get());
    Register(buy, button.get());
  }
}

void StoreScreen::ValuePanels() {
  // The order of these three calls matters: Value appends each panel and works out its right
  // margin from the panels already there.
  const ui::Ref<> into = Required(*root_, "value-panels");
  Value(
      *into, "value-box", "BEST VALUE", [] { return std::string(MenuWords::Say("BOOSTER BOX")); },
      "36 packs · saves 1,600", 2000, std::string(StoreCatalogue::PackResource), false);
  Value(
      *into, "value-starter", "READY TO QUEUE",
      [] { return std::string(MenuWords::Say("PHOENIX REBORN DECK")); }, "Legal out of the box",
      500, std::string(StoreCatalogue::CardBackResource), true);
  // Without this playmat the panel is still built, with an empty title and the Empty frame in
  // place of its art.
  const std::optional<Playmat> colosseum = DeckDressing::PlaymatOf(ColosseumKey);
  // The name is one of the menu phrases; a catalogue that names it otherwise shows it as named
  // rather than failing the store's build.
  const std::string title = colosseum ? colosseum->Name : std::string();
  // The title is copied into the producer, since the local playmat is gone when the words are next
  // read. The saving in the box's line above is fixed text and does not follow its price argument.
  Value(
      *into, "value-playmat", "NEW PLAYMAT", [title] { return DeckDressing::Shown(title); },
      "Playmat · 60 × 35 cm", 750, colosseum ? std::optional(colosseum->Resource()) : std::nullopt,
      false);
}

// The name is the stem for everything inside: "value-box" gives "value-box-art", "value-box-kind",
// "value-box-name", "value-box-sub" and "value-box-buy". The panel and its button are registered
// under the first and last of these forms, so a stem must be unique on the screen.
void StoreScreen::Value(ui::Element& into, std::string_view name, std::string_view kind,
                        std::function<std::string()> title, std::string_view sub,
                        std::int32_t price, std::optional<std::string> resource, bool card) {
  using P = StorePanels;
  const std::string named(name);
  const ui::Ref<> panel = Part(named, {"panel", "panel--cut"});
  ui::InlineStyle& style = panel->Style();
  style.Set(ui::style::FlexGrow, 1.F);
  style.Set(ui::style::FlexBasis, ui::Length(0));
  style.Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  style.Set(ui::style::AlignItems, ui::Align::Center);
  style.Set(ui::style::PaddingLeft, ui::Length(14));
  style.Set(ui::style::PaddingRight, ui::Length(14));
  style.Set(ui::style::PaddingTop, ui::Length(10));
  style.Set(ui::style::PaddingBottom, ui::Length(10));
  style.Set(ui::style::Overflow, ui::Overflow::Hidden);
  // On touch the panels are stacked, so grow and basis would act on height instead of width; both
  // are reset here. A minimum height, not a fixed one, lets a panel grow when its words wrap.
  // These lines must follow the general ones above, which they override.
  if (touch_) {
    into.Style().Set(ui::style::FlexDirection, ui::FlexDirection::Column);
    style.Set(ui::style::FlexGrow, 0.F);
    style.Set(ui::style::FlexBasis, ui::Length::Auto());
    style.Set(ui::style::MinHeight, ui::Length(ValuePanelHeight));
    style.Set(ui::style::MarginBottom, ui::Length(Gutter));
  } else {
    style.Set(ui::style::Height, ui::Length(ValuePanelHeight));
    std::size_t panels = 0;
    // Counts the panels added before this one, as the new panel joins only at the end of the
    // method. The first sees 0 and the second 1, so both get the gutter; the third sees 2 and gets
    // no margin, ending flush with the row. Adding the panel earlier would make it count itself
    // and shift this by one.
    for (const ui::Ref<>& child : into.Children()) panels += child->HasClass("panel");
    style.Set(ui::style::MarginRight, ui::Length(panels < 2 ? Gutter : 0));
  }

  panel->Add(Layer({"plate", "plate--panel"}));
  panel->Add(Layer({"plate", "plate--keyline"}));
  const ui::Ref<> art = Part(named + "-art", {});
  art->SetPicking(ui::Picking::Ignore);
  // A card gets its size from MenuCardFace, so that it keeps a card's proportions; other art gets
  // a fixed box that must not shrink beside long words.
  if (card) {
    art->AddClass("card-slot");
    presentation::MenuCardFace::Size(*art, 45);
  } else {
    art->Style().Set(ui::style::Width, ui::Length(54));
    art->Style().Set(ui::style::Height, ui::Length(62));
    art->Style().Set(ui::style::FlexShrink, 0.F);
  }
  art->Style().Set(ui::style::Overflow, ui::Overflow::Hidden);
  P::Paint(*art, resource, std::nullopt, card);
  panel->Add(art);

  const ui::Ref<> words = Part({}, {});
  words->SetPicking(ui::Picking::Ignore);
  words->Style().Set(ui::style::FlexGrow, 1.F);
  words->Style().Set(ui::style::MarginLeft, ui::Length(12));
  words->Add(P::Caption(named + "-kind", kind, P::Gold));
  words->Add(P::Display(named + "-name", std::move(title), 13));
  words->Add(P::Body(named + "-sub", sub));
  panel->Add(words);
  const ui::Ref<ui::Button> buy =
      P::Price(named + "-buy", [price] { return StoreCatalogue::PriceLine(price); });
  panel->Add(buy);

  // Kept after the count of panels above, which relies on this one not being a child yet.
  into.Add(panel);
  Register(named, panel.get());
  Register(named + "-buy", buy.get());
}

void StoreScreen::Cosmetics() {
  constexpr float height = CosmeticHeight;
  // Cosmetic appends to the row, so the order of the calls is the order shown: sleeves, then
  // playmats, then the two avatars.
  for (const Sleeve& sleeve : DeckDressing::Sleeves)
    Cosmetic("cosmetic-" + std::string(sleeve.Key), CardWidth(height), height,
             std::string(StoreCatalogue::CardBackResource), sleeve.MaterialClass, true);
  for (const Playmat& playmat : DeckDressing::Playmats()) {
    // The default mat is left out here, as it is from the catalogue's playmat offers.
    if (playmat.Key == "default") continue;
    Cosmetic("cosmetic-" + playmat.Key, height * MatAspect, height, playmat.Resource(),
             std::nullopt, false);
  }
  // Equal width and height make the avatars square; sleeves and mats get their width from the
  // height and an aspect.
  Cosmetic("cosmetic-marshal", height, height, std::string(StoreCatalogue::FirstAvatarResource),
           StoreCatalogue::GildedAvatarClass, false);
  Cosmetic("cosmetic-envoy", height, height, std::string(StoreCatalogue::SecondAvatarResource),
           StoreCatalogue::AshenAvatarClass, false);
  const ui::Ref<ui::Button> seeAll = Required<ui::Button>(*root_, "see-all");
  // The handler captures this, so the connection is kept in connections_ and must not outlast the
  // screen.
  connections_ += seeAll->Clicked().connect([this] { SeeAll(); });
}

// Unlike a tile or a value panel, the finished element is not registered.
void StoreScreen::Cosmetic(std::string name, float width, float height,
                           std::optional<std::string> resource,
                           std::optional<std::string_view> materialClass, bool card) {
  const ui::Ref<> cosmetic = Part(std::move(name), {"store-cosmetic"});
  ui::InlineStyle& style = cosmetic->Style();
  style.Set(ui::style::Width, ui::Length(width));
  style.Set(ui::style::Height, ui::Length(height));
  style.Set(ui::style::FlexShrink, 0.F);
  style.Set(ui::style::MarginRight, ui::Length(10));
  style.Set(ui::style::Overflow, ui::Overflow::Hidden);
  // Cards get rounder corners, 5 percent against 2 for mats and avatars.
  StorePanels::Round(*cosmetic, card ? 5 : 2);
  // Every cosmetic names its picture "art", so a search for one has to start from its own
  // cosmetic, not from the root.
  const ui::Ref<> art = Part("art", {});
  art->SetPicking(ui::Picking::Ignore);
  art->Style().Set(ui::style::Width, ui::Length::Percent(100));
  art->Style().Set(ui::style::Height, ui::Length::Percent(100));
  StorePanels::Paint(*art, resource, materialClass, card);
  cosmetic->Add(art);
  Required(*root_, "cosmetics-row")->Add(cosmetic);
}

void StoreScreen::PassPanel() {
  using P = StorePanels;
  const ui::Ref<> panel = Part("pass-panel", {"panel", "panel--cut"});
  ui::InlineStyle& style = panel->Style();
  style.Set(ui::style::FlexGrow, 1.F);
  style.Set(ui::style::Height, ui::Length(PassPanelHeight));
  style.Set(ui::style::FlexDirection, ui::FlexDirection::Column);
  style.Set(ui::style::JustifyContent, ui::Justify::Center);
  style.Set(ui::style::PaddingLeft, ui::Length(40));
  style.Set(ui::style::PaddingRight, ui::Length(40));
  style.Set(ui::style::AlignSelf, ui::Align::Center);
  panel->Add(Layer({"plate", "plate--pass"}));

  const ui::Ref<> words = Part("pass-words", {});
  words->SetPicking(ui::Picking::Ignore);
  // Limits the length of the lines, since the panel itself grows with the screen.
  words->Style().Set(ui::style::MaxWidth, ui::Length(PassCopyWidth));
  words->Add(P::Caption("pass-season", "SEASON 4", P::Gold));
  words->Add(P::Display("pass-title", "FORTY TIERS, 14 PACKS", 30));
  words->Add(P::Body(
      "pass-body",
      "Forty tiers of rewards, fourteen packs among them, and progress you have already earned "
      "credited the moment it unlocks. There is no battle pass behind this screen yet: no season, "
      "no tier and no progress is kept anywhere in this project."));
  // Named apart from the "pass-buy" button of the promotion, as both are registered. The 950 is
  // written in both places, so a change of price has to be made in each.
  const ui::Ref<ui::Button> buy =
      P::Price("pass-buy-full", [] { return StoreCatalogue::PriceLine(950); });
  buy->Style().Set(ui::style::MarginTop, ui::Length(18));
  buy->Style().Set(ui::style::AlignSelf, ui::Align::FlexStart);
  words->Add(buy);
  panel->Add(words);

  // The Pass view must exist before this runs, because at does not create a missing entry.
  views_.at(StoreCategory::Pass)->Add(panel);
  Register("pass-panel", panel.get());
  Register("pass-buy-full", buy.get());
}

void StoreScreen::TopUps() {
  using P = StorePanels;
  ui::Element& view = *views_.at(StoreCategory::TopUp);
  // The loop reads the catalogue's own list by reference. A copy of the list would leave the
  // producers below pointing at offers that die with this method.
  for (const StoreOffer& offer : StoreCatalogue::Of(StoreCategory::TopUp)) {
    const std::string& key = offer.Key();
    const ui::Ref<> row = Part(key, {"row-wash"});
    ui::InlineStyle& style = row->Style();
    style.Set(ui::style::FlexDirection, ui::FlexDirection::Row);
    style.Set(ui::style::AlignItems, ui::Align::Center);
    style.Set(ui::style::MarginBottom, ui::Length(10));

    const ui::Ref<> words = Part({}, {});
    words->SetPicking(ui::Picking::Ignore);
    words->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Column);
    words->Style().Set(ui::style::FlexGrow, 1.F);
    // The catalogue's offers live for the process, so the words may hold on to them.
    words->Add(P::Display(key + "-name", [&offer] { return offer.ShownName(); }, 20));
    // Capturing the reference binds to the offer in the list, not to the loop variable, so it
    // stays good after the loop moves on.
    words->Add(P::Body(key + "-sub", [&offer] { return offer.ShownSub(); }));
    row->Add(words);

    // An offer without a tag gets no badge at all, not an empty one. The fallback to an empty
    // string only satisfies the producer's return type.
    if (offer.Tag()) {
      const ui::Ref<ui::Label> tag =
          P::Caption(key + "-tag", [&offer] { return offer.ShownTag().value_or(""); }, P::BadgeInk);
      // The badge's padding comes after Caption, which leaves the label with none.
      ui::InlineStyle& badge = tag->Style();
      badge.Set(ui::style::BackgroundColor, P::BadgeFill);
      badge.Set(ui::style::PaddingLeft, ui::Length(7));
      badge.Set(ui::style::PaddingRight, ui::Length(7));
      badge.Set(ui::style::PaddingTop, ui::Length(3));
      badge.Set(ui::style::PaddingBottom, ui::Length(3));
      badge.Set(ui::style::MarginRight, ui::Length(12));
      P::Round(*tag, BadgeCorner);
      row->Add(tag);
    }
    // Uses the offer's shown price, not PriceLine, because an offer may have no amount and then
    // shows words instead.
    const ui::Ref<ui::Button> buy = P::Price(key + "-buy", [&offer] { return offer.ShownPrice(); });
    row->Add(buy);

    view.Add(row);
    Register(key, row.get());
    Register(key + "-buy", buy.get());
  }
}

// Also fills tiles_ with each tile under its offer's key. A category without offers gives an empty
// grid.
ui::Ref<> StoreScreen::Grid(StoreCategory category) {
  const ui::Ref<> grid = Part("grid-" + std::string(GridName(category)), {"store-grid"});
  ui::InlineStyle& style = grid->Style();
  style.Set(ui::style::Width, ui::Length::Percent(100));
  style.Set(ui::style::FlexShrink, 0.F);
  style.Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  style.Set(ui::style::FlexWrap, ui::FlexWrap::Wrap);
  // Packs the wrapped rows at the top instead of spreading them over the grid's height.
  style.Set(ui::style::AlignContent, ui::Align::FlexStart);
  // Each grid starts hidden, so whoever selects a category has to show it.
  grid->SetShown(false);
  for (const StoreOffer& offer : StoreCatalogue::Of(category)) {
    ui::Ref<> tile = Tile(offer);
    // The tile is added before it is moved into tiles_; the other way round, the grid would be
    // handed an emptied reference. With a repeated key both tiles would be in the grid, but tiles_
    // would keep the later one.
    grid->Add(tile);
    tiles_[offer.Key()] = std::move(tile);
  }
  return grid;
}

ui::Ref<> StoreScreen::Tile(const StoreOffer& offer) {
  const std::string& key = offer.Key();
  ui::Ref<> tile = tileAsset_->Instantiate();
  // Comes before the offer's words are bound below, so it deals with the texts that the asset
  // brings along.
  MenuWords::Translate(*tile);
  tile->SetName(key);
  // The asset may hold the tile's body in a child or be the body itself. The root has just been
  // renamed to the offer's key, so a root that was called "store-tile" is covered by the fallback.
  const ui::Ref<> found = tile->Find("store-tile");
  ui::Element& body = found ? *found : *tile;

  StorePanels::Paint(*Required(body, "art"), offer.Resource(), offer.MaterialClass(),
                     offer.Shape() == StoreArt::Card);
  // Playmat offers are remade when the table dressing changes; the words keep their own copy.
  auto held = std::make_shared<const StoreOffer>(offer);
  // The producers share one constant copy through the pointer, which lives as long as the last of
  // them.
  MenuWords::Put(*Required<ui::Label>(body, "name"), [held] { return held->ShownName(); });
  MenuWords::Put(*Required<ui::Label>(body, "sub"), [held] { return held->ShownSub(); });
  Required<ui::Label>(body, "owned")->SetShown(offer.Owned());
  const ui::Ref<ui::Label> tag = Required<ui::Label>(body, "tag");
  // A tile without a tag hides the label instead of removing it, and its words are then left
  // unbound.
  tag->SetShown(offer.Tag().has_value());
  if (offer.Tag()) MenuWords::Put(*tag, [held] { return held->ShownTag().value_or(""); });
  const ui::Ref<ui::Button> buy = Required<ui::Button>(body, "buy");
  // The price label is optional, unlike the parts above: a button without one is still registered,
  // just with no price bound to it.
  if (const ui::Ref<ui::Label> price = buy->FindByClass<ui::Label>("btn__label"))
    MenuWords::Put(*price, [held] { return held->ShownPrice(); });
  // Keeps the tile's width, so a full row wraps onto the next line instead of squeezing its tiles.
  tile->Style().Set(ui::style::FlexShrink, 0.F);

  Register(key, tile.get());
  Register(key + "-buy", buy.get());
  return tile;
}

}  // namespace quennath::menus
