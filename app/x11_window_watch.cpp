#include "app/x11_window_watch.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef TK_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace App {

namespace {

bool gone = false;

#ifdef TK_HAVE_X11
// Xlib calls the handler from inside whatever request failed: it may only set a flag.
XErrorHandler previous = nullptr;
unsigned long watched = 0;

int OnXError(Display* display, XErrorEvent* error) {
  // BadWindow from a request on it, BadDrawable from the GL drawing into it.
  if (error->resourceid == watched &&
      (error->error_code == BadWindow || error->error_code == BadDrawable))
    gone = true;
  // Once the window is gone, what still refers to it (its GL surface, its input selection,
  // destroying it at exit) fails too: all of it belongs to the same end.
  if (gone) return 0;
  return previous ? previous(display, error) : 0;
}
#endif

}  // namespace

void WatchX11Window(SDL_Window* window) {
#ifdef TK_HAVE_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  if (!previous) previous = XSetErrorHandler(OnXError);
#else
  (void)window;
#endif
}

bool X11WindowGone() {
  return gone;
}

}  // namespace App
