/*
 * Drives a pointer over one button in two scenes and compares the cues that reach the sound
 * output. `Heard` stands in for that output and is shared with `Sounds`, so the test can read the
 * cues and clear them between the scenes.
 */
#include "app/interface_audio.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/sounds.h"
#include "support/driver/driver.h"

namespace quennath::app {
namespace {

using presentation::SoundCue;
using testing::ElementsAre;

class Heard : public presentation::ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

void StartWithScenes() {
  // Both scenes get the same button, so a difference in what is heard can come only from the scene
  // it stands in.
  for (const std::string name : {"Menus", "Staged"}) {
    scene::Scenes::Register(name, {.Build = [](scene::Scene& built) {
                              auto& host = built.Add("interface").Add<ui::PanelHost>();
                              auto back = ui::Make<ui::Button>("BACK");
                              back->SetName("back");
                              back->Style().Set(ui::style::Width, 200.f);
                              back->Style().Set(ui::style::Height, 60.f);
                              host.Root().Add(back);
                            }});
  }
  // Started before the first load, so that it is already listening when the menus arrive.
  InterfaceAudio::Start();
  scene::Scenes::Load("Menus");
}

TEST(InterfaceAudio, TheMenusSoundHoversAndClicksAndTheDuelOnlyClicks) {
  const auto heard = std::make_shared<Heard>();
  presentation::Sounds::SetOutput(heard);
  Driver game;
  game.Launch(StartWithScenes);
  game.Step(2);
  game.Hover("back");
  game.Click("back");
  EXPECT_THAT(heard->cues, ElementsAre(SoundCue::UiHover, SoundCue::UiClickBack));

  heard->cues.clear();
  scene::Scenes::Load("Staged");
  game.Step(2);
  // The pointer comes over the button here too, yet the click alone may leave a cue.
  game.MoveTo("back");
  game.Click("back");
  EXPECT_THAT(heard->cues, ElementsAre(SoundCue::UiClickBack));
}

}  // namespace
}  // namespace quennath::app
