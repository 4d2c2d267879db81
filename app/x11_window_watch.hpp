#pragma once

struct SDL_Window;

namespace App {

/// Lets the game end cleanly when its X11 window is destroyed from outside (a window manager
/// or a tool closing it by force). Xlib's default error handler would print "BadWindow" at the
/// next request on the window and exit with 1, skipping the end of the run. Installs, once, an
/// error handler that swallows the errors about `window` (and every error once it is gone)
/// and passes the others on. Nothing on other video drivers.
void WatchX11Window(SDL_Window* window);
/// True once an X11 request failed because the watched window no longer exists.
bool X11WindowGone();

}  // namespace App
