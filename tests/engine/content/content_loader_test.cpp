/*
 * Checks what the loader builds from sound content, and what survives when part of it is wrong.
 * LoaderTest gives each test a world, a content folder, a report and a list of notes in which the
 * probe types record enabling and waking. Tests write JSON, load scenes, templates or assets
 * through the loader, and then compare objects, references and notes. Problems found in a load or
 * a checked build are looked up in a ContentReport, while those of a plain Instantiate are looked
 * up in the world's log.
 */
#include <gmock/gmock.h>

#include "engine/content/content_loader.hpp"
#include "engine/content/json_template.hpp"
#include "engine/content/probe_types.hpp"
#include "engine/content/scene_settings.hpp"
#include "support/content_folder.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;
using ContentTest::Probe;
using ContentTest::State;
using testing::ElementsAre;

namespace {

// Ties the probe types to the test: they write their notes through a global pointer, which is set
// to this fixture's list for the length of one test.
class LoaderTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    // Comes first because Loader() below goes through the base fixture's world.
    WorldTest::SetUp();
    ContentTest::RegisterProbeTypes();
    ContentTest::journal = &notes;
    Loader().SetRoot(folder.Root());
  }
  void TearDown() override {
    // Cleared before the base tear-down, so that nothing done there is recorded, and no pointer to
    // this fixture's list is left for the next test.
    ContentTest::journal = nullptr;
    WorldTest::TearDown();
  }
  ContentLoader& Loader() { return W().Get<ContentLoader>(); }
  GameObject& Object(const char* path) {
    GameObject* go = W().FindObject(path);
    // ASSERT_NE cannot be used in a function that returns a value, so a wrong path is recorded
    // here and the caller must name an object that exists.
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  // The object must have a Probe; the result is not checked.
  static Probe& ProbeOf(GameObject& go) { return *go.GetComponent<Probe>(); }
  // Adds its errors to the fixture's report. Tests that must tell load errors from build errors
  // pass a ContentReport of their own to the second step.
  const Template& LoadTemplate(const char* path) {
    const Template* t = Loader().LoadTemplate(path, report);
    EXPECT_NE(t, nullptr) << report.Text();
    return *t;
  }
  // Writes a template whose references go both ways: the root's probe points down to Arm and
  // Arm/Hand, and Arm's probe points back up with an empty object path, which stands for the
  // template's root. Its events call a component, an asset, an object and the probe itself, so
  // that one rig covers each kind of target.
  void WriteRig() {
    folder.Write("assets/s.json", R"({"type": "ContentTestState"})");
    folder.Write("templates/rig.json", R"({
      "name": "Rig",
      "components": [{
        "type": "ContentTestProbe", "target": "Arm/Hand", "state": "assets/s.json",
        "other": {"object": "Arm", "component": "ContentTestProbe"},
        "changed": [{"target": "Arm", "type": "ContentTestProbe", "method": "Take", "pass": true},
                    {"asset": "assets/s.json", "type": "ContentTestState", "method": "Bump"}],
        "ping": [{"target": "Arm/Hand", "type": "GameObject", "method": "SetActive", "arg": false},
                 {"target": ".", "type": "ContentTestProbe", "method": "Ping"}]
      }],
      "children": [{
        "name": "Arm",
        "components": [{"type": "ContentTestProbe", "other": {"object": "", "component": "ContentTestProbe"}}],
        "children": [{"name": "Hand"}]
      }]
    })");
  }

  TestSupport::ContentFolder folder;
  ContentReport report;
  std::vector<std::string> notes;
};

