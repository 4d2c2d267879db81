/*
 * Plays the level for gameplay code that runs without one. Reads come from public fields the
 * caller sets, and requests end in Record, most of them after updating a counter or list of their
 * own.
 */
#include "game/level/level_stand_in.hpp"

#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/camera/virtual_camera.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/rigidbody.hpp"

LevelStandIn& LevelStandIn::InstallIn(Engine::World& world) {
  auto owned = std::make_unique<LevelStandIn>();
  // Taken before ownership moves; the object itself stays where it is. A later InstallIn on the
  // same world destroys it, and this reference with it.
  LevelStandIn& level = *owned;
  SetStandIn(world, std::move(owned));
  return level;
}

// Reads the journal only, so it finds nothing recorded while keepJournal is off.
int LevelStandIn::Count(const std::string& entry) const {
  return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

Engine::VirtualCamera* LevelStandIn::InGameCamera() {
  return inGameCamera.Get();
}

Engine::GameObject* LevelStandIn::Player() {
  Engine::Rigidbody* body = playerRb.Get();
  return body ? &body->GetGameObject() : nullptr;
}

Engine::Rigidbody* LevelStandIn::PlayerRb() {
  return playerRb.Get();
}

Engine::Vec3 LevelStandIn::PlayerPosition() {
  Engine::Rigidbody* body = playerRb.Get();
  return body ? body->GetTransform().Position() : playerPosition;
}

void LevelStandIn::ShowPlayerHit(Engine::Vec3 position) {
  hitEffects.push_back(position);
  Record("hit");
}

void LevelStandIn::HitPlayer(Engine::GameObject&) {
  ++playerHits;
  Record("playerHit");
}

void LevelStandIn::OnEnemyDie(Engine::Vec3 position, const Engine::Template* reward) {
  deaths.push_back({position, reward});
  Record("die");
}

void LevelStandIn::ActivatePowerUp(PowerUps powerUp) {
  powerUps.push_back(powerUp);
  Record("powerUp");
}

void LevelStandIn::PlayerDied() {
  ++playerDied;
  Record("playerDied");
}

void LevelStandIn::HideTutorial() {
  ++hideTutorial;
  Record("hideTutorial");
}

void LevelStandIn::BossStartHit() {
  ++bossStartHit;
  Record("bossStartHit");
}

void LevelStandIn::PlaySound(GameSound sound) {
  static const char* const kNames[] = {"Impact", "Explosion", "Crumble", "CoinCollect",
                                       "Kick",   "FarKick",   "Tornado"};
  // The names are indexed by enum value, so they must keep the enum's order. The check counts up
  // to Tornado, so a new sound has to go before it to be noticed.
  static_assert(std::size(kNames) == static_cast<size_t>(GameSound::Tornado) + 1,
                "a name for every sound");
  Record(std::string("sound:") + kNames[static_cast<int>(sound)]);
}

void LevelStandIn::Record(const std::string& entry) {
  if (keepJournal) journal.push_back(entry);
  // Runs after the append, so the callback finds its own entry in the journal, and it runs even
  // with the journal off.
  if (onRecord) onRecord(entry);
}
