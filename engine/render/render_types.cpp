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
  static bool Read(MaterialFloats& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object())
      return ctx.Error("expected an object of property names to numbers, got " +
                       detail::Describe(j)),
             false;
    MaterialFloats values;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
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
  static bool Read(MinMax& out, const Json& j, LoadContext& ctx) {
    if (j.is_number()) {
      float v = 0;
      if (!FieldCodec<float>::Read(v, j, ctx)) return false;
      out = MinMax(v);
      return true;
    }
    float pair[2];
    if (!detail::ReadFloats(pair, 2, j, ctx, "a number or [min, max]")) return false;
    if (pair[0] > pair[1])
      return ctx.Error("min " + std::to_string(pair[0]) + " is above max " +
                       std::to_string(pair[1])),
             false;
    out = MinMax(pair[0], pair[1]);
    return true;
  }
};

/// Registration, in one place that the types let see their private fields.
struct RenderTypes {
  static void Materials();
  static void Renderers();
  static void Particles();
};

namespace {
void CheckRange(const Validation& v, const char* field, MinMax r, float lowest) {
  if (r.min < lowest) v.Error(field, "must be at least " + std::to_string(lowest));
}
}  // namespace

void RenderTypes::Materials() {
  Register<Material>::Asset("Material")
      .Field("color", &Material::color)
      .Field<MaterialFloats>("floats",
                             [](Material& m, MaterialFloats f) { m.SetFloats(std::move(f)); });
}

void RenderTypes::Renderers() {
  RegisterEnum<PrimitiveType>("PrimitiveType", {{"Box", PrimitiveType::Box},
                                                {"Sphere", PrimitiveType::Sphere},
                                                {"Capsule", PrimitiveType::Capsule},
                                                {"Cylinder", PrimitiveType::Cylinder},
                                                {"Plane", PrimitiveType::Plane}});
  Register<Renderer>::Component("Renderer")
      .Base<Component>()
      .Field("material", &Renderer::material)
      .Field("castShadows", &Renderer::castShadows)
      .Method("SetEnabled", &Renderer::SetEnabled);
  Register<MeshFilter>::Component("MeshFilter")
      .Base<Component>()
      .Field("primitive", &MeshFilter::primitive);
  Register<MeshRenderer>::Component("MeshRenderer")
      .Base<Renderer>()
      .Field("primitive", &MeshRenderer::primitive);

  Register<SkinnedMeshPart>::Struct("SkinnedMeshPart")
      .Field("bone", &SkinnedMeshPart::bone)
      .Field("shape", &SkinnedMeshPart::shape)
      .Field("size", &SkinnedMeshPart::size)
      .Field("offset", &SkinnedMeshPart::offset)
      .Field("rotation", &SkinnedMeshPart::rotation)
      .Field("color", &SkinnedMeshPart::color);
  Register<SkinnedMesh>::Asset("SkinnedMesh").Field("parts", &SkinnedMesh::parts);
  Register<SkinnedMeshRenderer>::Component("SkinnedMeshRenderer")
      .Base<Renderer>()
      .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh_)
      .Field("bones", &SkinnedMeshRenderer::bones_)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone);

  RegisterEnum<LineSpace>(
      "LineSpace",
      {{"World", LineSpace::World}, {"Local", LineSpace::Local}, {"Ui", LineSpace::Ui}});
  Register<LineRenderer>::Component("LineRenderer")
      .Base<Renderer>()
      .Field("space", &LineRenderer::space)
      .Field("positions", &LineRenderer::positions_)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Validate([](const LineRenderer& l, const Validation& v) {
        if (l.startWidth < 0) v.Error("startWidth", "must not be negative");
        if (l.endWidth < 0) v.Error("endWidth", "must not be negative");
      });

  Register<Light>::Component("Light")
      .Base<Component>()
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows)
      .Method("SetEnabled", &Light::SetEnabled);
}

void RenderTypes::Particles() {
  RegisterEnum<ParticleShape>("ParticleShape", {{"Sphere", ParticleShape::Sphere},
                                                {"Hemisphere", ParticleShape::Hemisphere},
                                                {"Cone", ParticleShape::Cone},
                                                {"Point", ParticleShape::Point}});
  RegisterEnum<ParticleSpace>("ParticleSpace",
                              {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}});
  Register<ParticleBurst>::Struct("ParticleBurst")
      .Field("time", &ParticleBurst::time)
      .Field("count", &ParticleBurst::count);
  Register<EmissionModule>::Struct("EmissionModule")
      .Field("enabled", &EmissionModule::enabled)
      .Field("rateOverTime", &EmissionModule::rateOverTime)
      .Field("bursts", &EmissionModule::bursts);
  Register<ParticleSystem>::Component("ParticleSystem")
      .Base<Component>()
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart)
      .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
      .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("shape", &ParticleSystem::shape)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("shapeAngle", &ParticleSystem::shapeAngle)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("additive", &ParticleSystem::additive)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Field("useWorldRandom", &ParticleSystem::useWorldRandom)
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
        if (p.duration <= 0) v.Error("duration", "must be positive");
        if (p.maxParticles < 0) v.Error("maxParticles", "must not be negative");
        CheckRange(v, "startLifetime", p.startLifetime, 0.001f);
        CheckRange(v, "startSize", p.startSize, 0);
        if (p.shapeRadius < 0) v.Error("shapeRadius", "must not be negative");
        if (p.shapeAngle < 0 || p.shapeAngle > 90)
          v.Error("shapeAngle", "must be within 0-90 degrees");
        if (p.Emission().rateOverTime < 0) v.Error("emission", "rateOverTime must not be negative");
        for (const ParticleBurst& b : p.Emission().bursts) {
          if (b.count < 0) v.Error("emission", "a burst count must not be negative");
          if (b.time < 0) v.Error("emission", "a burst time must not be negative");
        }
      });
}

void RegisterRenderTypes() {
  RenderTypes::Materials();
  RenderTypes::Renderers();
  RenderTypes::Particles();
}

}  // namespace Engine
