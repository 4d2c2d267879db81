#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/asset.hpp"
#include "engine/core/color.hpp"

namespace Engine {

/// The colour of a material nobody set.
inline constexpr Color kDefaultMaterialColor{0.8f, 0.8f, 0.8f, 1};

/// Named float properties of a material ("Hit" = 0.5).
using MaterialFloats = std::map<std::string, float, std::less<>>;

/// The look of a surface: a base colour (display sRGB, as designers pick it; lighting happens in
/// linear space) and named float properties. The lit shader reads "Hit", the flash amount: 0
/// leaves the surface as lit, 1 turns it white. A material from content is shared by every
/// renderer that names it; `Renderer::GetMaterial()` gives a renderer its own copy.
class Material : public Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// Flash amount read by the lit shader, 0..1.
  static constexpr std::string_view kHit = "Hit";

  /// Base colour, display sRGB; alpha below 1 draws it see-through.
  Color color = kDefaultMaterialColor;

  /// A light grey material, or one of colour `c`.
  Material() = default;
  Material(Color c) : color(c) {}

  /// The property's value, or 0 when the material has no property of that name.
  float GetFloat(std::string_view name) const;
  /// Sets the property, adding it when absent. Non-finite values are stored as 0.
  void SetFloat(std::string_view name, float value);
  bool HasProperty(std::string_view name) const { return floats_.find(name) != floats_.end(); }
  const MaterialFloats& Floats() const { return floats_; }
  /// Replaces every property (content loading uses this).
  void SetFloats(MaterialFloats floats);
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }

  /// A copy with the same colour and properties, named "<name> (Instance)"; owned by the caller.
  std::unique_ptr<Material> Clone() const;

 private:
  MaterialFloats floats_;
};

}  // namespace Engine
