/*
 * Measures how long JSON content takes to become live objects, how fast a large file is read and
 * what a flood of errors costs. TemplateJson and BuildByCode describe the same tree of 100
 * objects, and both reach InstantiateAndDestroy as a template, so their times differ by how the
 * tree is described. The files are written once by BenchFolder, on the first call of Folder, and
 * then shared. A benchmark that loads a template or asset registers the bench types first, since
 * the JSON names them as strings.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content_file.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/registration.hpp"
#include "engine/engine_types.hpp"

namespace {

using namespace Engine;

// Only value is registered as a field, and neither JSON text that names this type sets it.
struct BenchAsset : Asset {
  int value = 0;
};

// Holds a number, a vector, an object reference and an event, so that the template makes the
// loader handle all four kinds of field.
struct BenchMover : Behaviour {
  float speed = 1;
  Vec3 offset{0};
  Ref<Transform> target;
  BoundEvent<float> changed;
  void Take(float v) { speed = v; }
};

// The strings must match the keys and type names that TemplateJson writes. Several benchmarks call
// this, so registering has to tolerate being repeated.
void RegisterBenchTypes() {
  RegisterEngineTypes();
  Register<BenchMover>::Component("BenchMover")
      .Base<Behaviour>()
      .Field("speed", &BenchMover::speed)
      .Field("offset", &BenchMover::offset)
      .Field("target", &BenchMover::target)
      .Field("changed", &BenchMover::changed)
      .Method("Take", &BenchMover::Take);
  Register<BenchAsset>::Asset("BenchAsset").Field("value", &BenchAsset::value);
}

constexpr int kLargeArrayItems = 1'000'000;
constexpr int kUnknownKeys = 100'000;

/// About 15 MB: one array of a million small objects.
std::string LargeFileJson() {
  std::string out = "{\"type\": \"BenchAsset\", \"items\": [";
  // An item with its comma takes at most 16 bytes, so a million need at most 16,000,000, and the
  // 16,777,216 reserved here spare the string from growing in the loop.
  out.reserve(16u << 20);
  for (int i = 0; i < kLargeArrayItems; ++i) {
    if (i) out += ',';
    out += "{\"x\":" + std::to_string(i % 1000) + ",\"y\":" + std::to_string(i % 10) + "}";
  }
  return out + "]}";
}

/// A data asset whose every key but "type" is unknown: one error each.
std::string UnknownKeysJson() {
  Json doc = {{"type", "BenchAsset"}};
  // The number makes each key distinct; a repeated one would overwrite its predecessor and lower
  // the error count that Content_UnknownKeys checks.
  for (int i = 0; i < kUnknownKeys; ++i) doc["unknown" + std::to_string(i)] = i;
  return doc.dump();
}

// The benchmarks pass the literal 100 to SetItemsProcessed, so a change of these counts has to be
// made there as well.
constexpr int kGroups = 9;
constexpr int kPerGroup = 10;  // 1 root + 9 groups of 1 + 10 children = 100 objects

/// The 100-object template: every object has a mover aimed at a neighbour, every group wires
/// an event to its first child.
std::string TemplateJson() {
  Json groups = Json::array();
  for (int g = 0; g < kGroups; ++g) {
    std::string name = "G" + std::to_string(g);
    Json children = Json::array();
    for (int c = 0; c < kPerGroup; ++c) {
      // The targets form a ring by path: in group G3, C4 aims at G3/C5 and C9 wraps round to
      // G3/C0.
      children.push_back({{"name", "C" + std::to_string(c)},
                          {"position", {c, 0, g}},
                          {"components",
                           {{{"type", "BenchMover"},
                             {"speed", c},
                             {"offset", {0, 1, 0}},
                             {"target", name + "/C" + std::to_string((c + 1) % kPerGroup)}}}}});
    }
    // Speed and offset are left out, so the defaults of the struct stay, just as BuildByCode
    // leaves them on a group.
    Json mover = {
        {"type", "BenchMover"},
        {"target", name + "/C0"},
        {"changed",
         {{{"target", name + "/C0"}, {"type", "BenchMover"}, {"method", "Take"}, {"pass", true}}}}};
    groups.push_back({{"name", name},
                      {"rotation", {0, g * 10, 0}},
                      {"components", {mover}},
                      {"children", children}});
  }
  Json root = {{"name", "Bench"},
               {"components", {{{"type", "BenchMover"}, {"target", "G0"}}}},
               {"children", groups}};
  return root.dump(2);
}

/// The same tree built by code: the baseline.
GameObject& BuildByCode(World& world, Transform* parent) {
  GameObject& root = world.CreateObject("Bench", parent);
  BenchMover& rootMover = root.AddComponent<BenchMover>();
  for (int g = 0; g < kGroups; ++g) {
    GameObject& group = world.CreateObject("G" + std::to_string(g), &root.GetTransform());
    group.GetTransform().SetLocalRotation(Euler(0, g * 10.0f, 0));
    BenchMover& groupMover = group.AddComponent<BenchMover>();
    // A child's target is its next sibling, which does not exist yet while the children are being
    // made, so the movers are kept here and linked in a second loop.
    std::vector<BenchMover*> movers;
    for (int c = 0; c < kPerGroup; ++c) {
      GameObject& child = world.CreateObject("C" + std::to_string(c), &group.GetTransform());
      child.GetTransform().SetLocalPosition(Vec3(c, 0, g));
      BenchMover& m = child.AddComponent<BenchMover>();
      m.speed = static_cast<float>(c);
      m.offset = Vec3(0, 1, 0);
      movers.push_back(&m);
    }
    for (int c = 0; c < kPerGroup; ++c)
      movers[c]->target = &movers[(c + 1) % kPerGroup]->GetTransform();
    groupMover.target = &movers[0]->GetTransform();
    // The callback holds a Ref and asks it for the mover at each call, so it does nothing when Get
    // returns null.
    Ref<BenchMover> first(movers[0]);
    groupMover.changed.AddPersistentCall({[first](float v) {
                                            if (BenchMover* m = first.Get()) m->Take(v);
                                          },
                                          "G/C0/BenchMover.Take"});
    if (g == 0) rootMover.target = &group.GetTransform();
  }
  return root;
}

/// A content folder holding the template, removed at exit.
class BenchFolder {
 public:
  BenchFolder() {
    root_ = std::filesystem::temp_directory_path() /
            ("tk-content-bench-" + std::to_string(getpid())) / "content";
    std::filesystem::create_directories(root_ / "templates");
    std::filesystem::create_directories(root_ / "assets");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete when the constructor returns.
    std::ofstream(root_ / "templates/bench.json") << TemplateJson();
    std::ofstream(root_ / "assets/large.json") << LargeFileJson();
    std::ofstream(root_ / "assets/unknown_keys.json") << UnknownKeysJson();
  }
  ~BenchFolder() {
    std::error_code ec;
    // The parent is the folder named after the process id, so content goes with it. The error_code
    // overload reports a failure instead of throwing out of the destructor.
    std::filesystem::remove_all(root_.parent_path(), ec);
  }
  const std::filesystem::path& Root() const { return root_; }

 private:
  std::filesystem::path root_;
};

const BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

// An iteration's time covers the build, the destruction and one world frame after it, for the
// baseline as for the loaded template.
void InstantiateAndDestroy(World& world, const Template& tmpl) {
  GameObject& go = Instantiate(tmpl, Vec3(0), kIdentity);
  benchmark::DoNotOptimize(&go);
  world.Destroy(go);
  world.Frame();
}

// Baseline: the same 100 objects, components and values set by code.
void Content_BuildByCode(benchmark::State& state) {
  RegisterBenchTypes();
  World world;
  FunctionTemplate tmpl(BuildByCode);
  for (auto _ : state) InstantiateAndDestroy(world, tmpl);
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(Content_BuildByCode)
    ->Name("Content/LoadTemplate/BuildByCodeBaseline")
    ->Unit(benchmark::kMicrosecond);

// Parsed once; each iteration builds and wakes the 100 objects, then destroys them.
void Content_Instantiate(benchmark::State& state) {
  RegisterBenchTypes();
  World world;
  ContentLoader& loader = world.Get<ContentLoader>();
  loader.SetRoot(Folder().Root());
  ContentReport report;
  const Template* tmpl = loader.LoadTemplate("templates/bench.json", report);
  if (!tmpl || !report.Ok()) return state.SkipWithError(report.Text().c_str());
  for (auto _ : state) InstantiateAndDestroy(world, *tmpl);
  // Any log entry rejects the figure, since a world that logs problems may have built something
  // other than the intended tree.
  if (!world.Log().Entries().empty())
    state.SkipWithError(world.Log().Entries().front().text.c_str());
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(Content_Instantiate)->Name("Content/LoadTemplate")->Unit(benchmark::kMicrosecond);

// Reading, parsing and checking the file in a fresh world each time, then one instance.
void Content_ParseAndInstantiate(benchmark::State& state) {
  RegisterBenchTypes();
  for (auto _ : state) {
    // Making and tearing down the world is timed as well, so the gap to Content_Instantiate is
    // more than the parsing alone.
    World world;
    ContentLoader& loader = world.Get<ContentLoader>();
    loader.SetRoot(Folder().Root());
    ContentReport report;
    const Template* tmpl = loader.LoadTemplate("templates/bench.json", report);
    InstantiateAndDestroy(world, *tmpl);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(Content_ParseAndInstantiate)
    ->Name("Content/LoadTemplate/WithParsing")
    ->Unit(benchmark::kMicrosecond);

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Baseline: the JSON library's own parser on the same 15 MB file, read the same way.
void Content_PlainParse(benchmark::State& state) {
  std::filesystem::path file = Folder().Root() / "assets/large.json";
  for (auto _ : state) {
    // The document is freed within the iteration, so that cost counts here as it does for the
    // content reader.
    Json doc = Json::parse(ReadWhole(file));
    benchmark::DoNotOptimize(doc.size());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(Content_PlainParse)
    ->Name("Content/LoadLargeFile/PlainParseBaseline")
    ->Unit(benchmark::kMillisecond);

// The content reader on it: duplicate keys looked for, depth capped, errors placed.
void Content_LoadLargeFile(benchmark::State& state) {
  std::filesystem::path file = Folder().Root() / "assets/large.json";
  for (auto _ : state) {
    JsonFile read = ReadJsonFile(file);
    if (!read.Ok()) return state.SkipWithError(read.reason.c_str());
    benchmark::DoNotOptimize(read.document.size());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(Content_LoadLargeFile)->Name("Content/LoadLargeFile")->Unit(benchmark::kMillisecond);

// A data asset with 100k unknown keys through the loader: 100k errors, each reported once.
void Content_UnknownKeys(benchmark::State& state) {
  RegisterBenchTypes();
  for (auto _ : state) {
    World world;
    ContentLoader& loader = world.Get<ContentLoader>();
    loader.SetRoot(Folder().Root());
    // The report is new in each iteration; with a shared one the second pass would count 200,000
    // errors and fail the check.
    ContentReport report;
    loader.LoadAsset("assets/unknown_keys.json", report);
    if (report.Errors().size() != static_cast<size_t>(kUnknownKeys))
      return state.SkipWithError("not one error per unknown key");
  }
  state.SetItemsProcessed(state.iterations() * kUnknownKeys);
}
BENCHMARK(Content_UnknownKeys)->Name("Content/UnknownKeys100k")->Unit(benchmark::kMillisecond);

}  // namespace
