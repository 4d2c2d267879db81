/*
 * Feeds the content loader broken files, bad paths and symbolic links, and checks what it reports.
 * The table-driven test hands its rows to LoadCase, which writes the files into a new content
 * folder, loads one of them into a new world and returns the ContentReport; the test then looks
 * there for the row's file, JSON pointer and part of its reason. The remaining tests cover values
 * outside a registered range, path normalisation by itself, and links that leave the content
 * folder. A test that loads must register the probe types and set the loader's root before its
 * first load.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/content/content_file.hpp"
#include "engine/content/content_loader.hpp"
#include "engine/content/probe_types.hpp"
#include "support/content_folder.hpp"

using namespace Engine;

namespace {

// Picks the loader call LoadCase makes. A Template case also builds the template, since part of
// its problems come to light in the build and not in the load.
enum class Load { Scene, Template, Asset };

// One row of the table: what to write, what to load, and the one error that has to turn up. File
// and pointer must match exactly, while the reason needs to occur somewhere in the reported text.
struct Case {
  const char* what;
  // Pairs of path and text, with paths relative to the content folder. A row leaves this empty
  // when the point is that the file does not exist or its path is refused before reading.
  std::vector<std::pair<std::string, std::string>> files;
  Load load;
  // Handed to the loader as it stands, so a row can put an absolute or escaping path here.
  const char* path;
  // The error that must be among those reported.
  const char* file;
  // JSON pointer into the file, counting array items from 0: "/components/0/type" is the type of
  // the first component. Empty means the error concerns the file as a whole.
  const char* pointer;
  const char* reason;  ///< A part of the reason.
};

/// Loads the case's file into a fresh world and returns what was reported.
ContentReport LoadCase(const Case& c) {
  // Runs again for each row and each loading test, so the registration has to bear being repeated.
  ContentTest::RegisterProbeTypes();
  TestSupport::ContentFolder folder;
  // Two sound files for rows to refer to. The row's own files are written after them, so a row
  // that uses one of these paths replaces the text.
  folder.Write("assets/s.json", R"({"type": "ContentTestState"})");
  folder.Write("templates/ok.json", R"({"components": [{"type": "ContentTestProbe"}]})");
  for (const auto& [path, text] : c.files) folder.Write(path, text);
  // Declared after the folder, so the world is destroyed first and the files outlast it.
  World world;
  ContentLoader& loader = world.Get<ContentLoader>();
  loader.SetRoot(folder.Root());
  ContentReport report;
  // The results of the scene and asset loads are dropped on purpose: a row is judged by the
  // report, which is filled whether or not the load succeeds.
  switch (c.load) {
    case Load::Scene:
      loader.LoadScene(c.path, report);
      break;
    case Load::Asset:
      loader.LoadAsset(c.path, report);
      break;
    case Load::Template:
      // A null template means the file could not be used and there is nothing to build. Otherwise
      // load and build write to the same report, so a row need not say which of the two finds its
      // error.
      if (const Template* t = loader.LoadTemplate(c.path, report)) loader.BuildTemplate(*t, report);
      break;
  }
  // Content with errors can still leave objects behind. Running two frames over them makes a row
  // fail loudly if such a half-good world cannot be stepped.
  world.Frames(2);
  return report;
}

// Builds valid JSON of a chosen depth: Nested(3) gives "[[[]]]". The depth row uses 200, well past
// the reported limit of 128, so that the depth and not the syntax is at fault.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// Ends after a comma inside the open component, so it is not JSON until ProbeWith closes it.
const std::string kProbe = R"({"components": [{"type": "ContentTestProbe", )";
std::string ProbeWith(const std::string& fields) {
  return kProbe + fields + "}]}";
}

// Each row breaks one thing and names the place where an author would look for it. A missing asset
// has two rows with the same content, because it is reported twice: at the field that refers to it
// and, with an empty pointer, under the missing file's own name.
TEST(ContentErrorsTest, EveryKindNamesFilePointerAndReason) {
  // The path as given to the loader, and below it the name the same file has in errors, which
  // starts with the name of the content folder.
  const char* t = "templates/t.json";
  const char* tf = "content/templates/t.json";
  // Writes c0.json to c69.json, each with a child that names the next. With c0 as the first level,
  // c63 is the 64th, so its reference to c64 is the first to go past 64, and the row expects the
  // error in c63. The last file names c70, which is not written, but the limit stops the descent
  // long before that.
  std::vector<std::pair<std::string, std::string>> chain;
  for (int i = 0; i < 70; ++i)
    chain.emplace_back(
        "templates/c" + std::to_string(i) + ".json",
        R"({"children": [{"template": "templates/c)" + std::to_string(i + 1) + R"(.json"}]})");
  // clang-format off
  const Case cases[] = {
      {"unknown component type", {{t, R"({"components": [{"type": "Nope"}]})"}}, Load::Template, t, tf,
       "/components/0/type", "unknown component type \"Nope\""},
      {"component without a type", {{t, R"({"components": [{"speed": 1}]})"}}, Load::Template, t, tf,
       "/components/0", "needs \"type\""},
      {"Transform added as a component", {{t, R"({"components": [{"type": "Transform"}]})"}}, Load::Template, t, tf,
       "/components/0/type", "every object has a Transform"},
      {"data asset type as a component", {{t, R"({"components": [{"type": "ContentTestState"}]})"}}, Load::Template,
       t, tf, "/components/0/type", "is a data asset type"},
      {"abstract component", {{t, R"({"components": [{"type": "Component"}]})"}}, Load::Template, t, tf,
       "/components/0/type", "abstract"},
      {"unknown field", {{t, ProbeWith(R"("sped": 2)")}}, Load::Template, t, tf, "/components/0/sped",
       "unknown field \"sped\" of ContentTestProbe (fields: speed, offset"},
      {"enabled on a component without a switch", {{t, R"({"components": [{"type": "ContentTestPlain", "enabled": false}]})"}},
       Load::Template, t, tf, "/components/0/enabled", "unknown field \"enabled\""},
      {"wrong value type", {{t, ProbeWith(R"("speed": "fast")")}}, Load::Template, t, tf, "/components/0/speed",
       "expected a number, got \"fast\""},
      {"number out of range", {{t, ProbeWith(R"("speed": 1e39)")}}, Load::Template, t, tf, "/components/0/speed",
       "finite"},
      {"number below its registered range", {{t, R"({"components": [{"type": "ContentTestPlain", "reach": 1e-30}]})"}},
       Load::Template, t, tf, "/components/0/reach", "must be within 0.5 and 10 m, got 1e-30"},
      {"number above its registered range", {{t, R"({"components": [{"type": "ContentTestPlain", "reach": 1e30}]})"}},
       Load::Template, t, tf, "/components/0/reach", "must be within 0.5 and 10 m, got 1e+30"},
      {"vector number outside its registered range",
       {{t, R"({"components": [{"type": "ContentTestPlain", "extent": [1, -2, 3]}]})"}}, Load::Template, t, tf,
       "/components/0/extent/1", "must be within 0 and 100 m, got -2"},
      {"number beyond a double", {{t, ProbeWith("\n  \"speed\": 1e999")}}, Load::Template, t, tf,
       "/components/0/speed", "number 1e999 is out of range at line 2, column 12"},
      {"number beyond a double, in an array", {{t, ProbeWith(R"("offset": [0, -1e999, 0])")}}, Load::Template, t, tf,
       "/components/0/offset/1", "number -1e999 is out of range"},
      {"missing object", {{t, ProbeWith(R"("target": "Nope")")}}, Load::Template, t, tf, "/components/0/target",
       "no object \"Nope\""},
      {"missing asset, at the reference", {{t, ProbeWith(R"("state": "assets/none.json")")}}, Load::Template, t, tf,
       "/components/0/state", "missing asset \"assets/none.json\""},
      {"missing asset, at its file", {{t, ProbeWith(R"("state": "assets/none.json")")}}, Load::Template, t,
       "content/assets/none.json", "", "no such file"},
      {"asset path escaping content/", {{t, ProbeWith(R"("state": "assets/../../secret.json")")}}, Load::Template, t,
       tf, "/components/0/state", "leaves the content folder"},
      {"absolute asset path", {{t, ProbeWith(R"("state": "/etc/passwd")")}}, Load::Template, t, tf,
       "/components/0/state", "absolute path"},
      {"template path escaping content/", {{t, R"({"children": [{"template": "../x.json"}]})"}}, Load::Template, t,
       tf, "/children/0/template", "leaves the content folder"},
      {"unknown object key", {{t, R"({"children": [{"colour": 1}]})"}}, Load::Template, t, tf, "/children/0/colour",
       "unknown key \"colour\" of an object"},
      {"unknown template instance key", {{t, R"({"children": [{"template": "templates/ok.json", "components": []}]})"}},
       Load::Template, t, tf, "/children/0/components", "unknown key \"components\" of a template instance"},
      {"layer out of range", {{t, R"({"layer": 40})"}}, Load::Template, t, tf, "/layer", "outside 0-31"},
      {"position far out", {{t, R"({"position": [0, 4294967296, 0]})"}}, Load::Template, t, tf, "/position",
       "a position must lie within 100000 of its parent"},
      {"position far out, in a child", {{t, R"({"children": [{"position": [-99999999, 0, 0]}]})"}}, Load::Template, t,
       tf, "/children/0/position", "a position must lie within"},
      {"bad scale", {{t, R"({"scale": "big"})"}}, Load::Template, t, tf, "/scale", "expected a scale"},
      {"bad rotation", {{t, R"({"rotation": [1, 2]})"}}, Load::Template, t, tf, "/rotation", "Euler degrees"},
      {"children not an array", {{t, R"({"children": {}})"}}, Load::Template, t, tf, "/children",
       "expected an array of child objects"},
      {"bound event: unknown method",
       {{t, ProbeWith(R"("ping": [{"target": ".", "type": "ContentTestProbe", "method": "Nope"}])")}}, Load::Template,
       t, tf, "/components/0/ping/0/method", "no bindable method \"Nope\""},
      {"bound event: pass is not a bool",
       {{t, ProbeWith(R"("changed": [{"target": ".", "type": "ContentTestProbe", "method": "Take", "pass": "yes"}])")}},
       Load::Template, t, tf, "/components/0/changed/0/pass", "expected true or false"},
      {"bound event: missing target",
       {{t, ProbeWith(R"("ping": [{"target": "Ghost", "type": "GameObject", "method": "SetActive", "arg": true}])")}},
       Load::Template, t, tf, "/components/0/ping/0/target", "no object \"Ghost\""},
      {"unreadable template", {}, Load::Template, "templates/none.json", "content/templates/none.json", "",
       "cannot read the file: no such file"},
      {"bad JSON", {{t, "{\n  \"name\": \"x\",\n  \"children\": [\n}"}}, Load::Template, t, tf, "",
       "invalid JSON at line 4, column 1: syntax error"},
      {"JSON nested too deep", {{t, ProbeWith("\"spawns\": " + Nested(200))}}, Load::Template, t, tf, "",
       "nested deeper than 128 levels"},
      {"template file that is not an object", {{t, "[1]"}}, Load::Template, t, tf, "", "holds one object"},
      {"templates nesting each other",
       {{"templates/a.json", R"({"children": [{"template": "templates/b.json"}]})"},
        {"templates/b.json", R"({"children": [{"template": "templates/a.json"}]})"}},
       Load::Template, "templates/a.json", "content/templates/b.json", "/children/0/template",
       "cycle: templates/a.json -> templates/b.json -> templates/a.json"},
      {"template nesting itself", {{"templates/a.json", R"({"children": [{"children": [{"template": "templates/./a.json"}]}]})"}},
       Load::Template, "templates/a.json", "content/templates/a.json", "/children/0/children/0/template",
       "cycle: templates/a.json -> templates/a.json"},
      {"key given twice", {{t, ProbeWith(R"("speed": 1, "offset": [0, 0, 0], "speed": 2)")}}, Load::Template, t, tf,
       "/components/0/speed", "key \"speed\" given twice"},
      {"key given twice, deeper", {{t, R"({"children": [{"name": "a"}, {"children": [], "name": "b", "name": "c"}]})"}},
       Load::Template, t, tf, "/children/1/name", "given twice"},
      {"templates nested too deep", chain, Load::Template, "templates/c0.json", "content/templates/c63.json",
       "/children/0/template", "templates nested more than 64 deep"},
      {"asset without a type", {{"assets/x.json", R"({"value": 1})"}}, Load::Asset, "assets/x.json",
       "content/assets/x.json", "", "needs \"type\""},
      {"unknown asset type", {{"assets/x.json", R"({"type": "Nope"})"}}, Load::Asset, "assets/x.json",
       "content/assets/x.json", "/type", "unknown data asset type \"Nope\""},
      {"component type as an asset", {{"assets/x.json", R"({"type": "ContentTestProbe"})"}}, Load::Asset,
       "assets/x.json", "content/assets/x.json", "/type", "is not a data asset type"},
      {"unknown asset field", {{"assets/x.json", R"({"type": "ContentTestState", "valeu": 1})"}}, Load::Asset,
       "assets/x.json", "content/assets/x.json", "/valeu", "unknown field \"valeu\""},
      {"asset referring to a missing asset", {{"assets/x.json", R"({"type": "ContentTestState", "next": "assets/y.json"})"}},
       Load::Asset, "assets/x.json", "content/assets/x.json", "/next", "missing asset"},
      {"unknown scene key", {{"scenes/s.json", R"({"objs": []})"}}, Load::Scene, "scenes/s.json",
       "content/scenes/s.json", "/objs", "unknown key \"objs\" of a scene"},
      {"unknown scene setting", {{"scenes/s.json", R"({"settings": {"gravty": 1}})"}}, Load::Scene, "scenes/s.json",
       "content/scenes/s.json", "/settings/gravty", "unknown scene setting \"gravty\""},
      {"scene objects not an array", {{"scenes/s.json", R"({"objects": {}})"}}, Load::Scene, "scenes/s.json",
       "content/scenes/s.json", "/objects", "expected an array of root objects"},
      {"scene path without a root", {{"scenes/s.json", R"({"objects": [{"name": "A", "components": [
          {"type": "ContentTestProbe", "target": "/A"}]}]})"}},
       Load::Scene, "scenes/s.json", "content/scenes/s.json", "/objects/0/components/0/target",
       "must start with the name of a root object"},
      {"scene path to nothing", {{"scenes/s.json", R"({"objects": [{"name": "A", "components": [
          {"type": "ContentTestProbe", "target": "A/Nope"}]}]})"}},
       Load::Scene, "scenes/s.json", "content/scenes/s.json", "/objects/0/components/0/target",
       "no object \"A/Nope\" in the scene"},
      {"scene with a missing template", {{"scenes/s.json", R"({"objects": [{"template": "templates/gone.json"}]})"}},
       Load::Scene, "scenes/s.json", "content/scenes/s.json", "/objects/0/template", "missing template"},
      {"absolute scene path", {}, Load::Scene, "/tmp/s.json", "/tmp/s.json", "", "absolute path"},
      {"scene path escaping content/", {}, Load::Scene, "scenes/../../s.json", "scenes/../../s.json", "",
       "leaves the content folder"},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Adds the row's description to a failure, as the rows share the same check.
    SCOPED_TRACE(c.what);
    // Each row gets its own folder, world and report, so neither a file nor an error from an
    // earlier row can satisfy this one.
    ContentReport report = LoadCase(c);
    bool found = false;
    // One matching entry is enough. Further errors are allowed, since a single mistake may be
    // reported in more than one place.
    for (const ContentError& e : report.Errors())
      found = found || (e.file == c.file && e.pointer == c.pointer &&
                        e.reason.find(c.reason) != std::string::npos);
    // Prints the whole report beside the wanted entry, so that a changed wording or pointer can be
    // told from a missing error without a debugger.
    EXPECT_TRUE(found) << "want " << c.file << ":" << c.pointer << ": ..." << c.reason
                       << "...\ngot:\n"
                       << report.Text();
  }
}

// Checks both sides of a range check in one component: reach sits exactly on its upper bound of
// 10, while the second number of extent, 200, lies above its limit of 100.
TEST(ContentErrorsTest, AValueOutsideItsRangeLeavesTheDefaultAndOneInsideIsRead) {
  ContentTest::RegisterProbeTypes();
  TestSupport::ContentFolder folder;
  folder.Write("templates/t.json", R"({"components": [
      {"type": "ContentTestPlain", "reach": 10, "extent": [0, 200, 5]}]})");
  World world;
  ContentLoader& loader = world.Get<ContentLoader>();
  loader.SetRoot(folder.Root());
  ContentReport report;
  const Template* t = loader.LoadTemplate("templates/t.json", report);
  // A value out of range is a problem of one field, so both the load and the build must still give
  // a result.
  ASSERT_NE(t, nullptr);
  GameObject* built = loader.BuildTemplate(*t, report);
  ASSERT_NE(built, nullptr);
  auto* plain = built->GetComponent<ContentTest::Plain>();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->reach, 10);  // the bound itself is inside
  // One bad number drops the whole vector. The 0 and the 5 are within range, yet no part of [0,
  // 200, 5] is taken over and extent keeps 1 on each axis.
  EXPECT_EQ(plain->extent, Vec3(1));
  // Exactly one error: the accepted bound must add none, and the rejected vector must not be
  // reported once per number.
  ASSERT_EQ(report.Errors().size(), 1u) << report.Text();
  EXPECT_EQ(report.Errors()[0].pointer, "/components/0/extent/1");
}

// Covers the normaliser without a loader or files, so a refusal here depends on the text of the
// path alone.
TEST(ContentErrorsTest, PathsAreMadeCanonicalOrRefused) {
  struct PathCase {
    const char* in;
    const char* out;    ///< Empty when refused.
    const char* error;  ///< A part of the refusal.
  };
  // Empty parts and "." are dropped, and ".." removes the part before it:
  // "./templates//x/../enemy.json" loses ".", the empty part and "x" and becomes
  // "templates/enemy.json". A ".." with nothing left to remove leaves the folder, as in
  // "templates/../../enemy.json". In "templates/.." it does have something to remove, but nothing
  // remains, so that path is refused for naming no file.
  for (PathCase c :
       {PathCase{"templates/enemy.json", "templates/enemy.json", ""},
        PathCase{"./templates//x/../enemy.json", "templates/enemy.json", ""},
        PathCase{"templates/../../enemy.json", "", "leaves the content folder"},
        PathCase{"..", "", "leaves the content folder"},
        PathCase{"/abs/enemy.json", "", "absolute path"},
        PathCase{"C:/enemy.json", "", "absolute path"},
        PathCase{"templates\\enemy.json", "", "content paths use '/'"},
        PathCase{"", "", "empty content path"}, PathCase{"templates/..", "", "names no file"}}) {
    ContentPath p = NormaliseContentPath(c.in);
    // A refused path must come back empty, so that a caller cannot go on with a half-normalised
    // one.
    EXPECT_EQ(p.path, p.Ok() ? c.out : "") << c.in;
    // An empty part is found in any string, so for accepted rows this says nothing; the next check
    // covers them by tying Ok() to the row having no error text.
    EXPECT_THAT(p.error, testing::HasSubstr(c.error)) << c.in;
    EXPECT_EQ(p.Ok(), *c.error == 0) << c.in;
  }
}

// Text checks cannot catch a link, because "linked/t.json" has no ".." in it. The loader has to
// look at where the path really leads.
TEST(ContentErrorsTest, ALinkLeadingOutsideTheContentFolderIsRefusedOneInsideIsRead) {
  namespace fs = std::filesystem;
  ContentTest::RegisterProbeTypes();
  TestSupport::ContentFolder folder;
  // Beside the content folder and within the same temporary folder, so it is outside the root
  // without touching other parts of the disk.
  fs::path outside = folder.Root().parent_path() / "outside";
  fs::create_directories(outside / "templates");
  // Valid template text, so a refusal cannot be put down to the content. The stream is a temporary
  // that closes at the end of the statement, which puts the text on disk before the loader reads
  // it.
  std::ofstream(outside / "secret.json") << R"({"components": [{"type": "ContentTestProbe"}]})";
  std::ofstream(outside / "templates" / "t.json")
      << R"({"components": [{"type": "ContentTestProbe"}]})";
  folder.Write("templates/real.json", R"({"components": [{"type": "ContentTestProbe"}]})");
  // Two ways out: here the file itself is the link, and next a folder on the way to an ordinary
  // file is.
  fs::create_symlink(outside / "secret.json", folder.Root() / "templates" / "file-link.json");
  fs::create_symlink(outside / "templates", folder.Root() / "linked");
  // A relative target is resolved from the folder holding the link, so this one leads to
  // templates/real.json and stays inside.
  fs::create_symlink("real.json", folder.Root() / "templates" / "inside-link.json");
  struct LinkCase {
    const char* path;
    bool refused;
  } cases[] = {{"templates/file-link.json", true},
               {"linked/t.json", true},
               {"templates/inside-link.json", false}};
  for (const LinkCase& c : cases) {
    // New for each link, so that a template or an error from one link cannot affect the checks of
    // the next.
    World world;
    ContentLoader& loader = world.Get<ContentLoader>();
    loader.SetRoot(folder.Root());
    ContentReport report;
    const Template* t = loader.LoadTemplate(c.path, report);
    // The null result, the reason and the file name have to agree with the row. A refused link
    // gives all three, and the inside link gives none of them.
    EXPECT_EQ(t == nullptr, c.refused) << c.path << ": " << report.Text();
    EXPECT_EQ(report.Text().find("outside the content folder") != std::string::npos, c.refused)
        << c.path << ": " << report.Text();
    // The error names the link as content spells it, such as "content/linked/t.json", and not only
    // the place it points to.
    EXPECT_EQ(report.Text().find("content/" + std::string(c.path)) != std::string::npos, c.refused)
        << "names the file: " << report.Text();
  }
}

}  // namespace
