/*
 * Lays out the track sections and adds each one to the output as a template. A table of section
 * descriptions is built first, with floors, enemies, props and marks in section coordinates: z
 * runs from 0 at the start to the section's length, x across the track, and floor tops lie at
 * height 0. Each description is then turned into an object tree, with edge strips worked out from
 * its floors. Enemies are copied from templates on disk, so the content folder must be stored in
 * the shared path before the table is built.
 */
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tools/content_gen/rig.hpp"

namespace Gen {

namespace {

constexpr const char* kSections = "templates/game/gen/sections/";

// Set by `MakeSections` before anything else runs and read by `EnemyTemplate`. While it is empty,
// template paths would resolve against the working directory.
std::filesystem::path gContent;

/// The hand-tuned enemy template of a kind, read from content so its values stay the
/// designers'; sections copy it in place to wire a few per-placement fields.
Json EnemyTemplate(const std::string& kind) {
  // The file is read and parsed anew on each call, so the caller gets a copy it may change freely.
  // A missing file or bad JSON throws, which ends the generator before it writes anything.
  std::filesystem::path path = gContent / "templates/game/enemies" / (kind + ".json");
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Json::parse(in);
}

/// One piece of track: a box whose top is at height 0, `x0`..`x1` wide, `z0`..`z1` long.
Json Floor(const std::string& name, float x0, float x1, float z0, float z1, const char* material) {
  // With x0 = -12, x1 = 5, z0 = 24 and z1 = 30 the piece is 17 wide and 6 long, centred at (-3.5,
  // 27).
  float w = x1 - x0, l = z1 - z0;
  Json mesh = {
      {"name", "Mesh"},
      {"scale", V3(w, 1, l)},
      {"components",
       Json::array({{{"type", "MeshRenderer"},
                     {"primitive", "Box"},
                     {"material", std::string("assets/game/materials/") + material + ".json"}}})}};
  // Positions of the children are relative to the floor's centre at -0.5. The rim therefore spans
  // -1.27 to -0.97, just overlapping the floor's underside at -1, and sticks out 0.1 on either
  // side.
  Json rim = {{"name", "Rim"},
              {"position", V3(0, -0.62f, 0)},
              {"scale", V3(w + 0.2f, 0.3f, l)},
              {"components", Json::array({{{"type", "MeshRenderer"},
                                           {"primitive", "Box"},
                                           {"material", "assets/game/materials/track_rim.json"},
                                           {"castShadows", false}}})}};
  // Reaches from -16 up to -1, the underside of the floor. Its thickness follows the floor only up
  // to a size of 3, so it is at most 1.8 across under wide pieces.
  Json column = {{"name", "Column"},
                 {"position", V3(0, -8, 0)},
                 {"scale", V3(std::min(w, 3.0f) * 0.6f, 15, std::min(l, 3.0f) * 0.6f)},
                 {"components", Json::array({{{"type", "MeshRenderer"},
                                              {"primitive", "Box"},
                                              {"material", "assets/game/materials/column.json"},
                                              {"castShadows", false}}})}};
  // The size goes on the collider and not on the object's scale, which would stretch the rim and
  // column too. `RectOf` reads it back from the first component, so the collider must stay first.
  return {{"name", name},
          {"position", V3((x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f)},
          {"components", Json::array({{{"type", "BoxCollider"}, {"size", V3(w, 1, l)}}})},
          {"children", Json::array({mesh, rim, column})}};
}

/// Lane marks down the middle of a stretch: no collider, just something to read speed by.
void Marks(Json& children, float x, float z0, float z1) {
  int i = 0;
  // Marks start 2 in and repeat every 4 while more than 1 is left: a stretch from 0 to 40 gets
  // ten, at 2, 6 and so on up to 38.
  for (float z = z0 + 2; z < z1 - 1; z += 4)
    children.push_back(
        {{"name", "Mark" + std::to_string(i++)},
         {"position", V3(x, 0.01f, z)},
         {"scale", V3(0.25f, 0.02f, 1.6f)},
         {"components", Json::array({{{"type", "MeshRenderer"},
                                      {"primitive", "Box"},
                                      {"material", "assets/game/materials/track_mark.json"},
                                      {"castShadows", false}}})}});
}

/// Lane marks along a path of (x, z) points, each turned the way the path runs there: a bend
/// is announced by marks that lean into it before the floor turns.
void PathMarks(Json& children, const std::vector<std::array<float, 2>>& path, float spacing = 3) {
  int i = 0;
  // `carried` is how far into the current leg the next mark falls. Starting at half the spacing
  // keeps the first mark off the very start of the path.
  float carried = spacing * 0.5f;
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    float dx = path[k + 1][0] - path[k][0], dz = path[k + 1][1] - path[k][1];
    float length = std::sqrt(dx * dx + dz * dz);
    // x goes first because yaw 0 looks along z. The leg from (0, 20) to (-5, 32) has dx = -5 and
    // dz = 12, which gives about -22.6 degrees.
    float yaw = std::atan2(dx, dz) * 57.29578f;
    for (float d = carried; d < length; d += spacing) {
      float t = d / length;
      Json mark = {{"name", "Mark" + std::to_string(i++)},
                   {"position", V3(path[k][0] + dx * t, 0.01f, path[k][1] + dz * t)}};
      // Legs that run straight along the track leave the rotation out of the file.
      if (std::abs(yaw) > 0.01f) mark["rotation"] = V3(0, yaw, 0);
      mark["scale"] = V3(0.25f, 0.02f, 1.6f);
      mark["components"] = Json::array({{{"type", "MeshRenderer"},
                                         {"primitive", "Box"},
                                         {"material", "assets/game/materials/track_mark.json"},
                                         {"castShadows", false}}});
      children.push_back(mark);
      // Overwritten by each mark, so the last one on the leg decides. On a leg of 18 with spacing
      // 3 the marks fall at 1.5 to 16.5, and 16.5 + 3 - 18 puts the next one 1.5 into the
      // following leg; the rhythm runs on through the bends.
      carried = d + spacing - length;
    }
    if (carried >= length) carried -= length;
  }
}

/// A floor piece's top as seen from above: `x0`..`x1` by `z0`..`z1`.
struct Rect {
  float x0, x1, z0, z1;
  // Borders count as inside, so two pieces that share an edge leave no crack between them.
  bool Holds(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

// Undoes what `Floor` did, from centre and size back to borders. It relies on the layout `Floor`
// writes and on floors having no rotation.
Rect RectOf(const Json& floor) {
  const Json& p = floor["position"];
  const Json& size = floor["components"][0]["size"];
  float x = p[0].get<float>(), z = p[2].get<float>();
  float w = size[0].get<float>(), l = size[2].get<float>();
  return {x - w / 2, x + w / 2, z - l / 2, z + l / 2};
}

/// Bright strips along every edge of the floor that drops away (not where another piece of
/// the section, or the next or last section, carries on), so a player sees where it ends.
void EdgeMarks(Json& children, const Json& floors, float length) {
  // `kStep` is how finely a side is sampled, `kWidth` how wide a strip is, and `kOut` how far
  // beyond the side the test for a drop looks.
  constexpr float kStep = 0.25f, kWidth = 0.3f, kOut = 0.05f;
  std::vector<Rect> rects;
  for (const Json& f : floors) rects.push_back(RectOf(f));
  // Anything before 0 or past `length` counts as floor, since a neighbouring section joins there.
  // Without this, a strip would be laid across the track at each joint.
  auto solid = [&](float x, float z) {
    if (z < 0 || z > length) return true;
    for (const Rect& r : rects)
      if (r.Holds(x, z)) return true;
    return false;
  };
  // Counts over all floors of the section, so no two strips share a name.
  int n = 0;
  // Strips reach from 0 to 0.024 in height, a little above the lane marks' 0.02, so the two do not
  // share a surface where they cross.
  auto strip = [&](float x0, float x1, float z0, float z1) {
    children.push_back(
        {{"name", "Edge" + std::to_string(n++)},
         {"position", V3((x0 + x1) / 2, 0.012f, (z0 + z1) / 2)},
         {"scale", V3(x1 - x0, 0.024f, z1 - z0)},
         {"components", Json::array({{{"type", "MeshRenderer"},
                                      {"primitive", "Box"},
                                      {"material", "assets/game/materials/track_edge.json"},
                                      {"castShadows", false}}})}});
  };
  for (const Rect& r : rects) {
    // Each side: walk it, and lay a strip over every run of it that has a drop beyond.
    struct Side {
      // `alongZ` tells which axis the side runs along; `fixed` is its place on the other axis, and
      // the sign of `outward` points away from the floor.
      bool alongZ;
      float fixed, outward, from, to;
    } sides[] = {{true, r.x0, -kOut, r.z0, r.z1},
                 {true, r.x1, kOut, r.z0, r.z1},
                 {false, r.z0, -kOut, r.x0, r.x1},
                 {false, r.z1, kOut, r.x0, r.x1}};
    for (const Side& side : sides) {
      // Rounding keeps float error from losing a step: a side of 40 gives 160. A side that is no
      // multiple of the step is rounded to the nearest count, so 3.8 gives 15 steps, not 15.2.
      int steps = static_cast<int>(std::lround((side.to - side.from) / kStep));
      // Samples the middle of a step, so a joint that lies on a step boundary never decides the
      // answer.
      auto dropAt = [&](int i) {
        float t = side.from + (static_cast<float>(i) + 0.5f) * kStep;
        float off = side.fixed + side.outward;
        return side.alongZ ? !solid(off, t) : !solid(t, off);
      };
      // The header has no increment because both paths move `i` on. `end` always gets past `i`,
      // since the drop at `i` was just established, so the loop finishes.
      for (int i = 0; i < steps;) {
        if (!dropAt(i)) {
          ++i;
          continue;
        }
        int end = i;
        while (end < steps && dropAt(end)) ++end;
        // On the bridge section, the far side of Floor0 (x -4 to 4 at z = 10) meets a bridge from
        // -1.5 to 1.5. Steps 0 to 9 and 22 to 31 have a drop beyond, which gives one strip from -4
        // to -1.5 and another from 1.5 to 4.
        float a = side.from + static_cast<float>(i) * kStep;
        float b = side.from + static_cast<float>(end) * kStep;
        // The strip is laid inward from the side, so it rests on the floor: for that side at z =
        // 10 it covers 9.7 to 10.
        float inner = side.fixed + (side.outward < 0 ? kWidth : -kWidth);
        float lo = std::min(side.fixed, inner), hi = std::max(side.fixed, inner);
        // A run of one single step is too short to show and gets no strip.
        if (b - a >= 0.5f) {
          if (side.alongZ)
            strip(lo, hi, a, b);
          else
            strip(a, b, lo, hi);
        }
        i = end;
      }
    }
  }
}

// Refers to a template by path instead of copying it, unlike `Enemy`. A yaw of 0 is left out of
// the file.
Json Place(const std::string& path, const std::string& name, float x, float z, float yaw = 0) {
  Json o = {{"template", path}, {"name", name}, {"position", V3(x, 0, z)}};
  if (yaw != 0) o["rotation"] = V3(0, yaw, 0);
  return o;
}

Json Prop(const std::string& kind, const std::string& name, float x, float z, float yaw = 0) {
  return Place(std::string(kProps) + kind + ".json", name, x, z, yaw);
}

/// An enemy of `kind` copied in place facing the runner, with its reward and wiring.
Json Enemy(const std::string& kind, const std::string& name, float x, float z,
           const std::string& reward = "", const std::string& wall = "", Json onKilled = nullptr) {
  // The copy is already separate from other enemies of this kind, so the changes below touch this
  // one alone.
  Json e = EnemyTemplate(kind);
  e["name"] = name;
  e["position"] = V3(x, 0, z);
  // The runner moves toward positive z, so an enemy that faces it looks back along negative z.
  e["rotation"] = V3(0, 180, 0);
  // Paths inside the copy are the enemy's own; in the section they start at its name.
  for (Json& c : e["components"])
    for (auto& [key, value] : c.items())
      if (value.is_string() && value.get<std::string>().rfind("Body/", 0) == 0)
        value = name + "/" + value.get<std::string>();
  for (Json& c : e["components"])
    if (c["type"] == "EnemyController") {
      // An empty reward keeps whatever the enemy template itself says.
      if (!reward.empty()) c["rewardCollectable"] = "templates/game/pickups/" + reward + ".json";
      // `wall` is the name of another object in the same section, as given to `Prop`; the two
      // strings have to match.
      if (!wall.empty()) c["wallToEnable"] = {{"object", wall}, {"component", "DestructibleWall"}};
      if (!onKilled.is_null()) c["OnKilled"] = onKilled;
    }
  return e;
}

// Describes a section before it becomes JSON. The first three fields are filled by position, as in
// {"street", 40, true}, so their order must not change.
struct SectionDef {
  std::string file;
  // Where the next section attaches. `MakeSection` puts the "End" object here, and `EdgeMarks`
  // treats anything beyond it as floor, so the floors should reach exactly this far.
  float length;
  bool canBeFirst = false;
  bool end = false;
  // Kept apart from `things` because the edge strips are computed from floors alone.
  Json floors = Json::array();
  Json things = Json::array();
  // Supplies only the names listed in the end component. The objects themselves must also be added
  // to `things`, or those names would match no object.
  Json blockers = Json::array();
  // Where the finish trigger lies in an end section; 0 means there is none.
  float triggerZ = 0;
  /// The level numbers that may draw it; none set: every level.
  int minLevel = 0;
  // -1 stands for no upper limit, because 0 is itself a usable level number.
  int maxLevel = -1;
};

/// Adds the range fields a section sets to its `Section` component.
void AddRange(const SectionDef& s, Json& component) {
  // An unset bound is left out of the component rather than written as 0 or -1.
  if (s.minLevel > 0) component["minLevel"] = s.minLevel;
  if (s.maxLevel >= 0) component["maxLevel"] = s.maxLevel;
}

Json MakeSection(const SectionDef& s) {
  Json children = Json::array();
  for (const Json& f : s.floors) children.push_back(f);
  for (const Json& t : s.things) children.push_back(t);
  // Takes the floors from the description, not from `children`, where props and enemies are
  // already mixed in.
  EdgeMarks(children, s.floors, s.length);
  // The name has to match the `endPivot` value that both kinds of section component carry.
  children.push_back({{"name", "End"}, {"position", V3(0, 0, s.length)}});
  Json components = Json::array();
  if (s.end) {
    Json blockers = Json::array();
    // Only names go in here, in the order the blockers were added.
    for (const Json& b : s.blockers) blockers.push_back(b["name"]);
    Json end = {{"type", "SectionEndLevel"}, {"endPivot", "End"}, {"levelPassBlockers", blockers}};
    AddRange(s, end);
    components.push_back(end);
    // A boss section passes by the boss's death (OnEndAction): a finish trigger there would
    // pass the next level too when the runner crosses it.
    if (s.triggerZ > 0)
      components.push_back({{"type", "BoxCollider"},
                            {"isTrigger", true},
                            {"center", V3(0, 1.5f, s.triggerZ)},
                            {"size", V3(16, 3, 1)}});
  } else {
    // `canBeFirst` is written for ordinary sections only; setting it on an end section has no
    // effect.
    Json section = {{"type", "Section"}, {"endPivot", "End"}, {"canBeFirst", s.canBeFirst}};
    AddRange(s, section);
    components.push_back(section);
  }
  Json o = {{"name", s.file}};
  if (s.end) o["layer"] = 16;
  o["components"] = components;
  o["children"] = children;
  return o;
}

// Returns an array of one piece, 8 wide, ready to be used as a section's `floors`.
Json Straight(float length, const char* material = "track") {
  return Json::array({Floor("Floor", -4, 4, 0, length, material)});
}

// `x` comes last here, unlike in `Marks`, so that it can default to the middle. The marks land in
// `things` and so never count as floor for the edge strips.
void AddMarks(SectionDef& s, float z0, float z1, float x = 0) {
  Marks(s.things, x, z0, z1);
}

// Stands on the floor, with its centre at half its height of 2.4. The root keeps unit scale, and
// the mesh child is scaled to the collider's size.
Json Blocker(int i, float x, float z) {
  return {{"name", "Blocker" + std::to_string(i)},
          {"position", V3(x, 1.2f, z)},
          {"components", Json::array({{{"type", "BoxCollider"}, {"size", V3(1.9f, 2.4f, 0.6f)}}})},
          {"children",
           Json::array({{{"name", "Mesh"},
                         {"scale", V3(1.9f, 2.4f, 0.6f)},
                         {"components",
                          Json::array({{{"type", "MeshRenderer"},
                                        {"primitive", "Box"},
                                        {"material", "assets/game/materials/blocker.json"}}})}}})}};
}

// Made of meshes alone, so it stops nothing and passes no level. A section that ends at the arch
// also needs `triggerZ` set to the same z. The posts' inner faces are at 4 either side, right at
// the edges of an 8 wide floor.
Json FinishArch(float z) {
  auto post = [&](const char* name, float x) {
    return Json{
        {"name", name},
        {"position", V3(x, 1.8f, z)},
        {"scale", V3(0.4f, 3.6f, 0.4f)},
        {"components", Json::array({{{"type", "MeshRenderer"},
                                     {"primitive", "Box"},
                                     {"material", "assets/game/materials/finish_post.json"}}})}};
  };
  Json banner = {
      {"name", "Banner"},
      {"position", V3(0, 3.7f, z)},
      {"scale", V3(8.6f, 0.8f, 0.3f)},
      {"components", Json::array({{{"type", "MeshRenderer"},
                                   {"primitive", "Box"},
                                   {"material", "assets/game/materials/finish_banner.json"}}})}};
  Json checks = {
      {"name", "Line"},
      {"position", V3(0, 0.01f, z)},
      {"scale", V3(8, 0.02f, 0.8f)},
      {"components", Json::array({{{"type", "MeshRenderer"},
                                   {"primitive", "Box"},
                                   {"material", "assets/game/materials/finish_line.json"},
                                   {"castShadows", false}}})}};
  return {{"name", "Finish"},
          {"children", Json::array({post("PostL", -4.2f), post("PostR", 4.2f), banner, checks})}};
}

/// The boss in its arena behind standing escorts; its death passes the level, and the
/// blockers across the exit open in order.
SectionDef BossEnd(const std::string& file, int minLevel,
                   const std::vector<std::array<float, 2>>& escorts) {
  SectionDef s{file, 40};
  s.minLevel = minLevel;
  s.end = true;
  s.triggerZ = 0;
  s.floors =
      Json::array({Floor("Floor0", -4, 4, 0, 6, "track_end"), Floor("Arena", -7, 7, 6, 32, "arena"),
                   Floor("Floor1", -4, 4, 32, 40, "track_end")});
  // Names the end component that `MakeSection` puts on the section's root because `end` is set.
  Json onKilled =
      Json::array({{{"target", "."}, {"type", "SectionEndLevel"}, {"method", "OnEndAction"}}});
  int i = 0;
  for (const auto& p : escorts)
    s.things.push_back(Enemy("stander", "Escort" + std::to_string(i++), p[0], p[1], "coin"));
  s.things.push_back(Enemy("boss", "Boss", 0, 27, "", "", onKilled));
  // Centres at -3, -1, 1 and 3 with a width of 1.9 leave gaps of only 0.1, so the row closes the 8
  // wide exit that begins just behind it at 32.
  for (int b = 0; b < 4; ++b) s.blockers.push_back(Blocker(b, -3 + 2 * static_cast<float>(b), 31));
  // The same objects go into `things`, because `MakeSection` takes only their names from
  // `blockers`.
  for (const Json& b : s.blockers) s.things.push_back(b);
  s.things.push_back(FinishArch(35));
  return s;
}

// Each block fills its own description and adds it to the list, whose order becomes the order of
// the output files. Object names inside a section serve as paths for its references, so anything
// referred to needs a name of its own there.
std::vector<SectionDef> Sections() {
  std::vector<SectionDef> all;
  // Tutorial 0, steering: a long wide straight to find the stick, then a bend left and one
  // back, each wide at the turn and announced by marks that lean into it; one enemy waits
  // after each bend, with room past the last to come back for a miss.
  {
    SectionDef s{"tutorial_steer", 62};
    // Each bend piece is wide enough to cover the floors on both sides of it: Bend0 spans -12 to
    // 5, while Floor0 covers -5 to 5 and Floor1 -12 to 2. Floor1's middle is at -5, where the
    // marks and Stander0 are.
    s.floors = Json::array(
        {Floor("Floor0", -5, 5, 0, 24, "track"), Floor("Bend0", -12, 5, 24, 30, "track_alt"),
         Floor("Floor1", -12, 2, 30, 40, "track_alt"), Floor("Bend1", -12, 5, 40, 46, "track_alt"),
         Floor("Floor2", -5, 5, 46, 62, "track")});
    // The second leg already starts at z = 20, so the marks turn 4 before the bend's floor begins
    // at 24.
    PathMarks(s.things, {{0, 2}, {0, 20}, {-5, 32}, {-5, 38}, {0, 50}, {0, 60}});
    s.things.push_back(Enemy("stander", "Stander0", -5, 35, "coin"));
    s.things.push_back(Enemy("stander", "Stander1", 0, 52, "coin"));
    all.push_back(s);
  }
  // Tutorial 1, kicking: three in a row, a table among them, and a wide end to turn on after
  // a miss.
  {
    SectionDef s{"tutorial_kick", 56};
    s.floors = Json::array(
        {Floor("Floor", -5, 5, 0, 44, "track"), Floor("Pad", -6, 6, 44, 56, "track_alt")});
    // The marks end with the narrower floor and leave the pad plain.
    AddMarks(s, 0, 44);
    s.things.push_back(Enemy("stander", "Stander0", 0, 14, "coin"));
    s.things.push_back(Prop("table", "Table", 2.2f, 20));
    s.things.push_back(Enemy("stander", "Stander1", -1.5f, 26, "coin"));
    s.things.push_back(Enemy("stander", "Stander2", 1.5f, 35, "speedup"));
    all.push_back(s);
  }
  // Tutorial 2, crowds: a tight group that one crowd kick scatters.
  {
    SectionDef s{"tutorial_crowd", 44};
    s.floors = Json::array({Floor("Floor", -5, 5, 0, 44, "track")});
    AddMarks(s, 0, 44);
    const float ring[][2] = {{0, 24},       {-1.4f, 23},    {1.4f, 23},   {-0.8f, 25.4f},
                             {0.8f, 25.4f}, {-1.8f, 26.2f}, {1.8f, 26.2f}};
    int i = 0;
    for (auto& p : ring) {
      // Only the first enemy, the one in the middle, gives the tornado; the rest give coins.
      s.things.push_back(
          Enemy("stander", "Crowd" + std::to_string(i), p[0], p[1], i == 0 ? "tornado" : "coin"));
      ++i;
    }
    all.push_back(s);
  }
  // Ordinary sections.
  {
    SectionDef s{"street", 40, true};
    // With no lower bound set, this serves all levels up to and including 9.
    s.maxLevel = 9;
    s.floors = Json::array({Floor("Floor", -5, 5, 0, 40, "track")});
    AddMarks(s, 0, 40);
    s.things.push_back(Enemy("stander", "Stander0", 0, 14, "coin"));
    s.things.push_back(Prop("table", "Table", 2.6f, 18));
    s.things.push_back(Prop("chair", "Chair", 1.6f, 18.2f, 90));
    s.things.push_back(Enemy("walker", "Walker0", -2, 24, "coin"));
    s.things.push_back(Enemy("walker", "Walker1", 2, 31, "coin"));
    all.push_back(s);
  }
  {
    SectionDef s{"crates", 40, true};
    s.minLevel = 6;
    s.maxLevel = 17;
    s.floors = Straight(40, "track_alt");
    AddMarks(s, 0, 40);
    s.things.push_back(Prop("crates", "Crates0", -2.6f, 12));
    s.things.push_back(Enemy("stander", "Stander0", 0, 16, "coin"));
    s.things.push_back(Prop("crates", "Crates1", 2.6f, 21, 30));
    s.things.push_back(Enemy("stander", "Stander1", 1, 27, "coin"));
    s.things.push_back(Enemy("shooter", "Shooter0", -2, 35));
    all.push_back(s);
  }
  {
    SectionDef s{"bar", 44, true};
    s.maxLevel = 11;
    s.floors = Straight(44);
    AddMarks(s, 0, 44);
    s.things.push_back(Prop("table", "Table", 0, 18));
    // The three chairs are turned toward the table: a chair looks along positive z by default, so
    // yaw 90 makes the one at negative x look to positive x, and 180 turns the rear one back.
    s.things.push_back(Prop("chair", "ChairL", -1.2f, 18, 90));
    s.things.push_back(Prop("chair", "ChairR", 1.2f, 18, -90));
    s.things.push_back(Prop("chair", "ChairB", 0, 19.2f, 180));
    s.things.push_back(Enemy("stander", "Stander0", -1.3f, 16.6f, "coin"));
    s.things.push_back(Enemy("stander", "Stander1", 1.3f, 16.6f));
    s.things.push_back(Enemy("stander", "Stander2", -1.5f, 20.2f, "coin"));
    s.things.push_back(Enemy("stander", "Stander3", 1.5f, 20.2f));
    s.things.push_back(Prop("barrel", "Barrel", 3, 28));
    s.things.push_back(Enemy("walker", "Walker0", -2, 34, "tornado"));
    all.push_back(s);
  }
  {
    SectionDef s{"bridge", 42};
    s.minLevel = 12;
    // The middle piece is 3 wide between two of 8, so strips also appear on the ends of the wide
    // pieces, beside the bridge.
    s.floors = Json::array({Floor("Floor0", -4, 4, 0, 10, "track"),
                            Floor("Bridge", -1.5f, 1.5f, 10, 32, "track_bridge"),
                            Floor("Floor1", -4, 4, 32, 42, "track")});
    AddMarks(s, 10, 32);
    s.things.push_back(Enemy("walker", "Walker0", 0, 16, "coin"));
    s.things.push_back(Enemy("walker", "Walker1", 0, 28, "speedup"));
    s.things.push_back(Enemy("stander", "Stander0", 1.5f, 37));
    all.push_back(s);
  }
  {
    SectionDef s{"shooters", 40};
    s.minLevel = 6;
    s.floors = Straight(40, "track_alt");
    AddMarks(s, 0, 40);
    s.things.push_back(Prop("crates", "CratesL", -2.4f, 17));
    s.things.push_back(Prop("crates", "CratesR", 2.4f, 17, -20));
    // In front of the crates, not behind: a shooter the runner cannot reach shoots on into
    // the next section.
    s.things.push_back(Enemy("shooter", "Shooter0", -2.2f, 14.5f, "coin"));
    s.things.push_back(Enemy("shooter", "Shooter1", 2.2f, 14.5f));
    s.things.push_back(Enemy("walker", "Walker0", 0, 30, "speedup"));
    all.push_back(s);
  }
  {
    SectionDef s{"barrels", 42};
    s.minLevel = 8;
    s.maxLevel = 15;
    s.floors = Straight(42);
    AddMarks(s, 0, 42);
    s.things.push_back(Prop("barrel", "BarrelL", -2.6f, 19));
    s.things.push_back(Prop("barrel", "BarrelR", 2.6f, 24));
    // Each of the five stands within 6 of both barrels, the `influenceRadius` that the barrel prop
    // sets; the farthest is about 5.4 away.
    const float crowd[][2] = {{0, 21}, {-1.2f, 22}, {1.2f, 22}, {-0.6f, 23.4f}, {0.6f, 23.4f}};
    int i = 0;
    for (auto& p : crowd) {
      s.things.push_back(
          Enemy("stander", "Crowd" + std::to_string(i), p[0], p[1], i == 0 ? "tornado" : "coin"));
      ++i;
    }
    s.things.push_back(Enemy("walker", "Walker0", 0, 34));
    all.push_back(s);
  }
  {
    SectionDef s{"guarded_wall", 38};
    s.minLevel = 8;
    s.floors = Straight(38);
    AddMarks(s, 0, 38);
    s.things.push_back(Enemy("walker", "Walker0", -2, 10, "coin"));
    s.things.push_back(Enemy("walker", "Walker1", 2, 13));
    // The wall's collider is 8.3 wide on a floor of 8, so there is no way round it.
    s.things.push_back(Prop("wall_plain", "Wall", 0, 25));
    // The last argument is the name of the wall placed above; `Enemy` writes it into the guard's
    // `wallToEnable`.
    s.things.push_back(Enemy("stander", "Guard", 0, 22, "coin", "Wall"));
    s.things.push_back(Enemy("stander", "Stander0", -1.5f, 32));
    all.push_back(s);
  }
  {
    SectionDef s{"bounce_wall", 38};
    s.minLevel = 5;
    s.maxLevel = 14;
    s.floors = Straight(38, "track_alt");
    AddMarks(s, 0, 38);
    s.things.push_back(Enemy("stander", "Stander0", 0, 12, "coin"));
    s.things.push_back(Enemy("stander", "Stander1", -0.8f, 21.5f));
    s.things.push_back(Enemy("stander", "Stander2", 0.8f, 22));
    // Uses the variant whose `canBeBounceDestroyed` is true, with two standers close in front of
    // it.
    s.things.push_back(Prop("wall_bounce", "Wall", 0, 26));
    s.things.push_back(Enemy("walker", "Walker0", 1.5f, 33, "coin"));
    all.push_back(s);
  }
  {
    SectionDef s{"split", 44};
    s.minLevel = 10;
    s.maxLevel = 15;
    // The lanes leave a gap of 1.6 between them, from -0.8 to 0.8. `EdgeMarks` finds it by itself
    // and lines both of its sides.
    s.floors = Json::array(
        {Floor("Floor0", -4, 4, 0, 12, "track"), Floor("LaneL", -4.6f, -0.8f, 12, 32, "track_alt"),
         Floor("LaneR", 0.8f, 4.6f, 12, 32, "track_alt"), Floor("Floor1", -4, 4, 32, 44, "track")});
    // 2.7 is the middle of a lane that runs from 0.8 to 4.6, so each lane gets its own line of
    // marks.
    AddMarks(s, 12, 32, -2.7f);
    AddMarks(s, 12, 32, 2.7f);
    s.things.push_back(Enemy("stander", "StanderL", -2.8f, 20, "coin"));
    s.things.push_back(Enemy("stander", "StanderR", 2.8f, 24, "coin"));
    s.things.push_back(Enemy("shooter", "Shooter0", 0, 40));
    all.push_back(s);
  }
  // Early levels: walkers and furniture only.
  {
    SectionDef s{"cafe", 40, true};
    s.maxLevel = 8;
    s.floors = Json::array({Floor("Floor", -5, 5, 0, 40, "track")});
    AddMarks(s, 0, 40);
    s.things.push_back(Prop("table", "TableL", -2.4f, 13));
    s.things.push_back(Prop("chair", "ChairL", -1.3f, 13, -90));
    s.things.push_back(Enemy("stander", "Stander0", 0.5f, 15, "coin"));
    s.things.push_back(Prop("table", "TableR", 2.4f, 24));
    s.things.push_back(Prop("chair", "ChairR", 1.3f, 24, 90));
    s.things.push_back(Enemy("walker", "Walker0", -1.5f, 26, "coin"));
    s.things.push_back(Enemy("stander", "Stander1", 1, 33, "coin"));
    all.push_back(s);
  }
  {
    SectionDef s{"alley", 40};
    s.maxLevel = 7;
    s.floors = Json::array({Floor("Floor", -5, 5, 0, 40, "track_alt")});
    AddMarks(s, 0, 40);
    s.things.push_back(Enemy("walker", "Walker0", 0, 14, "coin"));
    s.things.push_back(Prop("barrel", "Barrel", -3.2f, 20));
    s.things.push_back(Enemy("walker", "Walker1", 1.5f, 24, "coin"));
    s.things.push_back(Enemy("walker", "Walker2", -1.5f, 32, "tornado"));
    all.push_back(s);
  }
  // Late levels: denser crowds, narrower floors, more shooters.
  {
    SectionDef s{"crowd_square", 44, true};
    // Of the sections that may come first, only this one and the gauntlet reach beyond level 17.
    // Limiting either one leaves later levels with less choice for their opening.
    s.minLevel = 12;
    s.floors = Json::array({Floor("Floor", -5, 5, 0, 44, "track")});
    AddMarks(s, 0, 44);
    const float crowd[][2] = {{0, 18},     {-1.3f, 19}, {1.3f, 19},  {-2.6f, 20}, {2.6f, 20},
                              {-0.7f, 21}, {0.7f, 21},  {-1.9f, 22}, {1.9f, 22}};
    int i = 0;
    for (auto& p : crowd) {
      s.things.push_back(
          Enemy("stander", "Crowd" + std::to_string(i), p[0], p[1], i == 0 ? "tornado" : "coin"));
      ++i;
    }
    s.things.push_back(Enemy("walker", "Walker0", -2, 30));
    s.things.push_back(Enemy("walker", "Walker1", 1.5f, 36, "coin"));
    all.push_back(s);
  }
  {
    SectionDef s{"narrow_walkers", 42};
    s.minLevel = 13;
    s.floors = Json::array({Floor("Floor0", -4, 4, 0, 8, "track"),
                            Floor("Narrow", -1.5f, 1.5f, 8, 36, "track_alt"),
                            Floor("Floor1", -4, 4, 36, 42, "track")});
    AddMarks(s, 8, 36);
    s.things.push_back(Enemy("walker", "Walker0", -0.5f, 14, "speedup"));
    s.things.push_back(Enemy("walker", "Walker1", 1, 20, "coin"));
    s.things.push_back(Enemy("walker", "Walker2", 0, 26));
    s.things.push_back(Enemy("stander", "Stander0", 0.8f, 32, "coin"));
    all.push_back(s);
  }
  {
    SectionDef s{"crate_lane", 40};
    s.minLevel = 14;
    s.floors = Json::array({Floor("Floor", -2.5f, 2.5f, 0, 40, "track_alt")});
    AddMarks(s, 0, 40);
    s.things.push_back(Enemy("walker", "Walker0", 0, 12, "coin"));
    s.things.push_back(Enemy("walker", "Walker2", -1.2f, 20, "coin"));
    // The pile stands on the right of a floor only 5 wide and leaves the left half open.
    s.things.push_back(Prop("crates", "Crates", 1.6f, 24, 20));
    s.things.push_back(Enemy("walker", "Walker1", 0.8f, 28));
    s.things.push_back(Enemy("stander", "Stander0", 1.2f, 35, "speedup"));
    all.push_back(s);
  }
  {
    SectionDef s{"gauntlet", 44, true};
    s.minLevel = 16;
    s.floors = Json::array({Floor("Floor", -2, 2, 0, 44, "track")});
    AddMarks(s, 0, 44);
    s.things.push_back(Enemy("walker", "Walker0", -1, 10, "coin"));
    s.things.push_back(Enemy("walker", "Walker1", 1, 14));
    // The guard is listed before its wall here and after it in the guarded wall section; the link
    // is by name.
    s.things.push_back(Enemy("stander", "Guard", 0, 22, "coin", "Wall"));
    s.things.push_back(Prop("wall_plain", "Wall", 0, 25));
    s.things.push_back(Enemy("walker", "Walker2", -1, 33, "coin"));
    s.things.push_back(Enemy("stander", "Stander0", 1, 38));
    all.push_back(s);
  }
  // End sections.
  {
    SectionDef s{"end_finish", 26};
    // The ranges of the three end sections overlap so that no level lacks one: up to 5 there is
    // only this, from 6 the wall joins, from 10 the boss, and past 15 those two remain.
    s.maxLevel = 15;
    s.end = true;
    // Same z as the arch below, so crossing the painted line and entering the trigger coincide;
    // the floor runs on for another 8.
    s.triggerZ = 18;
    s.floors = Straight(26, "track_end");
    s.things.push_back(Enemy("walker", "Walker0", 0, 8, "coin"));
    s.things.push_back(FinishArch(18));
    all.push_back(s);
  }
  {
    SectionDef s{"end_wall", 30};
    s.minLevel = 6;
    s.end = true;
    s.triggerZ = 22;
    s.floors = Straight(30, "track_end");
    // No enemy is wired to this wall, unlike the guarded ones.
    s.things.push_back(Prop("wall_plain", "Wall", 0, 12));
    s.things.push_back(Enemy("stander", "Stander0", 1.5f, 6));
    s.things.push_back(FinishArch(22));
    all.push_back(s);
  }
  all.push_back(BossEnd("end_boss", 10, {{-2.5f, 13}, {2.5f, 13}}));
  return all;
}

}  // namespace

void MakeSections(Output& out, const std::filesystem::path& content) {
  // Has to come before `Sections()`, which reads the enemy templates through it.
  gContent = content;
  // The full list is built before the first file is added, so an unreadable enemy template throws
  // while the output still holds no sections.
  for (const SectionDef& s : Sections())
    out.Add(std::string(kSections) + s.file + ".json", MakeSection(s));
}

}  // namespace Gen
