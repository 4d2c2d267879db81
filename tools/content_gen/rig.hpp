#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// Content that is easier to make by program than by hand: humanoid rigs with their low-poly
/// meshes and ragdolls, their clips and controllers, breakable props and the track sections.
/// Everything is deterministic, so the committed JSON can be checked against it.
namespace Gen {

using Json = nlohmann::ordered_json;

/// One generated file: its path under content/ and its text.
struct File {
  std::string path;
  std::string text;
};

/// Collects files in a fixed order.
class Output {
 public:
  void Add(const std::string& path, const Json& json);
  const std::vector<File>& Files() const { return files_; }

 private:
  std::vector<File> files_;
};

/// A three-number array with the short decimals a designer would type.
Json V3(float x, float y, float z);
/// A number rounded to 4 decimals, so the files read well and stay stable.
Json Num(float v);

/// How a character kind looks: colours and proportions.
struct Look {
  std::string name;
  std::string skin, shirt, trousers, shoes, hair, accent;
  float bulk = 1;       ///< Width of the torso and limbs.
  float height = 1;     ///< Length of the limbs and torso.
  float headSize = 1;   ///< Head scale.
  bool helmet = false;  ///< A round helmet instead of hair.
  bool crown = false;   ///< Spikes on the head.
  bool cap = false;     ///< A flat cap.
  bool belly = false;   ///< A round belly.
};

/// Where the prop templates live, relative to the content folder.
inline constexpr const char* kProps = "templates/game/gen/props/";

/// Rigs, meshes, ragdolls, clips and controllers of every character.
void MakeCharacters(Output& out);
/// Furniture, walls and the track sections.
void MakeProps(Output& out);
/// Sections copy the hand-tuned enemy templates found under `content`.
void MakeSections(Output& out, const std::filesystem::path& content);

}  // namespace Gen
