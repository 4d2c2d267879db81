/*
 * Feeds hand-built SDL events to an event pump and checks what arrives in the world's input:
 * pointer phases, keys, focus and quit requests. Small builder functions make the events, and the
 * fixture sends them to one pump set up for a window with two pixels per point. Pointer tests
 * mostly compare the whole list of the frame's events, so an extra event fails just as a missing
 * one does. One test goes through SDL's real queue instead of calling the pump directly.
 */
#include "engine/platform/event_pump.hpp"

#include <SDL.h>
#include <gmock/gmock.h>

#include "support/world_fixture.hpp"

using namespace Engine;
using Phase = PointerEvent::Phase;

namespace {

// The default which of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks mouse events that
// SDL derives from touches.
SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1 with y pointing down, unlike
// mouse positions, which are in points. SDL_MOUSE_TOUCHID as the touch device marks touches
// derived from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(bool down, SDL_Scancode code, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

// The default id of 0 reaches a pump on which SetWindowId was not called, as most tests here rely
// on.
SDL_Event WindowEvent(Uint8 what, Uint32 windowId = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.windowID = windowId;
  return e;
}

struct Seen {
  Phase phase;
  int id;
  Vec2 at;
  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this function through the argument's namespace and uses it in failure messages.
// The phase indexes the name table, so the table must keep the order of the enum.
void PrintTo(const Seen& s, std::ostream* os) {
  const char* names[] = {"Down", "Move", "Up"};
  *os << names[static_cast<int>(s.phase)] << " #" << s.id << " (" << s.at.x << ", " << s.at.y
      << ")";
}

/// A pump on a high-DPI window: 540×960 points drawn into 1080×1920 pixels.
class EventPumpTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Window size in points, drawable size in pixels, then the DPI. The factor of two on both axes
    // is behind the expected positions below.
    pump.SetMetrics({Vec2(540, 960), Vec2(1080, 1920), 320}, In());
  }
  Input& In() { return W().Get<Input>(); }
  void Send(const SDL_Event& e) { pump.Handle(e, In()); }
  // Covers the current frame only: a call to Frame() drops the events sent before it.
  std::vector<Seen> Events() {
    std::vector<Seen> out;
    for (const PointerEvent& p : In().PointerEvents())
      out.push_back({p.phase, p.pointerId, p.screenPosition});
    return out;
  }
  EventPump pump;
};

TEST_F(EventPumpTest, MetricsReachInput) {
  EXPECT_EQ(In().ScreenSize(), Vec2(1080, 1920));
  EXPECT_FLOAT_EQ(In().Dpi(), 320);
}

TEST_F(EventPumpTest, MouseIsPointerMinusOneInDrawablePixelsFromBottomLeft) {
  Send(MouseButton(true, 10, 20));
  Send(MouseMove(30, 40));
  Send(MouseButton(false, 30, 960));
  // Positions double and y is flipped: (10, 20) becomes (20, 1920 - 40 = 1880), and y = 960, the
  // bottom edge, becomes 0.
  EXPECT_THAT(Events(), testing::ElementsAre(Seen{Phase::Down, -1, {20, 1880}},
                                             Seen{Phase::Move, -1, {60, 1840}},
                                             Seen{Phase::Up, -1, {60, 0}}));
}

TEST_F(EventPumpTest, OnlyTheLeftButtonIsAPointerAndUpsNeedTheirDown) {
  Send(MouseButton(true, 5, 5, 0, SDL_BUTTON_RIGHT));
  Send(MouseButton(false, 5, 5, 0, SDL_BUTTON_RIGHT));
  Send(MouseButton(false, 5, 5));  // its down happened before focus came back
  EXPECT_TRUE(Events().empty());
}

