/*
 * Hands each cue request to a replacement output if one is set, else to a board that is made on
 * demand and plays a random clip of the cue on one of its voices. Process-wide state holds the
 * output, the scheme, the load ahead and a handle to the board. After `Defer`, requests to the
 * board stay silent until the task from `LoadAhead` is done; the next request then builds the
 * board over that bank.
 */
#include "presentation/services/sounds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log.h"
#include "core/process_state.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace quennath::presentation {
namespace {

struct SoundsState {
  std::shared_ptr<ISoundOutput> Output;
  SoundScheme Scheme = SoundScheme::Dark;
  Task<std::shared_ptr<const SoundBank>> Ahead;
  bool Deferred = false;
  std::int64_t Asked = 0;
  scene::Handle<SoundBoard> Board;
  /// A missing bank is retried on every request, but told once.
  bool ToldMissing = false;
};

SoundsState& State() { return ProcessState::Get<SoundsState>(); }

// Takes the bank loaded ahead if there is one; otherwise, also after a failed load, it loads the
// bank here, while the caller waits.
std::shared_ptr<const SoundBank> BankForBoard() {
  SoundsState& state = State();
  if (state.Ahead && state.Ahead.IsDone() && !state.Ahead.IsFailed() && state.Ahead.Result())
    return state.Ahead.Result();
  auto bank = SoundBank::Load();
  if (!bank && !std::exchange(state.ToldMissing, true))
    log::Error("There is no sound bank, so the game is silent.");
  return bank;
}

// Not-a-number is caught first, because clamp would pass it through. A pan of 2.5 becomes 1.
float Pan(float pan) { return std::isnan(pan) ? 0 : std::clamp(pan, -1.f, 1.f); }

}  // namespace

void Sounds::Play(SoundCue cue, float pan, float pitch) {
  SoundsState& state = State();
  ++state.Asked;
  if (state.Output) return state.Output->Play(cue, pan, pitch);
  if (SoundBoard* board = SoundBoard::Played()) board->Sound(cue, pan, pitch);
}

const std::shared_ptr<ISoundOutput>& Sounds::Output() { return State().Output; }

void Sounds::SetOutput(std::shared_ptr<ISoundOutput> output) { State().Output = std::move(output); }

SoundScheme Sounds::Scheme() { return State().Scheme; }

void Sounds::SetScheme(SoundScheme scheme) { State().Scheme = scheme; }

std::int64_t Sounds::Asked() { return State().Asked; }

// Also ends an earlier deferral once an output or a board exists. While deferred, `LoadAhead` has
// to follow, or the board is never made.
void Sounds::Defer() {
  const SoundsState& state = State();
  State().Deferred = Running() && !state.Output && !state.Board;
}

Task<std::shared_ptr<const SoundBank>> Sounds::LoadAhead() {
  SoundsState& state = State();
  if (!Running() || state.Output || state.Board || state.Ahead) return {};
  // The task stays in the state, so a second call starts nothing and `BankForBoard` can pick up
  // the result.
  state.Ahead = RunOnPool([] { return SoundBank::Load(); });
  return state.Ahead;
}

bool Sounds::StillLoading() {
  const SoundsState& state = State();
  return state.Deferred && !(state.Ahead && state.Ahead.IsDone());
}

bool Sounds::Running() { return audio::Output::IsOpen(); }

SoundBoard* SoundBoard::Played() {
  SoundsState& state = State();
  if (state.Board) return state.Board.Get();
  if (!Sounds::Running() || Sounds::StillLoading()) return nullptr;
  auto bank = BankForBoard();
  if (!bank) return nullptr;
  scene::Object& object = scene::Scenes::Add(std::string(ObjectName));
  scene::Scenes::Lasting().Adopt(object);
  SoundBoard& board = object.Add<SoundBoard>();
  // The bank goes in before the handle is stored, so a board found through the state already has
  // one.
  board.Use(std::move(bank));
  state.Board = board;
  return &board;
}

bool SoundBoard::Made() { return static_cast<bool>(State().Board); }

void SoundBoard::Use(std::shared_ptr<const SoundBank> bank) {
  bank_ = std::move(bank);
  if (bank_ && bank_->Effects())
    audio::Mixer::AddBus(bank_->Effects()->Bus, bank_->Effects()->Parameter);
}

audio::Voice* SoundBoard::Sound(SoundCue cue, float pan, float pitch) {
  const SoundBank::Entry* entry = bank_ ? bank_->Find(cue) : nullptr;
  if (!entry) return nullptr;
  const auto& clips = entry->For(Sounds::Scheme());
  if (clips.empty()) return nullptr;

  const Seconds now = Clock::Now();
  // Without the `<=` test, a clock that went back from 10 s to 2 s would mute the cue for 8 s.
  if (const auto last = lastHeard_.find(cue);
      last != lastHeard_.end() && last->second <= now && now - last->second < Together)
    return nullptr;
  // Dropped repeats don't reach this line, so they don't lengthen the gap: of requests at 0, 0.04
  // and 0.06 s, the first and third sound.
  lastHeard_[cue] = now;

  // The distribution includes its upper end, hence the minus one; the empty check above keeps that
  // from wrapping.
  const auto& clip =
      clips[std::uniform_int_distribution<std::size_t>(0, clips.size() - 1)(random_)];
  if (!clip) return nullptr;

  audio::Voice& voice = voices_[next_];
  next_ = (next_ + 1) % Voices;
  voice.Stop();
  // A jitter of 0.1 on a pitch of 2 gives a final pitch between 1.8 and 2.2.
  const float jitter =
      entry->PitchJitter > 0
          ? std::uniform_real_distribution<float>(-entry->PitchJitter, entry->PitchJitter)(random_)
          : 0;
  audio::VoiceSettings settings{.Volume = entry->Volume,
                                .Pan = Pan(pan),
                                .Pitch = (1 + jitter) * pitch,
                                .IgnoresPause = Sounds::HeardWhileMuted(cue)};
  if (bank_->Effects()) settings.Bus = bank_->Effects()->Bus;
  // The output may have closed since the board was made; the voice is then stopped and returned
  // without playing.
  if (Sounds::Running()) voice.Play(clip, std::move(settings));
  return &voice;
}

}  // namespace quennath::presentation
