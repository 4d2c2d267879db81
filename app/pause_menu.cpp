/*
 * Builds the pause panel and a separate pause button out of UI objects, and turns keys and clicks
 * into one request per paused turn. Key presses and clicks on entries meet in Press, which either
 * stores a request or toggles a sound switch; HandlePausedInput then hands the request out and
 * clears it. A tap on the pause button takes its own path through pauseTapped_, which TakePauseTap
 * reads and clears. The objects are made in the world and held by Ref, and each Ref is tested
 * before its object is used.
 */
#include "app/pause_menu.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/platform/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace App {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;

// Above every canvas a scene may have.
constexpr int kMenuOrder = 10000;
// Below kMenuOrder, so the open panel and its shade also cover the pause button.
constexpr int kPauseButtonOrder = 9000;

constexpr Color kInk{0.118f, 0.165f, 0.290f, 1};  // the HUD's dark blue
constexpr Color kCard{0.98f, 0.97f, 0.93f, 1};
// Face of the chosen entry; the others get kPlain, see Refresh.
constexpr Color kGold{1.0f, 0.788f, 0.2f, 1};
constexpr Color kPlain{0.88f, 0.89f, 0.93f, 1};

// Places a new child by a single anchor point: both anchors are equal, so `size` is its full size
// and `position` its offset from that point of the parent.
GameObject& Element(Engine::World& world, Engine::Transform& parent, const char* name, Vec2 anchor,
                    Vec2 position, Vec2 size) {
  GameObject& go = world.CreateObject(name, &parent);
  auto& rect = go.AddComponent<Engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(position);
  return go;
}

Engine::Image& Fill(GameObject& go, Engine::Image::Shape shape, Color color, float radius = 24) {
  auto& image = go.AddComponent<Engine::Image>();
  image.shape = shape;
  image.color = color;
  image.cornerRadius = radius;
  return image;
}

Engine::Text& MakeLabel(Engine::World& world, GameObject& parent, const std::string& text, int size,
                        Color color) {
  GameObject& go = Element(world, parent.GetTransform(), "Label", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Element pins both anchors to one point. Spreading them from corner to corner with a zero size
  // makes the label fill its parent instead, whatever size that has.
  auto& rect = *go.GetComponent<Engine::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  auto& label = go.AddComponent<Engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.fontStyle = Engine::FontStyle::Bold;
  label.alignment = Engine::TextAnchor::MiddleCenter;
  label.wrap = false;
  label.color = color;
  // The text lies over the button's face, so it must let pointers through to it.
  label.raycastTarget = false;
  return label;
}

// Both canvases share this 1080 by 1920 reference, so the positions and sizes in this code are in
// those units, not in screen pixels.
Engine::Canvas& TopCanvas(GameObject& go, int order) {
  auto& canvas = go.AddComponent<Engine::Canvas>();
  canvas.sortingOrder = order;
  canvas.referenceResolution = {1080, 1920};
  canvas.screenMatchMode = Engine::ScreenMatchMode::Expand;
  return canvas;
}

}  // namespace

PauseMenu::PauseMenu(Engine::World& world) : world_(world) {
  Build();
  BuildPauseButton();
}

void PauseMenu::Build() {
  GameObject& root = world_.CreateObject("PauseMenu");
  root.SetActive(false);
  root_ = &root;
  TopCanvas(root, kMenuOrder);
  // Over the whole screen, so no touch reaches the game while it is paused.
  GameObject& shade = Element(world_, root.GetTransform(), "Shade", {0.5f, 0.5f}, {0, 0}, {0, 0});
  shade.GetComponent<Engine::RectTransform>()->anchorMin = {0, 0};
  shade.GetComponent<Engine::RectTransform>()->anchorMax = {1, 1};
  Fill(shade, Engine::Image::Shape::Rectangle, {kInk.r, kInk.g, kInk.b, 0.55f});
  GameObject& card = Element(world_, root.GetTransform(), "Card", {0.5f, 0.5f}, {0, 0}, {700, 900});
  Fill(card, Engine::Image::Shape::RoundedRect, kCard, 48).raycastTarget = false;
  GameObject& title =
      Element(world_, card.GetTransform(), "Title", {0.5f, 1}, {0, -105}, {600, 110});
  MakeLabel(world_, title, "Paused", 80, kInk);
  // The enum's order is also the order on the card and the index into faces_, buttons_ and
  // labels_. Entries sit at -255, -415, -575 and -735 from the card's top; with a height of 130
  // and a step of 160 that leaves gaps of 30.
  for (int i = 0; i < kEntryCount; ++i) {
    auto entry = static_cast<Entry>(i);
    GameObject& go = Element(world_, card.GetTransform(), "Entry", {0.5f, 1},
                             {0, -255.0f - 160.0f * static_cast<float>(i)}, {560, 130});
    go.SetName(i == kResume ? "Resume" : i == kSound ? "Sound" : i == kMusic ? "Music" : "Quit");
    faces_[static_cast<size_t>(i)] = &Fill(go, Engine::Image::Shape::RoundedRect, kPlain, 65);
    auto& button = go.AddComponent<Engine::Button>();
    // The listener captures `entry` by value because the loop variable is gone by the time of a
    // click, and it keeps a bare `this`, so the menu must outlive any click on its buttons.
    button.clicked.Add(
        Engine::Signal<>::Listener::From([this, entry] { Press(entry); }, nullptr, &button));
    buttons_[static_cast<size_t>(i)] = &button;
    labels_[static_cast<size_t>(i)] = &MakeLabel(world_, go, "", 56, kInk);
  }
  GameObject& keys = Element(world_, card.GetTransform(), "Keys", {0.5f, 0}, {0, 50}, {600, 50});
  MakeLabel(world_, keys, "Esc resumes", 36, {kInk.r, kInk.g, kInk.b, 0.6f}).fontStyle =
      Engine::FontStyle::Normal;
  // The entry labels were made empty; this gives them their text and marks the chosen face.
  Refresh();
}

