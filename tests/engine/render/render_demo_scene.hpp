/*
 * Fills a `World` with fixed content through two independent entry points, `Build3D` and
 * `BuildUi`. Both rest on small helpers that create an object, add its component and return a
 * reference, so that the caller can go on adjusting it. Materials and meshes are created in the
 * world's assets, and renderers are given their addresses, so one material can serve many shapes.
 * Positions, sizes and colours are constants, and tests rely on some of them.
 */
#pragma once
// The demo scene of the screenshot test and the drawing benchmark: a stretch of track with a
// low-poly runner, enemies, crates, a wall, particles and a slingshot band, and a UI with a
// joystick (ring and knob), a progress bar and labels.
#include <map>
#include <string>

#include "engine/camera/camera.hpp"
#include "engine/core/world.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace RenderDemo {

using namespace Engine;

// The material lives in the world's assets, and the returned reference is what the shapes point
// to, so it must not be used after the world is gone.
inline Material& MakeMaterial(World& w, const std::string& name, Color c) {
  Material& m = w.Assets().Create<Material>(name);
  m.color = c;
  return m;
}

inline MeshRenderer& AddShape(World& w, const std::string& name, PrimitiveType type, Vec3 position,
                              Vec3 scale, Material& material, Transform* parent = nullptr,
                              Vec3 euler = Vec3(0)) {
  GameObject& go = w.CreateObject(name, parent);
  // These are local values. Without a parent they are also the world position, scale and rotation;
  // angles are in degrees.
  go.GetTransform().SetLocalPosition(position);
  go.GetTransform().SetLocalScale(scale);
  go.GetTransform().SetLocalEulerAngles(euler);
  MeshRenderer& r = go.AddComponent<MeshRenderer>();
  r.primitive = type;
  // Only the address is stored, so a change to the material later shows on each shape that shares
  // it.
  r.material = &material;
  return r;
}

/// A character: a skeleton of bone objects and a skinned mesh of primitives on it.
inline SkinnedMeshRenderer& AddCharacter(World& w, const std::string& name, Vec3 position,
                                         float yaw, Material& material, Color clothes) {
  GameObject& root = w.CreateObject(name);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetEulerAnglesWorld({0, yaw, 0});
  // `local` is the offset from the parent bone, not from the root: the head sits at 0.95 + 0.45 +
  // 0.55 = 1.95 above the character's position. A bone must come after its parent in this table,
  // because the loop below looks the parent up among the bones already made.
  struct Bone {
    const char* name;
    const char* parent;
    Vec3 local;
  } bones[] = {{"Hips", nullptr, {0, 0.95f, 0}},    {"Chest", "Hips", {0, 0.45f, 0}},
               {"Head", "Chest", {0, 0.55f, 0}},    {"ArmL", "Chest", {-0.36f, 0.1f, 0}},
               {"ArmR", "Chest", {0.36f, 0.1f, 0}}, {"LegL", "Hips", {-0.15f, -0.1f, 0}},
               {"LegR", "Hips", {0.15f, -0.1f, 0}}};
  std::map<std::string, Transform*> made;
  for (const Bone& b : bones) {
    // A bone without a parent name hangs from the character's root. For a name not yet made, the
    // map's `[]` would quietly insert a null pointer, and the bone would be created without its
    // parent.
    Transform* parent = b.parent ? made[b.parent] : &root.GetTransform();
    GameObject& bone = w.CreateObject(b.name, parent);
    bone.GetTransform().SetLocalPosition(b.local);
    made[b.name] = &bone.GetTransform();
  }
  // The pose is set on the bones after the skeleton is complete. The arms tilt outward about z by
  // slightly different angles, and the legs turn about x in opposite directions, which gives a
  // stride.
  made["ArmL"]->SetLocalEulerAngles({0, 0, -20});
  made["ArmR"]->SetLocalEulerAngles({0, 0, 25});
  made["LegL"]->SetLocalEulerAngles({20, 0, 0});
  made["LegR"]->SetLocalEulerAngles({-25, 0, 0});

  // The mesh is named after the character, so the player and the two enemies each get their own
  // and can differ in `clothes`.
  std::string meshName = name + "Mesh";
  SkinnedMesh& mesh = w.Assets().Create<SkinnedMesh>(meshName);
  Color skin(1.0f, 0.82f, 0.66f, 1);
  Color trousers(0.25f, 0.27f, 0.35f, 1);
  // Each of the seven bones carries one part, given as bone, shape, size, offset, rotation and
  // colour. The limb capsules are shifted down from their bone, by 0.28 for arms and 0.4 for legs,
  // so a limb swings from its joint rather than around its middle.
  mesh.parts = {
      {"Hips", PrimitiveType::Box, {0.42f, 0.3f, 0.26f}, {0, 0, 0}, kIdentity, clothes},
      {"Chest", PrimitiveType::Box, {0.55f, 0.6f, 0.32f}, {0, 0.05f, 0}, kIdentity, clothes},
      {"Head", PrimitiveType::Sphere, {0.42f, 0.42f, 0.42f}, {0, 0.05f, 0}, kIdentity, skin},
      {"ArmL", PrimitiveType::Capsule, {0.15f, 0.3f, 0.15f}, {0, -0.28f, 0}, kIdentity, skin},
      {"ArmR", PrimitiveType::Capsule, {0.15f, 0.3f, 0.15f}, {0, -0.28f, 0}, kIdentity, skin},
      {"LegL", PrimitiveType::Capsule, {0.19f, 0.4f, 0.19f}, {0, -0.4f, 0}, kIdentity, trousers},
      {"LegR", PrimitiveType::Capsule, {0.19f, 0.4f, 0.19f}, {0, -0.4f, 0}, kIdentity, trousers},
  };
  SkinnedMeshRenderer& smr = root.AddComponent<SkinnedMeshRenderer>();
  smr.SetSharedMesh(&mesh);
  smr.material = &material;
  // The search starts at this character's own root, since all characters use the same bone names.
  // The bones must already exist here, and the names in the mesh parts must match them.
  smr.BindBonesByName(root.GetTransform());
  return smr;
}

