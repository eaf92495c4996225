/*
 * Treats a pass's variants as mixed-radix numbers, working one out from the keywords that are on
 * and reading one back into names, and finds declared properties by a linear search.
 */
#include "platform/render/detail/shader_document.h"

#include <algorithm>

namespace quennath::render::detail {

int ShaderPass::VariantCount() const {
  int count = 1;
  for (const auto& choice : Choices) count *= static_cast<int>(choice.size());
  return count;
}

// A variant's number has one digit for each choice, the first choice's being the lowest.
int ShaderPass::VariantFor(const KeywordSet& own, const KeywordSet& global) const {
  const auto isOn = [&](const Keyword& keyword) {
    return own.Has(keyword.Id) || global.Has(keyword.Id);
  };
  int variant = 0;
  int place = 1;
  for (const auto& choice : Choices) {
    // The first keyword that is on decides the digit, and with none on it stays 0. In lists of 2
    // and 3, finds at places 1 and 2 give 1 + 2 * 2 = 5.
    if (const auto on = std::ranges::find_if(choice, isOn); on != choice.end())
      variant += place * static_cast<int>(on - choice.begin());
    place *= static_cast<int>(choice.size());
  }
  return variant;
}

std::vector<std::string> ShaderPass::KeywordsOf(int variant) const {
  std::vector<std::string> keywords;
  for (const auto& choice : Choices) {
    const int size = static_cast<int>(choice.size());
    // Lowest digit first: 5 over lists of 2 and 3 gives place 1, then 5 / 2 = 2.
    if (const std::string& name = choice[variant % size].Name; !name.empty())
      keywords.push_back(name);
    variant /= size;
  }
  return keywords;
}

const DeclaredProperty* ShaderDocument::FindProperty(PropertyId property) const {
  const auto found = std::ranges::find(Properties, property, &DeclaredProperty::Id);
  return found == Properties.end() ? nullptr : &*found;
}

}  // namespace quennath::render::detail
