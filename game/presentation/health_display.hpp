#pragma once
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"
#include "game/player/player_health.hpp"

/// The player's hit points on the HUD, one heart each, and the felt side of a hit: the hit
/// sound and a flash of the screen's edges on every hit point lost (the projectile gives the
/// haptic pulse); and the fall sound once when the player drops below the track. Lives
/// outside the HUD, which goes away with the hit that ends the level.
class HealthDisplay : public Engine::Behaviour {
 public:
  static void RegisterType();
  /// Seconds the edge flash takes to fade.
  static constexpr float kFlashSeconds = 0.45f;

  /// Whose hit points are shown (editor, required).
  Engine::Ref<PlayerHealth> health;
  /// One heart per hit point, left to right (editor).
  std::vector<Engine::Ref<Engine::Text>> hearts;
  /// The screen-edge overlay flashed on a hit (editor, optional).
  Engine::Ref<Engine::CanvasGroup> edgeFlash;
  /// A heart still held and one lost (editor).
  Engine::Color fullColor{0.93f, 0.22f, 0.29f, 1};
  Engine::Color lostColor{0.12f, 0.16f, 0.29f, 0.35f};

  /// Height under which the player is falling off the track (editor).
  float fallHeight = -2.0f;

  /// Hearts shown full now; -1 before the first update.
  int Shown() const { return shown; }

 protected:
  /// After the frame's hits: follows the hit points, and reacts to each one lost.
  void LateUpdate() override;

 private:
  void ShowHearts(int left);
  void FeelHit();
  void FollowFall(float height);

  int shown = -1;
  bool falling = false;
  Engine::SequenceHandle flashSeq;
};
