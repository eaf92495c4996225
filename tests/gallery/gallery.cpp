#include "gallery/gallery.h"

#include "app/interface_layout.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "menus/settings/settings_profile.h"
#include "menus/settings/settings_store.h"
#include "platform/host/device.h"
#include "platform/host/resources.h"
#include "presentation/services/typefaces.h"
#include "words/languages.h"
#include "words/menus/menu_words.h"

namespace quennath::gallery {
namespace {

constexpr std::string_view kPhoneSuffix = "-phone";

auto& States() {
  static std::map<std::string, std::function<void(Driver&)>, std::less<>> states;
  return states;
}

/// The language of the state being reached; English when its name asks for none.
words::GameLanguage& Asked() {
  static words::GameLanguage asked = words::GameLanguage::English;
  return asked;
}

std::string_view WithoutPhone(std::string_view name) {
  return name.ends_with(kPhoneSuffix) ? name.substr(0, name.size() - kPhoneSuffix.size()) : name;
}

/// A state's name without the suffix that asks for a language other than English, and that
/// language.
std::pair<std::string, words::GameLanguage> Spoken(std::string_view name) {
  const std::string_view stem = WithoutPhone(name);
  for (int index = 1; index < words::kLanguageCount; ++index) {
    const auto language = static_cast<words::GameLanguage>(index);
    const std::string suffix = fmt::format("-{}", words::Narration::Code(language));
    if (!stem.ends_with(suffix)) continue;
    std::string base(stem.substr(0, stem.size() - suffix.size()));
    if (name.ends_with(kPhoneSuffix)) base += kPhoneSuffix;
    return {std::move(base), language};
  }
  return {std::string(name), words::GameLanguage::English};
}

/// The device's locale as a player of that language would have it: "de_DE.UTF-8".
std::string LocaleOf(words::GameLanguage language) {
  std::string culture(words::MenuWords::CultureOf(language));
  if (language == words::GameLanguage::English) culture = "en-US";
  std::ranges::replace(culture, '-', '_');
  return culture + ".UTF-8";
}

}  // namespace

State::State(std::string name, std::function<void(Driver&)> reach) {
  // Two states of one name would leave one of them never photographed, without a word.
  if (!States().emplace(name, std::move(reach)).second) {
    fmt::print(stderr, "The gallery has two states named {}.\n", name);
    std::abort();
  }
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& [name, reach] : States()) names.push_back(name);
  return names;
}

host::DeviceProfile DeviceFor(std::string_view name) {
  // "duel-de-phone" and "duel-phone-de" alike are the phone's duel in German.
  const auto [base, language] = Spoken(name);
  host::DeviceProfile device =
      base.ends_with(kPhoneSuffix) ? Driver::Phone() : host::DeviceProfile{};
  // A first start opens in the device's language, as it does for a player.
  if (language != words::GameLanguage::English) device.Locale = LocaleOf(language);
  return device;
}

void Reach(std::string_view name, Driver& game) {
  const auto [base, language] = Spoken(name);
  auto state = States().find(base);
  if (state == States().end() && base.ends_with(kPhoneSuffix))
    state = States().find(WithoutPhone(base));
  if (state == States().end())
    throw DriverError(fmt::format("There is no such state, only {}.", fmt::join(Names(), ", ")));
  if (!words::Languages::IsSpoken(language)) {
    throw DriverError(fmt::format("The game does not speak {} yet: its word tables are not whole.",
                                  words::Narration::NameOf(language)));
  }
  Asked() = language;
  // The menus and the board in that language and its card text, drawn in its typefaces, before a
  // screen says its first word; a state that keeps settings of its own speaks it through them.
  words::Languages::Apply(language);
  words::Languages::ApplyCardText(language);
  presentation::Typefaces::Install();
  state->second(game);
}

void SpeakAskedLanguage(menus::SettingsStore& store) {
  if (Asked() == words::GameLanguage::English) return;
  const std::string_view code = words::Narration::Code(Asked());
  store.Profile().Set(menus::SettingsProfile::InterfaceLanguage, code);
  store.Profile().Set(menus::SettingsProfile::CardTextLanguage, code);
}

void MountAssets() { host::Assets::Mount(QUENNATH_GALLERY_DIR "/assets"); }

void LaunchScene(Driver& game, std::string name, void (*build)(scene::Scene&)) {
  game.Launch([name = std::move(name), build] {
    MountAssets();
    scene::Scenes::Register(name, {.Build = build});
    scene::Scenes::Load(name);
  });
}

scene::Scene* LaunchLaidOut(Driver& game, std::string name, void (*build)(scene::Scene&),
                            std::function<void()> before) {
  game.Launch([name, build, before = std::move(before)] {
    MountAssets();
    app::InterfaceLayout::Start();
    if (before) before();
    scene::Scenes::Register(name, {.Build = build});
    scene::Scenes::Load(name);
  });
  game.Step(2);
  return scene::Scenes::Find(name);
}

void LaunchMenus(Driver& game, std::string name, void (*build)(scene::Scene&)) {
  if (host::IsPhone(host::Device::Platform())) {
    LaunchLaidOut(game, std::move(name), build);
  } else {
    LaunchScene(game, std::move(name), build);
  }
}

}  // namespace quennath::gallery
