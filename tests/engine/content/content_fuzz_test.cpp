/*
 * Damages a valid template in many repeatable ways and checks that the loader copes with each
 * result. Mutator edits either the parsed document or its text; the test writes the outcome to
 * templates/fuzz.json, then loads, builds and instantiates it in a new world, fires its events and
 * steps two frames. Two records are compared at the end of a round: the report of the checked load
 * and build, and the world's log, whose errors must already be in the report. Mutations depend on
 * the seed and on the draws made before them, so a round can be repeated only by running from the
 * first one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/content/content_loader.hpp"
#include "engine/content/probe_types.hpp"
#include "support/content_folder.hpp"

using namespace Engine;

namespace {

// The starting point of each mutation. It uses object, component, asset and template references,
// bound events and nested children together, so that a random edit has many kinds of value to hit.
// The asset and the part template it names are written by the test.
const char* kValidTemplate = R"({
  "name": "Fuzz", "layer": 3, "position": [1, 2, 3], "rotation": [0, 45, 0], "scale": 1.5,
  "components": [
    {"type": "ContentTestProbe", "speed": 2, "offset": [0, 1, 0], "target": "Arm/Hand",
     "other": {"object": "Arm", "component": "ContentTestProbe"}, "state": "assets/s.json",
     "spawn": "templates/part.json", "spawns": ["templates/part.json"],
     "changed": [{"target": "Arm", "type": "ContentTestProbe", "method": "Take", "pass": true}],
     "ping": [{"target": "Arm/Hand", "type": "GameObject", "method": "SetActive", "arg": false},
              {"asset": "assets/s.json", "type": "ContentTestState", "method": "Bump"}]},
    {"type": "ContentTestPlain", "size": 4}
  ],
  "children": [
    {"name": "Arm", "active": true, "components": [{"type": "ContentTestProbe", "enabled": false}],
     "children": [{"name": "Hand"}, {"template": "templates/part.json", "name": "Part", "position": [0, 1, 0]}]}
  ]
})";

/// Seeded, so every run tries the same mutations; raw engine output keeps it the same on
/// every standard library.
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : rng_(seed) {}

  // About one round in four damages the text, which mostly tests the parser. The others make one
  // to three edits to the tree, so the result is still JSON and gets as far as the code that reads
  // fields.
  std::string Mutate(const Json& valid) {
    if (Pick(4) == 0) return MutateText(valid.dump(1));
    Json doc = valid;
    // The count is drawn once, before the loop. Each edit sees the result of the one before, so a
    // later edit can change a value that an earlier one added.
    for (uint32_t i = 0, n = 1 + Pick(3); i < n; ++i) MutateTree(doc);
    return doc.dump(1);
  }

 private:
  // Gives 0 to n - 1, and n must not be 0. Callers see to that: the node list holds at least the
  // root, and the text loop stops once the text is empty.
  uint32_t Pick(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }

  Json Scalar() {
    // Wrong types mixed with values that mean something to the loader: 40 is outside the layers
    // 0-31, 1e39 is too large for a float, two paths leave the content folder, and
    // "templates/fuzz.json" is the mutated file itself, which as a child template makes a cycle.
    static const Json kValues[] = {nullptr,
                                   true,
                                   false,
                                   0,
                                   -1,
                                   40,
                                   3.5,
                                   1e39,
                                   -1e300,
                                   "",
                                   "fast",
                                   "../x.json",
                                   "/abs.json",
                                   "Arm/Hand",
                                   ".",
                                   "Nope",
                                   "templates/fuzz.json",
                                   "templates/part.json",
                                   "assets/s.json",
                                   "assets/none.json",
                                   "ContentTestState",
                                   "ContentTestProbe",
                                   "Transform",
                                   "Component",
                                   "GameObject",
                                   "SetActive",
                                   "Take"};
    return kValues[Pick(std::size(kValues))];
  }
  Json Value() {
    switch (Pick(6)) {
      case 0:
        return Json::array();
      case 1:
        return Json::object();
      case 2:
        return Json::array({Scalar(), Scalar()});
      case 3:
        // Values in braces are evaluated from left to right, so the key is drawn before the value
        // on every compiler and a seed keeps its meaning.
        return Json{{Key(), Scalar()}};
      case 4:
        return Json::parse("[[[[[[[[[[1]]]]]]]]]]");
      default:
        return Scalar();
    }
  }
  std::string Key() {
    // Keys the loader knows, plus "zzz", which it does not. A known key in the wrong kind of
    // object is an error of its own.
    static const char* kKeys[] = {
        "template", "type",     "name",   "children", "components", "enabled",   "pass",  "method",
        "target",   "asset",    "arg",    "speed",    "state",      "spawn",     "layer", "scale",
        "rotation", "position", "active", "other",    "object",     "component", "zzz"};
    return kKeys[Pick(std::size(kKeys))];
  }

  /// Every value of the document with its container (null for the root).
  static void Collect(Json& j, Json* parent, std::vector<std::pair<Json*, Json*>>& out) {
    // A parent comes before its children, so the root is the first entry. The pointers lead into
    // the document itself and hold only until a container changes, which is why MutateTree
    // collects afresh for each edit.
    out.emplace_back(&j, parent);
    if (j.is_structured())
      for (auto& item : j) Collect(item, &j, out);
  }

  void MutateTree(Json& doc) {
    std::vector<std::pair<Json*, Json*>> nodes;
    Collect(doc, nullptr, nodes);
    // Each value is equally likely to be picked, whatever its depth, and the root can be picked
    // too.
    auto [node, parent] = nodes[Pick(static_cast<uint32_t>(nodes.size()))];
    switch (Pick(5)) {
      case 0:
        *node = Value();
        break;
      case 1:  // remove it from its container
        // The root has no container and is left alone. After an erase the next item moves into the
        // freed place at index i, but the loop goes on with i + 1, so no second item is removed.
        if (parent && parent->is_array()) {
          for (size_t i = 0; i < parent->size(); ++i)
            if (&(*parent)[i] == node) parent->erase(i);
        } else if (parent) {
          for (auto it = parent->begin(); it != parent->end(); ++it)
            if (&*it == node) {
              // Erasing makes the iterator unusable, so the loop has to end here.
              parent->erase(it);
              break;
            }
        }
        break;
      case 2:  // move a member under another key
        if (parent && parent->is_object()) {
          // Copied first, because node points into the member about to be erased. If the new key
          // is already there, its value is replaced and the object ends up one member smaller.
          Json copy = *node;
          for (auto it = parent->begin(); it != parent->end(); ++it)
            if (&*it == node) {
              parent->erase(it);
              break;
            }
          (*parent)[Key()] = std::move(copy);
        }
        break;
      // The source may contain node, in which case the document gets a copy of a larger part
      // nested inside itself.
      case 3:  // a copy of another part of the document
        *node = *nodes[Pick(static_cast<uint32_t>(nodes.size()))].first;
        break;
      // Adds to an object or array; a plain value has no room for more and is replaced.
      default:
        if (node->is_object())
          (*node)[Key()] = Value();
        else if (node->is_array())
          node->push_back(Value());
        else
          *node = Scalar();
    }
  }

  std::string MutateText(std::string text) {
    // Mostly characters with a meaning in JSON, then two bytes that are not valid UTF-8 by
    // themselves. The size is reduced by one to leave out the terminating zero.
    static const char kBytes[] = "{}[]\",:0-e.\\\n tfn\x80\xff";
    // Cutting at position 0 empties the text, and the check then ends the loop before a position
    // is drawn from nothing.
    for (uint32_t i = 0, n = 1 + Pick(4); i < n && !text.empty(); ++i) {
      size_t at = Pick(static_cast<uint32_t>(text.size()));
      switch (Pick(4)) {
        case 0:
          text[at] = kBytes[Pick(sizeof(kBytes) - 1)];
          break;
        case 1:
          // Removes up to eight characters; erase stops at the end of the text if fewer are left.
          text.erase(at, 1 + Pick(8));
          break;
        case 2:
          text.insert(at, 1, kBytes[Pick(sizeof(kBytes) - 1)]);
          break;
        default:
          text.resize(at);
      }
    }
    return text;
  }

  std::mt19937 rng_;
};

// Mutated templates must load with an error report or load cleanly, never crash or hang; and
// a run-time build must log only problems the checked build reported.
TEST(ContentFuzzTest, MutatedTemplatesGiveErrorsOrValidLoads) {
  ContentTest::RegisterProbeTypes();
  TestSupport::ContentFolder folder;
  folder.Write("assets/s.json", R"({"type": "ContentTestState", "value": 1})");
  folder.Write("templates/part.json",
               R"({"name": "Part", "components": [{"type": "ContentTestPlain"}],
                                          "children": [{"name": "Tip"}]})");
  const Json valid = Json::parse(kValidTemplate);
  // TK_CONTENT_FUZZ_ROUNDS and TK_CONTENT_FUZZ_SEED run a longer search by hand.
  const char* roundsEnv = std::getenv("TK_CONTENT_FUZZ_ROUNDS");
  const char* seedEnv = std::getenv("TK_CONTENT_FUZZ_SEED");
  // Text that is not a number counts as 0 rounds, and the totals at the end then fail the test
  // instead of passing it without a single load.
  int rounds = roundsEnv ? std::atoi(roundsEnv) : 400;
  Mutator mutator(seedEnv ? static_cast<uint32_t>(std::strtoul(seedEnv, nullptr, 10)) : 20240611u);
  int clean = 0, reported = 0;
  for (int round = 0; round < rounds; ++round) {
    // Round 0 loads the template unchanged, which shows that errors in later rounds come from the
    // mutations.
    std::string text = round == 0 ? valid.dump() : mutator.Mutate(valid);
    // Shows the start of the mutated text with a failure; the cut keeps the output readable.
    SCOPED_TRACE("round " + std::to_string(round) + ": " + text.substr(0, 400));
    folder.Write("templates/fuzz.json", text);
    // A new world each round, because the file keeps its name while its text changes.
    World world;
    ContentLoader& loader = world.Get<ContentLoader>();
    loader.SetRoot(folder.Root());
    ContentReport report;
    if (const Template* t = loader.LoadTemplate("templates/fuzz.json", report)) {
      loader.BuildTemplate(*t, report);
      // The same template built as the game would do it. This build has no report to write to, so
      // its problems go to the log, which is compared with the report below.
      Instantiate(*t, Vec3(0), kIdentity);
      for (ContentTest::Probe* p : world.FindAll<ContentTest::Probe>(true)) {
        // Bound calls run only when their event fires, so a mutated target or method has to be
        // invoked to show that it does no harm.
        p->changed.Invoke(1.0f);
        p->ping.Invoke();
      }
    }
    world.Frames(2);
    for (const ContentError& e : report.Errors()) {
      EXPECT_FALSE(e.file.empty());
      EXPECT_FALSE(e.reason.empty());
      // Bad content must be reported as a problem of the content, not as a failure inside the
      // loader.
      EXPECT_EQ(e.reason.find("internal error"), std::string::npos) << e.ToString();
    }
    // Other log levels are free. An error that is in the log but not in the report would be one
    // that checking the content beforehand had missed.
    for (const LogSink::Entry& e : world.Log().Entries()) {
      if (e.level != LogLevel::Error) continue;
      EXPECT_TRUE(report.Mentions(e.text)) << e.text << "\n" << report.Text();
    }
    (report.Ok() ? clean : reported)++;
  }
  // Guards the test itself. The unchanged round can give one clean load, so at least one mutation
  // must load cleanly too, and of 400 rounds more than 100 must report something; otherwise the
  // mutations are too harsh or too mild to prove much.
  EXPECT_GT(clean, 1);
  EXPECT_GT(reported, rounds / 4);
}

}  // namespace
