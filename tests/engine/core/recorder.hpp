/*
 * Turns lifecycle calls into text, so a test can check their order across several components by
 * comparing one list of strings.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace TestSupport {

/// Appends "<name>.<callback>" to a shared journal for each lifecycle call it receives.
class Recorder : public Engine::Behaviour {
 public:
  Recorder(std::vector<std::string>& journal, std::string label)
      : journal_(journal), label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_.push_back(label_ + "." + what); }
  // Held by reference, so the vector must outlive the component, including its OnDestroy call,
  // which still writes here.
  std::vector<std::string>& journal_;
  std::string label_;
};

}  // namespace TestSupport