/// The 3D part: camera, sun, track, characters, props and effects.
inline void Build3D(World& w) {
  GameObject& cam = w.CreateObject("Main Camera");
  // The camera stands behind and above the player, who is at the origin, and looks along positive
  // z, where the enemies, crates and wall are placed.
  cam.GetTransform().SetPosition({0, 7.5f, -9.0f});
  cam.GetTransform().LookAt({0, 0.8f, 4.0f});
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 55;
  camera.background = Color(0.72f, 0.87f, 0.98f, 1);

  GameObject& sun = w.CreateObject("Sun");
  sun.GetTransform().SetEulerAnglesWorld({50, -35, 0});
  sun.AddComponent<Light>();

  Material& track = MakeMaterial(w, "Track", Color(0.98f, 0.86f, 0.58f, 1));
  Material& trackEdge = MakeMaterial(w, "TrackEdge", Color(0.96f, 0.55f, 0.42f, 1));
  Material& grass = MakeMaterial(w, "Ground", Color(0.55f, 0.84f, 0.52f, 1));
  Material& crate = MakeMaterial(w, "Crate", Color(0.95f, 0.62f, 0.25f, 1));
  Material& wall = MakeMaterial(w, "Wall", Color(0.55f, 0.62f, 0.95f, 1));
  // The character materials are plain white; the clothes, skin and trousers get their colours from
  // the mesh parts.
  Material& player = MakeMaterial(w, "Player", Color(1, 1, 1, 1));
  Material& enemy = MakeMaterial(w, "Enemy", Color(1, 1, 1, 1));
  Material& pillar = MakeMaterial(w, "Pillar", Color(0.98f, 0.98f, 0.96f, 1));
  Material& ball = MakeMaterial(w, "Ball", Color(0.95f, 0.35f, 0.55f, 1));

  AddShape(w, "Ground", PrimitiveType::Plane, {0, -0.6f, 30}, {12, 1, 12}, grass);
  // The box is 0.5 high and centred at -0.25, so its top lies at y = 0, where the characters
  // stand. It runs from z = -10 to 60.
  AddShape(w, "Track", PrimitiveType::Box, {0, -0.25f, 25}, {6, 0.5f, 70}, track);
  // An edge is 0.3 wide and centred at 3.15, so it begins at 3.0, just where the 6 wide track
  // ends, and rises 0.25 above it.
  AddShape(w, "EdgeL", PrimitiveType::Box, {-3.15f, -0.1f, 25}, {0.3f, 0.7f, 70}, trackEdge);
  AddShape(w, "EdgeR", PrimitiveType::Box, {3.15f, -0.1f, 25}, {0.3f, 0.7f, 70}, trackEdge);

  AddCharacter(w, "Player", {0, 0, 0}, 0, player, Color(0.2f, 0.55f, 1.0f, 1));
  // Both enemies are given the same material. The reference to the first is kept so that its hit
  // value can be changed below.
  SkinnedMeshRenderer& e1 =
      AddCharacter(w, "Enemy1", {-1.6f, 0, 6}, 180, enemy, Color(0.95f, 0.25f, 0.25f, 1));
  AddCharacter(w, "Enemy2", {1.8f, 0, 8.5f}, 200, enemy, Color(0.95f, 0.25f, 0.25f, 1));
  // The kicked enemy flashes alone: its own material copy.
  e1.GetMaterial().SetFloat(Material::kHit, 0.55f);

  // The integer division gives 2, 2 and 1 crates in the three rows, five in all. Rows are 0.8
  // apart, the height of a crate, so they rest on each other. The middle row is pushed 0.2 back,
  // and each crate is turned a little differently.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2 - i / 2; ++j)
      AddShape(w, "Crate", PrimitiveType::Box,
               {1.6f + j * 0.85f, 0.4f + i * 0.8f, 13.0f + (i % 2) * 0.2f}, Vec3(0.8f), crate,
               nullptr, {0, 10.0f * (i + j), 0});
  // Fifteen bricks in five columns and three rows, with gaps of 0.05. Their front faces lie at z =
  // 19 - 0.25 = 18.75. The screenshot test samples the middle brick, centred at x = 0 and y = 0.3
  // + 0.6 = 0.9, so moving the wall means changing that point too.
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j)
      AddShape(w, "Brick", PrimitiveType::Box, {-2.4f + i * 1.2f, 0.3f + j * 0.6f, 19},
               {1.15f, 0.55f, 0.5f}, wall);
  // Even pillars go left and odd ones right, 6 apart along z from 3 to 33, outside the track's
  // edges.
  for (int i = 0; i < 6; ++i) {
    float side = i % 2 == 0 ? -4.2f : 4.2f;
    AddShape(w, "Pillar", PrimitiveType::Cylinder, {side, 0.8f, 3.0f + i * 6.0f},
             {0.8f, 1.2f, 0.8f}, pillar);
  }
  AddShape(w, "Ball", PrimitiveType::Sphere, {-1.9f, 0.45f, 11}, Vec3(0.9f), ball);

  GameObject& hit = w.CreateObject("HitParticles");
  // Just in front of the first enemy, on the side facing the player.
  hit.GetTransform().SetPosition({-1.6f, 1.4f, 5.6f});
  ParticleSystem& ps = hit.AddComponent<ParticleSystem>();
  ps.shape = ParticleShape::Sphere;
  ps.looping = false;
  ps.startSpeed = MinMax(2.5f, 4.5f);
  ps.startLifetime = MinMax(0.5f, 0.8f);
  ps.startSize = MinMax(0.15f, 0.3f);
  ps.startColor = Color(1.0f, 0.92f, 0.45f, 1);
  ps.gravityModifier = 0.6f;
  // With no steady rate, the one burst at time 0 is the only source, so 40 particles are emitted
  // in total.
  ps.Emission().rateOverTime = 0;
  ps.Emission().bursts = {{0, 40}};
  // The restart comes after the settings, so that the burst plays with them and not with the
  // defaults that the component was added with.
  ps.Restart();

  GameObject& trail = w.CreateObject("Trail");
  LineRenderer& line = trail.AddComponent<LineRenderer>();
  // The points run from behind the player towards it. Width grows from 0.05 to 0.35 and alpha from
  // 0 to 0.8 in the same direction, so the trail fades out at its far end.
  line.SetPositions({{0.4f, 0.2f, -1.5f}, {0.2f, 0.25f, -0.8f}, {0.1f, 0.3f, -0.2f}});
  line.startWidth = 0.05f;
  line.endWidth = 0.35f;
  line.startColor = Color(1, 1, 1, 0);
  line.endColor = Color(1, 1, 1, 0.8f);
}

