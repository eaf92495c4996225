/*
 * Builds single settings rows for use outside the settings screen, bound to the same stored
 * profile. `Lend` finds the row's spec for the platform, instantiates the row, adds a control that
 * suits the spec's kind and connects it. From then on a change writes to the profile under the
 * row's key and goes through `Changed`, which applies and saves the store. `Show` carries values
 * the other way, from the profile into the control.
 */
#include "menus/settings/catalogue_lender.h"

#include <utility>

#include "core/errors.h"
#include "menus/settings/setting_controls.h"
#include "menus/settings/settings_catalogue.h"
#include "menus/settings/settings_screen.h"
#include "menus/settings/settings_store.h"
#include "platform/ui/layout_document.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using words::MenuWords;
using Spec = SettingsCatalogue::Spec;

const Spec& RowOf(std::string_view key, bool touch) {
  // Only rows offered on this platform are searched, so a key that exists just for the other one
  // is refused like an unknown key. The reference returned is to the spec itself, not to the list
  // walked here.
  for (const Spec* spec : SettingsCatalogue::RowsOn(touch))
    if (spec->Key == key) return *spec;
  throw ArgumentError("key", "no settings row on this platform is keyed " + std::string(key));
}

ui::Ref<> ControlFor(const Spec& spec, bool touch, const ui::Ref<>& lists) {
  switch (spec.Kind) {
    case SettingKind::Toggle: return ui::Make<SettingToggle>();
    case SettingKind::Choice: return ui::Make<SettingChoice>(spec.Options);
    case SettingKind::Dropdown:
      return ui::Make<SettingDropdown>(lists, SettingsCatalogue::Offered(spec));
    case SettingKind::Slider: {
      SettingSlider::Format format = spec.Format;
      // A slider whose spec names no format of its own shows its value through `Percent`.
      if (!format) format = &SettingSlider::Percent;
      return ui::Make<SettingSlider>(spec.Minimum, spec.MaximumOn(touch), std::move(format),
                                     spec.Step);
    }
    case SettingKind::Field: return ui::Make<SettingField>();
    // These two kinds get no control here, so they leave the switch for the error below.
    case SettingKind::Text:
    case SettingKind::Action: break;
  }
  throw ArgumentError("key", "the settings row " + spec.Key + " has nothing to lend");
}

}  // namespace

CatalogueLender::CatalogueLender(SettingsStore& store) : store_(store) {}

CatalogueLender::~CatalogueLender() = default;

SettingRow CatalogueLender::Lend(std::string_view key, const ui::Ref<>& lists) {
  // Required for every kind of row, though only a dropdown uses it, so a caller's omission shows
  // up whichever key is asked for.
  if (!lists) throw ArgumentError("lists", "a lent row needs the element its lists open in");
  const bool touch = store_.Profile().Touch();
  const Spec& spec = RowOf(key, touch);
  ui::Ref<> element = ui::Instantiate(SettingRow::Template);
  element->SetName(spec.Key);
  SettingRow row(spec.Key, spec.Tab, spec.Kind, std::move(element), spec.Placeholder);
  if (row.Label) MenuWords::Put(*row.Label, spec.Label);
  if (row.Hint) {
    const std::string& hint = spec.HintOn(touch);
    // A row without a hint on this platform hides the label, not just empties it.
    if (hint.empty())
      row.Hint->SetShown(false);
    else
      MenuWords::Put(*row.Hint, hint);
  }
  row.Control = ControlFor(spec, touch, lists);
  if (row.Slot) row.Slot->Add(row.Control);
  // The handlers hold their own copy of the key and no reference to `row`, which is returned to
  // the caller. They do hold this lender and the store's profile, so both must be alive whenever a
  // control reports a change.
  const std::string named = spec.Key;
  SettingsProfile& profile = store_.Profile();
  if (auto* toggle = dynamic_cast<SettingToggle*>(row.Control.get())) {
    connections_.Add(toggle->Changed(), [this, named, &profile](bool on) {
      profile.Set(named, on);
      Changed();
    });
  } else if (auto* choice = dynamic_cast<SettingChoice*>(row.Control.get())) {
    connections_.Add(choice->Changed(), [this, named, &profile](const std::string& value) {
      profile.Set(named, std::string_view(value));
      Changed();
    });
  } else if (auto* dropdown = dynamic_cast<SettingDropdown*>(row.Control.get())) {
    connections_.Add(dropdown->Changed(), [this, named, &profile](const std::string& value) {
      profile.Set(named, std::string_view(value));
      Changed();
    });
  } else if (auto* slider = dynamic_cast<SettingSlider*>(row.Control.get())) {
    connections_.Add(slider->Changed(), [this, named, &profile](double value) {
      profile.Set(named, value);
      Changed();
    });
  } else if (auto* field = dynamic_cast<SettingField*>(row.Control.get())) {
    connections_.Add(field->Committed(), [this, named, &profile](const std::string& text) {
      profile.Set(named, std::string_view(text));
      Changed();
    });
  }
  Show(row);
  return row;
}

// Reads each value as the type its handler in `Lend` writes: a flag for a toggle, a number for a
// slider, text for the rest. A new kind of control needs a branch in both places, or it would show
// no stored value or store no change.
void CatalogueLender::Show(SettingRow& row) {
  const SettingsProfile& profile = store_.Profile();
  if (auto* toggle = dynamic_cast<SettingToggle*>(row.Control.get()))
    toggle->Set(profile.Flag(row.Key));
  else if (auto* choice = dynamic_cast<SettingChoice*>(row.Control.get()))
    choice->Set(profile.Text(row.Key));
  else if (auto* dropdown = dynamic_cast<SettingDropdown*>(row.Control.get()))
    dropdown->Set(profile.Text(row.Key));
  else if (auto* slider = dynamic_cast<SettingSlider*>(row.Control.get()))
    slider->Set(profile.Number(row.Key));
  else if (auto* field = dynamic_cast<SettingField*>(row.Control.get()))
    field->Set(profile.Text(row.Key));
}

// Keeps the catalogue's order. Text and action rows are listed too, and `Lend` throws for their
// keys, so a caller that lends a whole tab has to expect that.
std::vector<std::string> CatalogueLender::KeysOn(SettingsTab tab) const {
  std::vector<std::string> keys;
  for (const Spec* spec : SettingsCatalogue::RowsOn(store_.Profile().Touch()))
    if (spec->Tab == tab) keys.push_back(spec->Key);
  return keys;
}

void CatalogueLender::Changed() {
  // Applying comes before saving, so a change takes effect even when the write fails. Only
  // `IoError` is absorbed; other exceptions reach whoever raised the control's signal.
  store_.Apply();
  try {
    store_.Save();
  } catch (const IoError&) {
    // The store has logged it; the change holds until the game closes.
  }
}

}  // namespace quennath::menus
