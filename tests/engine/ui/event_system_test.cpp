/*
 * Feeds pointer events into a test world and checks which UI objects hear of them and in what
 * order. Recorder components write "label.Event" lines into one shared journal, so the order
 * across several objects can be compared in a single list. The helpers Down, Move and Up bring the
 * event to the event system, and the journal is read right afterwards. Positions are given in
 * canvas units around the centre and turned into screen positions by Screen.
 */
#include <gmock/gmock.h>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_fixture.hpp"

using namespace Engine;
using testing::ElementsAre;
using UiTestSupport::Recorder;

namespace {

class EventSystemTest : public UiTestSupport::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Events();
  }
  // All recorders of a test share the journal, which is why it is passed on by reference.
  Recorder& Record(GameObject& go, const std::string& label) {
    return go.AddComponent<Recorder>(journal, label);
  }
  std::vector<std::string> journal;
};

TEST_F(EventSystemTest, PressGoesToTheTopmostElementUnderThePointer) {
  GameObject& a = Touchable("a", nullptr, {0, 0}, {200, 200});
  GameObject& b = Touchable("b", nullptr, {50, 0}, {200, 200});  // later sibling: drawn over a
  Record(a, "a");
  Record(b, "b");
  Down(Screen({60, 0}));
  Up(Screen({60, 0}));
  // The covered element hears nothing, although the point lies inside it as well. The exit follows
  // the click because a lifted finger leaves no hover behind.
  EXPECT_THAT(journal, ElementsAre("b.Enter", "b.Down", "b.Up", "b.Click", "b.Exit"));
  journal.clear();
  Down(Screen({-90, 0}));  // only a is there
  EXPECT_THAT(journal, ElementsAre("a.Enter", "a.Down"));
}

// One way to change the upper of two stacked elements, and whether it should still take the touch
// afterwards. The changes are plain function pointers, so their lambdas can't capture anything.
struct PassCase {
  const char* name;
  void (*change)(GameObject& top);
  bool topTakesIt;
};

TEST_F(EventSystemTest, TouchesPassThroughElementsThatDoNotTakeThem) {
  const PassCase cases[] = {
      {"raycast target off", [](GameObject& t) { t.GetComponent<Image>()->raycastTarget = false; },
       false},
      {"inactive", [](GameObject& t) { t.SetActive(false); }, false},
      {"image disabled", [](GameObject& t) { t.GetComponent<Image>()->SetEnabled(false); }, false},
      {"group lets touches through",
       [](GameObject& t) { t.AddComponent<CanvasGroup>().blocksRaycasts = false; }, false},
      {"group disabled",
       [](GameObject& t) {
         auto& g = t.AddComponent<CanvasGroup>();
         g.blocksRaycasts = false;
         // A disabled group has no say, so its blocksRaycasts = false must not let the touch
         // through.
         g.SetEnabled(false);
       },
       true},
      {"invisible still blocks", [](GameObject& t) { t.GetComponent<Image>()->color.a = 0; }, true},
  };
  for (const PassCase& c : cases) {
    GameObject& bottom = Touchable("bottom", nullptr, {0, 0}, {300, 300});
    GameObject& top = Touchable("top", nullptr, {0, 0}, {300, 300});
    Record(bottom, "bottom");
    Record(top, "top");
    c.change(top);
    // Drops anything the change itself may have recorded, so that the indexes below count from the
    // press.
    journal.clear();
    Down(Screen({0, 0}));
    Up(Screen({0, 0}));
    ASSERT_GE(journal.size(), 2u) << c.name;
    // Entry 0 is the Enter; the Down that follows it names the element that took the press.
    EXPECT_EQ(journal[1], c.topTakesIt ? "top.Down" : "bottom.Down") << c.name;
    W().Destroy(bottom);
    W().Destroy(top);
    // Destroyed objects go at the end of a frame. Without this one, the old pair would still lie
    // under the next case's touches.
    Frame();
  }
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasCoversTheOther) {
  GameObject& over = W().CreateObject("Over");
  // The sorting order has to win over the order of creation, which alone would put the later
  // "back" on top.
  over.AddComponent<Canvas>().sortingOrder = 5;
  GameObject& front = Touchable("front", &over.GetTransform(), {0, 0}, {100, 100});
  GameObject& back =
      Touchable("back", nullptr, {0, 0}, {100, 100});  // on the first canvas, made later
  Record(front, "front");
  Record(back, "back");
  Down(Screen({0, 0}));
  EXPECT_THAT(journal, ElementsAre("front.Enter", "front.Down"));
}

TEST_F(EventSystemTest, PressBubblesUpToTheFirstObjectThatHandlesIt) {
  GameObject& panel = Touchable("panel", nullptr, {0, 0}, {400, 400});
  Record(panel, "panel");
  // The icon is hit first but has no recorder, so the events climb to the panel. Press and release
  // find the same handler there, which makes it a click.
  Touchable("icon", &panel.GetTransform(), {0, 0}, {100, 100});
  Down(Screen({10, 10}));
  Up(Screen({10, 10}));
  EXPECT_THAT(journal,
              ElementsAre("panel.Enter", "panel.Down", "panel.Up", "panel.Click", "panel.Exit"));
}