// An object may use its asset as soon as it wakes, so assets must be ready first, even one named
// only by the last root object.
TEST_F(LoaderTest, AssetsAreEnabledBeforeAnythingWakesAndObjectsWakeInHierarchyOrder) {
  folder.Write("assets/first.json", R"({"type": "ContentTestState"})");
  folder.Write("assets/late.json", R"({"type": "ContentTestState"})");
  folder.Write("templates/limb.json",
               R"({"name": "Limb", "components": [{"type": "ContentTestProbe"}],
                                          "children": [{"name": "Tip", "components": [{"type": "ContentTestProbe"}]}]})");
  // Sleeper is inactive and comes before B, so a missing note for it also shows that skipping it
  // does not hold up the objects after it.
  folder.Write("scenes/main.json", R"({"objects": [
    {"name": "A", "components": [{"type": "ContentTestProbe", "state": "assets/first.json"}],
     "children": [{"template": "templates/limb.json"},
                  {"name": "Sleeper", "active": false, "components": [{"type": "ContentTestProbe"}]},
                  {"name": "B", "components": [{"type": "ContentTestProbe"}]}]},
    {"name": "D", "components": [{"type": "ContentTestProbe", "state": "assets/late.json"}]}]})");

  EXPECT_TRUE(Loader().LoadScene("scenes/main.json", report)) << report.Text();
  // The last object's asset is enabled before the first object wakes.
  EXPECT_THAT(notes, ElementsAre("enable first", "enable late", "A Awake", "A/Limb Awake",
                                 "A/Limb/Tip Awake", "A/B Awake", "D Awake"));
  EXPECT_TRUE(ProbeOf(Object("D")).stateEnabledAtAwake);
  // Emptied so that the next check sees just what the activation causes.
  notes.clear();
  // Waking is put off, not lost: the object's first activation brings it about.
  Object("A/Sleeper").SetActive(true);
  EXPECT_THAT(notes, ElementsAre("A/Sleeper Awake"));
}

// The path identifies an asset, however it is spelled and whoever asks for it. Two assets that
// refer to each other are fine, unlike templates, where that is reported as a cycle.
TEST_F(LoaderTest, OneAssetInstancePerPathEvenWhenAssetsReferToEachOther) {
  folder.Write("assets/shared.json", R"({"type": "ContentTestState", "name": "Shared", "value": 3,
                                        "next": "assets/other.json"})");
  folder.Write("assets/other.json",
               R"({"type": "ContentTestState", "next": "assets/shared.json"})");
  folder.Write("templates/user.json",
               R"({"components": [{"type": "ContentTestProbe", "state": "assets/shared.json"}]})");
  // The second object spells the path as "assets/./x/../shared.json", which normalises to
  // "assets/shared.json" and must lead to the same instance.
  folder.Write("scenes/main.json", R"({"objects": [
    {"name": "One", "components": [{"type": "ContentTestProbe", "state": "assets/shared.json"}]},
    {"name": "Two", "components": [{"type": "ContentTestProbe", "state": "assets/./x/../shared.json"}]}]})");

  ASSERT_TRUE(Loader().LoadScene("scenes/main.json", report)) << report.Text();
  State* shared = ProbeOf(Object("One")).state;
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(ProbeOf(Object("Two")).state, shared);
  EXPECT_EQ(Loader().LoadAsset("assets/shared.json", report), shared);
  EXPECT_EQ(Loader().LoadAsset<State>("assets/shared.json", report), shared);
  const Template& user = LoadTemplate("templates/user.json");
  // Instances made at run time share the asset as well; building one does not copy it.
  EXPECT_EQ(ProbeOf(Instantiate(user)).state, shared);
  EXPECT_EQ(ProbeOf(Instantiate(user)).state, shared);

  // Still 1 after the scene, two direct loads, a template and two instances, so a repeated request
  // does not enable the asset again.
  EXPECT_EQ(shared->enables, 1);
  EXPECT_EQ(shared->Name(), "Shared");
  EXPECT_EQ(shared->Path(), "assets/shared.json");
  EXPECT_EQ(shared->value, 3);
  ASSERT_NE(shared->next, nullptr);
  EXPECT_EQ(shared->next->Name(), "other");  // the file name when content gives none
  // Closes the ring: shared leads to other and back to the same object, not to a second copy.
  EXPECT_EQ(shared->next->next, shared);
  EXPECT_EQ(shared->next->enables, 1);
  EXPECT_TRUE(report.Ok()) << report.Text();
}

