#pragma once
#include <memory>
#include <string>

namespace Engine {

/// A hidden SDL window with a current GL context, for drawing without showing anything
/// (tests, benchmarks, screenshots; with `SDL_VIDEODRIVER=offscreen` no display is needed).
/// Asks for OpenGL ES 3.0 first, then desktop GL 3.3 core. The window's own framebuffer is
/// not read: `RenderSystem` draws into its own targets.
class OffscreenContext {
 public:
  OffscreenContext(int width, int height);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  /// A context exists and is current.
  bool Ok() const { return ok_; }
  /// The context speaks OpenGL ES (else desktop GL core).
  bool IsGles() const { return gles_; }
  /// Why no context could be made, or empty.
  const std::string& Error() const { return error_; }
  /// "OpenGL ES 3.2 Mesa ... / llvmpipe ...".
  const std::string& Description() const { return description_; }
  /// Makes the context current again (after another context was used).
  void MakeCurrent();
  /// Shows the drawn frame (swaps buffers).
  void Swap();

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  bool ok_ = false;
  bool gles_ = false;
  std::string error_;
  std::string description_;
};

}  // namespace Engine