TEST_F(EventPumpTest, FingersTakeTheSmallestFreeIndexUntilTheirUp) {
  Send(Finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f));
  Send(Finger(SDL_FINGERDOWN, 901, 0.0f, 1.0f));
  Send(Finger(SDL_FINGERUP, 900, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 902, 1.0f, 0.0f));
  Send(Finger(SDL_FINGERMOTION, 901, 0.25f, 0.75f));
  // Fractions scale by the pixel size and y is flipped: (0.5, 0.25) gives (540, 1920 - 480 =
  // 1440). The up of finger 900 frees index 0, so 902 takes it while 901 keeps 1.
  EXPECT_THAT(Events(), testing::ElementsAre(
                            Seen{Phase::Down, 0, {540, 1440}}, Seen{Phase::Down, 1, {0, 0}},
                            Seen{Phase::Up, 0, {540, 960}}, Seen{Phase::Down, 0, {1080, 1920}},
                            Seen{Phase::Move, 1, {270, 480}}));
  EXPECT_THAT(pump.HeldPointers(), testing::ElementsAre(0, 1));
}

TEST_F(EventPumpTest, StrayFingerEventsAreIgnored) {
  Send(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));  // never went down
  Send(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f));  // a repeated down of a held finger
  // Index 0 also shows that the stray motion and up of finger 5 took no slot.
  EXPECT_THAT(Events(), testing::ElementsAre(Seen{Phase::Down, 0, {540, 960}}));
}

TEST_F(EventPumpTest, ATouchMirroredAsMouseOrAMouseMirroredAsTouchIsHandledOnce) {
  Send(Finger(SDL_FINGERDOWN, 900, 0.5f, 0.5f));
  // Passed on, these mirrored events would add a pointer -1 next to the finger's pointer 0 for a
  // single touch.
  Send(MouseButton(true, 270, 480, SDL_TOUCH_MOUSEID));
  Send(MouseMove(280, 480, SDL_TOUCH_MOUSEID));
  Send(MouseButton(false, 280, 480, SDL_TOUCH_MOUSEID));
  Send(Finger(SDL_FINGERUP, 900, 0.5f, 0.5f));
  Send(MouseButton(true, 100, 100));
  // The reverse case: the mouse press is already pointer -1, so its touch copy must not open a
  // finger pointer as well.
  Send(Finger(SDL_FINGERDOWN, 0, 0.2f, 0.1f, SDL_MOUSE_TOUCHID));
  EXPECT_THAT(Events(),
              testing::ElementsAre(Seen{Phase::Down, 0, {540, 960}}, Seen{Phase::Up, 0, {540, 960}},
                                   Seen{Phase::Down, -1, {200, 1720}}));
}

TEST_F(EventPumpTest, KeysAreHeldUntilUpAndPressedForOneFrame) {
  Send(KeyEvent(true, SDL_SCANCODE_S));
  EXPECT_TRUE(In().GetKey(Key::S));
  EXPECT_TRUE(In().GetKeyDown(Key::S));
  // Ends the frame in which the key went down. GetKeyDown turns false with it, and the auto-repeat
  // must not set it again.
  Frame();
  Send(KeyEvent(true, SDL_SCANCODE_S, 0, 1));  // auto-repeat
  EXPECT_TRUE(In().GetKey(Key::S));
  EXPECT_FALSE(In().GetKeyDown(Key::S));
  Send(KeyEvent(false, SDL_SCANCODE_S));
  EXPECT_FALSE(In().GetKey(Key::S));
  Send(KeyEvent(true, SDL_SCANCODE_Q));  // not a game key
  EXPECT_FALSE(In().QuitRequested());
}