TEST_F(LoaderTest, ATemplateLoadsTheAssetsItNamesAndItsBuildReportsTheirProblems) {
  // A first build in the middle of play reads no file.
  folder.Write("assets/near.json", R"({"type": "ContentTestState"})");
  folder.Write("assets/deep.json", R"({"type": "ContentTestState"})");
  folder.Write("templates/user.json", R"({"components": [{"type": "ContentTestProbe",
      "state": "assets/near.json"}], "children": [
      {"name": "Deep", "components": [{"type": "ContentTestProbe", "state": "assets/deep.json"}]},
      {"name": "Lost", "components": [{"type": "ContentTestProbe", "state": "assets/none.json"}]}]})");
  // Loading the template also loads assets named by its children. The missing one is not mentioned
  // yet: its error belongs to the field that refers to it, and fields are read in the build.
  const Template& user = LoadTemplate("templates/user.json");
  EXPECT_THAT(notes, ElementsAre("enable near", "enable deep"));
  EXPECT_TRUE(report.Ok()) << report.Text();

  // A separate report, so that what the build finds is not mixed with the load, which was just
  // shown to have no errors.
  ContentReport build;
  GameObject* go = Loader().BuildTemplate(user, build);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(ProbeOf(*go).state, W().Assets().Find("assets/near.json"));
  EXPECT_EQ(ProbeOf(go->GetTransform().Find("Deep")->GetGameObject()).state,
            W().Assets().Find("assets/deep.json"));
  // The missing asset is named at the referring field, here in the second child and thus at index
  // 1, and again under its own file.
  EXPECT_TRUE(
      build.Mentions("content/templates/user.json:/children/1/components/0/state: "
                     "missing asset \"assets/none.json\""))
      << build.Text();
  EXPECT_TRUE(build.Mentions("content/assets/none.json")) << build.Text();
}

// References in a template are paths, resolved anew for each instance. If they were resolved once
// and reused, the second rig would steer the parts of the first.
TEST_F(LoaderTest, EachTemplateInstanceIsWiredToItsOwnObjects) {
  WriteRig();
  const Template& rig = LoadTemplate("templates/rig.json");
  GameObject& a = Instantiate(rig, Vec3(0), kIdentity);
  GameObject& b = Instantiate(rig, Vec3(5, 0, 0), kIdentity);
  for (GameObject* go : {&a, &b}) {
    Probe& root = ProbeOf(*go);
    Probe& arm = ProbeOf(go->GetTransform().Find("Arm")->GetGameObject());
    EXPECT_EQ(root.target.Get(), go->GetTransform().Find("Arm/Hand"));
    EXPECT_EQ(root.other.Get(), &arm);
    // The empty object path in Arm's probe leads to the root of its own instance.
    EXPECT_EQ(arm.other.Get(), &root);
  }
  // Fires the events of the first rig alone; what the second must not show is checked along with
  // what the first must.
  ProbeOf(a).changed.Invoke(0.5f);
  ProbeOf(a).ping.Invoke();
  Probe& armA = ProbeOf(a.GetTransform().Find("Arm")->GetGameObject());
  Probe& armB = ProbeOf(b.GetTransform().Find("Arm")->GetGameObject());
  EXPECT_EQ(armA.got, 0.5f);
  EXPECT_EQ(armB.got, 0.0f);
  EXPECT_EQ(ProbeOf(a).pings, 1);
  EXPECT_EQ(ProbeOf(b).pings, 0);
  EXPECT_FALSE(a.GetTransform().Find("Arm/Hand")->GetGameObject().ActiveSelf());
  EXPECT_TRUE(b.GetTransform().Find("Arm/Hand")->GetGameObject().ActiveSelf());
  // The asset is shared by both rigs, so its count would be 2 if the second rig's event had fired
  // as well.
  EXPECT_EQ(ProbeOf(a).state->bumps, 1);
  EXPECT_EQ(ProbeOf(a).changed.PersistentCalls().at(0).description,
            "Rig/Arm/ContentTestProbe.Take");
}