TEST_F(EventSystemTest, DragAndReleaseFollowThePressedElementWhereverTheFingerGoes) {
  GameObject& stick = Touchable("stick", nullptr, {0, -600}, {300, 300});
  Recorder& r = Record(stick, "stick");
  Down(Screen({0, -600}));
  Move(Screen({0, 200}));  // far outside the joystick, over nothing
  EXPECT_TRUE(r.last.dragging);
  EXPECT_EQ(r.last.position, Screen({0, 200}));
  EXPECT_EQ(r.last.pressPosition, Screen({0, -600}));
  // From -600 up to 200 in one move.
  EXPECT_EQ(r.last.delta, Vec2(0, 800));
  Up(Screen({400, 300}));
  // The element is left before it is dragged, and it still gets the release. There is no click,
  // because the finger was lifted elsewhere.
  EXPECT_THAT(journal,
              ElementsAre("stick.Enter", "stick.Down", "stick.Exit", "stick.Drag", "stick.Up"));
  EXPECT_FALSE(Events().IsPointerPressed(0));
}

TEST_F(EventSystemTest, DragStartsOnlyPastTheThreshold) {
  GameObject& stick = Touchable("stick", nullptr, {0, 0}, {600, 600});
  Record(stick, "stick");
  Events().pixelDragThreshold = 10;
  Down(Screen({0, 0}));
  // The square root of 36 + 36, still below the threshold of 10.
  Move(Screen({6, 6}));  // 8.5 px
  EXPECT_THAT(journal, ElementsAre("stick.Enter", "stick.Down"));
  // The distance is measured from the press and not from the last move, which was just 2 px away.
  // Reaching the threshold exactly is enough.
  Move(Screen({6, 8}));  // exactly 10 px
  EXPECT_THAT(journal, ElementsAre("stick.Enter", "stick.Down", "stick.Drag"));
  Move(Screen({7, 8}));  // once dragging, every move counts
  EXPECT_EQ(journal.back(), "stick.Drag");
  // Enter, Down and two drags: the last move of 1 px counts although it is far below the
  // threshold.
  EXPECT_EQ(journal.size(), 4u);
  Up(Screen({7, 8}));
  journal.clear();
  // The same field now holds back a move of 20 px, which the earlier setting would have taken as a
  // drag.
  Events().pixelDragThreshold = 30;
  Down(Screen({0, 0}));
  Move(Screen({20, 0}));
  EXPECT_THAT(journal, ElementsAre("stick.Enter", "stick.Down"));
}

TEST_F(EventSystemTest, ClickNeedsTheReleaseOverThePressedElement) {
  GameObject& a = Touchable("a", nullptr, {-200, 0}, {100, 100});
  GameObject& b = Touchable("b", nullptr, {200, 0}, {100, 100});
  Record(a, "a");
  Record(b, "b");
  Down(Screen({-200, 0}));
  // The release goes to the element that took the press, not to the one under the finger.
  Up(Screen({200, 0}));
  EXPECT_THAT(journal, ElementsAre("a.Enter", "a.Down", "a.Up", "a.Exit"))
      << "no click, and b is not touched";
}

TEST_F(EventSystemTest, EachFingerHasItsOwnPress) {
  GameObject& left = Touchable("left", nullptr, {-300, 0}, {200, 200});
  GameObject& right = Touchable("right", nullptr, {300, 0}, {200, 200});
  Recorder& l = Record(left, "left");
  Record(right, "right");
  Down(Screen({-300, 0}), 0);
  Down(Screen({300, 0}), 1);
  Up(Screen({300, 0}), 1);
  EXPECT_THAT(journal, ElementsAre("left.Enter", "left.Down", "right.Enter", "right.Down",
                                   "right.Up", "right.Click", "right.Exit"));
  // Lifting finger 1 must not end the press of finger 0.
  EXPECT_TRUE(Events().IsPointerPressed(0));
  Move(Screen({-200, 50}), 0);
  EXPECT_EQ(l.last.pointerId, 0);
  EXPECT_EQ(journal.back(), "left.Drag");
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsAlongTheHierarchy) {
  GameObject& panel = Touchable("panel", nullptr, {0, 0}, {600, 300});
  GameObject& a = Touchable("a", &panel.GetTransform(), {-150, 0}, {200, 200});
  GameObject& b = Touchable("b", &panel.GetTransform(), {150, 0}, {200, 200});
  Record(panel, "panel");
  Record(a, "a");
  Record(b, "b");
  // The mouse is pointer -1 and hovers without a press. Going from a to b stays inside their
  // common parent, so the panel is neither left nor entered again until the mouse leaves
  // everything.
  Move(Screen({-150, 0}), -1);
  Move(Screen({150, 0}), -1);
  Move(Screen({0, 600}), -1);
  EXPECT_THAT(journal,
              ElementsAre("panel.Enter", "a.Enter", "a.Exit", "b.Enter", "b.Exit", "panel.Exit"));
  EXPECT_FALSE(Events().IsPointerOverGameObject(-1));
  Move(Screen({150, 0}), 5);  // a finger that is not down hovers nothing
  EXPECT_EQ(journal.size(), 6u);
}