TEST_F(EventPumpTest, QuitComesFromTheWindowSystemOnlyNeverFromAKey) {
  struct Case {
    const char* what;
    SDL_Event event;
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const Case cases[] = {{"quit", quit}, {"close", WindowEvent(SDL_WINDOWEVENT_CLOSE)}};
  for (const Case& c : cases) {
    // A new world and pump for each case, because a quit request left from the first event would
    // make the second check pass by itself.
    World world;
    EventPump p;
    p.Handle(c.event, world.Get<Input>());
    EXPECT_TRUE(world.Get<Input>().QuitRequested()) << c.what;
  }
  World world;
  EventPump p;
  p.Handle(KeyEvent(true, SDL_SCANCODE_ESCAPE), world.Get<Input>());
  EXPECT_FALSE(world.Get<Input>().QuitRequested()) << "Esc opens the pause menu instead";
  EXPECT_TRUE(world.Get<Input>().GetKeyDown(Key::Escape));
}

TEST_F(EventPumpTest, FullScreenTogglesOnF11AndAltEnterOnly) {
  struct Case {
    const char* what;
    SDL_Event event;
    bool toggles;
  };
  // Alt is read from the modifier bits of the Enter event itself; no separate Alt key event is
  // sent.
  const Case cases[] = {
      {"F11", KeyEvent(true, SDL_SCANCODE_F11), true},
      {"Alt+Enter", KeyEvent(true, SDL_SCANCODE_RETURN, KMOD_LALT), true},
      {"Enter", KeyEvent(true, SDL_SCANCODE_RETURN), false},
      {"F11 repeat", KeyEvent(true, SDL_SCANCODE_F11, 0, 1), false},
      {"F11 up", KeyEvent(false, SDL_SCANCODE_F11), false},
  };
  for (const Case& c : cases) {
    Send(c.event);
    EXPECT_EQ(pump.TakeFullscreenToggle(), c.toggles) << c.what;
    EXPECT_FALSE(pump.TakeFullscreenToggle()) << c.what << ": reading clears it";
  }
}

TEST_F(EventPumpTest, LosingFocusLiftsEveryHeldPointerAndKeyOnce) {
  Send(MouseButton(true, 10, 950));
  Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  Send(KeyEvent(true, SDL_SCANCODE_W));
  // Drops the downs from the event list, so that only the lifts caused by the focus loss remain to
  // compare.
  Frame();
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(In().Focused());
  EXPECT_FALSE(In().GetKey(Key::W));
  // The lifts use the last known positions: the mouse at (10, 950) gives (20, 1920 - 1900 = 20).
  EXPECT_THAT(Events(),
              testing::ElementsAre(Seen{Phase::Up, -1, {20, 20}}, Seen{Phase::Up, 0, {540, 960}}));
  // The real ups arrive later; they and hovers over the unfocused window are no events.
  Send(Finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
  Send(MouseButton(false, 10, 950));
  Send(MouseMove(100, 100));
  EXPECT_EQ(Events().size(), 2u);
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(In().Focused());
  Send(MouseMove(100, 100));
  EXPECT_EQ(Events().back(), (Seen{Phase::Move, -1, {200, 1720}}));
}

TEST_F(EventPumpTest, MinimisingAndRestoring) {
  Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_TRUE(pump.Minimized());
  Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(pump.Minimized());
  SDL_Event background{};
  // Mobile systems send this instead of a minimise event, and the pump treats both alike.
  background.type = SDL_APP_WILLENTERBACKGROUND;
  Send(background);
  EXPECT_TRUE(pump.Minimized());
}

TEST_F(EventPumpTest, WindowEventsOfOtherWindowsAreIgnored) {
  pump.SetWindowId(7);
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, 8));
  EXPECT_TRUE(In().Focused());
  Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, 7));
  EXPECT_FALSE(In().Focused());
}

TEST_F(EventPumpTest, InjectedEventsComeBackThroughSdlsQueue) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // The queue is global to the process, so events already in it would be polled along with the two
  // pushed below.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event down = Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
  SDL_Event key = KeyEvent(true, SDL_SCANCODE_SPACE);
  ASSERT_EQ(SDL_PushEvent(&down), 1);
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  pump.PollAll(In());
  EXPECT_THAT(Events(), testing::ElementsAre(Seen{Phase::Down, 0, {270, 960}}));
  EXPECT_TRUE(In().GetKeyDown(Key::Space));
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(KeyMapping, GameKeysMapAndOthersAreUnknown) {
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_S), Key::S);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_F11), Key::F11);
  // Keypad Enter shares the key of the main Enter, while right Alt has a value of its own.
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_KP_ENTER), Key::Return);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_RALT), Key::RightAlt);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_Z), Key::Unknown);
}

}  // namespace
