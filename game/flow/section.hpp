#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace Engine {
class Template;
class Transform;
}  // namespace Engine

/// One track piece: where the next piece attaches, whether it may open a level, and how many
/// enemies (active `DestructibleEnemy` components in its tree) it held when created.
class Section : public Engine::Behaviour {
 public:
  /// What the root of a section template holds, known without placing it in the level.
  struct TemplateInfo {
    bool isSection = false;     ///< the root has a `Section` (or a subclass)
    bool isEndSection = false;  ///< that component is a `SectionEndLevel`
    bool canBeFirst = false;    ///< its `canBeFirst`
    /// An end section has a way to pass: a trigger on its root or an event calling its pass.
    /// True when it cannot be told (templates made in code).
    bool canPass = true;
    int minLevel = 0;   ///< its `minLevel`
    int maxLevel = -1;  ///< its `maxLevel`; negative: no upper bound
    /// Level number `n` may draw the section.
    bool AllowsLevel(int n) const { return n >= minLevel && (maxLevel < 0 || n <= maxLevel); }
  };

  /// The section may open an ordinary level.
  bool CanBeFirst() const { return canBeFirst; }
  /// The level numbers that may draw the section: `minLevel` up to `maxLevel` (none above
  /// when negative). Both unset: every level.
  int MinLevel() const { return minLevel; }
  int MaxLevel() const { return maxLevel; }
  /// The template it was placed from, for reports; empty for a section made otherwise.
  const std::string& TemplateName() const { return templateName; }
  void SetTemplateName(std::string name) { templateName = std::move(name); }
  /// Enemies counted on creation.
  int EnemiesCount() const { return enemiesCount; }
  /// Where the next section or level attaches; nullptr when unset.
  Engine::Transform* EndPivot() const;

  /// Reads a section template's root: a content template from its parsed plan, any other
  /// kind by building it once, asleep, under an inactive object of the current world. The
  /// answer is kept per template for the world's life.
  static TemplateInfo InspectTemplate(const Engine::Template& tmpl);
  /// The same from a content template's plan only; nothing for templates made in code.
  /// Used by validators, which must not build anything.
  static bool InspectContentTemplate(const Engine::Template& tmpl, TemplateInfo& out);

  static void RegisterType();

 protected:
  /// `CountEnemies`.
  void Awake() override;

 private:
  /// `enemiesCount` = the `DestructibleEnemy` components on active objects of the tree.
  void CountEnemies();

  Engine::Ref<Engine::Transform> endPivot;
  bool canBeFirst = false;
  int minLevel = 0;
  int maxLevel = -1;
  int enemiesCount = 0;
  std::string templateName;
};
