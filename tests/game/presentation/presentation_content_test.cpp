/*
 * Writes small JSON templates and a mixer into a throw-away content folder, builds them through
 * the real loader, and checks the resulting components or the gathered report. One test covers a
 * sound manager that loads without errors, the other covers content that must be refused with a
 * message naming the file, the field and the reason.
 */
#include <gmock/gmock.h>

#include "engine/content/content_loader.hpp"
#include "game/presentation/skinned_mesh_updater.hpp"
#include "game/sound/sound_manager.hpp"
#include "support/content_folder.hpp"
#include "support/world_fixture.hpp"

namespace {

using PresentationContentTest = TestSupport::ContentFolderTest;

TEST_F(PresentationContentTest, ASoundManagerReadsItsListsMixerAndSource) {
  folder.Write("assets/mixer.json", R"({"type": "AudioMixer"})");
  // The music source is given as the path of a child object, and the second kick sound is left
  // empty so that its volume has to come from the default.
  folder.Write("templates/sound.json", R"({"name": "Sound", "components": [{"type": "SoundManager",
      "soundMixer": "assets/mixer.json", "musicAudioSource": "Music", "Settings_Sound": 1,
      "coinSound": {"Volume": 0.25}, "kickSounds": [{"Volume": 0.5}, {}]}],
    "children": [{"name": "Music", "components": [{"type": "AudioSource", "playOnAwake": false}]}]})");
  Engine::GameObject* go = Build("templates/sound.json");
  ASSERT_NE(go, nullptr);
  ASSERT_TRUE(report.Ok()) << report.Text();
  SoundManager* manager = go->GetComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_EQ(manager->Settings_Sound, 1);
  EXPECT_EQ(manager->coinSound.Volume, 0.25f);
  ASSERT_EQ(manager->kickSounds.size(), 2u);
  EXPECT_EQ(manager->kickSounds[1].Volume, 1) << "the default volume";
  EXPECT_NE(manager->musicAudioSource.Get(), nullptr);
}

TEST_F(PresentationContentTest, BadSoundAndMeshSwapContentIsReported) {
  struct Case {
    const char* json;
    const char* field;
    const char* reason;
  };
  // This mixer is well formed but exposes only MasterVol, so the first case fails on the missing
  // MusicVol parameter and not on an unreadable asset.
  folder.Write("assets/mixer.json", R"({"type": "AudioMixer", "groups": [{"name": "Master"}],
      "exposedParameters": [{"name": "MasterVol", "group": "Master"}]})");
  const Case cases[] = {
      {R"({"type": "SoundManager", "soundMixer": "assets/mixer.json"})", "soundMixer", "MusicVol"},
      {R"({"type": "SoundManager", "kickSounds": [{"Volume": 1.5}]})", "kickSounds", "0..1"},
      {R"({"type": "SoundManager", "menuMusic": [{}]})", "musicAudioSource", "is required"},
      {R"({"type": "SkinnedMeshUpdater"})", "meshRenderer", "is required"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // Each case gets its own file name, so a mention of the path can only refer to the case being
    // built.
    std::string path = "templates/bad" + std::to_string(i++) + ".json";
    folder.Write(path, std::string(R"({"components": [)") + c.json + "]}");
    // Without a fresh report, messages from an earlier case could satisfy a later one; both the
    // first and third, for example, are about a SoundManager.
    report = Engine::ContentReport();
    Build(path);
    EXPECT_TRUE(report.Mentions(path)) << report.Text();
    EXPECT_TRUE(report.Mentions(c.field)) << report.Text();
    EXPECT_TRUE(report.Mentions(c.reason)) << report.Text();
  }
}

}  // namespace
