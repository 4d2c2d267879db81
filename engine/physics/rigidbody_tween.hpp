#pragma once
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_handle.hpp"

namespace Engine {

class Rigidbody;

/// Moves `body` from its position when the tween begins to `to` over `duration` seconds of
/// physics-step time, through `MovePosition` in every physics step, so the body sweeps through
/// the simulation and keeps its contacts (a transform tween would teleport it once per frame).
/// The handle is an ordinary tween: insert it into a sequence, kill it (the body stays where
/// the last step put it), pause it (the path holds). The path follows `ease`; an ease set later
/// on the handle does not change it. Owned by `owner` (the body's object when null); it dies
/// with the owner or the body.
TweenHandle TweenRigidbodyPosition(Rigidbody& body, Vec3 to, float duration,
                                   const Object* owner = nullptr, Ease ease = kDefaultEase);

}  // namespace Engine