// A scene has no single root to start from, so its paths begin with the name of a root object, and
// an object can refer to another tree: Camera points into Player.
TEST_F(LoaderTest, SceneReferencesStartAtARootAndReachTemplates) {
  WriteRig();
  folder.Write("scenes/main.json", R"({"objects": [
    {"name": "Player", "children": [{"name": "Pivot"}]},
    {"name": "Camera", "components": [{
      "type": "ContentTestProbe", "target": "Player/Pivot", "spawn": "templates/rig.json",
      "spawns": ["templates/rig.json", "templates/../templates/rig.json"],
      "ping": [{"target": "Player", "type": "GameObject", "method": "SetActive", "arg": false}]}]}]})");
  ASSERT_TRUE(Loader().LoadScene("scenes/main.json", report)) << report.Text();
  Probe& camera = ProbeOf(Object("Camera"));
  EXPECT_EQ(camera.target.Get(), &Object("Player/Pivot").GetTransform());
  EXPECT_EQ(camera.spawn, &LoadTemplate("templates/rig.json"));
  // The two spellings normalise to one path, so both entries are the very template that spawn
  // holds.
  EXPECT_THAT(camera.spawns, ElementsAre(camera.spawn, camera.spawn));
  camera.ping.Invoke();
  EXPECT_FALSE(Object("Player").ActiveSelf());
  // Goes below the camera object, so the rig's path begins with the camera's name.
  GameObject& spawned = Instantiate(*camera.spawn, &camera.GetTransform());
  EXPECT_EQ(spawned.GetTransform().Path(), "Camera/Rig");
}

// An instance inside a template can replace the name, pose, layer and active state of the
// template's root, while the references inside it go on working.
TEST_F(LoaderTest, NestedTemplatesTakeOverridesAndCanBeReachedByPath) {
  WriteRig();
  folder.Write("templates/outer.json", R"({
    "name": "Outer", "components": [{"type": "ContentTestProbe", "target": "Left/Arm/Hand"}],
    "children": [
      {"template": "templates/rig.json", "name": "Left", "position": [-1, 0, 0]},
      {"template": "templates/rig.json", "name": "Right", "position": [1, 0, 0], "rotation": [0, 90, 0],
       "scale": 2, "layer": 9, "active": false}]})");
  GameObject& outer = Instantiate(LoadTemplate("templates/outer.json"));
  Transform* left = outer.GetTransform().Find("Left");
  Transform* right = outer.GetTransform().Find("Right");
  ASSERT_TRUE(left && right);
  // The outer template finds the object by the name given to the instance, Left, and not by the
  // template's own name, Rig.
  EXPECT_EQ(ProbeOf(outer).target.Get(), outer.GetTransform().Find("Left/Arm/Hand"));
  // The path inside the rig is still counted from the rig's root, so renaming that root does not
  // break it.
  EXPECT_EQ(ProbeOf(left->GetGameObject()).target.Get(), left->Find("Arm/Hand"));
  EXPECT_EQ(left->LocalPosition(), Vec3(-1, 0, 0));
  EXPECT_NEAR(Yaw(right->LocalRotation()), 90, 1e-3);
  EXPECT_EQ(right->LocalScale(), Vec3(2));
  EXPECT_EQ(right->GetGameObject().Layer(), 9);
  EXPECT_FALSE(right->GetGameObject().ActiveSelf());
  // The asset is enabled once for both rigs. Right is inactive, so neither it nor its Arm wakes.
  EXPECT_THAT(notes,
              ElementsAre("enable s", "Outer Awake", "Outer/Left Awake", "Outer/Left/Arm Awake"));
}

