/*
 * Settles what a material's fields and named properties come to when drawn, with a fallback for
 * each property that is not set. `Queue` builds on `Tint`, so fading a material can change its
 * place in the drawing order.
 */
#include "engine/render/material.h"

namespace tesslo {

std::shared_ptr<Material> Material::Copy() const {
  auto copy = std::make_shared<Material>(*this);
  copy->resourcePath.clear();
  return copy;
}

int Material::Queue() const {
  if (queue >= 0) return queue;
  if (shader == Shader::OutlineMask) return DrawQueue::kOutlineMask;
  if (shader == Shader::OutlineFill) return DrawQueue::kOutlineFill;
  // An opaque Lit material with "_Alpha" at 0.5 has a tint alpha of 0.5, and so moves from queue
  // 2000 to 3000.
  const bool isSolid = (shader == Shader::Lit || shader == Shader::Unlit) && Tint().a >= 1;
  return isSolid ? DrawQueue::kSolid : DrawQueue::kBlended;
}

Color Material::Tint() const {
  const Color tint = color * GetColor("_Color");
  return tint.WithAlpha(tint.a * GetFloat("_Alpha", 1));
}

float Material::GetFloat(std::string_view property, float fallback) const {
  const auto found = floats.find(property);
  return found == floats.end() ? fallback : found->second;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
  const auto found = colors.find(property);
  return found == colors.end() ? fallback : found->second;
}

}  // namespace tesslo