TEST_F(EventSystemTest, DisablingTheEventSystemReleasesHeldPointers) {
  GameObject& stick = Touchable("stick", nullptr, {0, 0}, {300, 300});
  Record(stick, "stick");
  Down(Screen({0, 0}));
  // Whoever holds a press has to be told that it is over, or it would stay pressed. This happens
  // inside the call, before another frame, and without a click.
  Events().SetEnabled(false);
  EXPECT_THAT(journal, ElementsAre("stick.Enter", "stick.Down", "stick.Up", "stick.Exit"));
  Up(Screen({0, 0}));
  EXPECT_EQ(journal.size(), 4u) << "a disabled event system routes nothing";
  // A disabled system is not offered as the current one.
  EXPECT_EQ(EventSystem::Current(W()), nullptr);
}

class DestroysItselfOnPress : public Behaviour,
                              public IPointerDownHandler,
                              public IPointerUpHandler {
 public:
  void OnPointerDown(const PointerEventData&) override {
    // Destruction waits for the end of the frame, while deactivation works at once. Without it the
    // element could still be hit by later events of the same frame.
    GetGameObject().SetActive(false);
    Destroy(GetGameObject());
  }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
  int ups = 0;
};

TEST_F(EventSystemTest, HandlerThatRemovesItsElementGetsNothingMore) {
  GameObject& button = Touchable("button", nullptr, {0, 0}, {300, 300});
  // Added before the recorder, so it handles the press first. The recorder on the same object then
  // gets no Down either, since the object is already inactive.
  button.AddComponent<DestroysItselfOnPress>();
  Record(button, "button");
  // Pushed straight into the input, so that all three events meet in one frame, with the move and
  // the release coming after the element has removed itself.
  W().Get<Input>().PushPointer({PointerEvent::Phase::Down, 0, Screen({0, 0})});
  W().Get<Input>().PushPointer({PointerEvent::Phase::Move, 0, Screen({50, 0})});
  W().Get<Input>().PushPointer({PointerEvent::Phase::Up, 0, Screen({50, 0})});
  Frame();
  // By now the object is really gone, and a new press there finds nothing.
  Down(Screen({0, 0}));
  EXPECT_THAT(journal, ElementsAre("button.Enter"));
}

TEST_F(EventSystemTest, EventsCarryThePressCameraOfACameraCanvas) {
  GameObject& a = Touchable("a", nullptr, {0, 0}, {100, 100});
  Recorder& overlay = Record(a, "a");
  Down(Screen({0, 0}));
  // An overlay canvas is drawn without a camera, so its events carry none.
  EXPECT_EQ(overlay.last.pressEventCamera, nullptr);
  Up(Screen({0, 0}));

  Camera& cam = W().CreateObject("Camera").AddComponent<Camera>();
  canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = &cam;
  Down(Screen({0, 0}));
  EXPECT_EQ(overlay.last.pressEventCamera, &cam);
  Move(Screen({300, 300}));
  // The press camera is kept for as long as the press lasts, while the enter camera follows what
  // is under the pointer now.
  EXPECT_EQ(overlay.last.pressEventCamera, &cam);
  EXPECT_EQ(overlay.last.enterEventCamera, nullptr) << "over nothing now";
}

// Also notes its Update in the shared journal, which shows whether pointer events arrive before or
// after the updates of the same frame.
class LogsUpdates : public Recorder {
 public:
  LogsUpdates(std::vector<std::string>& journal, std::string label)
      : Recorder(journal, label), log(journal) {}
  void Update() override { log.push_back("Update"); }
  std::vector<std::string>& log;
};

TEST_F(EventSystemTest, EventsArriveAtFrameStartInOrderAndNeedAnEventSystem) {
  GameObject& a = Touchable("a", nullptr, {0, 0}, {100, 100});
  a.AddComponent<LogsUpdates>(journal, "a");
  Frame();
  // The frame above has logged an Update of its own, which must not count below.
  journal.clear();
  W().Get<Input>().PushPointer({PointerEvent::Phase::Down, 0, Screen({0, 0})});
  W().Get<Input>().PushPointer({PointerEvent::Phase::Up, 0, Screen({0, 0})});
  Frame();
  // A press and a release within one frame still give the full chain up to the click, and all of
  // it comes before the Update.
  EXPECT_THAT(journal, ElementsAre("a.Enter", "a.Down", "a.Up", "a.Click", "a.Exit", "Update"));

  W().Destroy(Events().GetGameObject());
  // The frame lets the destruction take effect before the next touch.
  Frame();
  journal.clear();
  Down(Screen({0, 0}));
  EXPECT_THAT(journal, ElementsAre("Update")) << "no event system, no pointer events";
}

}  // namespace
