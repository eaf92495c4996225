#include "platform/render/shader_warmup.h"

#include <algorithm>

#include "platform/render/detail/context.h"
#include "platform/render/detail/program.h"
#include "platform/render/detail/shader_document.h"

namespace quennath::render {

using detail::Context;

ShaderWarmup::ShaderWarmup(const Filter& wanted) {
  if (!Context::Current()) return;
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

detail::Program& ShaderWarmup::Variant::Start(Context& context) const {
  return Owner->Programs().Get(context, Pass, Number);
}

std::span<const ShaderWarmup::Variant> ShaderWarmup::InFlight() const {
  return std::span(variants_).subspan(warmed_, asked_ - warmed_);
}

void ShaderWarmup::Ask(int count) {
  asked_ += std::clamp(count, 0, Total() - asked_);
  if (Context* context = Context::Current())
    for (const Variant& variant : InFlight()) variant.Start(*context);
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
  warmed_ = asked_;
}

}  // namespace quennath::render
