/*
 * Hands out the slots behind weak references and ties each object's slot to its lifetime.
 */
#include "engine/core/object.hpp"

namespace Engine {

namespace {
uint64_t nextInstanceId = 1;
}

Handle HandleTable::Acquire(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  return {index, slots_[index].generation};
}

void HandleTable::Release(Handle handle) {
  // A stale handle stops here; otherwise one index could enter the free list twice and be shared
  // by two objects.
  if (Resolve(handle) == nullptr) return;
  detail::HandleSlot& slot = slots_[handle.index];
  slot.object = nullptr;
  ++slot.generation;
  // On wrap-around, 0 is skipped because default handles carry it.
  if (slot.generation == 0) slot.generation = 1;
  free_.push_back(handle.index);
}

Object::Object() : handle_(HandleTable::Acquire(this)), instanceId_(nextInstanceId++) {}

Object::~Object() {
  HandleTable::Release(handle_);
}

}  // namespace Engine
