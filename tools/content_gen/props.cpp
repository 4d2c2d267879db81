/*
 * Builds the breakable props as JSON object trees and hands each one to the output as a template
 * file. Small helpers make the single pieces, the prop functions arrange them around an origin on
 * the ground, and a root object above them carries the component that governs the breaking.
 * Nothing is kept between calls, so a changed number here shows up directly as a changed generated
 * file.
 */
#include <cmath>

#include "tools/content_gen/rig.hpp"

namespace Gen {

namespace {

/// A breakable piece: a kinematic body with a box collider on the environment layer, and its
/// look on a child so the collider keeps the object's unit scale.
Json Piece(const std::string& name, Json position, Json size, const std::string& material,
           float mass, const char* shape = "Box", Json rotation = nullptr) {
  // One `size` drives both the mesh scale and the collider below, so the two cannot drift apart.
  // The collider stays a box even when `shape` is a cylinder.
  Json mesh = {
      {"name", "Mesh"},
      {"scale", size},
      {"components",
       Json::array({{{"type", "MeshRenderer"}, {"primitive", shape}, {"material", material}}})}};
  Json o = {{"name", name}, {"layer", 14}, {"position", position}};
  // A null rotation leaves the key out altogether. `Json` keeps keys in the order they are added,
  // so moving this line would change the text that the check mode compares.
  if (!rotation.is_null()) o["rotation"] = rotation;
  o["components"] =
      Json::array({{{"type", "Rigidbody"}, {"mass", Num(mass)}, {"isKinematic", true}},
                   {{"type", "BoxCollider"}, {"size", size}}});
  o["children"] = Json::array({mesh});
  return o;
}

std::string Mat(const char* name) {
  return std::string("assets/game/materials/") + name + ".json";
}

// The root gets no collider or body of its own; those sit on the parts. The three reaction numbers
// are what a caller tunes per kind of furniture.
Json Furniture(const std::string& name, Json parts, float directional, float explosion,
               float upwards) {
  return {{"name", name},
          {"layer", 14},
          {"components",
           Json::array({{{"type", "DestructibleFurniture"},
                         {"directionalReaction", Num(directional)},
                         {"explosionReaction", Num(explosion)},
                         {"upwardsReaction", Num(upwards)},
                         {"destroyBehavior", 2},
                         {"destroyLaterDelay", 3},
                         {"laterDieEffectTemplate", "templates/game/effects/poof.json"}}})},
          {"children", parts}};
}

// The top is 0.1 thick around 0.78, so its underside is at 0.73; legs 0.73 tall and centred at
// 0.365 reach from the ground exactly up to it.
Json Table() {
  Json parts = Json::array({Piece("Top", V3(0, 0.78f, 0), V3(1.6f, 0.1f, 1.0f), Mat("wood"), 8)});
  int i = 0;
  for (float x : {-0.7f, 0.7f})
    for (float z : {-0.4f, 0.4f})
      parts.push_back(Piece("Leg" + std::to_string(i++), V3(x, 0.365f, z), V3(0.1f, 0.73f, 0.1f),
                            Mat("wood_dark"), 2));
  return Furniture("Table", parts, 1, 0.5f, 0.6f);
}

// The legs end at 0.42, the underside of the seat (0.46 less half of 0.08). The back is at
// negative z, so an unturned chair faces positive z, and the yaws given to chairs in the sections
// build on that.
Json Chair() {
  Json parts =
      Json::array({Piece("Seat", V3(0, 0.46f, 0), V3(0.5f, 0.08f, 0.5f), Mat("chair"), 3),
                   Piece("Back", V3(0, 0.82f, -0.22f), V3(0.5f, 0.6f, 0.06f), Mat("chair"), 2)});
  int i = 0;
  for (float x : {-0.2f, 0.2f})
    for (float z : {-0.2f, 0.2f})
      parts.push_back(Piece("Leg" + std::to_string(i++), V3(x, 0.21f, z), V3(0.06f, 0.42f, 0.06f),
                            Mat("wood_dark"), 1));
  return Furniture("Chair", parts, 1.2f, 0.4f, 0.8f);
}

// Heights stack without gaps: the lower pair fills 0 to 0.8, Crate2 0.8 to 1.6 and the small
// Crate3 1.6 to 2.1. The small yaws only make the pile look uneven.
Json Crates() {
  Json parts =
      Json::array({Piece("Crate0", V3(-0.42f, 0.4f, 0), V3(0.8f, 0.8f, 0.8f), Mat("crate"), 6),
                   Piece("Crate1", V3(0.42f, 0.4f, 0.05f), V3(0.8f, 0.8f, 0.8f), Mat("crate"), 6,
                         "Box", V3(0, 8, 0)),
                   Piece("Crate2", V3(0, 1.2f, 0), V3(0.8f, 0.8f, 0.8f), Mat("crate_light"), 6,
                         "Box", V3(0, -12, 0)),
                   Piece("Crate3", V3(0.1f, 1.85f, 0), V3(0.5f, 0.5f, 0.5f), Mat("crate"), 3, "Box",
                         V3(0, 20, 0))});
  return Furniture("Crates", parts, 1, 0.8f, 0.5f);
}

/// A red barrel in staves around a core; breaking it sets off a blast.
Json Barrel() {
  Json parts = Json::array();
  for (int i = 0; i < 6; ++i) {
    // The angle is needed twice: in degrees for the stave's own yaw, in radians for its place on
    // the circle. Stave1 has a = 60, so it stands at about (0.26, 0.15) and is turned by the same
    // 60 to face outward.
    float a = static_cast<float>(i) * 60.0f;
    float r = a * 3.14159265f / 180.0f;
    parts.push_back(Piece("Stave" + std::to_string(i),
                          V3(std::sin(r) * 0.3f, 0.55f, std::cos(r) * 0.3f), V3(0.3f, 1.1f, 0.08f),
                          Mat(i % 2 ? "barrel" : "barrel_dark"), 3, "Box", V3(0, a, 0)));
  }
  // Spans 1.09 to 1.15 and so dips 0.01 into the staves, which end at 1.1.
  parts.push_back(
      Piece("Lid", V3(0, 1.12f, 0), V3(0.62f, 0.06f, 0.62f), Mat("barrel_band"), 2, "Cylinder"));
  // Built by hand rather than through `Furniture`, because it sets extra fields and needs a second
  // component beside the furniture one.
  Json barrel = {
      {"name", "Barrel"},
      {"layer", 14},
      {"components", Json::array({{{"type", "DestructibleFurniture"},
                                   {"directionalReaction", Num(0.6f)},
                                   {"explosionReaction", Num(1.5f)},
                                   {"upwardsReaction", Num(1.2f)},
                                   {"debrisPassThroughEnemies", true},
                                   {"destroyBehavior", 3},
                                   {"destroyLaterDelay", Num(0.6f)},
                                   {"laterDieEffectTemplate", "templates/game/effects/blast.json"},
                                   {"playExplosionSounds", true}},
                                  {{"type", "ExplodeOnDestructibleDestroy"},
                                   {"influenceRadius", 6},
                                   {"radialForce", 20},
                                   {"upwardsForce", 6}}})},
      {"children", parts}};
  return barrel;
}

/// A brick wall across the track. The wall's own box takes the break; the bricks fly.
Json Wall(const std::string& name, bool bounce, const std::string& brick,
          const std::string& brick2) {
  Json parts = Json::array();
  const int cols = 6, rows = 4;
  // `cols` is an int, but the float 8.0f keeps the division fractional: each brick gets about
  // 1.333 of the width.
  const float width = 8.0f / cols, height = 0.62f;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      // Odd and even rows move 0.15 opposite ways, which staggers the joints by 0.3. The outermost
      // bricks then reach about 4.13 from the middle, which is why the wall's collider is 8.3 wide
      // and not 8.
      float shift = (y % 2) ? 0.15f : -0.15f;
      parts.push_back(Piece("Brick" + std::to_string(y) + std::to_string(x),
                            V3(-4 + width * (static_cast<float>(x) + 0.5f) + shift,
                               height * (static_cast<float>(y) + 0.5f), 0),
                            V3(width - 0.04f, height - 0.04f, 0.45f),
                            Mat(((x + y) % 2) ? brick.c_str() : brick2.c_str()), 4));
    }
  // `hitCollider` points at the BoxCollider listed just above it on this same object, so that
  // component must stay here.
  return {{"name", name},
          {"layer", 14},
          {"components",
           Json::array({{{"type", "BoxCollider"},
                         {"center", V3(0, height * rows * 0.5f, 0)},
                         {"size", V3(8.3f, height * rows, 0.5f)}},
                        {{"type", "DestructibleWall"},
                         {"hitCollider", {{"object", "."}, {"component", "BoxCollider"}}},
                         {"canBeBounceDestroyed", bounce},
                         {"directionalReaction", 1},
                         {"destroyBehavior", 2},
                         {"destroyLaterDelay", 3},
                         {"laterDieEffectTemplate", "templates/game/effects/poof.json"}}})},
          {"children", parts}};
}

}  // namespace

// The file names are a contract with the sections, whose `Prop` builds the same path from `kProps`
// and a kind such as "wall_plain". Rename one here and the sections point at nothing.
void MakeProps(Output& out) {
  out.Add(std::string(kProps) + "table.json", Table());
  out.Add(std::string(kProps) + "chair.json", Chair());
  out.Add(std::string(kProps) + "crates.json", Crates());
  out.Add(std::string(kProps) + "barrel.json", Barrel());
  out.Add(std::string(kProps) + "wall_plain.json",
          Wall("WallPlain", false, "brick", "brick_light"));
  out.Add(std::string(kProps) + "wall_bounce.json",
          Wall("WallBounce", true, "brick_cracked", "brick_cracked_light"));
}

}  // namespace Gen
