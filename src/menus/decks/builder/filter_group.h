#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "menus/decks/builder/vault_query.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::menus {

/// The deck builder's FILTERS control: a trigger that counts the ticks of its filters, and the rows
/// that tick them, each section under its heading. On a desktop the rows open as a dropdown under
/// the trigger and each tick applies at once; on a touch layout they open as a dialog whose ticks
/// wait for OK. It draws and hears; what a filter passes is the `VaultQuery`'s.
///
/// Main thread; owned by `DeckBuilderScreen`, whose filters outlive it. The panel and the dialog
/// move onto the screen's over-layer once `Lift` is called, so that they stand over the vault.
class FilterGroup {
 public:
  using Filter = VaultQuery::Filter;

  static constexpr std::string_view DialogClass = "filter-dialog";
  static constexpr std::string_view OkWord = "OK";
  static constexpr std::string_view CancelWord = "CANCEL";
  static constexpr std::string_view MissingControl = "screens/DeckBuilder is missing the ";
  static constexpr std::string_view ControlKind = " MultiSelectDropdown";
  /// The dialog's veil, in bytes.
  static constexpr int Veil[4] = {7, 4, 2, 220};
  /// From the trigger's foot to the panel's top.
  static constexpr float PanelGap = 4;

  /// One heading and its rows: row k ticks value k of its filter.
  class Section {
   public:
    Section(std::string heading, Filter& filter, std::vector<std::string> names,
            std::function<std::string(int)> words)
        : heading_(std::move(heading)),
          filter_(&filter),
          names_(std::move(names)),
          words_(std::move(words)) {}

    /// In English, said through the menu words.
    const std::string& Heading() const { return heading_; }
    Filter& Ticks() const { return *filter_; }
    /// One per row, for the rows' element names.
    const std::vector<std::string>& Names() const { return names_; }
    /// The row's label in the current language.
    std::string Words(int row) const { return words_(row); }

   private:
    std::string heading_;
    Filter* filter_;
    std::vector<std::string> names_;
    std::function<std::string(int)> words_;
  };

  /// Builds the control over `root` (the "group-filter" element) with `title` on its trigger.
  /// `applied` is called after OK. A none root is an `InvalidOperationError` naming the title.
  FilterGroup(ui::Element* root, std::string title, std::vector<Section> sections,
              std::function<void()> applied);
  FilterGroup(const FilterGroup&) = delete;
  FilterGroup& operator=(const FilterGroup&) = delete;

  /// Moves the panel and the dialog onto `onto`, which catches presses while the control is open;
  /// `before` is called each time before it opens.
  void Lift(ui::Element& onto, std::function<void()> before);

  /// Opens, as the trigger's surroundings ask, or closes.
  void Toggle();
  /// Closes, dropping the dialog's pending ticks.
  void Close();
  /// Applies the dialog's pending ticks, closes, and tells whoever passed `applied`.
  void Confirm();
  /// In the dropdown, toggles the value in its filter; in the dialog, only among the pending ticks.
  void Tick(std::size_t section, int at);
  bool Ticked(std::size_t section, int at) const;
  /// Draws the trigger's count, which of the panel and the dialog shows, and every row's check.
  void Draw();

  bool Open() const { return open_; }
  /// The open list: the dialog when the control opened as one, else the panel.
  ui::Element& List() const;
  ui::Button& Trigger() const { return *trigger_; }
  ui::Label& Label() const { return *label_; }
  ui::Element& Panel() const { return *panel_; }
  ui::Element& Dialog() const { return *dialog_; }
  ui::Element& Content() const { return *content_; }
  /// The row of that section and value; null for none.
  ui::Element* Row(std::size_t section, int at) const;

  /// The element or one above it is laid out for touch.
  static bool Touched(const ui::Element& element);

 private:
  void BuildDialog();
  void BuildRows();
  void Place();

  ui::Ref<ui::Button> trigger_;
  ui::Ref<ui::Label> label_;
  ui::Ref<> plating_;
  ui::Ref<> panel_;
  ui::Ref<> content_;
  ui::Ref<> dialog_;
  ui::Ref<ui::ScrollView> dialogBody_;
  std::string title_;
  std::vector<Section> sections_;
  std::function<void()> applied_;
  std::vector<std::pair<std::size_t, int>> rows_;
  std::vector<ui::Ref<>> rowElements_;
  std::vector<ui::Ref<>> checks_;
  std::vector<std::set<int>> held_;
  ui::Ref<> layer_;
  std::function<void()> opening_;
  bool inDialog_ = false;
  bool open_ = false;
  Connections connections_;
};

}  // namespace quennath::menus
