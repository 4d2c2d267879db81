#pragma once
#include <string>

#include "engine/core/world.hpp"

namespace TestSupport {

/// A data-bank channel asset of type `D` (a framework type) created in `world` and enabled
/// with `editorValue`, as loading leaves it.
template <class D, class T>
D& MakeChannel(Engine::World& world, const std::string& name, T editorValue) {
  D& d = world.Assets().Create<D>(name);
  d.m_editorValue = editorValue;
  d.OnEnable();
  return d;
}

}  // namespace TestSupport
