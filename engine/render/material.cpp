/*
 * Stores a material's named floats, keeping each of them finite.
 */
#include "engine/render/material.hpp"

#include <cmath>

namespace Engine {

float Material::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) value = 0;
  auto it = floats_.find(name);
  if (it != floats_.end())
    it->second = value;
  else
    floats_.emplace(std::string(name), value);
}

void Material::SetFloats(MaterialFloats floats) {
  floats_.clear();
  // Goes through SetFloat so that loaded values get the same check for non-finite numbers.
  for (auto& [name, value] : floats) SetFloat(name, value);
}

std::unique_ptr<Material> Material::Clone() const {
  auto copy = std::make_unique<Material>(color);
  // Copied directly, since the stored values have already passed SetFloat.
  copy->floats_ = floats_;
  copy->SetName(Name() + " (Instance)");
  return copy;
}

}  // namespace Engine
