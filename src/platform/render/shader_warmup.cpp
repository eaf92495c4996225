/*
 * Lists shader variants and compiles them in batches before they are drawn. The list comes either
 * from the shipped shaders or from a recording, and two counters cut it in three: variants below
 * warmed_ are finished, those from there up to asked_ are in flight, and the rest wait. Ask moves
 * asked_ on and starts the batch, IsBatchReady can be polled, and Complete finishes the batch and
 * brings warmed_ up to asked_.
 */
#include "platform/render/shader_warmup.h"

#include <algorithm>
#include <optional>

#include "platform/render/detail/context.h"
#include "platform/render/detail/program.h"
#include "platform/render/detail/program_compiler.h"
#include "platform/render/detail/shader_document.h"

namespace quennath::render {

using detail::Context;

// Without a device the list stays empty, so Done holds at once. Find parses documents here, so a
// faulty one makes the constructor throw.
ShaderWarmup::ShaderWarmup(const Filter& wanted) {
  if (!Context::Current()) return;
  StartCompiler();
  for (const std::string& name : Shader::Names()) {
    const auto shader = Shader::Find(name);
    for (int index = 0; index < shader->PassCount(); ++index) {
      const detail::ShaderPass& pass = shader->Document().Passes[index];
      for (int number = 0; number < pass.VariantCount(); ++number)
        if (!wanted || wanted(*shader, pass.KeywordsOf(number)))
          variants_.push_back({shader, index, number});
    }
  }
}

namespace {

/// The variant that those keywords choose, when the pass has every one of them.
std::optional<int> NumberOf(const detail::ShaderPass& pass, std::span<const std::string> names) {
  KeywordSet on;
  for (const std::string& name : names) {
    const bool known = std::ranges::any_of(pass.Choices, [&](const auto& choice) {
      return std::ranges::any_of(choice, [&](const auto& keyword) { return keyword.Name == name; });
    });
    // One unknown keyword rejects the whole recording, so that the remaining ones cannot pick some
    // other variant.
    if (!known) return std::nullopt;
    on.Set(name, true);
  }
  return pass.VariantFor(on, {});
}

}  // namespace

// The pointer lasts only until entries_ next grows. Keywords compare in order, so the same ones in
// another order make a second entry.
RecordedVariants::Entry* RecordedVariants::Find(const RecordedVariant& variant) {
  const auto found = std::ranges::find(entries_, variant, &Entry::Variant);
  return found == entries_.end() ? nullptr : &*found;
}

bool RecordedVariants::Add(const RecordedVariant& variant) {
  if (Find(variant)) return false;
  entries_.push_back({variant, {}});
  return true;
}

// Adding the variant first means that Find cannot return null. The answer concerns the variant
// alone: a new state of a known variant still gives false.
bool RecordedVariants::Add(const RecordedVariant& variant, const GraphicsState& state) {
  const bool added = Add(variant);
  std::vector<GraphicsState>& states = Find(variant)->States;
  if (std::ranges::find(states, state) == states.end()) states.push_back(state);
  return added;
}

bool RecordedVariants::Contains(const RecordedVariant& variant) const {
  return std::ranges::find(entries_, variant, &Entry::Variant) != entries_.end();
}

std::span<const GraphicsState> RecordedVariants::StatesOf(const RecordedVariant& variant) const {
  const auto found = std::ranges::find(entries_, variant, &Entry::Variant);
  return found == entries_.end() ? std::span<const GraphicsState>{} : found->States;
}

ShaderWarmup::ShaderWarmup(const RecordedVariants& recorded) {
  if (!Context::Current()) return;
  StartCompiler();
  for (const RecordedVariants::Entry& entry : recorded.Entries()) {
    const RecordedVariant& variant = entry.Variant;
    if (!variant.Owner || variant.SubShader != 0 || variant.Pass < 0 ||
        variant.Pass >= variant.Owner->PassCount())
      continue;
    const auto number = NumberOf(variant.Owner->Document().Passes[variant.Pass], variant.Keywords);
    const Variant wanted{variant.Owner, variant.Pass, number.value_or(0)};
    const bool known = std::ranges::any_of(variants_, [&](const Variant& other) {
      return other.Owner == wanted.Owner && other.Pass == wanted.Pass &&
             other.Number == wanted.Number;
    });
    // The 0 from value_or never gets into the list, because number is tested here.
    if (number && !known) variants_.push_back(wanted);
  }
}

// Here rather than in the first ask, whose cost is the warm-up's measure of a batch.
void ShaderWarmup::StartCompiler() { detail::ProgramCompiler::OfTheDevice(); }

detail::Program& ShaderWarmup::Variant::Start(
    Context& context, const std::shared_ptr<detail::CompileBatch>& batch) const {
  return Owner->Programs().Get(context, Pass, Number, batch);
}

// With warmed_ at 4 and asked_ at 10, these are the variants 4 to 9.
std::span<const ShaderWarmup::Variant> ShaderWarmup::InFlight() const {
  return std::span(variants_).subspan(warmed_, asked_ - warmed_);
}

void ShaderWarmup::Ask(int count) {
  // Stays within the list: with 10 variants and 8 asked, a count of 5 adds 2, and a negative count
  // adds nothing.
  asked_ += std::clamp(count, 0, Total() - asked_);
  Context* context = Context::Current();
  if (!context) return;
  detail::ProgramCompiler* compiler = detail::ProgramCompiler::OfTheDevice();
  const auto batch = compiler ? std::make_shared<detail::CompileBatch>() : nullptr;
  for (const Variant& variant : InFlight()) variant.Start(*context, batch);
  // Handed over after the loop, so that the batch is complete before the compiler gets it.
  if (batch && !batch->IsEmpty()) compiler->Hand(batch);
}

bool ShaderWarmup::IsBatchReady() const {
  Context* context = Context::Current();
  return !context || std::ranges::all_of(InFlight(), [&](const Variant& variant) {
    return variant.Start(*context).IsReady(*context);
  });
}

void ShaderWarmup::Complete() {
  if (Context* context = Context::Current())
    for (const Variant& variant : InFlight()) variant.Start(*context).Complete(*context);
  // Moves on even without a device, so a loop that waits for Done still ends.
  warmed_ = asked_;
}

}  // namespace quennath::render
