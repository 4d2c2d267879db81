/*
 * Builds the game's characters as JSON: primitive meshes, keyed animation clips, two animator
 * controllers and a body template per kind, each handed to the output under its path. Tables of
 * bones and ragdoll bodies shape the skeleton, and a kind's look sets widths, head size and
 * accessories while bone names stay fixed, so one set of clips fits them all. Clips are posed in
 * code, mostly by copying a base pose and changing a few bones. The generated files refer to each
 * other by path and name, so clip, parameter, state and bone names must agree across the functions
 * here.
 */
#include <cmath>
#include <functional>

#include "tools/content_gen/rig.hpp"

namespace Gen {

namespace {

// Used both to store the generated files and to write references to them, so the two sides move
// together when it changes.
constexpr const char* kGenAssets = "assets/game/gen/";
constexpr const char* kGenTemplates = "templates/game/gen/";

/// One bone of the shared humanoid skeleton: every kind has the same bones, so one set of
/// clips plays on all of them; kinds differ by width, accessories, colour and overall scale.
struct Bone {
  const char* name;
  const char* parent;  ///< nullptr for the hips.
  float x, y, z;       ///< Local position at bulk 1; x is scaled by the kind's bulk.
};

// Hips must stay first, because `AddCharacter` grows the tree from entry 0, and it must be the
// only bone without a parent, because any other root would never be reached. Positions add up
// along the chain: the chest rests at 0.96 + 0.1 + 0.22 = 1.28, and a foot at 0.96 - 0.04 - 0.44 -
// 0.42 = 0.06. Left bones lie at negative x.
const Bone kBones[] = {
    {"Hips", nullptr, 0, 0.96f, 0},           {"Spine", "Hips", 0, 0.1f, 0},
    {"Chest", "Spine", 0, 0.22f, 0},          {"Head", "Chest", 0, 0.3f, 0},
    {"UpperArmL", "Chest", -0.25f, 0.2f, 0},  {"LowerArmL", "UpperArmL", 0, -0.28f, 0},
    {"HandL", "LowerArmL", 0, -0.25f, 0},     {"UpperArmR", "Chest", 0.25f, 0.2f, 0},
    {"LowerArmR", "UpperArmR", 0, -0.28f, 0}, {"HandR", "LowerArmR", 0, -0.25f, 0},
    {"UpperLegL", "Hips", -0.12f, -0.04f, 0}, {"LowerLegL", "UpperLegL", 0, -0.44f, 0},
    {"FootL", "LowerLegL", 0, -0.42f, 0},     {"UpperLegR", "Hips", 0.12f, -0.04f, 0},
    {"LowerLegR", "UpperLegR", 0, -0.44f, 0}, {"FootR", "LowerLegR", 0, -0.42f, 0},
};

const Bone* FindBone(const std::string& name) {
  for (const Bone& b : kBones)
    if (name == b.name) return &b;
  return nullptr;
}

/// "Hips/Spine/Chest" for "Chest": the path below the animated root.
std::string BonePath(const std::string& name) {
  // Climbs parent by parent, so "LowerArmL" gives "Hips/Spine/Chest/UpperArmL/LowerArmL". A name
  // that is not in the table comes back unchanged.
  const Bone* b = FindBone(name);
  if (!b) return name;
  if (!b->parent) return b->name;
  return BonePath(b->parent) + "/" + b->name;
}

// Describes one primitive attached to a bone. A null offset or rotation leaves its key out of the
// JSON instead of writing a null value.
Json Part(const std::string& bone, const char* shape, Json size, Json offset,
          const std::string& color, Json rotation = nullptr) {
  Json p = {{"bone", bone}, {"shape", shape}, {"size", size}};
  if (!offset.is_null()) p["offset"] = offset;
  if (!rotation.is_null()) p["rotation"] = rotation;
  p["color"] = color;
  return p;
}

/// The low-poly mesh of a kind: one or more primitives per bone.
Json MakeMesh(const Look& k) {
  // Bulk widens and deepens the body parts but leaves their heights alone: at bulk 1.35 the hips
  // are 0.36 * 1.35 = 0.486 wide and still 0.2 high. Head parts scale by `hs` and ignore bulk, so
  // a heavy kind can have a small head. Since heights do not change, the meshes keep fitting the
  // fixed bone lengths.
  float b = k.bulk, hs = k.headSize;
  Json parts = Json::array();
  parts.push_back(Part("Hips", "Box", V3(0.36f * b, 0.2f, 0.22f * b), nullptr, k.trousers));
  // The belt is 0.02 wider and deeper than the hips box it wraps, so its faces stand clear of it.
  // The chest stripe uses the same trick with 0.01.
  parts.push_back(Part("Hips", "Box", V3(0.38f * b, 0.05f, 0.24f * b), V3(0, 0.08f, 0), k.accent));
  // The belly sphere is pushed 0.05 towards +z, the side the eyes are on, so it bulges only
  // forwards.
  if (k.belly)
    parts.push_back(
        Part("Spine", "Sphere", V3(0.46f * b, 0.4f, 0.4f * b), V3(0, 0.12f, 0.05f), k.shirt));
  else
    parts.push_back(Part("Spine", "Box", V3(0.34f * b, 0.24f, 0.21f * b), V3(0, 0.1f, 0), k.shirt));
  parts.push_back(Part("Chest", "Box", V3(0.46f * b, 0.32f, 0.26f * b), V3(0, 0.14f, 0), k.shirt));
  // A stripe across the chest makes the facing read from behind and in front.
  parts.push_back(Part("Chest", "Box", V3(0.47f * b, 0.07f, 0.27f * b), V3(0, 0.2f, 0), k.accent));
  parts.push_back(
      Part("Head", "Sphere", V3(0.3f * hs, 0.32f * hs, 0.3f * hs), V3(0, 0.15f * hs, 0), k.skin));
  parts.push_back(Part("Head", "Box", V3(0.05f * hs, 0.06f * hs, 0.04f * hs),
                       V3(-0.06f * hs, 0.17f * hs, 0.14f * hs), "#1A1A22"));
  parts.push_back(Part("Head", "Box", V3(0.05f * hs, 0.06f * hs, 0.04f * hs),
                       V3(0.06f * hs, 0.17f * hs, 0.14f * hs), "#1A1A22"));
  // Headgear is exclusive, with a helmet winning over a cap and plain hair as the fallback. The
  // crown is tested separately and is added on top of whichever was chosen.
  if (k.helmet) {
    parts.push_back(Part("Head", "Sphere", V3(0.36f * hs, 0.26f * hs, 0.36f * hs),
                         V3(0, 0.24f * hs, -0.01f), k.hair));
  } else if (k.cap) {
    parts.push_back(Part("Head", "Cylinder", V3(0.31f * hs, 0.06f * hs, 0.31f * hs),
                         V3(0, 0.27f * hs, 0), k.hair));
    parts.push_back(Part("Head", "Box", V3(0.22f * hs, 0.03f * hs, 0.14f * hs),
                         V3(0, 0.24f * hs, 0.17f * hs), k.hair));
  } else {
    parts.push_back(Part("Head", "Box", V3(0.31f * hs, 0.1f * hs, 0.31f * hs),
                         V3(0, 0.28f * hs, -0.02f * hs), k.hair));
  }
  if (k.crown) {
    parts.push_back(Part("Head", "Cylinder", V3(0.3f * hs, 0.06f * hs, 0.3f * hs),
                         V3(0, 0.33f * hs, 0), k.accent));
    for (int i = 0; i < 5; ++i) {
      // 1.2566 radians is a fifth of a full turn, so the five spikes stand 72 degrees apart,
      // starting with one at the front where sin is 0 and cos is 1.
      float a = static_cast<float>(i) * 1.2566f;
      parts.push_back(Part("Head", "Box", V3(0.05f * hs, 0.12f * hs, 0.05f * hs),
                           V3(std::sin(a) * 0.13f * hs, 0.4f * hs, std::cos(a) * 0.13f * hs),
                           k.accent));
    }
  }
  for (const char* side : {"L", "R"}) {
    std::string s = side;
    // Left is negative x, as in the bone table, so the sign moves each shoulder pad outwards on
    // its own side.
    float sx = s == "L" ? -1.0f : 1.0f;
    // Of the kinds built below, the stander (1.35) and the boss (1.3) pass this limit, while the
    // walker (0.95) does not.
    if (b > 1.2f)  // shoulder pads for the heavy kinds
      parts.push_back(Part("UpperArm" + s, "Sphere", V3(0.2f * b, 0.16f, 0.2f * b),
                           V3(0.02f * sx, -0.02f, 0), k.accent));
    parts.push_back(Part("UpperArm" + s, "Capsule", V3(0.12f * b, 0.14f, 0.12f * b),
                         V3(0, -0.14f, 0), k.shirt));
    parts.push_back(
        Part("LowerArm" + s, "Capsule", V3(0.1f * b, 0.13f, 0.1f * b), V3(0, -0.13f, 0), k.skin));
    parts.push_back(
        Part("Hand" + s, "Sphere", V3(0.11f * b, 0.12f, 0.11f * b), V3(0, -0.04f, 0), k.skin));
    parts.push_back(Part("UpperLeg" + s, "Capsule", V3(0.16f * b, 0.23f, 0.16f * b),
                         V3(0, -0.22f, 0), k.trousers));
    parts.push_back(Part("LowerLeg" + s, "Capsule", V3(0.13f * b, 0.22f, 0.13f * b),
                         V3(0, -0.21f, 0), k.trousers));
    parts.push_back(
        Part("Foot" + s, "Box", V3(0.14f * b, 0.09f, 0.27f), V3(0, -0.02f, 0.06f), k.shoes));
  }
  return {{"type", "SkinnedMesh"}, {"parts", parts}};
}

/// A ragdoll body on a bone: mass and collider.
struct RagdollBody {
  const char* bone;
  float mass;
  const char* collider;  ///< "Box", "Sphere" or "Capsule".
  float a, b, c;         ///< Box size, or sphere radius, or capsule radius and height.
  float cy;              ///< Collider centre height in the bone's space.
};

// Chest, hands and feet have no body of their own. The spine box is centred 0.2 above its bone and
// is 0.5 high, so it reaches from -0.05 to 0.45 and covers the chest as well. The masses add up to
// 64 and are multiplied by the kind's bulk, which makes the stander 86.4. A bone named here must
// also exist in the bone table, since the lookup goes from bone to body.
const RagdollBody kRagdoll[] = {
    {"Hips", 12, "Box", 0.36f, 0.22f, 0.24f, 0},
    {"Spine", 15, "Box", 0.44f, 0.5f, 0.26f, 0.2f},
    {"Head", 5, "Sphere", 0.16f, 0, 0, 0.15f},
    {"UpperArmL", 3, "Capsule", 0.06f, 0.3f, 0, -0.14f},
    {"LowerArmL", 2, "Capsule", 0.055f, 0.3f, 0, -0.15f},
    {"UpperArmR", 3, "Capsule", 0.06f, 0.3f, 0, -0.14f},
    {"LowerArmR", 2, "Capsule", 0.055f, 0.3f, 0, -0.15f},
    {"UpperLegL", 7, "Capsule", 0.08f, 0.44f, 0, -0.22f},
    {"LowerLegL", 4, "Capsule", 0.07f, 0.46f, 0, -0.22f},
    {"UpperLegR", 7, "Capsule", 0.08f, 0.44f, 0, -0.22f},
    {"LowerLegR", 4, "Capsule", 0.07f, 0.46f, 0, -0.22f},
};

const RagdollBody* FindBody(const std::string& bone) {
  for (const RagdollBody& r : kRagdoll)
    if (bone == r.bone) return &r;
  return nullptr;
}

/// The nearest ancestor bone that carries a ragdoll body.
std::string BodyParent(const std::string& bone) {
  // Skips ancestors without a body: the head's parent is the chest, which has none, so the answer
  // is the spine. The hips have no ancestor and give an empty string, which tells the caller to
  // make no joint.
  const Bone* b = FindBone(bone);
  while (b && b->parent) {
    if (FindBody(b->parent)) return b->parent;
    b = FindBone(b->parent);
  }
  return "";
}

/// The bone tree as template objects; with `ragdoll` each body bone gets a kinematic
/// rigid body, a collider on the enemy layer and a joint to its parent body.
Json BoneObject(const Bone& bone, const Look& k, bool ragdoll,
                const std::function<void(const std::string&, Json&)>& extra) {
  // Builds one bone and then calls itself for each bone that names it as parent, so a call on the
  // hips yields the whole skeleton. Only x is scaled by bulk, which sets arms and legs further
  // apart without changing the height.
  Json o = {{"name", bone.name}};
  // The layer goes on every bone object of a ragdoll kind, including those without a body.
  if (ragdoll) o["layer"] = 8;
  o["position"] = V3(bone.x * k.bulk, bone.y, bone.z);
  Json components = Json::array();
  if (ragdoll) {
    if (const RagdollBody* r = FindBody(bone.name)) {
      float bulk = k.bulk;
      components.push_back({{"type", "Rigidbody"},
                            {"mass", Num(r->mass * bulk)},
                            {"isKinematic", true},
                            {"drag", Num(0.05f)},
                            {"angularDrag", Num(0.5f)}});
      std::string type = std::string(r->collider) + "Collider";
      Json col = {{"type", type}, {"center", V3(0, r->cy, 0)}};
      if (type == "BoxCollider")
        col["size"] = V3(r->a * bulk, r->b, r->c * bulk);
      else if (type == "SphereCollider")
        col["radius"] = Num(r->a * k.headSize);
      else {
        col["radius"] = Num(r->a * bulk);
        col["height"] = Num(r->b);
        col["direction"] = 1;
      }
      components.push_back(col);
      std::string parent = BodyParent(bone.name);
      if (!parent.empty()) {
        // Forearms and shins get a joint that bends mostly one way, with swings of 70 and 20
        // degrees and 10 of twist. The other joints swing 45 degrees both ways and twist 30.
        bool limb = std::string(bone.name).find("Lower") != std::string::npos;
        components.push_back(
            {{"type", "ConeTwistJoint"},
             {"connectedBody", {{"object", BonePath(parent)}, {"component", "Rigidbody"}}},
             {"lowTwistLimit", limb ? -10 : -30},
             {"highTwistLimit", limb ? 10 : 30},
             {"swing1Limit", limb ? 70 : 45},
             {"swing2Limit", limb ? 20 : 45}});
      }
    }
  }
  if (!components.empty()) o["components"] = components;
  Json children = Json::array();
  for (const Bone& child : kBones)
    if (child.parent && std::string(child.parent) == bone.name)
      children.push_back(BoneObject(child, k, ragdoll, extra));
  // Runs for every bone, after its child bones are added and before the empty check below. Hands
  // and feet have no child bones, so what is attached here may be their only child.
  extra(bone.name, children);
  if (!children.empty()) o["children"] = children;
  return o;
}

// ---------------------------------------------------------------------------------------------
// Clips

/// Euler degrees per bone, and the hips' offset from their rest position.
struct Pose {
  // A bone missing from this map is written as 0, 0, 0 in the clip, not left as the previous key
  // had it. Each pose therefore has to name every bone that should be turned.
  std::map<std::string, std::array<float, 3>> rot;
  std::array<float, 3> hips{0, 0, 0};
};

struct Key {
  float t;
  Pose pose;
};

// Every clip gets one rotation track for each bone listed here, even if it never moves. A pose may
// name other bones, but their rotations are not written; the hands are absent, so they keep their
// place on the forearm.
const char* const kAnimated[] = {"Hips",      "Spine",     "Chest",     "Head",      "UpperArmL",
                                 "LowerArmL", "UpperArmR", "LowerArmR", "UpperLegL", "LowerLegL",
                                 "FootL",     "UpperLegR", "LowerLegR", "FootR"};

/// Arms hanging a little away from the body: the rest of every pose.
Pose Stand() {
  Pose p;
  p.rot["UpperArmL"] = {0, 0, -8};
  p.rot["UpperArmR"] = {0, 0, 8};
  p.rot["LowerArmL"] = {-10, 0, 0};
  p.rot["LowerArmR"] = {-10, 0, 0};
  return p;
}

// Takes the pose by value and returns the changed copy, so a base pose can be reused freely. The
// rotation is replaced, not added to: bending `fist` with -100 drops its earlier -60.
Pose With(Pose p, const std::string& bone, float x, float y, float z) {
  p.rot[bone] = {x, y, z};
  return p;
}

// Replaces the whole hip offset, including one set by an earlier call on the same pose.
Pose Hips(Pose p, float x, float y, float z) {
  p.hips = {x, y, z};
  return p;
}

struct Curve {
  std::string parameter;
  std::vector<std::pair<float, float>> keys;
};

// In the clips below the first key is at 0 and the last at `length`, and a looping clip ends in
// the stance it began with, so the wrap does not show.
struct ClipDef {
  std::string file;
  float length;
  bool loop;
  std::vector<Key> keys;
  std::vector<Curve> curves;
};

Json MakeClip(const ClipDef& c) {
  Json transforms = Json::array();
  // Pose offsets are relative to the rest position, but the track holds absolute positions. The
  // 0.96 must equal the hips' height in the bone table: an offset of -0.06 is written as 0.9.
  Json hipsKeys = Json::array();
  for (const Key& k : c.keys)
    hipsKeys.push_back(Json::array(
        {Num(k.t), Num(k.pose.hips[0]), Num(0.96f + k.pose.hips[1]), Num(k.pose.hips[2])}));
  transforms.push_back({{"path", "Hips"},
                        {"property", "Position"},
                        {"interpolation", "Smooth"},
                        {"keys", hipsKeys}});
  for (const char* bone : kAnimated) {
    Json keys = Json::array();
    for (const Key& k : c.keys) {
      auto it = k.pose.rot.find(bone);
      std::array<float, 3> r = it == k.pose.rot.end() ? std::array<float, 3>{0, 0, 0} : it->second;
      keys.push_back(Json::array({Num(k.t), Num(r[0]), Num(r[1]), Num(r[2])}));
    }
    transforms.push_back({{"path", BonePath(bone)},
                          {"property", "EulerRotation"},
                          {"interpolation", "Smooth"},
                          {"keys", keys}});
  }
  Json clip = {{"type", "AnimationClip"},
               {"length", Num(c.length)},
               {"loop", c.loop},
               {"transforms", transforms}};
  if (!c.curves.empty()) {
    Json params = Json::array();
    // Constant interpolation makes these curves switches: a value holds until the next key instead
    // of sliding towards it.
    for (const Curve& curve : c.curves) {
      Json keys = Json::array();
      for (auto [t, v] : curve.keys) keys.push_back(Json::array({Num(t), Num(v)}));
      params.push_back(
          {{"parameter", curve.parameter}, {"interpolation", "Constant"}, {"keys", keys}});
    }
    clip["parameters"] = params;
  }
  return clip;
}

/// The foot curves of a kick: the striking foot's collider is on from `on` to `off`.
std::vector<Curve> FootCurves(bool left, float on, float off, float length) {
  // For `kick_0` the striking foot reads 0 from the start, 1 from 0.16 and 0 again from 0.44. The
  // other foot gets a flat zero curve, so each kick clip writes both parameters.
  Curve strike{left ? "left_foot_trigger" : "right_foot_trigger",
               {{0, 0}, {on, 1}, {off, 0}, {length, 0}}};
  Curve other{left ? "right_foot_trigger" : "left_foot_trigger", {{0, 0}, {length, 0}}};
  return {strike, other};
}

// The file names given here are the ones the controllers ask for through `ClipPath`, several of
// them built from a prefix and a number, so a renamed or renumbered clip has to be changed there
// too.
std::vector<ClipDef> Clips() {
  std::vector<ClipDef> clips;
  Pose s = Stand();
  // Idles: breathing, looking round, arms folded, shaking a fist.
  clips.push_back({"idle_0",
                   2.0f,
                   true,
                   {{0, s}, {1.0f, Hips(With(s, "Chest", 4, 0, 0), 0, -0.015f, 0)}, {2.0f, s}}});
  clips.push_back({"idle_1",
                   3.0f,
                   true,
                   {{0, s},
                    {0.8f, With(With(s, "Head", 0, -40, 0), "Chest", 0, -10, 0)},
                    {1.6f, With(s, "Head", 0, 0, 0)},
                    {2.3f, With(With(s, "Head", 0, 40, 0), "Chest", 0, 10, 0)},
                    {3.0f, s}}});
  Pose folded = s;
  folded.rot["UpperArmL"] = {-35, 0, -20};
  folded.rot["UpperArmR"] = {-35, 0, 20};
  folded.rot["LowerArmL"] = {-95, 40, 0};
  folded.rot["LowerArmR"] = {-95, -40, 0};
  clips.push_back({"idle_2",
                   2.4f,
                   true,
                   {{0, Hips(folded, 0.03f, 0, 0)},
                    {1.2f, Hips(With(folded, "Spine", 0, 0, 4), -0.03f, -0.01f, 0)},
                    {2.4f, Hips(folded, 0.03f, 0, 0)}}});
  // Only the forearm moves in this clip, between -60 and -100 degrees, which gives two shakes in
  // 1.2 s.
  Pose fist = With(With(s, "UpperArmR", -150, 0, 20), "LowerArmR", -60, 0, 0);
  clips.push_back({"idle_3",
                   1.2f,
                   true,
                   {{0, fist},
                    {0.3f, With(fist, "LowerArmR", -100, 0, 0)},
                    {0.6f, fist},
                    {0.9f, With(fist, "LowerArmR", -100, 0, 0)},
                    {1.2f, fist}}});
  Pose cheer = With(With(s, "UpperArmL", -170, 0, -25), "UpperArmR", -170, 0, 25);
  clips.push_back(
      {"idle_extra",
       1.6f,
       false,
       {{0, s},
        {0.3f, Hips(With(With(s, "UpperLegL", -20, 0, 0), "LowerLegL", 40, 0, 0), 0, -0.12f, 0)},
        {0.55f, Hips(cheer, 0, 0.25f, 0)},
        {0.85f, Hips(cheer, 0, 0, 0)},
        {1.1f, Hips(With(cheer, "Head", -20, 0, 0), 0, 0.15f, 0)},
        {1.6f, s}}});
  // Locomotion.
  auto stride = [](float leg, float knee, float arm, float lean, float bob) {
    // One half of a step with the left leg forward; a negative x angle swings a limb to the front.
    // With leg 45, knee 80 and arm 45, the left thigh is at -45 and the right at 45, the left knee
    // bends 24 and the right 80, and the arms swing against the legs.
    Pose p = Stand();
    p.rot["Spine"] = {lean, 0, 0};
    p.rot["UpperLegL"] = {-leg, 0, 0};
    p.rot["UpperLegR"] = {leg, 0, 0};
    p.rot["LowerLegL"] = {knee * 0.3f, 0, 0};
    p.rot["LowerLegR"] = {knee, 0, 0};
    p.rot["UpperArmL"] = {arm, 0, -8};
    p.rot["UpperArmR"] = {-arm, 0, 8};
    p.rot["LowerArmL"] = {-70, 0, 0};
    p.rot["LowerArmR"] = {-70, 0, 0};
    p.hips = {0, bob, 0};
    return p;
  };
  auto mirror = [](Pose p) {
    // Gives the other half of the step by exchanging left and right limbs. It reads from `p` and
    // writes to `m`, so the second assignment does not see the first. Sideways angles change sign:
    // the right arm's 8 becomes -8 on the left. Hips, spine, chest, head and feet are copied as
    // they are, so this suits only poses where those do not turn or lean sideways.
    Pose m = p;
    auto swap = [&](const char* a, const char* b) {
      m.rot[a] = p.rot[b];
      m.rot[b] = p.rot[a];
      m.rot[a][2] = -p.rot[b][2];
      m.rot[b][2] = -p.rot[a][2];
    };
    swap("UpperLegL", "UpperLegR");
    swap("LowerLegL", "LowerLegR");
    swap("UpperArmL", "UpperArmR");
    swap("LowerArmL", "LowerArmR");
    return m;
  };
  // The contact pose and the passing pose make up half a cycle, and their mirrors make up the
  // rest, with keys every 0.15 s.
  Pose runA = stride(45, 80, 45, 14, -0.02f), runPass = stride(0, 60, 0, 14, 0.05f);
  clips.push_back({"run",
                   0.6f,
                   true,
                   {{0, runA},
                    {0.15f, runPass},
                    {0.3f, mirror(runA)},
                    {0.45f, mirror(runPass)},
                    {0.6f, runA}}});
  Pose walkA = stride(25, 20, 20, 4, -0.01f), walkPass = stride(0, 25, 0, 4, 0.02f);
  // The stride pose bends the elbows to -70 for running; walking lets the arms hang straighter.
  // The mirrored keys are made from these changed poses.
  walkA.rot["LowerArmL"] = walkA.rot["LowerArmR"] = {-20, 0, 0};
  walkPass.rot["LowerArmL"] = walkPass.rot["LowerArmR"] = {-20, 0, 0};
  clips.push_back({"walk",
                   1.0f,
                   true,
                   {{0, walkA},
                    {0.25f, walkPass},
                    {0.5f, mirror(walkA)},
                    {0.75f, mirror(walkPass)},
                    {1.0f, walkA}}});
  // Guard stance: fists up, knees soft.
  Pose guard = s;
  guard.rot["UpperArmL"] = {-60, 0, -15};
  guard.rot["UpperArmR"] = {-60, 0, 15};
  guard.rot["LowerArmL"] = {-110, 0, 0};
  guard.rot["LowerArmR"] = {-110, 0, 0};
  guard.rot["UpperLegL"] = {-15, 0, -8};
  guard.rot["UpperLegR"] = {15, 0, 8};
  guard.rot["LowerLegL"] = {20, 0, 0};
  guard.rot["LowerLegR"] = {20, 0, 0};
  guard.rot["Spine"] = {8, 0, 0};
  clips.push_back({"fight",
                   0.8f,
                   true,
                   {{0, Hips(guard, 0, -0.06f, 0)},
                    {0.4f, Hips(guard, 0, -0.02f, 0)},
                    {0.8f, Hips(guard, 0, -0.06f, 0)}}});
  // Kicks, in their order along "Kick": 0 the sprint flying kick (left), 0.25 the crowd spin
  // kick, then four random ones (0.75 is the other left-footed one). The striking leg reaches
  // out fully while its foot curve is 1.
  auto chamber = [&](bool left, float thigh, float knee) {
    // Starts from the guard stance, so everything except the named leg stays on guard. The thigh
    // is passed as a positive lift and negated here: `chamber(true, 70, 110)` puts the left thigh
    // at -70 and the shin at 110.
    Pose p = guard;
    std::string sd = left ? "L" : "R";
    p.rot["UpperLeg" + sd] = {-thigh, 0, 0};
    p.rot["LowerLeg" + sd] = {knee, 0, 0};
    return p;
  };
  {
    Pose tuck = Hips(chamber(true, 70, 110), 0, 0.15f, 0);
    tuck.rot["UpperLegR"] = {-40, 0, 0};
    tuck.rot["LowerLegR"] = {110, 0, 0};
    // The flying pose is held from 0.24 to 0.4, inside the foot's active window of 0.16 to 0.44.
    // The other kicks that hold their strike keep it inside their window in the same way, so times
    // and window must be moved together.
    Pose fly = Hips(tuck, 0, 0.4f, 0.35f);
    fly.rot["UpperLegL"] = {-95, 0, 0};
    fly.rot["LowerLegL"] = {0, 0, 0};
    fly.rot["FootL"] = {-30, 0, 0};
    fly.rot["Spine"] = {-25, 0, 0};
    fly.rot["UpperArmL"] = {40, 0, -60};
    fly.rot["UpperArmR"] = {40, 0, 60};
    clips.push_back({"kick_0",
                     0.7f,
                     false,
                     {{0, guard},
                      {0.12f, tuck},
                      {0.24f, fly},
                      {0.4f, fly},
                      {0.55f, Hips(chamber(true, 40, 60), 0, 0.05f, 0.2f)},
                      {0.7f, guard}},
                     FootCurves(true, 0.16f, 0.44f, 0.7f)});
  }
  {
    Pose spinOut = Hips(guard, 0, 0.05f, 0);
    spinOut.rot["UpperLegR"] = {-10, 0, 85};
    spinOut.rot["LowerLegR"] = {0, 0, 0};
    spinOut.rot["UpperArmL"] = {0, 0, -80};
    spinOut.rot["UpperArmR"] = {0, 0, 80};
    spinOut.rot["Spine"] = {0, 0, -20};
    // The full turn is split into steps of 120 degrees. The closing guard pose keeps the hips at
    // 360, the same facing as 0, so the keyed angle never runs backwards.
    Pose a = spinOut, b = spinOut, c = spinOut;
    a.rot["Hips"] = {0, 120, 0};
    b.rot["Hips"] = {0, 240, 0};
    c.rot["Hips"] = {0, 360, 0};
    Pose end = guard;
    end.rot["Hips"] = {0, 360, 0};
    Pose start = chamber(false, 50, 90);
    clips.push_back({"kick_1",
                     0.75f,
                     false,
                     {{0, guard}, {0.1f, start}, {0.25f, a}, {0.4f, b}, {0.55f, c}, {0.75f, end}},
                     FootCurves(false, 0.16f, 0.55f, 0.75f)});
  }
  {
    Pose snap = chamber(false, 105, 0);
    snap.rot["Spine"] = {-15, 0, 0};
    snap.rot["FootR"] = {-25, 0, 0};
    clips.push_back({"kick_2",
                     0.6f,
                     false,
                     {{0, guard},
                      {0.12f, chamber(false, 80, 120)},
                      {0.22f, snap},
                      {0.34f, snap},
                      {0.46f, chamber(false, 60, 90)},
                      {0.6f, guard}},
                     FootCurves(false, 0.15f, 0.36f, 0.6f)});
  }
  {
    Pose round = guard;
    round.rot["Hips"] = {0, 55, 0};
    round.rot["UpperLegL"] = {-70, 0, -75};
    round.rot["LowerLegL"] = {5, 0, 0};
    round.rot["Spine"] = {0, 0, 25};
    round.rot["UpperLegR"] = {0, 0, 5};
    // The hips already turn 30 degrees while the knee is raised, on the way to 55 at the strike,
    // so the turn leads into the kick.
    Pose cham = chamber(true, 70, 120);
    cham.rot["Hips"] = {0, 30, 0};
    clips.push_back({"kick_3",
                     0.65f,
                     false,
                     {{0, guard},
                      {0.12f, cham},
                      {0.24f, round},
                      {0.36f, round},
                      {0.5f, chamber(true, 40, 80)},
                      {0.65f, guard}},
                     FootCurves(true, 0.16f, 0.4f, 0.65f)});
  }
  {
    Pose side = guard;
    side.rot["Hips"] = {0, -70, 0};
    side.rot["UpperLegR"] = {-90, 0, 40};
    side.rot["LowerLegR"] = {0, 0, 0};
    side.rot["Spine"] = {-10, 0, -30};
    side.rot["UpperLegL"] = {0, 0, -10};
    // Used both before and after the strike, so the leg folds back the way it came before
    // returning to guard.
    Pose cham = chamber(false, 90, 130);
    cham.rot["Hips"] = {0, -50, 0};
    clips.push_back(
        {"kick_4",
         0.65f,
         false,
         {{0, guard}, {0.13f, cham}, {0.25f, side}, {0.38f, side}, {0.5f, cham}, {0.65f, guard}},
         FootCurves(false, 0.17f, 0.42f, 0.65f)});
  }
  {
    // The left leg is tucked as well, because the body leaves the ground: the hips rise to 0.2
    // here and to 0.35 at the strike.
    Pose jump = Hips(chamber(false, 60, 100), 0, 0.2f, 0);
    jump.rot["UpperLegL"] = {-50, 0, 0};
    jump.rot["LowerLegL"] = {100, 0, 0};
    Pose high = Hips(jump, 0, 0.35f, 0.2f);
    high.rot["UpperLegR"] = {-135, 0, 0};
    high.rot["LowerLegR"] = {10, 0, 0};
    high.rot["Spine"] = {-20, 0, 0};
    high.rot["UpperArmL"] = {-20, 0, -70};
    high.rot["UpperArmR"] = {-20, 0, 70};
    clips.push_back({"kick_5",
                     0.7f,
                     false,
                     {{0, guard},
                      {0.14f, jump},
                      {0.26f, high},
                      {0.4f, high},
                      {0.55f, Hips(chamber(false, 40, 60), 0, 0.05f, 0.1f)},
                      {0.7f, guard}},
                     FootCurves(false, 0.18f, 0.44f, 0.7f)});
  }
  // Back to the start after a level begins.
  Pose ready = Hips(With(With(s, "UpperArmL", -20, 0, -30), "UpperArmR", -20, 0, 30), 0, -0.08f, 0);
  ready.rot["LowerLegL"] = ready.rot["LowerLegR"] = {25, 0, 0};
  ready.rot["UpperLegL"] = ready.rot["UpperLegR"] = {-15, 0, 0};
  clips.push_back({"reset", 0.5f, false, {{0, ready}, {0.5f, s}}});
  // Knocked down: falls flat on the back.
  Pose hit =
      Hips(With(With(s, "UpperArmL", -60, 0, -70), "UpperArmR", -60, 0, 70), 0, -0.05f, -0.1f);
  hit.rot["Spine"] = {-25, 0, 0};
  // Lowers the hips from 0.96 to 0.18 and tips them back 88 degrees. The pose is keyed at 0.6 and
  // again at 1.2, so the body lies still for the second half of the clip.
  Pose down = Hips(hit, 0, -0.78f, -0.5f);
  down.rot["Hips"] = {-88, 0, 0};
  down.rot["UpperLegL"] = {-20, 0, -10};
  down.rot["UpperLegR"] = {-5, 0, 10};
  down.rot["LowerLegL"] = {30, 0, 0};
  down.rot["Spine"] = {-5, 0, 0};
  down.rot["UpperArmL"] = {-10, 0, -100};
  down.rot["UpperArmR"] = {-10, 0, 100};
  clips.push_back({"die", 1.2f, false, {{0, s}, {0.15f, hit}, {0.6f, down}, {1.2f, down}}});
  // Tornado: spinning on the spot, arms out.
  Pose spin = Hips(With(With(s, "UpperArmL", 0, 0, -85), "UpperArmR", 0, 0, 85), 0, 0.05f, 0);
  spin.rot["LowerArmL"] = spin.rot["LowerArmR"] = {0, 0, 0};
  spin.rot["UpperLegL"] = {-20, 0, 0};
  spin.rot["LowerLegL"] = {60, 0, 0};
  // The hips turn 120 degrees every 0.15 s. The last key is a full 360, which faces the same way
  // as the first, so the loop runs on without a jump.
  Pose s1 = spin, s2 = spin, s3 = spin, s4 = spin;
  s2.rot["Hips"] = {0, 120, 0};
  s3.rot["Hips"] = {0, 240, 0};
  s4.rot["Hips"] = {0, 360, 0};
  clips.push_back({"tornado_spin", 0.45f, true, {{0, s1}, {0.15f, s2}, {0.3f, s3}, {0.45f, s4}}});
  // Shooting: aim the rifle, fire with a kick-back; the second stands side-on and fires twice.
  Pose aim = s;
  aim.rot["UpperArmR"] = {-85, 0, 10};
  aim.rot["LowerArmR"] = {-5, 0, 0};
  aim.rot["UpperArmL"] = {-80, 0, 35};
  aim.rot["LowerArmL"] = {-30, 0, 0};
  aim.rot["Head"] = {5, 0, 0};
  // The spine tips back 10 degrees and both arms rise by 15: the right from -85 to -100, the left
  // from -80 to -95.
  Pose recoil = With(aim, "Spine", -10, 0, 0);
  recoil.rot["UpperArmR"] = {-100, 0, 10};
  recoil.rot["UpperArmL"] = {-95, 0, 35};
  clips.push_back(
      {"shoot_0", 0.8f, false, {{0, s}, {0.2f, aim}, {0.3f, recoil}, {0.45f, aim}, {0.8f, s}}});
  Pose aim2 = aim;
  // The hips turn -30 and the chest 30, so the turns cancel: the legs stand side-on while chest,
  // arms and rifle keep facing the target.
  aim2.rot["Hips"] = {0, -30, 0};
  aim2.rot["Chest"] = {0, 30, 0};
  aim2.rot["UpperLegL"] = {-25, 0, -10};
  aim2.rot["UpperLegR"] = {20, 0, 10};
  Pose recoil2 = With(aim2, "Spine", -10, 0, 0);
  clips.push_back({"shoot_1",
                   0.9f,
                   false,
                   {{0, s},
                    {0.15f, aim2},
                    {0.25f, recoil2},
                    {0.4f, aim2},
                    {0.5f, recoil2},
                    {0.65f, aim2},
                    {0.9f, s}}});
  return clips;
}

std::string ClipPath(const std::string& name) {
  return std::string(kGenAssets) + "anim/" + name + ".json";
}

Json Cond(const char* parameter, const char* mode, float threshold = 0) {
  Json c = {{"parameter", parameter}, {"mode", mode}};
  // A zero threshold is left out except for Equals, where it carries meaning: the condition that
  // selects `Idle0` compares with 0.
  if (threshold != 0 || std::string(mode) == "Equals") c["threshold"] = Num(threshold);
  return c;
}

Json Transition(const std::string& to, Json conditions, float duration, bool exit = false,
                float exitTime = 1, bool toSelf = true) {
  // Optional keys are written only when they differ from the defaults in this signature, and
  // `exitTime` has an effect only together with `exit`.
  Json t = {{"destination", to}, {"conditions", conditions}, {"duration", Num(duration)}};
  if (exit) {
    t["hasExitTime"] = true;
    t["exitTime"] = Num(exitTime);
  }
  if (!toSelf) t["canTransitionToSelf"] = false;
  return t;
}

Json Param(const char* name, const char* kind) {
  return {{"name", name}, {"kind", kind}};
}

Json RunnerController() {
  // No transition reads the two foot parameters. They are declared for the curves in the kick
  // clips, so their names must match those in `FootCurves`.
  Json params =
      Json::array({Param("Running", "Float"), Param("Fight", "Trigger"), Param("Kick", "Float"),
                   Param("IsFighting", "Bool"), Param("right_foot_trigger", "Float"),
                   Param("left_foot_trigger", "Float"), Param("Reset", "Trigger"),
                   Param("Die", "Trigger"), Param("PowerUpTornado", "Bool")});
  Json kicks = Json::array();
  // Kick `i` sits at 0.25 * i, from 0 for `kick_0` to 1.25 for `kick_5`. A value exactly on a
  // threshold picks one clip, so the choices should be given as multiples of 0.25.
  for (int i = 0; i < 6; ++i)
    kicks.push_back({{"clip", ClipPath("kick_" + std::to_string(i))},
                     {"threshold", Num(0.25f * static_cast<float>(i))}});
  Json states = Json::array();
  // From 0 to 1 the blend goes from idle to run. From 1 to 2 both neighbours are the same run
  // clip, so only the pace changes: at 1.35 times the speed a cycle takes about 0.44 s instead of
  // 0.6.
  states.push_back({{"name", "Locomotion"},
                    {"blendTree",
                     {{"parameter", "Running"},
                      {"children", Json::array({{{"clip", ClipPath("idle_0")}, {"threshold", 0}},
                                                {{"clip", ClipPath("run")}, {"threshold", 1}},
                                                {{"clip", ClipPath("run")},
                                                 {"threshold", 2},
                                                 {"timeScale", Num(1.35f)}}})}}}});
  states.push_back(
      {{"name", "Kick"},
       {"blendTree", {{"parameter", "Kick"}, {"children", kicks}}},
       {"transitions",
        Json::array({Transition("Fight", Json::array({Cond("IsFighting", "If")}), 0.1f, true, 1),
                     Transition("Locomotion", Json::array(), 0.15f, true, 0.95f)})}});
  states.push_back(
      {{"name", "Fight"},
       {"clip", ClipPath("fight")},
       {"transitions", Json::array({Transition(
                           "Locomotion", Json::array({Cond("IsFighting", "IfNot")}), 0.2f)})}});
  states.push_back(
      {{"name", "Ready"},
       {"clip", ClipPath("reset")},
       {"transitions", Json::array({Transition("Locomotion", Json::array(), 0.15f, true, 1)})}});
  states.push_back({{"name", "Tornado"},
                    {"clip", ClipPath("tornado_spin")},
                    {"transitions",
                     Json::array({Transition(
                         "Locomotion", Json::array({Cond("PowerUpTornado", "IfNot")}), 0.15f)})}});
  // Has no transitions of its own, so only the any-state list below can lead out of it, for
  // example through Reset.
  states.push_back({{"name", "Die"}, {"clip", ClipPath("die")}});
  // PowerUpTornado is a flag that stays set, so without the ban on re-entering itself the Tornado
  // state could be started again while it is already playing. Kick and Ready may re-enter
  // themselves, which lets a new Fight trigger restart a kick.
  Json any = Json::array(
      {Transition("Die", Json::array({Cond("Die", "If")}), 0.1f, false, 1, false),
       Transition("Ready", Json::array({Cond("Reset", "If")}), 0.1f),
       Transition("Tornado", Json::array({Cond("PowerUpTornado", "If")}), 0.15f, false, 1, false),
       Transition("Kick", Json::array({Cond("Fight", "If")}), 0.06f)});
  return {{"type", "AnimatorController"},
          {"parameters", params},
          {"entryState", "Locomotion"},
          {"states", states},
          {"anyStateTransitions", any}};
}

Json EnemyController() {
  Json params = Json::array({Param("IdleVariation", "Int"), Param("ExtraIdle", "Trigger"),
                             Param("Moving", "Bool"), Param("Shoot", "Trigger"),
                             Param("ShootVariation", "Int")});
  Json states = Json::array();
  // Every idle can go to Walk or directly to any of the other three. The state's own number is
  // skipped, because IdleVariation still equals it while the state plays and the idle would keep
  // restarting.
  for (int i = 0; i < 4; ++i) {
    Json transitions = Json::array({Transition("Walk", Json::array({Cond("Moving", "If")}), 0.2f)});
    for (int j = 0; j < 4; ++j)
      if (j != i)
        transitions.push_back(Transition(
            "Idle" + std::to_string(j),
            Json::array({Cond("IdleVariation", "Equals", static_cast<float>(j))}), 0.3f));
    states.push_back({{"name", "Idle" + std::to_string(i)},
                      {"clip", ClipPath("idle_" + std::to_string(i))},
                      {"transitions", transitions}});
  }
  states.push_back(
      {{"name", "ExtraIdle"},
       {"clip", ClipPath("idle_extra")},
       {"transitions", Json::array({Transition("Idle0", Json::array(), 0.2f, true, 1)})}});
  // Walking, shooting and the extra idle all return to `Idle0`. If IdleVariation holds another
  // number, say 2, the transitions of `Idle0` then lead on to `Idle2`.
  states.push_back({{"name", "Walk"},
                    {"clip", ClipPath("walk")},
                    {"transitions", Json::array({Transition(
                                        "Idle0", Json::array({Cond("Moving", "IfNot")}), 0.2f)})}});
  for (int i = 0; i < 2; ++i)
    states.push_back(
        {{"name", "Shoot" + std::to_string(i)},
         {"clip", ClipPath("shoot_" + std::to_string(i))},
         {"transitions", Json::array({Transition("Idle0", Json::array(), 0.2f, true, 1)})}});
  // Both Shoot entries match when ShootVariation is 1, so the narrower one is listed first. Any
  // other value leaves only `Shoot0`.
  Json any = Json::array(
      {Transition("Shoot1", Json::array({Cond("Shoot", "If"), Cond("ShootVariation", "Equals", 1)}),
                  0.1f),
       Transition("Shoot0", Json::array({Cond("Shoot", "If")}), 0.1f),
       Transition("ExtraIdle", Json::array({Cond("ExtraIdle", "If")}), 0.2f)});
  return {{"type", "AnimatorController"},
          {"parameters", params},
          {"entryState", "Idle0"},
          {"states", states},
          {"anyStateTransitions", any}};
}

/// A rifle held in the right hand, barrel along the forearm's forward swing, with the muzzle
/// pivot the shooting code fires from.
Json Rifle() {
  // The parts are laid out along the rifle's own z axis. The 90 degree turn about x on the rifle
  // points that axis down -y, the direction from elbow to hand. The muzzle is a sibling of the
  // barrel, not its child, so the barrel's scale does not stretch its position.
  Json barrel = {{"name", "Barrel"},
                 {"position", V3(0, -0.05f, 0.32f)},
                 {"scale", V3(0.05f, 0.05f, 0.55f)},
                 {"components", Json::array({{{"type", "MeshRenderer"},
                                              {"primitive", "Box"},
                                              {"material", "assets/game/materials/rifle.json"}}})}};
  Json stock = {
      {"name", "Stock"},
      {"position", V3(0, -0.07f, -0.05f)},
      {"scale", V3(0.08f, 0.12f, 0.3f)},
      {"components", Json::array({{{"type", "MeshRenderer"},
                                   {"primitive", "Box"},
                                   {"material", "assets/game/materials/rifle_wood.json"}}})}};
  Json muzzle = {{"name", "Muzzle"}, {"position", V3(0, -0.05f, 0.62f)}};
  return {{"name", "Rifle"},
          {"position", V3(0, -0.06f, 0.02f)},
          {"rotation", V3(90, 0, 0)},
          {"children", Json::array({barrel, stock, muzzle})}};
}

/// The runner's striking volume on a foot: a trigger on the kick layer that the combat code
/// switches with the foot curves, and the trail it shows while a kick flies.
Json KickVolume(const std::string& side) {
  // The object's name is also the last step of the `col` path, as in
  // "Hips/UpperLegL/LowerLegL/FootL/KickL", so it has to be attached under the foot of the same
  // side. Collider and emission both start switched off.
  std::string name = "Kick" + side;
  // At 90 particles a second living at most 0.28 s, about 25 are alive at once, well under the cap
  // of 60.
  Json trail = {{"type", "ParticleSystem"},
                {"looping", true},
                {"duration", 1},
                {"startSpeed", 0},
                {"startLifetime", Json::array({Num(0.18f), Num(0.28f)})},
                {"startSize", Json::array({Num(0.22f), Num(0.34f)})},
                {"startColor", "#FFF6C2"},
                {"colorOverLifetimeEnd", "#FF9A3D00"},
                {"sizeOverLifetimeEnd", Num(0.2f)},
                {"shape", "Point"},
                {"simulationSpace", "World"},
                {"additive", true},
                {"maxParticles", 60},
                {"emission", {{"enabled", false}, {"rateOverTime", 90}}}};
  return {{"name", name},
          {"layer", 9},
          {"components",
           Json::array({{{"type", "BoxCollider"},
                         {"isTrigger", true},
                         {"enabled", false},
                         {"center", V3(0, -0.02f, 0.08f)},
                         {"size", V3(0.34f, 0.3f, 0.5f)}},
                        {{"type", "FootHitHandler"}, {"col", BonePath("Foot" + side) + "/" + name}},
                        trail})}};
}

void AddCharacter(Output& out, const Look& k, bool ragdoll, bool rifle,
                  const std::string& controller) {
  out.Add(std::string(kGenAssets) + "mesh_" + k.name + ".json", MakeMesh(k));
  // A character without a ragdoll is taken to be the runner, so this one flag also decides who
  // gets kick volumes.
  bool runner = !ragdoll;
  auto extra = [&](const std::string& bone, Json& children) {
    if (rifle && bone == "HandR") children.push_back(Rifle());
    if (runner && bone == "FootL") children.push_back(KickVolume("L"));
    if (runner && bone == "FootR") children.push_back(KickVolume("R"));
  };
  Json hips = BoneObject(kBones[0], k, ragdoll, extra);
  auto bone = [](const char* name) { return BonePath(name); };
  // Bone paths start at "Hips" because the hips are a direct child of the body object that carries
  // the animator.
  Json animator = {{"type", "Animator"},
                   {"controller", controller},
                   {"leftUpperArm", bone("UpperArmL")},
                   {"leftLowerArm", bone("LowerArmL")},
                   {"leftHand", bone("HandL")},
                   {"rightUpperArm", bone("UpperArmR")},
                   {"rightLowerArm", bone("LowerArmR")},
                   {"rightHand", bone("HandR")},
                   {"leftUpperLeg", bone("UpperLegL")},
                   {"leftLowerLeg", bone("LowerLegL")},
                   {"leftFoot", bone("FootL")},
                   {"rightUpperLeg", bone("UpperLegR")},
                   {"rightLowerLeg", bone("LowerLegR")},
                   {"rightFoot", bone("FootR")}};
  // The mesh path is put together again here and must match the one the mesh was stored under
  // above.
  Json body = {{"name", "Body"},
               {"components",
                Json::array({animator,
                             {{"type", "SkinnedMeshRenderer"},
                              {"sharedMesh", std::string(kGenAssets) + "mesh_" + k.name + ".json"},
                              {"material", "assets/game/materials/character.json"}}})},
               {"children", Json::array({hips})}};
  out.Add(std::string(kGenTemplates) + "body_" + k.name + ".json", body);
}

}  // namespace

void MakeCharacters(Output& out) {
  // Clips and controllers are written once and shared by all kinds; only mesh and body are made
  // per character.
  for (const ClipDef& c : Clips()) out.Add(ClipPath(c.file), MakeClip(c));
  out.Add(std::string(kGenAssets) + "anim/runner_controller.json", RunnerController());
  out.Add(std::string(kGenAssets) + "anim/enemy_controller.json", EnemyController());
  std::string enemy = std::string(kGenAssets) + "anim/enemy_controller.json";
  std::string runner = std::string(kGenAssets) + "anim/runner_controller.json";

  Look r{"runner", "#FFCFA3", "#2E8BFF", "#1F2A44", "#FF7A1A", "#FFB020", "#FFFFFF"};
  AddCharacter(out, r, false, false, runner);
  Look walker{"walker", "#F2C199", "#E8413C", "#4A4A57", "#222228", "#9E1E1A", "#FFD7D0"};
  walker.bulk = 0.95f;
  walker.cap = true;
  AddCharacter(out, walker, true, false, enemy);
  Look stander{"stander", "#D9A37E", "#8E4FD6", "#3B2A5C", "#1E1A26", "#2A1F3D", "#C9A8F5"};
  // Also widens the colliders and raises the body masses, since the ragdoll uses the same bulk as
  // the mesh.
  stander.bulk = 1.35f;
  stander.belly = true;
  stander.headSize = 0.9f;
  AddCharacter(out, stander, true, false, enemy);
  Look shooter{"shooter", "#E8B890", "#6B8E3A", "#8A7F55", "#3A3326", "#4E6B2E", "#C8D86A"};
  shooter.helmet = true;
  AddCharacter(out, shooter, true, true, enemy);
  Look boss{"boss", "#E0AA84", "#2A2A33", "#1C1C22", "#0E0E12", "#111111", "#FFD23F"};
  boss.bulk = 1.3f;
  boss.crown = true;
  boss.headSize = 1.1f;
  AddCharacter(out, boss, true, true, enemy);
}

}  // namespace Gen
