#include "game/level/level_port.hpp"

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"
#include "game/level/level_stand_in.hpp"

namespace {

/// The ports of one world.
class LevelPortSlot final : public Engine::WorldService {
 public:
  explicit LevelPortSlot(Engine::World&) {}
  std::unique_ptr<LevelPort> standIn;
  LevelPort* registered = nullptr;
  Engine::Ref<Engine::Component> registeredOwner;
};

LevelPort& (*gFallback)(Engine::World&) = nullptr;

/// What a world without any port reads.
LevelPort& InactiveLevel() {
  // One object serves every world without a port, and its journal is off so that requests to it do
  // not pile up.
  static LevelStandIn inactive = [] {
    LevelStandIn level;
    level.active = false;
    level.keepJournal = false;
    return level;
  }();
  return inactive;
}

}  // namespace

LevelPort& LevelPort::Of(Engine::World& world) {
  if (LevelPortSlot* slot = world.Find<LevelPortSlot>()) {
    if (slot->standIn) return *slot->standIn;
    // The port is a raw pointer, so the owner reference is tested first; once the owner is gone,
    // the fallback answers instead.
    if (slot->registered && slot->registeredOwner) return *slot->registered;
  }
  return gFallback ? gFallback(world) : InactiveLevel();
}

void LevelPort::Register(Engine::World& world, LevelPort& port, Engine::Component& owner) {
  LevelPortSlot& slot = world.Get<LevelPortSlot>();
  slot.registered = &port;
  slot.registeredOwner = &owner;
}

void LevelPort::SetStandIn(Engine::World& world, std::unique_ptr<LevelPort> standIn) {
  world.Get<LevelPortSlot>().standIn = std::move(standIn);
}

void LevelPort::SetFallback(LevelPort& (*fallback)(Engine::World&)) {
  gFallback = fallback;
}
