#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/element.h"
#include "presentation/screen/duel_tooltip.h"
#include "presentation/screen/inspect_panel.h"
#include "wire/catalogue.h"
#include "words/duel/keyword_glossary.h"

namespace quennath::presentation {

/// The parts of the duel document that the inspect panel and the tooltip bind, of the kinds the
/// document gives them, under `root`. `leaveOut` names one element to leave out, and a section
/// named by `bareSection` has no "lines".
void BuildOverlay(ui::Element& root, std::string_view leaveOut = {},
                  std::string_view bareSection = {});

/// A seat's status row with one sticker per status at 20 by 20 units, side by side from `at`.
ui::Ref<> StatusRow(ui::Element& root, Vec2 at,
                    const std::vector<std::pair<wire::StatusInstance, bool>>& stickers);

/// "ogre" (a 2 Mana creature, 3/4, with requirements and effects), "queen" (a legendary creature
/// with a bounty of 5), "blade" (equipment) and "odd" (a spell paid in Gold, which has no icon),
/// and the keywords "Haunt" and "Sturdy".
wire::CardCatalogue InspectCatalogue();

/// A glossing after the contract: each keyword with a row is explained once per glossing and set
/// in bold; "Sturdy" has a row and "Haunt" too.
class GlossingDouble final : public KeywordGlossing {
 public:
  explicit GlossingDouble(std::vector<std::string> keywords) : keywords_(std::move(keywords)) {}

  std::vector<Explanation> Read(std::span<const std::string> english, Bolded& bold) override;
  std::string Bold(std::string_view shown, const Bolded& bold) const override;
  std::string Explained(std::string_view keyword,
                        const words::KeywordGlossaryRow& row) const override;

  static const words::KeywordGlossaryRow* RowOf(std::string_view keyword);

 private:
  std::vector<std::string> keywords_;
  std::vector<const words::KeywordGlossaryRow*> defined_;
};

/// The overlay around the panel and the tooltip, with every answer set by the test.
class OverlayDouble final : public InspectNeeds, public TipNeeds {
 public:
  void Surfaced() override { ++surfaced; }
  void Declare(const std::shared_ptr<const PlayAffordance>& play) override {
    declared.push_back(play);
  }
  std::unique_ptr<KeywordGlossing> GlossingFor(const wire::List<std::string>& keywords,
                                               words::GameLanguage) override {
    ++glossings;
    return std::make_unique<GlossingDouble>(
        std::vector<std::string>(keywords.begin(), keywords.end()));
  }
  bool Touch() const override { return touch; }
  std::optional<std::pair<float, float>> StagedExtent(bool asking) const override {
    askedAbout = asking;
    return extent;
  }

  bool InspectOpen() const override { return inspecting; }
  bool ViewerOpen() const override { return viewerOpen; }
  bool LogOpen() const override { return logOpen; }
  ui::Element* FarStatuses() const override { return far.get(); }
  ui::Element* NearStatuses() const override { return near.get(); }

  int surfaced = 0;
  int glossings = 0;
  std::vector<std::shared_ptr<const PlayAffordance>> declared;
  bool touch = false;
  std::optional<std::pair<float, float>> extent;
  mutable std::optional<bool> askedAbout;
  bool inspecting = false;
  bool viewerOpen = false;
  bool logOpen = false;
  ui::Ref<> far;
  ui::Ref<> near;
};

}  // namespace quennath::presentation
