#pragma once
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Transform;
}

/// One track piece: where the next piece attaches, whether it may open a level, and how many
/// enemies (active `DestructibleEnemy` components in its tree) it held when created.
class Section : public Engine::Behaviour {
 public:
  /// The section may open an ordinary level.
  bool CanBeFirst() const { return canBeFirst; }
  /// Enemies counted on creation.
  int EnemiesCount() const { return enemiesCount; }
  /// Where the next section or level attaches; nullptr when unset.
  Engine::Transform* EndPivot() const;

  static void RegisterType();

 protected:
  /// `CountEnemies`.
  void Awake() override;

 private:
  /// `enemiesCount` = the `DestructibleEnemy` components on active objects of the tree.
  void CountEnemies();

  Engine::Ref<Engine::Transform> endPivot;
  bool canBeFirst = false;
  int enemiesCount = 0;
};
