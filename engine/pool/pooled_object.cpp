/*
 * Reports an instance's destruction to its pool so the counts drop.
 */
#include "engine/pool/pooled_object.hpp"

#include "engine/pool/pool.hpp"

namespace Engine {

PooledObject::~PooledObject() {
  if (pool_) pool_->InstanceGone(*this);
}

}  // namespace Engine