void PauseMenu::BuildPauseButton() {
  GameObject& root = world_.CreateObject("PauseButton");
  TopCanvas(root, kPauseButtonOrder).fitSafeArea = true;
  // Top right, in the HUD's button row below the level bar, right of its sound button.
  GameObject& go = Element(world_, root.GetTransform(), "Button", {1, 1}, {-90, -330}, {120, 120});
  Fill(go, Engine::Image::Shape::Circle, {kInk.r, kInk.g, kInk.b, 0.8f});
  auto& button = go.AddComponent<Engine::Button>();
  // Only notes the tap. The loop that runs the frames picks it up with TakePauseTap and decides
  // what to do.
  button.clicked.Add(
      Engine::Signal<>::Listener::From([this] { pauseTapped_ = true; }, nullptr, &button));
  for (float x : {-17.0f, 17.0f}) {
    GameObject& bar = Element(world_, go.GetTransform(), "Bar", {0.5f, 0.5f}, {x, 0}, {20, 62});
    Fill(bar, Engine::Image::Shape::RoundedRect, kCard, 6).raycastTarget = false;
  }
  // Hidden until SetPauseButtonVisible(true) is called.
  root.SetActive(false);
  pauseButton_ = &root;
}

void PauseMenu::Open() {
  // A second call while open must not move the choice back to Resume or drop a pending request.
  if (open_) return;
  open_ = true;
  chosen_ = kResume;
  request_ = Request::None;
  if (GameObject* root = root_.Get()) root->SetActive(true);
  Refresh();
}

void PauseMenu::Close() {
  if (!open_) return;
  open_ = false;
  if (GameObject* root = root_.Get()) root->SetActive(false);
}

// Keys are handled before pointers, so if Esc and a click on Quit fall in the same turn, the click
// is stored last and Quit is returned. At most one key branch runs per turn.
PauseMenu::Request PauseMenu::HandlePausedInput() {
  Engine::Input& input = world_.Get<Engine::Input>();
  if (open_) {
    auto down = [&](Engine::Key key) { return input.GetKeyDown(key); };
    if (down(Engine::Key::Escape)) {
      request_ = Request::Resume;
    } else if (down(Engine::Key::Up) || down(Engine::Key::W)) {
      // Adding the count first keeps the remainder from going negative: from Resume, (0 + 4 - 1) %
      // 4 gives 3, which is Quit.
      chosen_ = static_cast<Entry>((chosen_ + kEntryCount - 1) % kEntryCount);
    } else if (down(Engine::Key::Down) || down(Engine::Key::S)) {
      chosen_ = static_cast<Entry>((chosen_ + 1) % kEntryCount);
    } else if (down(Engine::Key::Return) || down(Engine::Key::Space)) {
      Press(chosen_);
    }
  }
  // Pointer events reach the panel's buttons through the world's UI, as in a frame.
  world_.Get<Engine::UiSystem>().FrameBegin();
  // Must come after both the keys and the UI have read the input. No world frame runs while
  // paused, so without this the same key press would be seen again next turn.
  input.EndOfFrame();
  Refresh();
  return std::exchange(request_, Request::None);
}

bool PauseMenu::TakePauseTap() {
  return std::exchange(pauseTapped_, false);
}

void PauseMenu::SetPauseButtonVisible(bool visible) {
  // Acts only on a change, so it can be called every frame with the same value.
  if (GameObject* go = pauseButton_.Get(); go && go->ActiveSelf() != visible)
    go->SetActive(visible);
}

bool PauseMenu::PauseButtonVisible() const {
  const GameObject* go = pauseButton_.Get();
  return go && go->ActiveSelf();
}

// Choosing the entry here makes the highlight follow clicks as well as keys. Sound and Music leave
// request_ alone, so the menu stays open after them.
void PauseMenu::Press(Entry entry) {
  chosen_ = entry;
  if (entry == kResume) request_ = Request::Resume;
  if (entry == kQuit) request_ = Request::Quit;
  if (entry == kSound || entry == kMusic) Toggle(entry);
}

void PauseMenu::Toggle(Entry entry) {
  // Starts from the current settings, so flipping one switch keeps the other as it is.
  SoundSettings settings = Settings();
  if (entry == kSound) settings.sound = !settings.sound;
  if (entry == kMusic) settings.music = !settings.music;
  ChangeSoundSettings(world_, settings);
  Refresh();
}

std::string PauseMenu::Label(Entry entry) const {
  switch (entry) {
    case kResume:
      return "Resume";
    case kSound:
      return Settings().sound ? "Sound: on" : "Sound: off";
    case kMusic:
      return Settings().music ? "Music: on" : "Music: off";
    default:
      return "Quit";
  }
}

// Null once the button is gone. kEntryCount is not a valid argument, as it lies one past the
// array.
Engine::Button* PauseMenu::ButtonOf(Entry entry) const {
  return buttons_[static_cast<size_t>(entry)].Get();
}

void PauseMenu::Refresh() {
  for (int i = 0; i < kEntryCount; ++i) {
    auto entry = static_cast<Entry>(i);
    if (Engine::Text* text = labels_[static_cast<size_t>(i)].Get()) text->text = Label(entry);
    if (Engine::Image* face = faces_[static_cast<size_t>(i)].Get())
      face->color = entry == chosen_ ? kGold : kPlain;
  }
}

}  // namespace App
