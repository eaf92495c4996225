#include "presentation/board/duel_presenter.h"

#include <algorithm>

#include "core/clock.h"
#include "core/errors.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"

namespace quennath::presentation {
namespace {

const wire::List<std::string>& NoKeywords() {
  static const wire::List<std::string> none;
  return none;
}

}  // namespace

void DuelPresenter::Show(const wire::PlayerView& view,
                         const std::optional<wire::ControllerReveal>& reveal,
                         const wire::CardCatalogue& printed,
                         const wire::List<wire::EventView>& since) {
  // The events are the seat's whether or not its board can be drawn.
  history_.ArrivedWith(since);
  history_.Remember(since);
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  board_.CheckReveal(reveal);
  Draw(std::move(showing), ViewZones::Fill(view, reveal), reveal, printed);
}

void DuelPresenter::Show(const wire::PlayerView& view,
                         const std::optional<wire::ControllerReveal>& reveal,
                         const wire::CardCatalogue& printed) {
  history_.ArrivedWith(std::nullopt);
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  board_.CheckReveal(reveal);
  Draw(std::move(showing), ViewZones::Fill(view, reveal), reveal, printed);
}

void DuelPresenter::Show(const wire::SpectatorView& view, const wire::CardCatalogue& printed) {
  history_.ArrivedWith(std::nullopt);
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  Draw(std::move(showing), ViewZones::Fill(view), std::nullopt, printed);
}

void DuelPresenter::Show(const wire::OmniscientView& view, const wire::CardCatalogue& printed,
                         const wire::List<wire::EventView>& since) {
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  history_.ArrivedWith(since);
  history_.Remember(since);
  Draw(std::move(showing), ViewZones::Fill(view), std::nullopt, printed);
}

void DuelPresenter::Seek(const wire::OmniscientView& view, const wire::CardCatalogue& printed,
                         const wire::List<wire::EventView>& history) {
  ShownDuel showing = ShownDuel::Of(view);
  board_.Bind(showing);
  history_.ArrivedWith(std::nullopt);
  history_.Replace(history);
  ++seeks_;
  Draw(std::move(showing), ViewZones::Fill(view), std::nullopt, printed);
}

void DuelPresenter::ShowFrom(session::IDuelSession& session, wire::PlayerId reader,
                             const wire::CardCatalogue& printed) {
  const wire::PlayerView view = session.View(reader);
  Show(view, session.Revealed(reader), printed);
}

void DuelPresenter::Draw(ShownDuel showing, std::vector<ZoneContents> zones,
                         const std::optional<wire::ControllerReveal>& reveal,
                         const wire::CardCatalogue& printed) {
  board_.Index(printed);
  ShownBoard::Standing standing = board_.Claim(zones, reveal);
  board_.Settle(std::move(showing), std::move(zones), std::move(standing));
  offers_.DropForDrawing();
  ++drawings_;
}

const ShownDuel& DuelPresenter::Shown() const {
  const auto& shown = board_.Shown();
  if (!shown) {
    throw InvalidOperationError(
        "this presenter has been shown no view, so there is nothing to read off it");
  }
  return *shown;
}

std::array<wire::BoardView, 2> DuelPresenter::Boards() const {
  const ShownDuel& shown = Shown();
  return {shown.Near(), shown.Far()};
}

const wire::List<std::string>& DuelPresenter::Keywords() const {
  const auto& catalogue = board_.Catalogue();
  return catalogue ? catalogue->Keywords : NoKeywords();
}

double DuelPresenter::Now() { return quennath::Clock::Now().count(); }

bool DuelPresenter::Choosing(TableSide side) const {
  if (!HasView() || side == TableSide::Neither) return false;
  const ShownDuel& shown = Shown();
  if (!shown.Result().Is<wire::GameResult::Ongoing>() || !shown.ToAct()) return false;
  const wire::PlayerId viewer = Viewer();
  return *shown.ToAct() == (side == TableSide::Near ? viewer : wire::Other(viewer));
}

void DuelPresenter::SetToss(std::optional<wire::CoinToss> toss, double at) {
  const bool on = toss.has_value();
  seats_.SetToss(std::move(toss), at);
  Changed.emit();
  if (on && tossed_) tossed_();
}

void DuelPresenter::SetBadges(std::optional<wire::SeatBadge> one,
                              std::optional<wire::SeatBadge> two) {
  seats_.SetBadges(std::move(one), std::move(two));
  Changed.emit();
}

float DuelPresenter::CreatureSlotWidth() const {
  return std::max(look_.CardWidth, look_.CardHeight);
}

CardFace DuelPresenter::BlankFront(std::optional<ZoneKind> blankIn,
                                   std::optional<wire::PlayerId> side) {
  if (blankIn != ZoneKind::Hand) return CardFace::OfColour(look_.UnknownFrontColour);
  return side ? BackFor(*side) : Back();
}

void DuelPresenter::SetSleeves(std::optional<std::string> viewer,
                               std::optional<std::string> opponent) {
  backs_.SetSleeves(std::move(viewer), std::move(opponent));
  for (CardModel* model : Owner().Scene().FindAll<CardModel>()) {
    if (model->Board() == this) model->Repaint();
  }
}

CardModel& DuelPresenter::Showcase(const wire::CatalogueEntry& printing) {
  scene::Object& made = Owner().Scene().Add(printing.Metadata.Serial);
  CardEntity& entity = CardEntity::Make(made, *this);
  entity.Showcase(printing);
  return *entity.Model();
}

void DuelPresenter::Retire(scene::Object& made) { made.Destroy(); }

CardHighlight::Kit& DuelPresenter::Highlights() {
  if (highlights_ && !highlights_->Fits(*this)) {
    highlights_->Dispose();
    highlights_.reset();
  }
  if (!highlights_) highlights_ = std::make_unique<CardHighlight::Kit>(*this);
  return *highlights_;
}

CardReadout::Kit& DuelPresenter::Readouts() {
  if (!readouts_) readouts_ = std::make_unique<CardReadout::Kit>();
  return *readouts_;
}

void DuelPresenter::OnDestroy() {
  if (highlights_) highlights_->Dispose();
  if (readouts_) readouts_->Dispose();
  highlights_.reset();
  readouts_.reset();
}

}  // namespace quennath::presentation
