/*
 * Turns a JSON index into a bank of clips and levels, and looks entries up by cue. `Load` hands
 * the resource's text to `Read`, which builds the entries one by one and loads their clips on the
 * way. A malformed entry throws and costs the whole bank, while a clip that cannot be had costs
 * only its own slot.
 */
#include "presentation/services/sound_bank.h"

#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/json.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/resources.h"

namespace quennath::presentation {
namespace {

std::string Text(const json::Value& value, std::string_view name) {
  const json::Value* member = value.Find(name);
  const auto text = member ? member->String() : std::nullopt;
  if (!text) throw ArgumentError("index", fmt::format("The sound bank needs a text \"{}\".", name));
  return std::string(*text);
}

// Only a missing member takes `absent`; one that is present but negative or not a number throws. 0
// is accepted.
float Number(const json::Value& value, std::string_view name, float absent) {
  const json::Value* member = value.Find(name);
  if (!member) return absent;
  const auto number = member->Double();
  if (!number || *number < 0)
    throw ArgumentError("index", fmt::format("The sound bank's \"{}\" is not a level.", name));
  return static_cast<float>(*number);
}

std::shared_ptr<const audio::Clip> ClipAt(std::string_view resource) {
  try {
    if (auto clip = audio::Clip::Load(resource)) return clip;
    log::Error("The sound bank names \"{}\", which is not among the resources.", resource);
  } catch (const audio::SoundFormatError& error) {
    log::Error("{}", error.what());
  }
  return nullptr;
}

std::vector<std::shared_ptr<const audio::Clip>> Clips(const json::Value& entry,
                                                      std::string_view scheme) {
  std::vector<std::shared_ptr<const audio::Clip>> clips;
  if (const json::Value* names = entry.Find(scheme)) {
    for (const json::Value& name : names->Children()) {
      const auto resource = name.String();
      // A failed name still pushes a null, so positions match the index: three names with a bad
      // second give three slots, the middle one null. Users must check each slot.
      clips.push_back(resource ? ClipAt(*resource) : nullptr);
    }
  }
  return clips;
}

// The cue is required, and a number that `CueNumbered` does not know rejects the whole index, not
// just this entry.
SoundBank::Entry EntryOf(const json::Value& entry) {
  const json::Value* number = entry.Find("cue");
  const auto cue = number ? number->Int64() : std::nullopt;
  const auto known = cue ? CueNumbered(*cue) : std::nullopt;
  if (!known) throw ArgumentError("index", "A sound bank entry has no cue that the client knows.");
  return {.Cue = *known,
          .Light = Clips(entry, "light"),
          .Dark = Clips(entry, "dark"),
          .Volume = Number(entry, "volume", 0.8f),
          .PitchJitter = Number(entry, "pitchJitter", 0)};
}

// One flag serves both kinds of failure in `Load`, so after a missing resource is logged, an
// unreadable one later stays silent.
struct BankTold {
  bool Told = false;
};

}  // namespace

std::shared_ptr<const SoundBank> SoundBank::Load() {
  // Every request for a sound tries again; the reason it fails is told once.
  bool& told = ProcessState::Get<BankTold>().Told;
  const auto index = host::Resources::Find(ResourceName, ".json");
  if (!index) {
    if (!std::exchange(told, true))
      log::Error("The sound bank \"{}\" is missing; the build generates it from tools/sounds.",
                 ResourceName);
    return nullptr;
  }
  try {
    return std::make_shared<const SoundBank>(Read(index->Read()));
  } catch (const Error& error) {
    if (!std::exchange(told, true))
      log::Error("The sound bank \"{}\" cannot be read. {}", index->Path, error.what());
    return nullptr;
  }
}

SoundBank SoundBank::Read(std::string_view index) {
  const json::Document document = json::Document::Parse(index);
  const json::Value& root = document.Root();
  SoundBank bank;
  // The group may be left out, but once "effects" is there, both of its texts are required.
  if (const json::Value* effects = root.Find("effects"))
    bank.effects_ = Group{Text(*effects, "bus"), Text(*effects, "parameter")};
  if (const json::Value* entries = root.Find("entries"))
    for (const json::Value& entry : entries->Children()) bank.entries_.push_back(EntryOf(entry));
  return bank;
}

// The pointer leads into `entries_`, so it lasts only as long as the bank and until the next
// `Fill`.
const SoundBank::Entry* SoundBank::Find(SoundCue cue) const {
  for (const Entry& entry : entries_)
    if (entry.Cue == cue) return &entry;
  return nullptr;
}

void SoundBank::Fill(std::optional<Group> effects, std::vector<Entry> entries) {
  effects_ = std::move(effects);
  entries_ = std::move(entries);
}

}  // namespace quennath::presentation
