/*
 * Plays a burst as a function of its age alone: enabling sets the age to zero and fixes the
 * anchor, and each update adds the frame's time and poses ball and shards anew. No pose builds on
 * the last one, so a long frame only skips ahead. Each mesh is switched off when its own duration
 * is over.
 */
#include "game/presentation/impact_burst.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/registration.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"

namespace {

float EaseOut(float t) {
  return 1 - (1 - t) * (1 - t);
}

/// Evenly spread directions on a sphere, tilted upwards so no shard dives into the floor.
Engine::Vec3 ShardDirection(size_t index, size_t count) {
  constexpr float kGolden = 2.39996323f;
  float i = static_cast<float>(index) + 0.5f;
  // Steps evenly between 0.15 and 0.95: four shards get 0.25, 0.45, 0.65 and 0.85.
  float y = 0.15f + 0.8f * i / static_cast<float>(std::max<size_t>(count, 1));
  // Radius of the unit sphere at height y, so the direction has length 1.
  float r = std::sqrt(std::max(0.0f, 1 - y * y));
  float a = kGolden * i;
  return {r * std::cos(a), y, r * std::sin(a)};
}

void SetAlpha(Engine::MeshRenderer& renderer, float alpha, float glow) {
  Engine::Material& material = renderer.GetMaterial();
  Engine::Color c = material.GetColor();
  c.a = alpha;
  material.SetColor(c);
  material.SetFloat(Engine::Material::kHit, glow);
}

}  // namespace

void ImpactBurst::OnEnable() {
  // Reset before posing: at age 0 a mesh with a positive duration is switched on again.
  age = 0;
  anchor = GetTransform().Position();
  Pose(0);
}

void ImpactBurst::Update() {
  age += GetWorld().Time().deltaTime();
  Pose(age);
}

void ImpactBurst::Pose(float t) {
  PoseFlash(t);
  for (size_t i = 0; i < shards.size(); ++i) PoseShard(i, t);
}

void ImpactBurst::PoseFlash(float t) {
  Engine::MeshRenderer* ball = flash.Get();
  if (!ball) return;
  // A duration of zero counts as over, which also avoids dividing by zero.
  float u = flashSeconds > 0 ? t / flashSeconds : 1;
  ball->SetEnabled(u < 1);
  if (u >= 1) return;
  ball->GetTransform().SetPosition(anchor);
  // Halfway, `EaseOut` gives 0.75, so the default diameter is already 0.25 + 0.75 * 0.85, about
  // 0.89.
  ball->GetTransform().SetLocalScale(Engine::Vec3(Engine::Lerp(flashFrom, flashTo, EaseOut(u))));
  // See-through from the start, so the lit shading and the shards read through it.
  SetAlpha(*ball, 0.7f * (1 - u), 0);
}

void ImpactBurst::PoseShard(size_t index, float t) {
  Engine::MeshRenderer* shard = shards[index].Get();
  if (!shard) return;
  float u = shardSeconds > 0 ? t / shardSeconds : 1;
  shard->SetEnabled(u < 1);
  if (u >= 1) return;
  Engine::Transform& tr = shard->GetTransform();
  Engine::Vec3 direction = ShardDirection(index, shards.size());
  // The index offset keeps the shards from turning in step.
  float spin = 720.0f * u + 47.0f * static_cast<float>(index);
  tr.SetPositionAndRotation(anchor + direction * (shardReach * EaseOut(u)),
                            Engine::Euler(Engine::Vec3(spin, 0.6f * spin, 0)));
  // Shrinks towards 30% of the start size, by default from 0.28 to 0.084, before it is switched
  // off.
  tr.SetLocalScale(Engine::Vec3(shardSize * (1 - 0.7f * u)));
  SetAlpha(*shard, 1, 0);
}

void ImpactBurst::RegisterType() {
  Engine::Register<ImpactBurst>::Component()
      .Base<Engine::Behaviour>()
      .TK_FIELD(&ImpactBurst::flash)
      .TK_FIELD(&ImpactBurst::shards)
      .TK_FIELD(&ImpactBurst::flashSeconds)
      .TK_FIELD(&ImpactBurst::shardSeconds)
      .TK_FIELD(&ImpactBurst::flashFrom)
      .TK_FIELD(&ImpactBurst::flashTo)
      .TK_FIELD(&ImpactBurst::shardReach)
      .TK_FIELD(&ImpactBurst::shardSize);
}