/// A UI element: an object with a rectangle under `parent`.
inline RectTransform& AddRect(World& w, const std::string& name, Transform& parent, Vec2 anchor,
                              Vec2 position, Vec2 size) {
  GameObject& go = w.CreateObject(name, &parent);
  RectTransform& rt = go.AddComponent<RectTransform>();
  // Both anchors share one point, so `sizeDelta` is the element's full size. If a caller spreads
  // the anchors afterwards, the same field becomes a difference from the parent's size, as with
  // FillArea.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
  return rt;
}

inline Image& AddImage(World& w, const std::string& name, Transform& parent, Vec2 anchor,
                       Vec2 position, Vec2 size, Image::Shape shape, Color color) {
  RectTransform& rt = AddRect(w, name, parent, anchor, position, size);
  Image& image = rt.GetGameObject().AddComponent<Image>();
  image.shape = shape;
  image.color = color;
  return image;
}

inline Text& AddLabel(World& w, const std::string& name, Transform& parent, Vec2 anchor,
                      Vec2 position, Vec2 size, const std::string& text, int fontSize,
                      FontStyle style, Color color) {
  RectTransform& rt = AddRect(w, name, parent, anchor, position, size);
  Text& label = rt.GetGameObject().AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.fontStyle = style;
  label.color = color;
  label.alignment = TextAnchor::MiddleCenter;
  // Labels take no pointer hits, so a touch on the text reaches the element beneath it.
  label.raycastTarget = false;
  return label;
}

