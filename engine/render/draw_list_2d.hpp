#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/render/rect.hpp"

namespace Engine {

/// Pixels kept in memory for 2D drawing (a glyph atlas); uploaded to GL when `version`
/// changes. RGBA, 8 bits per channel, rows from the top.
struct Image2D {
  /// Takes the next free id.
  Image2D();
  /// Pixels across and down; `rgba` holds width × height × 4 bytes.
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  /// Bump after changing the pixels.
  uint64_t version = 1;
  /// Unique per image for the life of the process; the GL texture cache's key.
  uint64_t id;
};

/// How a 2D shape is cut out of its rectangle; edges are anti-aliased.
struct Shape2D {
  enum class Kind { Rectangle, RoundedRect, Circle, Ring } kind = Kind::Rectangle;
  /// Rounded corners, local units.
  float cornerRadius = 0;
  /// Width of a ring's band, local units.
  float thickness = 0;
};

/// One vertex of the 2D overlay: canvas pixel position, texture coordinate, straight-alpha
/// display colour, and the shape's own coordinates for its anti-aliased cut-out.
struct Vertex2D {
  /// Canvas pixels.
  Vec2 position{0};
  Vec2 uv{0};
  Vec4 color{1};
  /// Position relative to the shape's centre, local units.
  Vec2 local{0};
  /// Half width, half height, corner radius, ring band (0 for a filled shape).
  Vec4 shape{0};
  /// 0 a cut-out shape, 1 a textured quad.
  float mode = 0;
};

/// The small 2D drawing API the UI draws with: shapes, images and bands in canvas pixels
/// (origin bottom-left, y up), drawn over the 3D view in the order added. Holds no GL.
class DrawList2D {
 public:
  /// A draw of consecutive triangles with one texture (or none).
  struct Command {
    /// Null for shapes only.
    const Image2D* texture = nullptr;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
  };

  /// Empties the list for the next frame.
  void Clear();
  /// The size of the canvas pixel space, which is stretched over the viewport. Defaults to
  /// the viewport's size.
  void SetCanvasSize(Vec2 size) { canvasSize_ = size; }
  Vec2 CanvasSize() const { return canvasSize_; }

  /// `rect` (local units) placed by `toCanvas` (local to canvas pixels, only x and y used).
  /// `visible`, a part of `rect`, cuts the shape (a partly filled bar).
  void AddShape(const Mat4& toCanvas, const Rect& rect, const Shape2D& shape, Color color,
                const Rect* visible = nullptr);
  /// A textured quad; the texture's colour is multiplied by `color`. `uv` in 0..1 with v=0 at
  /// the image's top row.
  void AddImage(const Mat4& toCanvas, const Rect& rect, const Rect& uv, const Image2D& image,
                Color color);
  /// A band through `points` (local units), width and colour going from start to end values.
  void AddPolyline(const Mat4& toCanvas, const std::vector<Vec2>& points, float startWidth,
                   float endWidth, Color startColor, Color endColor);

  const std::vector<Vertex2D>& Vertices() const { return vertices_; }
  const std::vector<Command>& Commands() const { return commands_; }
  bool Empty() const { return vertices_.empty(); }

 private:
  void Push(const Image2D* texture, const Vertex2D (&quad)[4]);
  std::vector<Vertex2D> vertices_;
  std::vector<Command> commands_;
  Vec2 canvasSize_{0};
};

/// Lets a higher module (the UI) add its overlay to each drawn frame without the renderer
/// knowing it. Made on first use by `World::Get<OverlayHook>()`.
class OverlayHook final : public WorldService {
 public:
  /// Adds the overlay of one frame.
  using Builder = std::function<void(DrawList2D&)>;
  explicit OverlayHook(World&) {}
  /// Replaces the builder; the owner clears it before it dies.
  void Set(Builder builder) { builder_ = std::move(builder); }
  void Reset() { builder_ = nullptr; }
  /// Runs the builder, if any, into `list`.
  void Build(DrawList2D& list) const {
    if (builder_) builder_(list);
  }

 private:
  Builder builder_;
};

}  // namespace Engine
