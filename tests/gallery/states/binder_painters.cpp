#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "gallery/gallery.h"
#include "menus/kit/binder_painters.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/style_properties.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"

namespace quennath::gallery {
namespace {

using menus::BinderArt;

constexpr std::string_view kLayout = "screens/BinderPainters.xml";

/// Printings of the stand-in card set whose art fills the pockets.
constexpr std::array<std::string_view, 12> kArt{"72688565", "88397051", "96031294", "83205506",
                                                "05521611", "29355933", "68562264", "29481359",
                                                "61362426", "64265796", "51820065", "27807372"};

/// How far the right-hand page has turned: a third of the way over.
constexpr double kTurn = std::numbers::pi / 3;

BinderArt::Threads* posedThreads = nullptr;
BinderArt::CastShadow* posedShadow = nullptr;
ui::Element* turningStrip = nullptr;
ui::Element* pageBeneath = nullptr;

ui::Ref<> Classed(std::string_view className) {
  ui::Ref<> element = ui::Make();
  element->AddClass(className);
  return element;
}

template <class P>
P& Put(ui::Element& parent, ui::Ref<P> painter) {
  parent.Add(painter);
  return *painter;
}

/// A front cover as the shelf shows it: grained leather, light, seam, brass corners, the emblem
/// ahead of the title.
ui::Ref<> Cover(int index, std::string_view title, std::string_view subtitle) {
  ui::Ref<> cover = Classed("bp__cover");
  ui::Ref<> leather = Classed("bp__leather");
  BinderArt::Cover(*leather);
  BinderArt::Dress(*leather, BinderArt::Leather(index));
  cover->Add(leather);
  Put(*cover, ui::Make<BinderArt::Shading>());
  cover->Add(Classed("bp__hinge"));
  Put(*cover, ui::Make<BinderArt::Stitches>());
  Put(*cover, ui::Make<BinderArt::Corners>());
  ui::Ref<> face = Classed("bp__face");
  ui::Ref<BinderArt::Emblem> emblem = ui::Make<BinderArt::Emblem>();
  emblem->AddClass("bp__emblem");
  face->Add(emblem);
  ui::Ref<ui::Label> name = ui::Make<ui::Label>(std::string(title));
  name->AddClass("bp__title");
  name->AddClass("t-display");
  face->Add(name);
  ui::Ref<ui::Label> line = ui::Make<ui::Label>(std::string(subtitle));
  line->AddClass("bp__subtitle");
  line->AddClass("t-display");
  face->Add(line);
  cover->Add(face);
  return cover;
}

void FillShelf(ui::Element& root) {
  ui::Element& rows = *root.Require("shelf-rows", kLayout);
  constexpr std::array<std::array<std::string_view, 2>, 9> kBinders{{{"CORE SET", "FOUNDERS"},
                                                                     {"EMBERFALL", "SET II"},
                                                                     {"TIDEBORN", "SET III"},
                                                                     {"WILDWOOD", "SET IV"},
                                                                     {"STARLIGHT", "SET V"},
                                                                     {"DUSKMARCH", "SET VI"},
                                                                     {"IRONVALE", "SET VII"},
                                                                     {"GRAVEWIND", "SET VIII"},
                                                                     {"SUNSPIRE", "SET IX"}}};
  for (int row = 0; row < 3; ++row) {
    ui::Ref<> shelfRow = Classed("bp__row");
    ui::Ref<> stands = Classed("bp__stands");
    for (int column = 0; column < 3; ++column) {
      const int index = row * 3 + column;
      const auto& [title, subtitle] = kBinders[static_cast<std::size_t>(index)];
      stands->Add(Cover(index, title, subtitle));
    }
    shelfRow->Add(stands);
    ui::Ref<BinderArt::Plank> plank = ui::Make<BinderArt::Plank>();
    plank->AddClass("bp__plank");
    shelfRow->Add(plank);
    rows.Add(shelfRow);
  }
  ui::Ref<BinderArt::MoreBelow> more = ui::Make<BinderArt::MoreBelow>();
  more->AddClass("bp__more");
  root.Require("more-below-slot", kLayout)->Add(more);
}

/// Nine pockets over `page`, holding art from `first` on, each with its piece of the page's gloss;
/// the holes punched at the spine side.
void FillPage(ui::Element& page, std::size_t first, bool holesLeft, int empty = -1) {
  for (int i = 0; i < 9; ++i) {
    ui::Ref<> pocket = Classed("bp__pocket");
    if (i != empty) {
      ui::Ref<> art = Classed("bp__art");
      if (auto picture = render::Texture::Load(
              "Art/" + std::string(kArt[(first + static_cast<std::size_t>(i)) % kArt.size()]) +
              "-low"))
        art->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
      pocket->Add(art);
    }
    Put(*pocket, ui::Make<BinderArt::Gloss>(&page));
    page.Add(pocket);
  }
  Put(page, ui::Make<BinderArt::Holes>()).Left = holesLeft;
}

void Build(scene::Scene& scene) {
  ui::Element& root =
      scene.Add("binder painters").Add<ui::PanelHost>(ui::PanelSettings{}, kLayout).Root();
  FillShelf(root);

  ui::Element& lining = *root.Require("lining", kLayout);
  BinderArt::Dress(lining, BinderArt::Leather(0));
  Put(lining, ui::Make<BinderArt::Shading>());

  FillPage(*root.Require("page-left", kLayout), 0, false);
  ui::Element& beneath = *root.Require("page-right", kLayout);
  FillPage(beneath, 9, true, 7);

  ui::Ref<BinderArt::Rings> rings = ui::Make<BinderArt::Rings>();
  rings->AddClass("bp__rings");
  root.Require("binder", kLayout)->Insert(3, rings);

  // The turning strip casts its shadow on the page beneath, dark at its edge and reaching as far
  // as the turn's sine allows.
  ui::Ref<BinderArt::CastShadow> shadow = ui::Make<BinderArt::CastShadow>();
  beneath.Add(shadow);
  posedShadow = shadow.get();
  pageBeneath = &beneath;
  ui::Element& turning = *root.Require("turning", kLayout);
  FillPage(turning, 3, true);
  turningStrip = &turning;
  ui::Ref<BinderArt::TurnShade> shade = ui::Make<BinderArt::TurnShade>();
  turning.Add(shade);
  shade->SetAmount(0.85F);

  ui::Ref<BinderArt::Threads> threads = ui::Make<BinderArt::Threads>();
  root.Require("turn-art", kLayout)->Add(threads);
  posedThreads = threads.get();
}

/// The binder laid out, then posed as the collection screen poses a page a third of the way into
/// its turn: the rods threading the strip's holes, its shade, and its shadow on the page beneath.
const State kBinderPainters("binder-painters", [](Driver& game) {
  LaunchMenus(game, "Binder Painters", Build);
  game.WaitUntilShown("turning");
  game.Step(2);
  // In the binder's coordinates, which the threads cover; the rings stand about x 394.
  const Rect strip = turningStrip->Layout();
  posedThreads->Through(strip.X, strip.X + 9, 394, 26);
  const Rect page = pageBeneath->Layout();
  posedShadow->Style().Set(ui::style::Height, ui::Length(page.Height));
  posedShadow->Cast(strip.X + strip.Width - page.X,
                    BinderArt::CastShadow::Longest * static_cast<float>(std::sin(kTurn)), true,
                    0.9F);
  game.Step(3);
});

}  // namespace
}  // namespace quennath::gallery
