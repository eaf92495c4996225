/*
 * Checks how a device's language, country, platform and memory, and a build's version stamps, turn
 * into the choices the menus make. Table tests feed plain values to pure functions such as
 * DeviceLocale::Of and DeviceTier::Of. Others put a SimulatedDevice in place and call
 * DeviceLocale::Read or DeviceTier::Current, which take no arguments and must follow each Change
 * of the profile. The tier override is state shared between calls, so the test that sets it also
 * clears it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menus/delivery/device_locale.h"
#include "menus/delivery/device_tier.h"
#include "menus/delivery/version_stamps.h"
#include "platform/host/application.h"
#include "platform/host/simulation.h"

namespace quennath::menus {
namespace {

using host::GraphicsApi;
using host::Platform;
using words::GameLanguage;

// The country decides only between the two kinds of Portuguese, and its case does not matter: "br"
// and "BR" both give BrazilianPortuguese, while "PT" or no country gives Portuguese. Spanish or
// English in "BR" stays as it is. All three Chinese values end at SimplifiedChinese, and a
// language without an interface here, such as Finnish, falls back to English.
TEST(DeviceLocale, ItMapsTheSystemLanguageToAnInterfaceLanguage) {
  struct Case {
    SystemLanguage system;
    std::optional<std::string_view> country;
    GameLanguage expected;
  };
  for (const Case& c : {
           Case{SystemLanguage::Portuguese, "br", GameLanguage::BrazilianPortuguese},
           Case{SystemLanguage::Portuguese, "BR", GameLanguage::BrazilianPortuguese},
           Case{SystemLanguage::Portuguese, "PT", GameLanguage::Portuguese},
           Case{SystemLanguage::Portuguese, std::nullopt, GameLanguage::Portuguese},
           Case{SystemLanguage::Spanish, "BR", GameLanguage::Spanish},
           Case{SystemLanguage::Norwegian, std::nullopt, GameLanguage::Norwegian},
           Case{SystemLanguage::Icelandic, "IS", GameLanguage::Icelandic},
           Case{SystemLanguage::Catalan, "ES", GameLanguage::Catalan},
           Case{SystemLanguage::Chinese, std::nullopt, GameLanguage::SimplifiedChinese},
           Case{SystemLanguage::TraditionalChinese, "TW", GameLanguage::SimplifiedChinese},
           Case{SystemLanguage::SimplifiedChinese, "CN", GameLanguage::SimplifiedChinese},
           Case{SystemLanguage::Finnish, "FI", GameLanguage::English},
           Case{SystemLanguage::Polish, "PL", GameLanguage::English},
           Case{SystemLanguage::Unknown, std::nullopt, GameLanguage::English},
           Case{SystemLanguage::English, "BR", GameLanguage::English},
       })
    EXPECT_EQ(DeviceLocale::Of(c.system, c.country), c.expected)
        << SystemLanguages::Name(c.system) << " in " << c.country.value_or("none");
}

// The separator may be "_" or "-", and a suffix such as ".UTF-8" is ignored. For Chinese the
// script outranks the region, so "zh_Hans_HK" is Simplified, while "zh_TW", with no script, is
// Traditional through its region and a bare "zh" stays Chinese. Unmatched codes give Unknown
// rather than an error.
TEST(DeviceLocale, ItReadsTheLanguageOfASystemLocale) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  for (const Case& c :
       {Case{"pt_BR.UTF-8", SystemLanguage::Portuguese}, Case{"de-AT", SystemLanguage::German},
        Case{"nb_NO", SystemLanguage::Norwegian},
        Case{"zh_CN.UTF-8", SystemLanguage::SimplifiedChinese},
        Case{"zh_TW", SystemLanguage::TraditionalChinese},
        Case{"zh-Hant", SystemLanguage::TraditionalChinese},
        Case{"zh_Hans_HK", SystemLanguage::SimplifiedChinese}, Case{"zh", SystemLanguage::Chinese},
        Case{"C", SystemLanguage::Unknown}, Case{"", SystemLanguage::Unknown},
        Case{"xx_YY", SystemLanguage::Unknown}})
    EXPECT_EQ(SystemLanguages::OfLocale(c.locale), c.expected) << c.locale;
}

TEST(DeviceLocale, ItPrintsItsLanguageAndCountry) {
  EXPECT_EQ(DeviceLocale(SystemLanguage::Dutch, std::nullopt).Printed(), "Dutch in no country");
  EXPECT_EQ(DeviceLocale(SystemLanguage::German, "AT").Printed(), "German in AT");
  EXPECT_EQ(DeviceLocale(SystemLanguage::SimplifiedChinese, "CN").Printed(),
            "Simplified Chinese in CN");
}

// Two reads around one Change show that nothing is kept from the first. "pt_BR.UTF-8" yields both
// a language and the country "BR"; "sv" has no region, so Country must become nullopt and not keep
// the old "BR".
TEST(DeviceLocale, ItReadsTheDeviceAfresh) {
  host::DeviceProfile profile;
  profile.Locale = "pt_BR.UTF-8";
  host::SimulatedDevice device(profile);
  const DeviceLocale brazil = DeviceLocale::Read();
  EXPECT_EQ(brazil.Language, SystemLanguage::Portuguese);
  EXPECT_EQ(brazil.Country, "BR");
  EXPECT_EQ(brazil.Interface(), GameLanguage::BrazilianPortuguese);
  profile.Locale = "sv";
  device.Change(profile);
  const DeviceLocale sweden = DeviceLocale::Read();
  EXPECT_EQ(sweden.Interface(), GameLanguage::Swedish);
  EXPECT_EQ(sweden.Country, std::nullopt);
}

// The memory limit counts on phones alone and is exclusive: 4999 MB is Low, 5000 MB is Standard.
// OpenGL ES lowers Android whatever its memory, as the 8000 MB row shows, but not iOS, where 5000
// MB with ES is Standard. Desktops stay Standard even at 512 MB.
TEST(DeviceTier, PhonesWithLittleMemoryOrOpenGlEsAreLow) {
  struct Case {
    Platform platform;
    int megabytes;
    GraphicsApi api;
    Tier expected;
  };
  for (const Case& c : {Case{Platform::Android, 4999, GraphicsApi::OpenGl33, Tier::Low},
                        Case{Platform::Android, 5000, GraphicsApi::OpenGl33, Tier::Standard},
                        Case{Platform::Android, 8000, GraphicsApi::OpenGlEs3, Tier::Low},
                        Case{Platform::Ios, 4096, GraphicsApi::OpenGlEs3, Tier::Low},
                        Case{Platform::Ios, 5000, GraphicsApi::OpenGlEs3, Tier::Standard},
                        Case{Platform::Linux, 2048, GraphicsApi::OpenGlEs3, Tier::Standard},
                        Case{Platform::Windows, 512, GraphicsApi::OpenGl33, Tier::Standard},
                        Case{Platform::MacOs, 1024, GraphicsApi::OpenGlEs3, Tier::Standard}})
    EXPECT_EQ(DeviceTier::Of(c.platform, c.megabytes, c.api), c.expected)
        << static_cast<int>(c.platform) << " with " << c.megabytes << " MB";
}

TEST(DeviceTier, TheOverrideHoldsOverTheDevice) {
  host::DeviceProfile phone = host::DeviceProfile::Of(Platform::Android);
  // 3000 MB lies below the phone limit of 5000, so this device is Low until the override speaks.
  phone.MemoryMegabytes = 3000;
  host::SimulatedDevice device(phone);
  EXPECT_EQ(DeviceTier::Current(), Tier::Low);
  EXPECT_TRUE(DeviceTier::Low());
  DeviceTier::SetOverride(Tier::Standard);
  EXPECT_EQ(DeviceTier::Current(), Tier::Standard);
  EXPECT_FALSE(DeviceTier::Low());
  // Clearing the override gives the decision back to the device. The checks above are EXPECTs,
  // which do not end the test, so this line runs even when one fails and the override does not
  // reach later tests.
  DeviceTier::SetOverride(std::nullopt);
  // The memory stays at 3000 MB, so the change of platform alone must turn Low into Standard. A
  // tier remembered from the first call would still be Low.
  phone.Platform = Platform::Linux;
  device.Change(phone);
  EXPECT_EQ(DeviceTier::Current(), Tier::Standard) << "worked out anew on every call";
}

TEST(DeviceTier, ItNamesTiersForTheLogs) {
  EXPECT_EQ(DeviceTier::Named(Tier::Low), "low");
  EXPECT_EQ(DeviceTier::Named(Tier::Standard), "standard");
  // A value outside the enum takes the name "standard", so a log line gets a usable word even
  // then.
  EXPECT_EQ(DeviceTier::Named(static_cast<Tier>(7)), "standard");
}

// Trimming takes spaces, tabs and line breaks from both ends, so "  412\n" becomes "412". The two
// stamps differ when nothing is left: the code has no fallback and is nullopt, while the name
// falls back to the application's own version.
TEST(VersionStamps, TheyAreTrimmedAndABlankOneIsNone) {
  EXPECT_EQ(VersionCode::Of("  412\n"), "412");
  for (const std::optional<std::string_view> blank :
       {std::optional<std::string_view>{""}, std::optional<std::string_view>{" \t\r\n"},
        std::optional<std::string_view>{}})
    EXPECT_EQ(VersionCode::Of(blank), std::nullopt);
  EXPECT_EQ(VersionName::Of(" 1.4.2-rc1 \n"), "1.4.2-rc1");
  EXPECT_EQ(VersionName::Of(std::nullopt), host::Application::Version());
  EXPECT_EQ(VersionName::Of("\n"), host::Application::Version());
}

TEST(VersionStamps, TheBuildStampsBoth) {
  EXPECT_EQ(VersionName::Current(), host::Application::Version());
  const auto code = VersionCode::Current();
  // Stops the test when there is no code, because the lines below dereference it.
  ASSERT_TRUE(code);
  EXPECT_FALSE(code->empty());
  EXPECT_EQ(code->find_first_not_of("0123456789"), std::string::npos) << *code;
}

}  // namespace
}  // namespace quennath::menus
