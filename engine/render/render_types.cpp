/*
 * Tells the engine's type registry how materials, renderers, lights and particle systems appear in
 * content: which names map to which members, which methods can be called by name and which values
 * are rejected. `RegisterRenderTypes` is the entry point and runs one helper per group, each
 * calling the static `RegisterType` of its types. Within a group, enums, element structs and base
 * types are registered before the types that use them. Two codecs at the top read the field types
 * that need their own JSON form, and the `Validate` callbacks check values that parse correctly
 * but make no sense.
 */
#include "engine/content/registration.hpp"
#include "engine/engine_types.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"

namespace Engine {

/// Material properties as an object of names to numbers: {"Hit": 0}.
template <>
struct FieldCodec<MaterialFloats> {
  // Builds the map in a local and carries on past a bad entry, so one load reports every bad
  // property. `out` is then replaced as a whole, even when the result is false: with one good and
  // one unreadable entry it holds just the good one. A value that is not an object leaves `out`
  // untouched.
  static bool Read(MaterialFloats& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object())
      return ctx.Error("expected an object of property names to numbers, got " +
                       detail::Describe(j));
    MaterialFloats values;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      // Held until the end of the iteration, so an error in the value is reported under its
      // property name.
      auto scope = ctx.Enter(it.key());
      float v = 0;
      if (FieldCodec<float>::Read(v, it.value(), ctx))
        values[it.key()] = v;
      else
        ok = false;
    }
    out = std::move(values);
    return ok;
  }
};

/// A range as one number or [min, max].
template <>
struct FieldCodec<MinMax> {
  // Writes `out` only on success, so a failed read keeps the previous range. The number 3 goes
  // through the one-value constructor, while [1, 2] gives min 1 and max 2.
  static bool Read(MinMax& out, const Json& j, LoadContext& ctx) {
    if (j.is_number()) {
      float v = 0;
      if (!FieldCodec<float>::Read(v, j, ctx)) return false;
      out = MinMax(v);
      return true;
    }
    // Not initialised, so it may be read only after `ReadFloats` has succeeded.
    float pair[2];
    if (!detail::ReadFloats(pair, 2, j, ctx, "a number or [min, max]")) return false;
    // Equal ends pass, so [2, 2] is a valid range while [3, 1] is an error.
    if (pair[0] > pair[1])
      return ctx.Error("min " + std::to_string(pair[0]) + " is above max " +
                       std::to_string(pair[1]));
    out = MinMax(pair[0], pair[1]);
    return true;
  }
};

