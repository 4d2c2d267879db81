/*
 * Tries a scene out in a throwaway world and shows content problems as an overlay in a running
 * one. CheckContent fills a report without loading anything into the caller's world;
 * ShowContentErrors takes plain text and builds a canvas with a dark panel and a label.
 */
#include "app/content_reload.hpp"

#include <sstream>

#include "app/play_session.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace App {

namespace {

constexpr const char* kOverlayName = "ContentErrors";
/// The panel shows this many lines; the terminal gets them all.
constexpr int kShownLines = 14;

Engine::RectTransform& Fill(Engine::GameObject& object) {
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  return rect;
}

}  // namespace

bool CheckContent(const Options& options, const std::string& scene, Engine::ContentReport& report) {
  // Remembered because the scratch world may take over as the current one; it is restored only
  // after the scratch world is gone.
  Engine::World* previous = Engine::World::CurrentOrNull();
  bool ok;
  {
    Engine::World scratch(options.seed);
    scratch.Log().SetEcho(false);
    ok = LoadPlayScene(scratch, options, scene, report);
  }
  if (previous) previous->MakeCurrent();
  return ok;
}

void ShowContentErrors(Engine::World& world, const std::string& text) {
  world.MakeCurrent();
  // Replaces an earlier overlay, so repeated errors do not pile up.
  if (Engine::GameObject* old = world.FindObject(kOverlayName)) world.Destroy(*old);
  std::istringstream lines(text);
  std::string shown = "Content errors (F5 to try again):", line;
  // Of a 20-line text the first 14 appear below the heading.
  for (int n = 0; n < kShownLines && std::getline(lines, line); ++n) shown += "\n" + line;
  Engine::GameObject& root = world.CreateObject(kOverlayName);
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.sortingOrder = 1000;
  Engine::GameObject& panel = world.CreateObject("Panel", &root.GetTransform());
  Fill(panel);
  auto& shade = panel.AddComponent<Engine::Image>();
  shade.color = {0.1f, 0.05f, 0.05f, 0.85f};
  shade.raycastTarget = false;
  Engine::GameObject& label = world.CreateObject("Text", &panel.GetTransform());
  Engine::RectTransform& rect = Fill(label);
  // Negative sizes shrink the stretched label: 60 narrower and 120 lower than the panel.
  rect.sizeDelta = {-60, -120};
  auto& words = label.AddComponent<Engine::Text>();
  words.text = shown;
  words.fontSize = 30;
  words.color = {1, 0.85f, 0.8f, 1};
  words.raycastTarget = false;
}

}  // namespace App
