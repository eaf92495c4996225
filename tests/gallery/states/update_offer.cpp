#include <memory>
#include <string>

#include "core/crypto.h"
#include "core/http.h"
#include "core/task.h"
#include "gallery/gallery.h"
#include "menus/delivery/client_update.h"
#include "menus/delivery/update_plate.h"
#include "platform/host/device.h"
#include "platform/host/simulation.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "words/menus/menu_words.h"

namespace quennath::gallery {
namespace {

using menus::ClientUpdate;
using menus::UpdatePlate;

/// The release origin, with a newer Android release than the running build.
class Releases final : public HttpTransport {
 public:
  HttpResponse Send(const HttpRequest& request, Seconds, std::stop_token) override {
    if (!request.Url.ends_with("/releases/android/release.json")) return {.Status = 404};
    const std::string payload =
        R"({"format":1,"build":"9.9.0","versionCode":90900,"apk":{"object":"releases/android/QuennathTCG.apk","sha256":"00","bytes":48000000}})";
    return {.Status = 200,
            .Body = R"({"payload":")" + crypto::Base64(crypto::BytesOf(payload)) + R"("})"};
  }
};

/// A device that updates itself: the one the gallery simulates, answering as Android when that
/// one has no updater of its own.
host::DeviceProfile Updating() {
  host::DeviceProfile profile = host::SimulatedDevice::Current();
  if (profile.Platform != host::Platform::Android && profile.Platform != host::Platform::MacOs &&
      profile.Platform != host::Platform::Windows) {
    profile.Platform = host::Platform::Android;
  }
  return profile;
}

/// The plate and the client update that speaks through it, for as long as the scene lives.
class HeldUpdate final : public scene::Component {
 public:
  explicit HeldUpdate(ui::Element& layer)
      : device(Updating()),
        plate(std::make_unique<UpdatePlate>(&layer)),
        update(std::make_unique<ClientUpdate>(
            menus::ClientUpdateSetup{.Platform = host::Device::Platform(),
                                     .Version = "0.1.0",
                                     .Transport = std::make_shared<Releases>(),
                                     .StartProcess = [](const std::string&) {},
                                     .Quit = [] {},
                                     .Origin = "http://127.0.0.1:9"})) {}
  ~HeldUpdate() override { update->Unbind(*plate); }

  /// While the scene stands, the platform layer answers as a device with an updater.
  host::SimulatedDevice device;
  std::unique_ptr<UpdatePlate> plate;
  std::unique_ptr<ClientUpdate> update;
};

void Build(scene::Scene& scene) {
  ui::Element& root = scene.Add("menus").Add<ui::PanelHost>().Root();
  root.Add(ui::Instantiate("screens/MenusBackdrop.xml"));
  const ui::Ref<> layer = ui::Instantiate("components/UpdatePlate.xml");
  root.Add(layer);
  words::MenuWords::Translate(root);
  scene.Add("update").Add<HeldUpdate>(*layer);
}

/// The offer of a newer release over the menus, as a check at start makes it.
const State kUpdateOffer("update-offer", [](Driver& game) {
  LaunchMenus(game, "UpdateOffer", Build);
  game.Step();
  HeldUpdate& held = *scene::Scenes::Find("UpdateOffer")->Find<HeldUpdate>();
  held.update->Start(held.plate.get(), CompletedTask());
  game.WaitUntilShown("update-plate");
  game.Advance(Seconds{0.3});
});

}  // namespace
}  // namespace quennath::gallery
