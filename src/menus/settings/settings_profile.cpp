/*
 * Keeps the settings as an ordered list of named values, read from a JSON object and written back
 * in the same order. Getters go through Find and fall back to the platform's default when a key is
 * missing or holds another kind of value; setters go through Slot, which finds the entry or adds
 * it. The defaults live in tables built once, one for desktop and one for touch, and reading one
 * doesn't add it to the list, so Write puts out only what was parsed or set.
 */
#include "menus/settings/settings_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/strings.h"
#include "core/unicode.h"

#ifndef QUENNATH_WEB_SERVER
#define QUENNATH_WEB_SERVER "http://127.0.0.1:9000"
#endif

namespace quennath::menus {

/// One member of the document. A value of a kind the readers never take (null, an object, an
/// array, a number no double holds) is kept as it was parsed, and written back as it stands.
struct SettingsProfile::Member {
  // Value points at a node of the parsed tree, so it is good only while that tree lives; the
  // Document is kept beside it for that reason.
  struct Carried {
    json::Document Document;
    const json::Value* Value;
  };

  std::string Name;
  std::variant<std::string, bool, double, Carried> Value;
};

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Tables {
  std::vector<SettingDefault> Desktop;
  std::vector<SettingDefault> Touch;
  // The transparent std::less<> lets these maps be searched with a string_view without building a
  // std::string for each lookup.
  std::map<std::string, SettingValue, std::less<>> DesktopOf;
  std::map<std::string, SettingValue, std::less<>> TouchOf;
};

std::map<std::string, SettingValue, std::less<>> MapOf(const std::vector<SettingDefault>& rows) {
  std::map<std::string, SettingValue, std::less<>> map;
  for (const auto& row : rows) map.emplace(row.Key, row.Value);
  return map;
}

// Built on first use and never changed, so the pointers that Default returns into the maps stay
// valid. The web server's default is read from the environment at that moment and keeps that value
// here.
const Tables& DefaultTables() {
  static const Tables tables = [] {
    Tables made{SettingsProfile::Rows(false), SettingsProfile::Rows(true), {}, {}};
    made.DesktopOf = MapOf(made.Desktop);
    made.TouchOf = MapOf(made.Touch);
    return made;
  }();
  return tables;
}

// Gives `empty` both when there is no default and when the default is of another kind: Flag on
// "music", whose default is the number 0.8, ends up false.
template <class Kind>
Kind StoredOr(const std::variant<std::string, bool, double>* fallback, Kind empty) {
  if (fallback)
    if (const auto* value = std::get_if<Kind>(fallback)) return *value;
  return empty;
}

}  // namespace

// An environment variable that is set but empty counts as not set, and the address compiled in is
// used.
std::string SettingsProfile::DefaultWebServer() {
  const char* development = std::getenv("QUENNATH_WEB");
  return development && *development ? development : QUENNATH_WEB_SERVER;
}

SettingsProfile::SettingsProfile(host::Platform platform) : platform_(platform) {}
// Copying, moving and destroying the list need the full definition of Member, which exists only in
// this source file, so these are defaulted here.
SettingsProfile::SettingsProfile(const SettingsProfile&) = default;
SettingsProfile::SettingsProfile(SettingsProfile&&) noexcept = default;
SettingsProfile& SettingsProfile::operator=(const SettingsProfile&) = default;
SettingsProfile& SettingsProfile::operator=(SettingsProfile&&) noexcept = default;
SettingsProfile::~SettingsProfile() = default;

SettingsProfile SettingsProfile::Empty() { return Empty(host::Device::Platform()); }
SettingsProfile SettingsProfile::Empty(host::Platform platform) {
  return SettingsProfile(platform);
}

std::optional<SettingsProfile> SettingsProfile::Parse(std::string_view json) {
  return Parse(json, host::Device::Platform());
}

