/*
 * Creates a hidden window and a GL context by trying two API profiles in order and keeping the
 * first that works. A failed attempt releases its window and leaves its message in `error_`, which
 * a later success clears. `ok_` is set only once both handles exist, and it gates `MakeCurrent`,
 * `Swap` and the destructor's video shutdown.
 */
#include "engine/render/offscreen_context.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine {

struct OffscreenContext::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

OffscreenContext::OffscreenContext(int width, int height) : handles_(std::make_unique<Handles>()) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("SDL video: ") + SDL_GetError();
    return;
  }
  struct Attempt {
    bool gles;
    int profile, major, minor;
  } attempts[] = {{true, SDL_GL_CONTEXT_PROFILE_ES, 3, 0}, {false, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}};
  for (const Attempt& a : attempts) {
    // SDL keeps these attributes globally between windows, so without the reset an attempt would
    // inherit settings made earlier.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    handles_->window = SDL_CreateWindow("tumblekick", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!handles_->window) {
      error_ = std::string("SDL window: ") + SDL_GetError();
      continue;
    }
    handles_->context = SDL_GL_CreateContext(handles_->window);
    if (!handles_->context) {
      error_ = std::string("GL context: ") + SDL_GetError();
      SDL_DestroyWindow(handles_->window);
      handles_->window = nullptr;
      continue;
    }
    gles_ = a.gles;
    ok_ = true;
    error_.clear();
    auto text = [](GLenum what) {
      // `glGetString` can return null, from which a `std::string` must not be built.
      const GLubyte* s = glGetString(what);
      return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    description_ = text(GL_VERSION) + " / " + text(GL_RENDERER);
    return;
  }
  // Both attempts failed, so the video subsystem is released here; `ok_` stays false and the
  // destructor won't release it twice.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

OffscreenContext::~OffscreenContext() {
  if (handles_->context) SDL_GL_DeleteContext(handles_->context);
  if (handles_->window) SDL_DestroyWindow(handles_->window);
  if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenContext::MakeCurrent() {
  if (ok_) SDL_GL_MakeCurrent(handles_->window, handles_->context);
}

void OffscreenContext::Swap() {
  if (ok_) SDL_GL_SwapWindow(handles_->window);
}

}  // namespace Engine
