#pragma once
#include "engine/render/primitive_mesh.hpp"
#include "engine/render/renderer.hpp"

namespace Engine {

/// Chooses the shape a `MeshRenderer` on the same object draws.
class MeshFilter : public Component {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  /// The shape to draw.
  PrimitiveType primitive = PrimitiveType::Box;
};

/// Draws a built-in shape with its object's transform and a lit material. The shape is the
/// `MeshFilter`'s on the same object when there is one, else its own `primitive` (so content
/// can give one component per visible part).
class MeshRenderer : public Renderer {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  PrimitiveType primitive = PrimitiveType::Box;

  /// The shape drawn.
  PrimitiveType Primitive() const;
  /// One instance of the shape with the object's world matrix.
  void Collect(RenderQueue& queue) const override;
};

}  // namespace Engine