TEST_F(LoaderTest, ObjectKeysSetPoseLayerActivityAndEnabled) {
  // Four numbers are a quaternion with w last: 0.70710678 in y and w is half of 90 degrees about
  // the vertical axis. Three numbers, as in Uniform, are Euler angles in degrees.
  folder.Write("templates/posed.json", R"({
    "name": "Posed", "layer": 13, "position": [1, 2, 3], "rotation": [0, 0.70710678, 0, 0.70710678],
    "scale": [1, 2, 3], "components": [{"type": "ContentTestProbe", "enabled": false, "offset": [0, 1, 0]}],
    "children": [{"active": false}, {"name": "Uniform", "scale": 0.5, "rotation": [90, 0, 0]}]})");
  GameObject& go = Instantiate(LoadTemplate("templates/posed.json"));
  Transform& t = go.GetTransform();
  EXPECT_EQ(t.Position(), Vec3(1, 2, 3));
  EXPECT_EQ(go.Layer(), 13);
  EXPECT_EQ(t.LocalScale(), Vec3(1, 2, 3));
  EXPECT_NEAR(Yaw(t.LocalRotation()), 90, 1e-3);
  EXPECT_FALSE(ProbeOf(go).Enabled());
  // A disabled component still wakes, so enabled false must not be taken for an inactive object.
  EXPECT_TRUE(ProbeOf(go).IsAwake());
  EXPECT_EQ(ProbeOf(go).offset, Vec3(0, 1, 0));
  ASSERT_EQ(t.ChildCount(), 2);
  // An object without a name in the content is called "GameObject".
  EXPECT_EQ(t.GetChild(0)->GetGameObject().Name(), "GameObject");
  EXPECT_FALSE(t.GetChild(0)->GetGameObject().ActiveSelf());
  // A single number scales each axis alike.
  EXPECT_EQ(t.GetChild(1)->LocalScale(), Vec3(0.5f));
  EXPECT_NEAR(t.GetChild(1)->LocalEulerAngles().x, 90, 1e-3);
  // Placed at a pose, the template's own one gives way.
  GameObject& placed = Instantiate(LoadTemplate("templates/posed.json"), Vec3(0), kIdentity);
  EXPECT_EQ(placed.GetTransform().Position(), Vec3(0));
  EXPECT_NEAR(Yaw(placed.GetTransform().Rotation()), 0, 1e-3);
}

// Settings have to be in force before objects exist, so that an object waking up already sees
// them.
TEST_F(LoaderTest, SceneSettingsRunBeforeAnyObjectIsCreated) {
  float gravity = 0;
  // Starts at a value the test does not accept, so that a setting that is not run cannot pass for
  // one that saw 0 objects.
  size_t objectsAtSetting = 99;
  // The handler keeps references to this test's locals, so a scene with this key must not be
  // loaded after the test has ended.
  RegisterSceneSetting("contentTestGravity",
                       [&](World& world, const Json& value, LoadContext& ctx) {
                         objectsAtSetting = world.ObjectCount();
                         ReadValue(gravity, value, ctx);
                       });
  folder.Write("scenes/main.json", R"({"settings": {"contentTestGravity": -20},
                                       "objects": [{"name": "X", "components": [{"type": "ContentTestProbe"}]}]})");
  EXPECT_TRUE(Loader().LoadScene("scenes/main.json", report)) << report.Text();
  EXPECT_EQ(gravity, -20.0f);
  EXPECT_EQ(objectsAtSetting, 0u);

  // The handler uses ReadValue, and the error it reports carries the pointer of the setting
  // without the handler naming it.
  folder.Write("scenes/bad.json", R"({"settings": {"contentTestGravity": "down"}})");
  EXPECT_FALSE(Loader().LoadScene("scenes/bad.json", report));
  EXPECT_TRUE(
      report.Mentions("content/scenes/bad.json:/settings/contentTestGravity: expected a number"))
      << report.Text();
}

