/*
 * Times building and tearing down a level from content templates, next to making the same object
 * tree by direct calls. One table of section plans feeds both sides: it is written out as JSON
 * files in a temporary folder for the content loader, and walked by the code builder that a
 * function template wraps. Types have to be registered before the loader reads the files, and the
 * scene has to be loaded before a level is built under its holder object. Both benchmarks share
 * the same teardown, so the difference between them lies in how the level gets made.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content_loader.hpp"
#include "engine/content/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/engine_types.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/framework_types.hpp"
#include "game/destruction/destructible_enemy.hpp"
#include "game/destruction/destructible_furniture.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/flow/level.hpp"
#include "game/flow/section.hpp"
#include "game/flow/section_end_level.hpp"
#include "game/game_types.hpp"
#include "game/player/player_controller.hpp"

// An ordinary level as a level start makes it while the player runs: the level template and
// three sections holding 15 enemies (a body and six kinematic parts each) and 10 pieces of
// furniture (a body and four parts each): 166 objects and 130 kinematic bodies.

namespace {

using namespace Engine;

// One destructible to place; the class name in `kind` also picks the part count and the layer
// through `PartsOf` and `LayerOf`.
struct Prop {
  const char* kind;  ///< "DestructibleEnemy" or "DestructibleFurniture"
  Vec3 at;
};
// `length` sets the floor, the end pivot and, in the code-built level, where the next section
// starts. `first` reaches only the JSON, as `canBeFirst`.
struct SectionPlan {
  const char* name;
  bool first;
  bool end;
  float length;
  std::vector<Prop> props;
};

// Enemies cycle through x = -2, 0 and 2 while z grows by 1 from 1.5; furniture alternates sides
// from -2.5 and z grows by 2 from 2. Enemy 4 lands at x = 0, z = 5.5 and furniture 3 at x = 2.5, z
// = 8.
std::vector<Prop> Props(int enemies, int furniture) {
  std::vector<Prop> out;
  for (int i = 0; i < enemies; ++i)
    out.push_back({"DestructibleEnemy", Vec3(-2.0f + static_cast<float>(i % 3) * 2, 0, 1.5f + i)});
  for (int i = 0; i < furniture; ++i)
    out.push_back({"DestructibleFurniture", Vec3(i % 2 ? 2.5f : -2.5f, 0, 2.0f + 2 * i)});
  return out;
}

// A function-local static, so the plan is made once on first use and the files and the code
// builder read the same table.
const std::vector<SectionPlan>& Sections() {
  static const std::vector<SectionPlan> sections = {
      {"open", true, false, 10, Props(5, 3)},
      {"middle", false, false, 12, Props(6, 4)},
      {"end", false, true, 8, Props(4, 3)},
  };
  return sections;
}

int PartsOf(const Prop& p) {
  return std::string(p.kind) == "DestructibleEnemy" ? 6 : 4;
}
int LayerOf(const Prop& p) {
  return std::string(p.kind) == "DestructibleEnemy" ? 8 : 14;
}

// Positions are local to the parent, so a section can be placed anywhere as a whole. Keep the
// sizes, layers and offsets in step with `BuildByCode`, or the two benchmarks stop measuring the
// same objects.
Json SectionJson(const SectionPlan& s) {
  Json children = Json::array();
  // One unit thick and centred at y = -0.5, so its top lies at y = 0, where the props stand;
  // centring on half the length makes it run from z = 0 to the end pivot.
  children.push_back({{"name", "Floor"},
                      {"position", {0, -0.5f, s.length / 2}},
                      {"components", {{{"type", "BoxCollider"}, {"size", {6, 1, s.length}}}}}});
  children.push_back({{"name", "EndPivot"}, {"position", {0, 0, s.length}}});
  for (const Prop& p : s.props) {
    Json parts = Json::array();
    for (int i = 0; i < PartsOf(p); ++i)
      parts.push_back({{"name", "Part" + std::to_string(i)},
                       {"layer", LayerOf(p)},
                       {"position", {0, 0.3f * i, 0}},
                       {"components",
                        {{{"type", "Rigidbody"}, {"isKinematic", true}},
                         {{"type", "BoxCollider"}, {"size", {0.3f, 0.3f, 0.3f}}}}}});
    Json own = Json::array();
    // An enemy's destruction works with its controller on the same object.
    if (LayerOf(p) == 8) own.push_back({{"type", "EnemyController"}});
    own.push_back({{"type", p.kind}});
    children.push_back({{"name", p.kind},
                        {"position", {p.at.x, p.at.y, p.at.z}},
                        {"components", own},
                        {"children", parts}});
  }
  Json components = Json::array();
  if (s.end) {
    // The trigger sits near the end of the section: for length 8 its centre is z = 7 and its depth
    // 1, so it spans 6.5 to 7.5.
    components.push_back({{"type", "SectionEndLevel"}, {"endPivot", "EndPivot"}});
    components.push_back({{"type", "BoxCollider"},
                          {"isTrigger", true},
                          {"center", {0, 1, s.length - 1}},
                          {"size", {6, 2, 1}}});
  } else {
    components.push_back({{"type", "Section"}, {"endPivot", "EndPivot"}, {"canBeFirst", s.first}});
  }
  return {{"name", s.name}, {"components", components}, {"children", children}};
}

/// The same three sections placed under a level root by code: the baseline.
GameObject& BuildByCode(World& world, Transform* parent) {
  GameObject& root = world.CreateObject("Level", parent);
  root.AddComponent<Level>();
  world.CreateObject("Spawn", &root.GetTransform());
  float z = 30;  // a chained level starts 30 ahead
  // Lengths are summed in place of reading pivots, which puts the sections at z = 30, 40 and 52.
  for (const SectionPlan& s : Sections()) {
    GameObject& section = world.CreateObject(s.name, &root.GetTransform());
    section.GetTransform().SetLocalPosition(Vec3(0, 0, z));
    if (s.end) {
      section.AddComponent<SectionEndLevel>();
      auto& trigger = section.AddComponent<BoxCollider>();
      trigger.SetIsTrigger(true);
      trigger.SetCenter(Vec3(0, 1, s.length - 1));
      trigger.SetSize(Vec3(6, 2, 1));
    } else {
      section.AddComponent<Section>();
    }
    GameObject& floor = world.CreateObject("Floor", &section.GetTransform());
    floor.GetTransform().SetLocalPosition(Vec3(0, -0.5f, s.length / 2));
    floor.AddComponent<BoxCollider>().SetSize(Vec3(6, 1, s.length));
    world.CreateObject("EndPivot", &section.GetTransform())
        .GetTransform()
        .SetLocalPosition(Vec3(0, 0, s.length));
    for (const Prop& p : s.props) {
      GameObject& body = world.CreateObject(p.kind, &section.GetTransform());
      body.GetTransform().SetLocalPosition(p.at);
      if (LayerOf(p) == 8) {
        body.AddComponent<EnemyController>();
        body.AddComponent<DestructibleEnemy>();
      } else {
        body.AddComponent<DestructibleFurniture>();
      }
      for (int i = 0; i < PartsOf(p); ++i) {
        GameObject& part = world.CreateObject("Part" + std::to_string(i), &body.GetTransform());
        part.SetLayer(LayerOf(p));
        part.GetTransform().SetLocalPosition(Vec3(0, 0.3f * i, 0));
        part.AddComponent<Rigidbody>().SetIsKinematic(true);
        part.AddComponent<BoxCollider>().SetSize(Vec3(0.3f));
      }
    }
    z += s.length;
  }
  return root;
}

// Runs at the start of both benchmarks, and the library may call a benchmark function more than
// once, so the lookups keep the three classes below from being registered again. They come after
// the game types so that a registration made there wins.
void RegisterBenchTypes() {
  RegisterEngineTypes();
  Orvessa::Internal::RegisterFrameworkTypes();
  RegisterGameTypes();
  // Content names these by class; register the bare classes if their owners have not yet.
  auto& registry = TypeRegistry::Instance();
  if (!registry.Find<DestructibleEnemy>())
    Register<DestructibleEnemy>::Component().Base<Behaviour>();
  if (!registry.Find<DestructibleFurniture>())
    Register<DestructibleFurniture>::Component().Base<Behaviour>();
  if (!registry.Find<PlayerController>()) Register<PlayerController>::Component().Base<Behaviour>();
}

/// A content folder with the level, its sections and a scene holding the level frame.
class LevelBenchFolder {
 public:
  LevelBenchFolder() {
    root_ = std::filesystem::temp_directory_path() /
            ("tk-level-bench-" + std::to_string(getpid())) / "content";
    std::filesystem::create_directories(root_ / "templates");
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "assets");
    for (const SectionPlan& s : Sections())
      Write("templates/" + std::string(s.name) + ".json", SectionJson(s).dump(1));
    Write("templates/level.json", R"({"name": "Level",
        "components": [{"type": "Level", "playerSpawnPivot": "Spawn"}],
        "children": [{"name": "Spawn"}]})");
    Write("assets/tornado.json", R"({"type": "FloatData", "name": "TornadoTimeLeft"})");
    Write("assets/speed_up.json", R"({"type": "FloatData", "name": "SpeedUpTimeLeft"})");
    Write("scenes/level.json", R"({"objects": [
        {"name": "Levels"},
        {"name": "Player", "components": [{"type": "PlayerController"}]},
        {"name": "LevelFrame", "components": [{"type": "LevelFrame",
          "playerController": "Player", "levelsHolder": "Levels",
          "levelTemplate": "templates/level.json",
          "sectionsTemplates": ["templates/open.json", "templates/middle.json"],
          "endSectionsTemplates": ["templates/end.json"],
          "powerupTornadoTimeLeft": "assets/tornado.json",
          "powerupSpeedUpTimeLeft": "assets/speed_up.json"}]}]})");
  }
  ~LevelBenchFolder() {
    // The `error_code` overload does not throw on a file system error, which would end the program
    // from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_.parent_path(), ec);
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  void Write(const std::string& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // loader can open it.
    std::ofstream(root_ / path) << text;
  }
  std::filesystem::path root_;
};

const LevelBenchFolder& Folder() {
  // Lives until normal program exit, so repeated runs of the benchmark reuse one folder and its
  // files.
  static LevelBenchFolder folder;
  return folder;
}

void Finish(World& world, GameObject& level) {
  world.Destroy(level);
  world.Frame();
}

// Parsed once; each iteration instantiates the level template, builds it as a chained level
// (three sections drawn and placed, the slide-in started), then destroys it in the next frame.
void Level_BuildOrdinary(benchmark::State& state) {
  RegisterBenchTypes();
  World world;
  ContentLoader& loader = world.Get<ContentLoader>();
  loader.SetRoot(Folder().Root());
  ContentReport report;
  if (!loader.LoadScene("scenes/level.json", report) || !report.Ok())
    return state.SkipWithError(report.Text().c_str());
  const Template* level = loader.LoadTemplate("templates/level.json", report);
  Transform* holder = &world.FindObject("Levels")->GetTransform();
  int enemies = 0;
  // Taken after the scene is loaded, so the difference holds one level alone: 1 root, 1 spawn, 9
  // for the sections with their floors and pivots, 15 x 7 and 10 x 5, which is 166.
  size_t objects = 0, before = world.ObjectCount();
  for (auto _ : state) {
    GameObject& go = Instantiate(*level, Vec3(0), kIdentity, holder);
    Level* built = go.GetComponent<Level>();
    built->Build(false, 3);
    enemies = built->EnemiesCount();
    objects = world.ObjectCount() - before;
    Finish(world, go);
  }
  // A draw that took `open` twice before the end would give 5 + 5 + 4 = 14, so this catches a
  // level of the wrong mix.
  if (enemies != 15) state.SkipWithError("the level did not hold 15 enemies");
  // An error may reach the log without showing in the load report, so the log is checked before
  // the result counts.
  for (const auto& e : world.Log().Entries())
    if (e.level == LogLevel::Error) return state.SkipWithError(e.text.c_str());
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(Level_BuildOrdinary)->Name("Level/BuildOrdinary")->Unit(benchmark::kMicrosecond);

// Baseline: the same objects and components made by code in one template, no drawing.
void Level_BuildByCode(benchmark::State& state) {
  RegisterBenchTypes();
  World world;
  FunctionTemplate tmpl(BuildByCode);
  Transform* holder = &world.CreateObject("Levels").GetTransform();
  for (auto _ : state) Finish(world, Instantiate(tmpl, Vec3(0), kIdentity, holder));
}
BENCHMARK(Level_BuildByCode)
    ->Name("Level/BuildOrdinary/BuildByCodeBaseline")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
