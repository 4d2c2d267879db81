#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tools/content_gen/rig.hpp"

namespace Gen {

namespace {

constexpr const char* kSections = "templates/game/gen/sections/";

std::filesystem::path gContent;

/// The hand-tuned enemy template of a kind, read from content so its values stay the
/// designers'; sections copy it in place to wire a few per-placement fields.
Json EnemyTemplate(const std::string& kind) {
  std::filesystem::path path = gContent / "templates/game/enemies" / (kind + ".json");
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Json::parse(in);
}

/// One piece of track: a box whose top is at height 0, `x0`..`x1` wide, `z0`..`z1` long.
Json Floor(const std::string& name, float x0, float x1, float z0, float z1, const char* material) {
  float w = x1 - x0, l = z1 - z0;
  Json mesh = {
      {"name", "Mesh"},
      {"scale", V3(w, 1, l)},
      {"components",
       Json::array({{{"type", "MeshRenderer"},
                     {"primitive", "Box"},
                     {"material", std::string("assets/game/materials/") + material + ".json"}}})}};
  Json rim = {{"name", "Rim"},
              {"position", V3(0, -0.62f, 0)},
              {"scale", V3(w + 0.2f, 0.3f, l)},
              {"components", Json::array({{{"type", "MeshRenderer"},
                                           {"primitive", "Box"},
                                           {"material", "assets/game/materials/track_rim.json"},
                                           {"castShadows", false}}})}};
  Json column = {{"name", "Column"},
                 {"position", V3(0, -8, 0)},
                 {"scale", V3(std::min(w, 3.0f) * 0.6f, 15, std::min(l, 3.0f) * 0.6f)},
                 {"components", Json::array({{{"type", "MeshRenderer"},
                                              {"primitive", "Box"},
                                              {"material", "assets/game/materials/column.json"},
                                              {"castShadows", false}}})}};
  return {{"name", name},
          {"position", V3((x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f)},
          {"components", Json::array({{{"type", "BoxCollider"}, {"size", V3(w, 1, l)}}})},
          {"children", Json::array({mesh, rim, column})}};
}

/// Lane marks down the middle of a stretch: no collider, just something to read speed by.
void Marks(Json& children, float x, float z0, float z1) {
  int i = 0;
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
  Json e = EnemyTemplate(kind);
  e["name"] = name;
  e["position"] = V3(x, 0, z);
  e["rotation"] = V3(0, 180, 0);
  // Paths inside the copy are the enemy's own; in the section they start at its name.
  for (Json& c : e["components"])
    for (auto& [key, value] : c.items())
      if (value.is_string() && value.get<std::string>().rfind("Body/", 0) == 0)
        value = name + "/" + value.get<std::string>();
  for (Json& c : e["components"])
    if (c["type"] == "EnemyController") {
      if (!reward.empty()) c["rewardCollectable"] = "templates/game/pickups/" + reward + ".json";
      if (!wall.empty()) c["wallToEnable"] = {{"object", wall}, {"component", "DestructibleWall"}};
      if (!onKilled.is_null()) c["OnKilled"] = onKilled;
    }
  return e;
}

struct SectionDef {
  std::string file;
  float length;
  bool canBeFirst = false;
  bool end = false;
  Json floors = Json::array();
  Json things = Json::array();
  Json blockers = Json::array();
  float triggerZ = 0;
};

Json MakeSection(const SectionDef& s) {
  Json children = Json::array();
  for (const Json& f : s.floors) children.push_back(f);
  for (const Json& t : s.things) children.push_back(t);
  children.push_back({{"name", "End"}, {"position", V3(0, 0, s.length)}});
  Json components = Json::array();
  if (s.end) {
    Json blockers = Json::array();
    for (const Json& b : s.blockers) blockers.push_back(b["name"]);
    components.push_back(
        {{"type", "SectionEndLevel"}, {"endPivot", "End"}, {"levelPassBlockers", blockers}});
    // A boss section passes by the boss's death (OnEndAction): a finish trigger there would
    // pass the next level too when the runner crosses it.
    if (s.triggerZ > 0)
      components.push_back({{"type", "BoxCollider"},
                            {"isTrigger", true},
                            {"center", V3(0, 1.5f, s.triggerZ)},
                            {"size", V3(16, 3, 1)}});
  } else {
    components.push_back({{"type", "Section"}, {"endPivot", "End"}, {"canBeFirst", s.canBeFirst}});
  }
  Json o = {{"name", s.file}};
  if (s.end) o["layer"] = 16;
  o["components"] = components;
  o["children"] = children;
  return o;
}

Json Straight(float length, const char* material = "track") {
  return Json::array({Floor("Floor", -4, 4, 0, length, material)});
}

void AddMarks(SectionDef& s, float z0, float z1, float x = 0) {
  Marks(s.things, x, z0, z1);
}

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

std::vector<SectionDef> Sections() {
  std::vector<SectionDef> all;
  // Tutorial 0, steering: the track bends left, then right; one enemy waits on each bend.
  {
    SectionDef s{"tutorial_steer", 56};
    s.floors = Json::array(
        {Floor("Floor0", -4, 4, 0, 16, "track"), Floor("Floor1", -9, -1, 16, 30, "track_alt"),
         Floor("Floor2", -4, 4, 30, 42, "track"), Floor("Floor3", 1, 9, 42, 50, "track_alt"),
         Floor("Floor4", -4, 9, 50, 56, "track")});
    AddMarks(s, 0, 16);
    AddMarks(s, 16, 30, -5);
    AddMarks(s, 30, 42);
    s.things.push_back(Enemy("stander", "Stander0", -5, 26, "coin"));
    s.things.push_back(Enemy("stander", "Stander1", 5, 47, "coin"));
    all.push_back(s);
  }
  // Tutorial 1, kicking: three in a row, a table among them.
  {
    SectionDef s{"tutorial_kick", 44};
    s.floors = Straight(44);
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
    s.floors = Straight(44);
    AddMarks(s, 0, 44);
    const float ring[][2] = {{0, 24},       {-1.4f, 23},    {1.4f, 23},   {-0.8f, 25.4f},
                             {0.8f, 25.4f}, {-1.8f, 26.2f}, {1.8f, 26.2f}};
    int i = 0;
    for (auto& p : ring) {
      s.things.push_back(
          Enemy("stander", "Crowd" + std::to_string(i), p[0], p[1], i == 0 ? "tornado" : "coin"));
      ++i;
    }
    all.push_back(s);
  }
  // Ordinary sections.
  {
    SectionDef s{"street", 40, true};
    s.floors = Straight(40);
    AddMarks(s, 0, 40);
    s.things.push_back(Enemy("stander", "Stander0", 0, 14, "coin"));
    s.things.push_back(Prop("table", "Table", 2.6f, 18));
    s.things.push_back(Prop("chair", "Chair", 1.6f, 18.2f, 90));
    s.things.push_back(Enemy("walker", "Walker0", -2, 24, "coin"));
    s.things.push_back(Enemy("walker", "Walker1", 2, 31, "speedup"));
    all.push_back(s);
  }
  {
    SectionDef s{"crates", 40, true};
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
    s.floors = Straight(44);
    AddMarks(s, 0, 44);
    s.things.push_back(Prop("table", "Table", 0, 18));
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
    s.floors = Json::array({Floor("Floor0", -4, 4, 0, 10, "track"),
                            Floor("Bridge", -1.5f, 1.5f, 10, 32, "track_bridge"),
                            Floor("Floor1", -4, 4, 32, 42, "track")});
    AddMarks(s, 10, 32);
    s.things.push_back(Enemy("walker", "Walker0", 0, 20, "coin"));
    s.things.push_back(Enemy("walker", "Walker1", 0, 28, "coin"));
    s.things.push_back(Enemy("stander", "Stander0", 1.5f, 37));
    all.push_back(s);
  }
  {
    SectionDef s{"shooters", 40};
    s.floors = Straight(40, "track_alt");
    AddMarks(s, 0, 40);
    s.things.push_back(Prop("crates", "CratesL", -2.4f, 17));
    s.things.push_back(Prop("crates", "CratesR", 2.4f, 17, -20));
    s.things.push_back(Enemy("shooter", "Shooter0", -2.4f, 20.5f, "coin"));
    s.things.push_back(Enemy("shooter", "Shooter1", 2.4f, 20.5f));
    s.things.push_back(Enemy("walker", "Walker0", 0, 30, "speedup"));
    all.push_back(s);
  }
  {
    SectionDef s{"barrels", 42};
    s.floors = Straight(42);
    AddMarks(s, 0, 42);
    s.things.push_back(Prop("barrel", "BarrelL", -2.6f, 19));
    s.things.push_back(Prop("barrel", "BarrelR", 2.6f, 24));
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
    s.floors = Straight(38);
    AddMarks(s, 0, 38);
    s.things.push_back(Enemy("walker", "Walker0", -2, 10, "coin"));
    s.things.push_back(Enemy("walker", "Walker1", 2, 13));
    s.things.push_back(Prop("wall_plain", "Wall", 0, 25));
    s.things.push_back(Enemy("stander", "Guard", 0, 22, "coin", "Wall"));
    s.things.push_back(Enemy("stander", "Stander0", -1.5f, 32));
    all.push_back(s);
  }
  {
    SectionDef s{"bounce_wall", 38};
    s.floors = Straight(38, "track_alt");
    AddMarks(s, 0, 38);
    s.things.push_back(Enemy("stander", "Stander0", 0, 12, "coin"));
    s.things.push_back(Enemy("stander", "Stander1", -0.8f, 21.5f));
    s.things.push_back(Enemy("stander", "Stander2", 0.8f, 22));
    s.things.push_back(Prop("wall_bounce", "Wall", 0, 26));
    s.things.push_back(Enemy("walker", "Walker0", 1.5f, 33, "coin"));
    all.push_back(s);
  }
  {
    SectionDef s{"split", 44};
    s.floors = Json::array(
        {Floor("Floor0", -4, 4, 0, 12, "track"), Floor("LaneL", -4.5f, -1.2f, 12, 32, "track_alt"),
         Floor("LaneR", 1.2f, 4.5f, 12, 32, "track_alt"), Floor("Floor1", -4, 4, 32, 44, "track")});
    AddMarks(s, 12, 32, -2.85f);
    AddMarks(s, 12, 32, 2.85f);
    s.things.push_back(Enemy("stander", "StanderL", -2.8f, 20, "coin"));
    s.things.push_back(Enemy("stander", "StanderR", 2.8f, 24, "coin"));
    s.things.push_back(Enemy("shooter", "Shooter0", 0, 40));
    all.push_back(s);
  }
  // End sections.
  {
    SectionDef s{"end_finish", 26};
    s.end = true;
    s.triggerZ = 18;
    s.floors = Straight(26, "track_end");
    s.things.push_back(Enemy("walker", "Walker0", 0, 8, "coin"));
    s.things.push_back(FinishArch(18));
    all.push_back(s);
  }
  {
    SectionDef s{"end_wall", 30};
    s.end = true;
    s.triggerZ = 22;
    s.floors = Straight(30, "track_end");
    s.things.push_back(Prop("wall_plain", "Wall", 0, 12));
    s.things.push_back(Enemy("stander", "Stander0", 1.5f, 6));
    s.things.push_back(FinishArch(22));
    all.push_back(s);
  }
  {
    SectionDef s{"end_boss", 40};
    s.end = true;
    s.triggerZ = 0;
    s.floors = Json::array({Floor("Floor0", -4, 4, 0, 6, "track_end"),
                            Floor("Arena", -7, 7, 6, 32, "arena"),
                            Floor("Floor1", -4, 4, 32, 40, "track_end")});
    Json onKilled =
        Json::array({{{"target", "."}, {"type", "SectionEndLevel"}, {"method", "OnEndAction"}}});
    s.things.push_back(Enemy("stander", "Escort0", -2.5f, 16, "coin"));
    s.things.push_back(Enemy("stander", "Escort1", 2.5f, 16, "coin"));
    s.things.push_back(Enemy("boss", "Boss", 0, 24, "", "", onKilled));
    for (int i = 0; i < 4; ++i)
      s.blockers.push_back(Blocker(i, -3 + 2 * static_cast<float>(i), 31));
    for (const Json& b : s.blockers) s.things.push_back(b);
    s.things.push_back(FinishArch(35));
    all.push_back(s);
  }
  return all;
}

}  // namespace

void MakeSections(Output& out, const std::filesystem::path& content) {
  gContent = content;
  for (const SectionDef& s : Sections())
    out.Add(std::string(kSections) + s.file + ".json", MakeSection(s));
}

}  // namespace Gen