namespace {
// Testing `min` is enough for ranges read from content, because the codec has already refused a
// min above its max. With a lowest of 0.001, [0, 2] is reported and [0.001, 2] passes.
void CheckRange(const Validation& v, const char* field, MinMax r, float lowest) {
  if (r.min < lowest) v.Error(field, "must be at least " + std::to_string(lowest));
}

void RegisterMaterials() {
  Material::RegisterType();
}

// `Renderer` comes before the mesh, skinned mesh and line renderers that name it as their base,
// and `SkinnedMeshPart` before the mesh that holds a list of them. Keep to this order when adding
// a type.
void RegisterRenderers() {
  RegisterEnum<PrimitiveType>({{"Box", PrimitiveType::Box},
                               {"Sphere", PrimitiveType::Sphere},
                               {"Capsule", PrimitiveType::Capsule},
                               {"Cylinder", PrimitiveType::Cylinder},
                               {"Plane", PrimitiveType::Plane}});
  Renderer::RegisterType();
  MeshFilter::RegisterType();
  MeshRenderer::RegisterType();

  SkinnedMeshPart::RegisterType();
  SkinnedMesh::RegisterType();
  SkinnedMeshRenderer::RegisterType();

  RegisterEnum<LineSpace>(
      {{"World", LineSpace::World}, {"Local", LineSpace::Local}, {"Ui", LineSpace::Ui}});
  LineRenderer::RegisterType();

  Light::RegisterType();
}

void RegisterParticles() {
  RegisterEnum<ParticleShape>({{"Sphere", ParticleShape::Sphere},
                               {"Hemisphere", ParticleShape::Hemisphere},
                               {"Cone", ParticleShape::Cone},
                               {"Point", ParticleShape::Point}});
  RegisterEnum<ParticleSpace>({{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
  ParticleBurst::RegisterType();
  EmissionModule::RegisterType();
  ParticleSystem::RegisterType();
}

}  // namespace

void RegisterRenderTypes() {
  RegisterMaterials();
  RegisterRenderers();
  RegisterParticles();
}

// `floats` has no member pointer: the lambda moves the whole map read by the codec into
// `SetFloats`.
void Material::RegisterType() {
  Register<Material>::Asset()
      .TK_FIELD(&Material::color)
      .Field<MaterialFloats>("floats",
                             [](Material& m, MaterialFloats f) { m.SetFloats(std::move(f)); });
}

// The fields shared by all renderers are listed here once; derived types refer to them through
// `Base<Renderer>`.
void Renderer::RegisterType() {
  Register<Renderer>::Component()
      .Base<Component>()
      .TK_FIELD(&Renderer::material)
      .TK_FIELD(&Renderer::castShadows)
      .Method("SetEnabled", &Renderer::SetEnabled);
}

void MeshFilter::RegisterType() {
  Register<MeshFilter>::Component().Base<Component>().TK_FIELD(&MeshFilter::primitive);
}

void MeshRenderer::RegisterType() {
  Register<MeshRenderer>::Component().Base<Renderer>().TK_FIELD(&MeshRenderer::primitive);
}

void SkinnedMeshPart::RegisterType() {
  Register<SkinnedMeshPart>::Struct()
      .TK_FIELD(&SkinnedMeshPart::bone)
      .TK_FIELD(&SkinnedMeshPart::shape)
      .TK_FIELD(&SkinnedMeshPart::size)
      .TK_FIELD(&SkinnedMeshPart::offset)
      .TK_FIELD(&SkinnedMeshPart::rotation)
      .TK_FIELD(&SkinnedMeshPart::color);
}

void SkinnedMesh::RegisterType() {
  Register<SkinnedMesh>::Asset().TK_FIELD(&SkinnedMesh::parts);
}

// The mesh and bone list are private members, so their content names are spelled out without the
// trailing underscore. Being a static member gives this function access to them.
void SkinnedMeshRenderer::RegisterType() {
  Register<SkinnedMeshRenderer>::Component()
      .Base<Renderer>()
      .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh_)
      .Field("bones", &SkinnedMeshRenderer::bones_)
      .TK_FIELD(&SkinnedMeshRenderer::rootBone);
}

void LineRenderer::RegisterType() {
  Register<LineRenderer>::Component()
      .Base<Renderer>()
      .TK_FIELD(&LineRenderer::space)
      .Field("positions", &LineRenderer::positions_)
      .TK_FIELD(&LineRenderer::startWidth)
      .TK_FIELD(&LineRenderer::endWidth)
      .TK_FIELD(&LineRenderer::startColor)
      .TK_FIELD(&LineRenderer::endColor)
      .Validate([](const LineRenderer& l, const Validation& v) {
        // A width of zero is accepted. The two ends are checked separately, so both can be
        // reported at once.
        if (l.startWidth < 0) v.Error("startWidth", "must not be negative");
        if (l.endWidth < 0) v.Error("endWidth", "must not be negative");
      });
}

void Light::RegisterType() {
  Register<Light>::Component()
      .Base<Component>()
      .TK_FIELD(&Light::color)
      .TK_FIELD(&Light::intensity)
      .TK_FIELD(&Light::shadows)
      .Method("SetEnabled", &Light::SetEnabled);
}

void ParticleBurst::RegisterType() {
  Register<ParticleBurst>::Struct().TK_FIELD(&ParticleBurst::time).TK_FIELD(&ParticleBurst::count);
}

void EmissionModule::RegisterType() {
  Register<EmissionModule>::Struct()
      .TK_FIELD(&EmissionModule::enabled)
      .TK_FIELD(&EmissionModule::rateOverTime)
      .TK_FIELD(&EmissionModule::bursts);
}

// `Stop` and `SetEmissionEnabled` go through lambdas that fit them to the by-name call: the first
// ignores its argument, the second unpacks a bool and sets the flag inside the emission module.
// The declared `ArgKind` must match the type given to `std::get`, which throws on any other
// alternative.
void ParticleSystem::RegisterType() {
  Register<ParticleSystem>::Component()
      .Base<Component>()
      .TK_FIELD(&ParticleSystem::duration)
      .TK_FIELD(&ParticleSystem::looping)
      .TK_FIELD(&ParticleSystem::playOnAwake)
      .TK_FIELD(&ParticleSystem::startLifetime)
      .TK_FIELD(&ParticleSystem::startSpeed)
      .TK_FIELD(&ParticleSystem::startSize)
      .TK_FIELD(&ParticleSystem::startColor)
      .TK_FIELD(&ParticleSystem::colorOverLifetimeStart)
      .TK_FIELD(&ParticleSystem::colorOverLifetimeEnd)
      .TK_FIELD(&ParticleSystem::sizeOverLifetimeEnd)
      .TK_FIELD(&ParticleSystem::gravityModifier)
      .TK_FIELD(&ParticleSystem::shape)
      .TK_FIELD(&ParticleSystem::shapeRadius)
      .TK_FIELD(&ParticleSystem::shapeAngle)
      .TK_FIELD(&ParticleSystem::simulationSpace)
      .TK_FIELD(&ParticleSystem::maxParticles)
      .TK_FIELD(&ParticleSystem::additive)
      .TK_FIELD(&ParticleSystem::randomSeed)
      .TK_FIELD(&ParticleSystem::useWorldRandom)
      .Field("emission", &ParticleSystem::emission_)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", ArgKind::None, [](ParticleSystem& p, const MethodArg&) { p.Stop(); })
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Restart", &ParticleSystem::Restart)
      .Method("Emit", &ParticleSystem::Emit)
      .Method(
          "SetEmissionEnabled", ArgKind::Bool,
          [](ParticleSystem& p, const MethodArg& a) { p.Emission().enabled = std::get<bool>(a); })
      .Validate([](const ParticleSystem& p, const Validation& v) {
        // Zero is refused here, whereas `maxParticles` below may be zero.
        if (p.duration <= 0) v.Error("duration", "must be positive");
        if (p.maxParticles < 0) v.Error("maxParticles", "must not be negative");
        CheckRange(v, "startLifetime", p.startLifetime, 0.001f);
        CheckRange(v, "startSize", p.startSize, 0);
        if (p.shapeRadius < 0) v.Error("shapeRadius", "must not be negative");
        // Both ends are allowed: 0 and 90 pass, 90.5 does not.
        if (p.shapeAngle < 0 || p.shapeAngle > 90)
          v.Error("shapeAngle", "must be within 0-90 degrees");
        if (p.Emission().rateOverTime < 0) v.Error("emission", "rateOverTime must not be negative");
        // Problems in nested bursts are reported under the outer field `emission`, without saying
        // which burst is at fault. A count equal to `kMaxBurstCount` still passes.
        for (const ParticleBurst& b : p.Emission().bursts) {
          if (b.count < 0 || b.count > ParticleSystem::kMaxBurstCount)
            v.Error("emission",
                    "a burst count must be 0 to " + std::to_string(ParticleSystem::kMaxBurstCount));
          if (b.time < 0) v.Error("emission", "a burst time must not be negative");
        }
      });
}

}  // namespace Engine
