/*
 * Checks the sounds of clicks and hovers in the interface. One listener on the root hears the
 * events of the whole tree and looks up from their target for an element that can be pressed: a
 * button or a store tile here. A click gives the plain sound or the one for a way back, which the
 * element's name decides, unless the click asked for its own sound. Hovers sound only when that
 * was chosen on attaching.
 */
#include "presentation/services/interface_sounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "platform/ui/text_element.h"
#include "sound_fixtures.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Interface : public testing::Test {
 protected:
  // The label and the art stand inside what can be pressed, so events sent to them test the way
  // up; `plain` has nothing pressable around it.
  Interface() {
    button->SetName("play");
    button->Add(label);
    root->Add(button);
    close->SetName("pile-close");
    root->Add(close);
    tile->AddClass("store-tile");
    tile->Add(tileArt);
    root->Add(tile);
    root->Add(plain);
  }

  // Sends a press before the click, as a pointer does; a click from the keyboard comes without
  // one.
  void Click(ui::Element& target, host::PointerType type = host::PointerType::Mouse) {
    ui::Send(target, ui::PointerDownEvent{{.Type = type, .Button = host::PointerButton::Primary}});
    ui::Send(target, ui::ClickEvent{{.Type = type, .Button = host::PointerButton::Primary}});
  }

  void Over(ui::Element& target, host::PointerType type = host::PointerType::Mouse) {
    ui::Send(target, ui::PointerOverEvent{{.Type = type}});
  }

  std::shared_ptr<HeardSounds> heard = ListenToSounds();
  ui::Ref<> root = ui::Make();
  ui::Ref<ui::Button> button = ui::Make<ui::Button>();
  ui::Ref<ui::Label> label = ui::Make<ui::Label>("PLAY");
  ui::Ref<ui::Button> close = ui::Make<ui::Button>();
  ui::Ref<> tile = ui::Make();
  ui::Ref<> tileArt = ui::Make();
  ui::Ref<> plain = ui::Make();
};

TEST_F(Interface, AClickSoundsOnTheElementThatCanBePressed) {
  InterfaceSounds::Attach(*root, false);
  Click(*label);
  Click(*close);
  Click(*tileArt);
  Click(*plain);
  // Four clicks give three cues, because the plain element is silent. The label and the art sound
  // as their button and tile do.
  EXPECT_THAT(heard->Cues(),
              ElementsAre(SoundCue::UiClick, SoundCue::UiClickBack, SoundCue::UiClick));

  heard->requests.clear();
  button->SetEnabled(false);
  ui::Send(*root, ui::ClickEvent{});
  Click(*label);
  EXPECT_THAT(heard->Cues(), IsEmpty()) << "a disabled button is silent";
}

TEST_F(Interface, AClickThatAskedForItsOwnSoundMakesNoOther) {
  InterfaceSounds::Attach(*root, false);
  button->Clicked().connect([] { Sounds::Play(SoundCue::DialogClose); });
  Click(*label);
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DialogClose));
  // The keyboard clicks without a press.
  ui::Send(*close, ui::ClickEvent{});
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DialogClose, SoundCue::UiClickBack));
}

TEST_F(Interface, AHoverSoundsOnEnteringAPressableElement) {
  InterfaceSounds& sounds = InterfaceSounds::Attach(*root, true);
  EXPECT_EQ(&InterfaceSounds::Attach(*root, true), &sounds);
  Over(*button);
  Over(*label);
  Over(*plain);
  Over(*label);
  Over(*tileArt, host::PointerType::Touch);
  Over(*tile);
  // Going from the button onto its own label is no new entry, but coming back to it from the plain
  // element is. The touch is not even remembered: the mouse entering the same tile afterwards
  // still sounds.
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::UiHover, SoundCue::UiHover, SoundCue::UiHover));

  heard->requests.clear();
  // From here on the pointer counts as being over the button wherever it goes, so the first move
  // sounds and the second stays within the same element.
  sounds.Holding = [this] { return button.get(); };
  Over(*plain);
  Over(*close);
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::UiHover)) << "the held element stands in";
}

TEST_F(Interface, WithoutHoveringOnlyClicksSound) {
  InterfaceSounds::Attach(*root, false);
  Over(*button);
  EXPECT_THAT(heard->Cues(), IsEmpty());
}

TEST(InterfaceSounds, KnowsAWayBackByItsName) {
  // A way back is named so in full or in its last part after a hyphen. "pile-close" counts, while
  // "closed" and "back-row" only begin with such a word.
  for (const auto& [name, back] :
       std::initializer_list<std::pair<const char*, bool>>{{"back", true},
                                                           {"cancel", true},
                                                           {"close", true},
                                                           {"pile-close", true},
                                                           {"offer-cancel", true},
                                                           {"", false},
                                                           {"closed", false},
                                                           {"back-row", false}}) {
    const auto element = ui::Make();
    element->SetName(name);
    EXPECT_EQ(InterfaceSounds::IsAWayBack(*element), back) << name;
  }
  EXPECT_FALSE(InterfaceSounds::Hovers(host::PointerType::Touch));
  EXPECT_TRUE(InterfaceSounds::Hovers(host::PointerType::Mouse));
}

}  // namespace
}  // namespace quennath::presentation