std::optional<SettingsProfile> SettingsProfile::Parse(std::string_view json,
                                                      host::Platform platform) {
  // A byte order mark is not part of JSON's grammar, so it is cut off before parsing.
  if (json.starts_with(kByteOrderMark)) json.remove_prefix(kByteOrderMark.size());
  auto document = json::Document::TryParse(json);
  if (!document || !document->Root().IsObject()) return std::nullopt;
  SettingsProfile profile(platform);
  for (const json::Value& member : document->Root().Children()) {
    // Going through Slot makes a repeated name overwrite the earlier value in its first place:
    // {"a":1,"b":2,"a":3} gives a = 3, then b = 2. The reference is used only within this pass,
    // since adding the next member may move the list's storage.
    Member& slot = profile.Slot(member.Name());
    if (const auto text = member.String())
      slot.Value = std::string(*text);
    else if (const auto flag = member.Bool())
      slot.Value = *flag;
    else if (const auto number = member.Double())
      slot.Value = *number;
    else
      slot.Value = Member::Carried{*document, &member};
  }
  return profile;
}

std::string SettingsProfile::Write() const {
  json::Writer writer({.Indented = true, .EscapeForHtml = true});
  writer.BeginObject();
  for (const Member& member : members_) {
    writer.Name(member.Name);
    std::visit(
        [&](const auto& value) {
          using Kind = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<Kind, std::string>)
            writer.String(value);
          else if constexpr (std::is_same_v<Kind, bool>)
            writer.Bool(value);
          else if constexpr (std::is_same_v<Kind, double>)
            writer.Double(value);
          else
            writer.Copy(*value.Value);
        },
        member.Value);
  }
  writer.EndObject();
  return writer.Take();
}

bool SettingsProfile::Has(std::string_view key) const { return Find(key) != nullptr; }

// A stored value of the wrong kind is passed over, not converted: if "displayMode" holds 3, this
// returns "borderless", while Has still answers true and Write still puts out the 3. Flag and
// Number work the same way.
std::string SettingsProfile::Text(std::string_view key) const {
  if (const Member* member = Find(key))
    if (const auto* text = std::get_if<std::string>(&member->Value)) return *text;
  return StoredOr<std::string>(Default(key), {});
}

bool SettingsProfile::Flag(std::string_view key) const {
  if (const Member* member = Find(key))
    if (const auto* flag = std::get_if<bool>(&member->Value)) return *flag;
  return StoredOr<bool>(Default(key), false);
}

double SettingsProfile::Number(std::string_view key) const {
  if (const Member* member = Find(key))
    if (const auto* number = std::get_if<double>(&member->Value)) return *number;
  return StoredOr<double>(Default(key), 0);
}

double SettingsProfile::FrameLimit() const {
  const double limit = Number(FrameLimitKey);
  // No limit exists only on desktop. A stored -1 comes back as -1 there, but on touch anything not
  // above 0 becomes TouchFrameLimit.
  return Touch() && !(limit > 0) ? TouchFrameLimit : limit;
}

void SettingsProfile::Set(std::string_view key, std::string_view text) {
  Slot(key).Value = std::string(text);
}

void SettingsProfile::Set(std::string_view key, bool flag) { Slot(key).Value = flag; }

void SettingsProfile::Set(std::string_view key, double number) {
  // JSON has no way to write infinity or NaN. The check comes before Slot, so a refused number
  // neither adds an entry nor changes one.
  if (!std::isfinite(number))
    throw ArgumentError("number", fmt::format("the setting \"{}\" cannot hold {}", key, number));
  Slot(key).Value = number;
}

void SettingsProfile::Remove(std::string_view key) {
  std::erase_if(members_, [&](const Member& member) { return member.Name == key; });
}

// Removes the entries instead of storing defaults, so later reads fall back to the tables. Names
// outside the tables are kept. Both platforms' tables have the same keys, so it doesn't matter
// that Defaults() goes by the device and not by this profile's platform.
void SettingsProfile::Restore() {
  for (const SettingDefault& row : Defaults()) Remove(row.Key);
}

std::vector<std::string> SettingsProfile::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(members_.size());
  for (const Member& member : members_) keys.push_back(member.Name);
  return keys;
}

