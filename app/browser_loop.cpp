// The browser owns the main loop: each animation frame calls one turn, and a turn never waits.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/app.hpp"
#include "app/demo.hpp"
#include "app/window_loop.hpp"
#include "engine/camera/camera.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/screen.hpp"
#include "framework/virtual_input/ui_joystick.hpp"
#include "game/enemies/enemy_controller.hpp"

extern "C" {
// From web/library_tk.js: the page's numbers and hooks.
void tk_web_safe_insets(float* leftRightBottomTop);
void tk_web_started();
void tk_web_finished(int code);
}

namespace App {

namespace {

WindowLoop* running = nullptr;

void Turn(void*) {
  float insets[4] = {0, 0, 0, 0};
  tk_web_safe_insets(insets);
  Engine::Screen::SetSafeInsets(running->World(), {insets[0], insets[1], insets[2], insets[3]});
  bool more = true;
  int failed =
      Guarded("frame " + std::to_string(running->FramesRun() + 1) + " in the browser", [&] {
        more = running->Step();
        return 0;
      });
  if (more && !failed) return;
  emscripten_cancel_main_loop();
  int code = running->Finish(failed);
  delete running;
  running = nullptr;
  std::fflush(stdout);
  tk_web_finished(code);
}

}  // namespace

int RunInBrowser(const Options& options) {
  running = new WindowLoop(options);
  std::string error;
  if (!running->Open(error)) {
    std::fprintf(stderr, "tumblekick: cannot open the window: %s\n", error.c_str());
    delete running;
    running = nullptr;
    tk_web_finished(1);
    return 1;
  }
  tk_web_started();
  // main returns; the browser calls Turn from here on and the runtime stays.
  emscripten_set_main_loop_arg(Turn, nullptr, 0, false);
  return 0;
}

}  // namespace App

extern "C" EMSCRIPTEN_KEEPALIVE void tk_web_pause() {
  if (App::running) App::running->Pause();
}

namespace {
/// The enemies still standing, [x, z] each, and the main camera's right and forward on the
/// ground (enough for a test to steer a finger at them); the safe-area insets the game uses.
std::string EnemiesAndCamera(Engine::World& world) {
  std::string out = "\"enemies\":[";
  char number[64];
  for (EnemyController* enemy : world.FindAll<EnemyController>()) {
    if (!enemy->IsActiveAndEnabled() || enemy->IsDead()) continue;
    Engine::Vec3 p = enemy->GetTransform().Position();
    std::snprintf(number, sizeof number, "%s[%g,%g]", out.back() == '[' ? "" : ",", p.x, p.z);
    out += number;
  }
  Engine::Vec3 right{1, 0, 0}, forward{0, 0, 1};
  if (Engine::Camera* camera = Engine::Camera::Main(world))
    right = camera->Right(), forward = camera->Forward();
  std::snprintf(number, sizeof number, "],\"camera\":[%g,%g,%g,%g]", right.x, right.z, forward.x,
                forward.z);
  out += number;
  Engine::SafeInsets insets = Engine::Screen::GetSafeInsets(world);
  std::snprintf(number, sizeof number, ",\"insets\":[%g,%g,%g,%g]", insets.left, insets.right,
                insets.bottom, insets.top);
  return out + number;
}
}  // namespace

/// Where the game stands, as JSON, for the page's smoke test: frames, pause, the status line,
/// the player's position, the joystick knob's, the enemies standing and the camera.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tk_web_status() {
  static std::string json;
  if (!App::running) return "{}";
  Engine::World& world = App::running->World();
  Engine::Vec3 player{0}, knob{0};
  bool touching = false;
  if (Engine::GameObject* object = world.FindObject("Player"))
    player = object->GetTransform().Position();
  using Orvessa::Internal::VirtualInput::Components::UIJoystick;
  if (auto* joystick = world.FindFirstActive<UIJoystick>()) {
    touching = joystick->Touching();
    if (joystick->handle) knob = joystick->handle->LocalPosition();
  }
  std::string status = App::DemoStatus(world);
  for (char& c : status)
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = ' ';
  char numbers[256];
  std::snprintf(numbers, sizeof numbers,
                "\"frames\":%d,\"paused\":%s,\"player\":[%g,%g,%g],\"knob\":[%g,%g],"
                "\"touching\":%s",
                App::running->FramesRun(), App::running->Paused() ? "true" : "false", player.x,
                player.y, player.z, knob.x, knob.y, touching ? "true" : "false");
  json = std::string("{") + numbers + "," + EnemiesAndCamera(world) + ",\"status\":\"" + status +
         "\"}";
  return json.c_str();
}
#endif
