/*
 * Works out how long a clip plays and validates its content. Check walks the tracks and events and
 * reports each problem under a path such as "events/2/time", carrying on after an error so that
 * one pass can list several. Length supplies the upper bound for event times, and the player uses
 * it for stopping and looping.
 */
#include "engine/animation/animation_clip.hpp"

#include <algorithm>

#include "engine/content/load_context.hpp"
#include "engine/content/type_registry.hpp"

namespace Engine {

// A positive length field wins even when keys lie beyond it. Otherwise the latest key or event
// decides: keys ending at 1.5 and an event at 2 give 2, and a clip with no tracks or events gives
// 0. The result is not cached, so each call without a set length walks all tracks again.
float AnimationClip::Length() const {
  if (length > 0) return length;
  float end = 0;
  for (const TransformTrack& t : transforms)
    end = std::max({end, CurveEnd(t.keys), CurveEnd(t.rotations)});
  for (const ActiveTrack& t : active) end = std::max(end, CurveEnd(t.keys));
  for (const PropertyTrack& t : properties)
    end = std::max({end, CurveEnd(t.keys), CurveEnd(t.colors)});
  for (const ParameterTrack& t : parameters) end = std::max(end, CurveEnd(t.keys));
  for (const AnimationEvent& e : events) end = std::max(end, e.time);
  return end;
}

namespace {

std::string At(const char* list, size_t index, const char* field = nullptr) {
  std::string path = std::string(list) + "/" + std::to_string(index);
  return field ? path + "/" + field : path;
}

// Exactly one of the two key lists belongs to a track, chosen by its property. A Rotation track
// filled only through "keys" gets two errors: "rotations" is empty, and "keys" should not be used.
void CheckTransform(const TransformTrack& t, size_t i, const Validation& v) {
  bool rotation = t.property == TransformProperty::Rotation;
  const char* used = rotation ? "rotations" : "keys";
  size_t count = rotation ? t.rotations.size() : t.keys.size();
  bool ordered = rotation ? KeysInOrder(t.rotations) : KeysInOrder(t.keys);
  if (count == 0) v.Error(At("transforms", i, used), "a track needs at least one key");
  if (!ordered)
    v.Error(At("transforms", i, used), "key times must be 0 or more and in increasing order");
  if (rotation ? !t.keys.empty() : !t.rotations.empty())
    v.Error(At("transforms", i, rotation ? "keys" : "rotations"),
            rotation ? "a Rotation track takes its keys in \"rotations\""
                     : "only a Rotation track takes \"rotations\"");
}

// The property's registered kind decides which list must hold the keys, so an unknown component or
// property ends the check early: there is nothing to judge the keys against.
void CheckProperty(const PropertyTrack& t, size_t i, const Validation& v) {
  const TypeInfo* type = TypeRegistry::Instance().Find(t.component);
  if (!type) {
    v.Error(At("properties", i, "component"), "unknown type \"" + t.component + "\"");
    return;
  }
  const PropertyInfo* property = type->FindProperty(t.property);
  if (!property) {
    v.Error(At("properties", i, "property"),
            t.component + " has no animatable property \"" + t.property + "\"");
    return;
  }
  bool color = property->kind == PropertyInfo::Kind::Color;
  const char* used = color ? "colors" : "keys";
  if ((color ? t.colors.size() : t.keys.size()) == 0)
    v.Error(At("properties", i, used),
            t.component + "." + t.property + " needs its keys in \"" + used + "\"");
  if (color ? !t.keys.empty() : !t.colors.empty())
    v.Error(At("properties", i, color ? "keys" : "colors"),
            t.component + "." + t.property + " takes its keys in \"" + used + "\"");
  if (!(color ? KeysInOrder(t.colors) : KeysInOrder(t.keys)))
    v.Error(At("properties", i, used), "key times must be 0 or more and in increasing order");
}

}  // namespace

void AnimationClip::Check(const Validation& v) const {
  if (!IsFinite(length) || length < 0) v.Error("length", "must be 0 (from the keys) or more");
  for (size_t i = 0; i < transforms.size(); ++i) CheckTransform(transforms[i], i, v);
  for (size_t i = 0; i < active.size(); ++i) {
    if (active[i].keys.empty()) v.Error(At("active", i, "keys"), "a track needs at least one key");
    if (!KeysInOrder(active[i].keys))
      v.Error(At("active", i, "keys"), "key times must be 0 or more and in increasing order");
  }
  for (size_t i = 0; i < properties.size(); ++i) CheckProperty(properties[i], i, v);
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].parameter.empty())
      v.Error(At("parameters", i, "parameter"), "needs a parameter name");
    if (parameters[i].keys.empty())
      v.Error(At("parameters", i, "keys"), "a track needs at least one key");
    if (!KeysInOrder(parameters[i].keys))
      v.Error(At("parameters", i, "keys"), "key times must be 0 or more and in increasing order");
  }
  // With a derived length the end already covers each finite event time, so the upper bound
  // matters only for a set length: length 1 rejects an event at 1.5.
  float end = Length();
  for (size_t i = 0; i < events.size(); ++i) {
    const AnimationEvent& e = events[i];
    if (e.functionName.empty())
      v.Error(At("events", i, "functionName"), "an event needs a method name");
    if (!IsFinite(e.time) || e.time < 0 || e.time > end)
      v.Error(At("events", i, "time"),
              "must lie within the clip (0 to " + std::to_string(end) + " s)");
    // Equal times pass, so several events may share one moment.
    if (i > 0 && e.time < events[i - 1].time)
      v.Error(At("events", i, "time"), "events must be sorted by time");
  }
}

}  // namespace Engine
