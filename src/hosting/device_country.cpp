#include "hosting/device_country.h"

#include <algorithm>
#include <exception>

#include "core/errors.h"
#include "core/log.h"
#include "platform/host/device.h"
#include "platform/host/java_bridge.h"

namespace quennath::hosting {
namespace {

constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::optional<std::string> DeviceCountry::Read() {
  try {
    return Region(Platform());
  } catch (...) {
    log::Warning("the device's country could not be read: {}", MessageOf(std::current_exception()));
    return std::nullopt;
  }
}

std::string DeviceCountry::Platform() {
  // An Android application's locale is Java's default one, which the player sets in the system.
  if (host::Device::Platform() != host::Platform::Android || !host::Java::Available())
    return host::Device::Locale();
  using host::Java;
  using host::JavaType;
  const host::JavaRef locale =
      Java::CallStatic(Java::Class("java.util.Locale"), "getDefault", JavaType::Object).AsObject();
  if (!locale) return {};
  // The country alone: the locale's whole name may end in a script or extensions ("zh_TW_#Hant").
  return Java::Call(locale, "getCountry", JavaType::String).AsString().value_or("");
}

std::optional<std::string> DeviceCountry::Region(std::string_view locale) {
  if (locale.empty()) return std::nullopt;
  locale = locale.substr(0, locale.find_first_of("@."));
  const auto cut = locale.find_last_of("_-");
  const bool several = cut != std::string_view::npos;
  const std::string_view last = several ? locale.substr(cut + 1) : locale;
  // A lone part is a country only when it is written as one; "us" alone is a language.
  if (last.size() != 2 || !std::all_of(last.begin(), last.end(), IsLetter)) return std::nullopt;
  if (!several && !IsUpper(last[0])) return std::nullopt;
  return std::string{Upper(last[0]), Upper(last[1])};
}

void WindowsCursor::Install() {}

std::optional<Vec2> WindowsCursor::OnScreen(Vec2 client, Vec2 window, Vec2 rendered) {
  if (window.x <= 0 || window.y <= 0 || rendered.x <= 0 || rendered.y <= 0) return std::nullopt;
  // In double, so that a point on a whole pixel of the frame comes out whole.
  const double scale = std::min(double{window.x} / rendered.x, double{window.y} / rendered.y);
  const double x = (client.x - (window.x - rendered.x * scale) * 0.5) / scale;
  if (x < 0) return std::nullopt;
  const double y = (client.y - (window.y - rendered.y * scale) * 0.5) / scale;
  if (y < 0 || x > rendered.x || y > rendered.y) return std::nullopt;
  return Vec2{static_cast<float>(x), static_cast<float>(rendered.y - y)};
}

}  // namespace quennath::hosting