/// The UI: level progress bar with its level numbers and step markers, a pause button, a
/// hint label and a joystick held up and to the right, with its band.
inline Canvas& BuildUi(World& w) {
  GameObject& events = w.CreateObject("EventSystem");
  events.AddComponent<EventSystem>();

  GameObject& root = w.CreateObject("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  // Sizes and positions below are in units of this reference size. On a 540 by 960 screen both
  // directions scale by 0.5, so the 640 wide bar covers 320 pixels.
  canvas.referenceResolution = {1080, 1920};
  Transform& c = root.GetTransform();
  // Anchors count from the bottom left. An element anchored at the top therefore needs a negative
  // y to move down into view, and one anchored at the bottom a positive y.
  const Vec2 top(0.5f, 1), bottom(0.5f, 0);
  const Color white(1, 1, 1, 1);

  Image& barBack = AddImage(w, "Progress", c, top, {0, -150}, {640, 44}, Image::Shape::RoundedRect,
                            Color(0.1f, 0.15f, 0.3f, 0.35f));
  // Half of the height of 44, which makes the ends fully round.
  barBack.cornerRadius = 22;
  Transform& bar = barBack.GetTransform();
  RectTransform& fillArea = AddRect(w, "FillArea", bar, Vec2(0.5f), {0, 0}, {-12, -12});
  // The area now stretches over the whole bar, and its size of -12, -12 leaves a margin of 6 on
  // each side: 628 by 32. The fill's corner radius of 16 is half of that height.
  fillArea.anchorMin = {0, 0};
  fillArea.anchorMax = {1, 1};
  Image& fill = AddImage(w, "Fill", fillArea.GetTransform(), Vec2(0), {0, 0}, {0, 0},
                         Image::Shape::RoundedRect, Color(1.0f, 0.78f, 0.2f, 1));
  fill.cornerRadius = 16;
  Slider& slider = bar.GetGameObject().AddComponent<Slider>();
  // The fill starts with zero size, and the slider gives it its extent by moving its anchors. The
  // rectangle is therefore assigned before the value is set.
  slider.fillRect = fill.GetGameObject().GetComponent<RectTransform>();
  slider.SetValue(0.6f);
  for (int side = 0; side < 2; ++side) {
    // The bar reaches 320 to each side. A badge with a radius of 48 centred at 360 starts at 312,
    // so it overlaps the bar's end by 8.
    float x = side == 0 ? -360.0f : 360.0f;
    Color disc = side == 0 ? Color(1.0f, 0.78f, 0.2f, 1) : Color(0.1f, 0.15f, 0.3f, 0.55f);
    Image& badge = AddImage(w, side == 0 ? "Current" : "Next", bar, Vec2(0.5f), {x, 0}, {96, 96},
                            Image::Shape::Circle, disc);
    Text& number = AddLabel(w, "Number", badge.GetTransform(), Vec2(0.5f), {0, 2}, {96, 96},
                            side == 0 ? "3" : "4", 48, FontStyle::Bold, white);
    number.shadowColor = Color(0, 0, 0, 0.25f);
  }

  // The width allows 54 for each of five cells, which is 40 plus a gap of 14, and 10 of padding on
  // both sides: 290. The cells need 5 * 40 + 4 * 14 + 20 = 276, so all five fit in one row.
  RectTransform& steps = AddRect(w, "Steps", c, top, {0, -230}, {5 * 54 + 20, 60});
  GridLayoutGroup& grid = steps.GetGameObject().AddComponent<GridLayoutGroup>();
  grid.cellSize = {40, 40};
  grid.spacing = {14, 0};
  grid.padding = {10, 10, 10, 10};
  for (int i = 0; i < 5; ++i) {
    // The first three markers are green for done steps, the last two pale. The size passed below
    // is only a start, as the grid lays its children out with its own cell size.
    Color on = i < 3 ? Color(0.3f, 0.85f, 0.45f, 1) : Color(1, 1, 1, 0.55f);
    AddImage(w, "Step", steps.GetTransform(), Vec2(0.5f), {0, 0}, {10, 10}, Image::Shape::Circle,
             on);
  }

  Image& pause = AddImage(w, "Pause", c, Vec2(1, 1), {-90, -150}, {100, 100},
                          Image::Shape::RoundedRect, Color(1, 1, 1, 0.9f));
  pause.cornerRadius = 26;
  pause.GetGameObject().AddComponent<Button>();
  // The strokes are 16 wide and centred at -14 and 14, which leaves a gap of 12 between them.
  for (int i = 0; i < 2; ++i)
    AddImage(w, "Bar", pause.GetTransform(), Vec2(0.5f), {i == 0 ? -14.0f : 14.0f, 0}, {16, 46},
             Image::Shape::RoundedRect, Color(0.2f, 0.3f, 0.55f, 1))
        .cornerRadius = 5;

  GameObject& hintGroup = w.CreateObject("Hint", &c);
  RectTransform& hintRect = hintGroup.AddComponent<RectTransform>();
  hintRect.anchorMin = hintRect.anchorMax = top;
  hintRect.sizeDelta = {900, 120};
  hintRect.SetAnchoredPosition({0, -330});
  // The group's alpha applies to everything under it, so the label is faded through its parent and
  // keeps its own colour.
  hintGroup.AddComponent<CanvasGroup>().alpha = 0.95f;
  Text& hint = AddLabel(w, "Label", hintGroup.GetTransform(), Vec2(0.5f), {0, 0}, {900, 120},
                        "Hold to run, swipe to steer!", 54, FontStyle::Bold, white);
  hint.shadowColor = Color(0.05f, 0.1f, 0.25f, 0.45f);
  hint.shadowOffset = {3, -4};

  // The children are added from back to front: ring, band, then handle, so that the handle covers
  // the end of the band.
  RectTransform& stick = AddRect(w, "Joystick", c, bottom, {0, 380}, {600, 600});
  stick.GetGameObject().AddComponent<Image>().color = Color(1, 1, 1, 0);  // the touch area
  Image& ring = AddImage(w, "Background", stick.GetTransform(), Vec2(0.5f), {0, 0}, {330, 330},
                         Image::Shape::Ring, Color(1, 1, 1, 0.75f));
  // The ring's inner diameter is 330 - 2 * 16 = 298. The disc of 300 reaches slightly under it and
  // leaves no gap.
  ring.ringThickness = 16;
  AddImage(w, "Disc", ring.GetTransform(), Vec2(0.5f), {0, 0}, {300, 300}, Image::Shape::Circle,
           Color(0.1f, 0.15f, 0.3f, 0.18f));
  // Used for both the end of the band and the handle, so the two stay joined. It lies about 118
  // from the middle, inside the ring's radius of 165.
  Vec2 knobAt(70, 95);
  GameObject& band = w.CreateObject("Band", &stick.GetTransform());
  band.AddComponent<RectTransform>().sizeDelta = {0, 0};
  LineRenderer& line = band.AddComponent<LineRenderer>();
  line.space = LineSpace::Ui;
  line.SetPositions({{0, 0, 0}, {knobAt.x * 0.5f, knobAt.y * 0.5f, 0}, {knobAt.x, knobAt.y, 0}});
  // The band widens from 26 to 60 and gets less transparent towards the handle.
  line.startWidth = 26;
  line.endWidth = 60;
  line.startColor = Color(1, 1, 1, 0.25f);
  line.endColor = Color(1, 1, 1, 0.5f);
  Image& knob = AddImage(w, "Handle", stick.GetTransform(), Vec2(0.5f), knobAt, {140, 140},
                         Image::Shape::Circle, Color(1, 1, 1, 0.95f));
  AddImage(w, "Dot", knob.GetTransform(), Vec2(0.5f), {0, 0}, {60, 60}, Image::Shape::Circle,
           Color(0.2f, 0.55f, 1.0f, 1));
  return canvas;
}

}  // namespace RenderDemo
