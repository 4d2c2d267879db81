#pragma once
#include <memory>
#include <vector>

#include "engine/core/asset.hpp"
#include "framework/base_template/game_context_property_base.hpp"

namespace Orvessa::Internal::BaseTemplate {

/// A data asset declaring context properties; the game context is built from a list of them.
class GameContextPropertiesCollection : public Engine::Asset {
 public:
  /// Registers the type and its content fields.
  static void RegisterType();
  bool IgnoreForCurrentProject() const { return m_IgnoreForCurrentProject; }
  const std::vector<std::unique_ptr<GameContextPropertyBase>>& Properties() const {
    return m_Properties;
  }

  /// Editor flag; building a context does not consult it.
  bool m_IgnoreForCurrentProject = false;
  /// The declarations, in order; the context holds these objects themselves.
  std::vector<std::unique_ptr<GameContextPropertyBase>> m_Properties;
};

}  // namespace Orvessa::Internal::BaseTemplate