std::vector<SettingDefault> SettingsProfile::Rows(bool touch) {
  using namespace std::string_literals;
  // Touch differs in the frame limit, the confirming of multiple choices and the text size.
  // Numbers are written as doubles because a setting's value has no integer kind.
  return {
      {std::string(Resolution), ""s},
      {std::string(DisplayMode), "borderless"s},
      {std::string(FrameLimitKey), touch ? 60.0 : -1.0},
      {std::string(VSync), true},
      {std::string(LimitInBackground), true},
      {std::string(CardArtQuality), "low"s},
      {std::string(PlaceholderArt), true},
      {std::string(Brightness), 0.5},
      {std::string(MasterVolume), 1.0},
      {std::string(Music), 0.8},
      {std::string(SoundEffects), 0.8},
      {std::string(InterfaceSounds), "dark"s},
      {std::string(MuteWhenUnfocused), true},
      {std::string(CardAnimationSpeed), "normal"s},
      {std::string(ShowOpponentTimers), true},
      {std::string(AutoChooseOnlyOption), true},
      {std::string(ConfirmMultipleChoice), touch},
      {std::string(NotificationSeconds), 5.0},
      {std::string(ActiveDeck), ""s},
      {std::string(ShowCountsHotkey), "alt"s},
      {std::string(ShowOptionsHotkey), "ctrl"s},
      {std::string(ColourblindMode), "off"s},
      {std::string(ReduceMotion), false},
      {std::string(TextSize), touch ? 1.3 : 1.0},
      {std::string(HighContrastUi), false},
      {std::string(InterfaceLanguage), "en"s},
      {std::string(CardTextLanguage), "match"s},
      {std::string(WebServer), DefaultWebServer()},
      {std::string(GameServer), "localhost:9001"s},
  };
}

std::span<const SettingDefault> SettingsProfile::DesktopDefaults() {
  return DefaultTables().Desktop;
}
std::span<const SettingDefault> SettingsProfile::TouchDefaults() { return DefaultTables().Touch; }

std::span<const SettingDefault> SettingsProfile::Defaults() {
  return DefaultsOn(host::Device::Platform());
}

std::span<const SettingDefault> SettingsProfile::DefaultsOn(host::Platform platform) {
  return host::IsPhone(platform) ? TouchDefaults() : DesktopDefaults();
}

std::optional<SettingValue> SettingsProfile::DefaultFor(std::string_view key) {
  return DefaultFor(key, host::Device::Platform());
}

std::optional<SettingValue> SettingsProfile::DefaultFor(std::string_view key,
                                                        host::Platform platform) {
  const auto& map = host::IsPhone(platform) ? DefaultTables().TouchOf : DefaultTables().DesktopOf;
  const auto found = map.find(key);
  if (found == map.end()) return std::nullopt;
  return found->second;
}

double SettingsProfile::DefaultTextSize(host::Platform platform) {
  // The same two numbers stand for TextSize in Rows, so they must be changed together.
  return host::IsPhone(platform) ? 1.3 : 1.0;
}

std::string SettingsProfile::Plain(double number) {
  std::string text = fmt::format("{:.3f}", number);
  // Stripping stops at the point, which protects the zeros of whole numbers: 60 goes from "60.000"
  // to "60." to "60", and 0.85 from "0.850" to "0.85".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative number such as -0.0001 rounds to "-0.000" and is stripped to "-0", which is
  // given as "0".
  return text == "-0" ? "0" : text;
}

std::vector<std::string> SettingsProfile::Items(std::string_view list) {
  std::vector<std::string> items;
  for (const std::string_view piece : Split(list, ',')) {
    const std::string_view item = unicode::Trim(piece);
    // Blank pieces are dropped and repeats keep their first place, so "a, b,,a" gives a and b.
    if (!item.empty() && std::ranges::find(items, item) == items.end()) items.emplace_back(item);
  }
  return items;
}

// Nothing is escaped, so an item that itself contains a comma would come back from Items as two.
std::string SettingsProfile::Joined(std::span<const std::string> items) {
  return fmt::format("{}", fmt::join(items, ","));
}

const SettingsProfile::Member* SettingsProfile::Find(std::string_view key) const {
  const auto found =
      std::ranges::find_if(members_, [&](const Member& member) { return member.Name == key; });
  return found == members_.end() ? nullptr : &*found;
}

SettingsProfile::Member& SettingsProfile::Slot(std::string_view key) {
  const auto found =
      std::ranges::find_if(members_, [&](const Member& member) { return member.Name == key; });
  if (found != members_.end()) return *found;
  // A new entry starts as an empty string, and each caller assigns the real value straight away.
  // The reference holds only until the list next changes.
  return members_.emplace_back(Member{std::string(key), std::string()});
}

const SettingValue* SettingsProfile::Default(std::string_view key) const {
  const auto& map = Touch() ? DefaultTables().TouchOf : DefaultTables().DesktopOf;
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace quennath::menus
