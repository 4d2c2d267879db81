/*
 * Latches key presses until the frame ends, while held keys carry over.
 */
#include "engine/platform/input.hpp"

namespace Engine {

void Input::SetKey(Key key, bool down) {
  size_t i = Index(key);
  // A repeated down while held is no new press.
  if (down && !held_[i]) pressed_[i] = true;
  held_[i] = down;
}

void Input::EndOfFrame() {
  for (bool& p : pressed_) p = false;
  pointers_.clear();
}

}  // namespace Engine