// Validators look at values that were read without trouble but make no sense, such as a negative
// speed. They run for each kind of content, and their errors name the field in its file.
TEST_F(LoaderTest, ValidatorsReportAfterScenesTemplatesAndAssetsLoad) {
  folder.Write("assets/bad.json", R"({"type": "ContentTestState", "value": -1})");
  // The bad probe is the second of two on the same object, so the pointer must count components
  // and not stop at the first of that type.
  folder.Write("scenes/main.json", R"({"objects": [{"name": "X", "components": [
    {"type": "ContentTestProbe"}, {"type": "ContentTestProbe", "speed": -2, "state": "assets/bad.json"}]}]})");
  folder.Write("templates/slow.json",
               R"({"children": [{"components": [{"type": "ContentTestProbe", "speed": -1}]}]})");

  EXPECT_FALSE(Loader().LoadScene("scenes/main.json", report));
  EXPECT_TRUE(report.Mentions(
      "content/scenes/main.json:/objects/0/components/1/speed: must not be negative"))
      << report.Text();
  EXPECT_TRUE(report.Mentions("content/assets/bad.json:/value: must not be negative"))
      << report.Text();
  // One from the scene and one from the asset it names; neither may be reported twice.
  EXPECT_EQ(report.Errors().size(), 2u) << report.Text();

  ContentReport built;
  Loader().BuildTemplate(LoadTemplate("templates/slow.json"), built);
  EXPECT_TRUE(built.Mentions(
      "content/templates/slow.json:/children/0/components/0/speed: must not be negative"))
      << built.Text();

  // At run time the findings go to the log, once per template rather than per instance.
  ExpectErrors();
  // Two instances of one template follow, and the log must hold a single entry. A template spawned
  // many times would otherwise fill the log with the same line.
  const Template& slow = LoadTemplate("templates/slow.json");
  Instantiate(slow);
  Instantiate(slow);
  EXPECT_EQ(
      W().Log().CountContaining("slow.json:/children/0/components/0/speed: must not be negative"),
      1);
}

// In play there is no report to read, and an object with one bad field is better than none, so the
// build logs the problem and goes on.
TEST_F(LoaderTest, RunTimeBuildErrorsGoToTheLogAndTheObjectKeepsDefaults) {
  ExpectErrors();
  folder.Write("templates/bad.json",
               R"({"components": [{"type": "ContentTestProbe", "speed": "fast", "target": "Nope"}],
                                         "children": [{"name": "Kept"}]})");
  GameObject& go = Instantiate(LoadTemplate("templates/bad.json"));
  // The text "fast" is not taken over, and speed keeps the value it has in a new probe.
  EXPECT_EQ(ProbeOf(go).speed, 1.0f);
  EXPECT_TRUE(ProbeOf(go).IsAwake());
  // Errors in the parent's component do not stop its children from being built.
  EXPECT_NE(go.GetTransform().Find("Kept"), nullptr);
  EXPECT_EQ(W().Log().Count(
                "content/templates/bad.json:/components/0/speed: expected a number, got \"fast\""),
            1);
  EXPECT_TRUE(
      W().Log().Contains("content/templates/bad.json:/components/0/target: no object \"Nope\""));
}

TEST_F(LoaderTest, FileProblemsAreReportedAgainOnLaterLoads) {
  folder.Write("templates/odd.json", R"({"colour": "red"})");
  // An unknown key is reported but does not keep the template from loading.
  EXPECT_NE(Loader().LoadTemplate("templates/odd.json", report), nullptr);
  // A new report for a template that is already loaded: the problem must show up here too, or
  // whoever asks second would take the file for correct.
  ContentReport again;
  EXPECT_NE(Loader().LoadTemplate("templates/odd.json", again), nullptr);
  EXPECT_TRUE(again.Mentions("content/templates/odd.json:/colour: unknown key")) << again.Text();
  EXPECT_EQ(Loader().LoadTemplate("templates/none.json", again), nullptr);
  EXPECT_EQ(Loader().LoadTemplate("templates/none.json", again), nullptr);
  // Three loads follow the first one, yet there are two entries: the unknown key of odd.json, and
  // none.json, which was asked for twice.
  EXPECT_EQ(again.Errors().size(), 2u) << again.Text();  // each problem once per report
}

}  // namespace
