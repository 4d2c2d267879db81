/*
 * Feeds JSON through the type registry into audio objects and checks both the loaded values and
 * the problems written to a ContentReport. Read plays the loader's part: it looks up each key as a
 * registered field, lets the field parse its value in a fake load context, then runs the
 * validators. Parse errors and validation errors therefore land in the same report, which belongs
 * to the fixture and has to be replaced between the cases of a table. Clips and mixers that a
 * source refers to must be in the world's assets before the source is read.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/content/registration.hpp"
#include "support/fake_load_context.hpp"
#include "support/world_fixture.hpp"
#include "tests/engine/audio/audio_test_support.hpp"

using namespace Engine;

namespace {

class AudioContentTest : public TestSupport::WorldTest {
 protected:
  /// Reads `json`'s fields into `object` as the content loader does, then validates.
  void Read(const char* typeName, void* object, const Json& json) {
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    ASSERT_NE(type, nullptr) << typeName;
    TestSupport::FakeLoadContext ctx(W(), report, "assets/audio.json");
    for (auto& [key, value] : json.items()) {
      const TypeInfo* owner = nullptr;
      const FieldInfo* field = type->FindField(key, &owner);
      ASSERT_NE(field, nullptr) << typeName << "." << key;
      // While the scope lives the context knows which key is being read, which is how an error on
      // a clip's file comes out with the pointer "/file".
      auto scope = ctx.Enter(key);
      field->read(object, value, ctx);
    }
    // Walks from the type up through its bases, so rules declared on a base class are checked on
    // the derived object too. The fields are all read by then, so a validator can compare one with
    // another.
    for (const TypeInfo* t = type; t; t = t->Base()) {
      Validation v(report, ctx.File(), "");
      for (auto& check : t->validators) check(object, v);
    }
  }
  ContentReport report;
};

TEST_F(AudioContentTest, TypesAreRegisteredWithTheirFieldsAndMethods) {
  const TypeInfo* source = TypeRegistry::Instance().Find("AudioSource");
  ASSERT_NE(source, nullptr);
  for (const char* f : {"clip", "volume", "loop", "playOnAwake", "mute", "outputAudioMixerGroup"})
    EXPECT_NE(source->FindField(f), nullptr) << f;
  EXPECT_NE(source->FindMethod("Play"), nullptr);
  EXPECT_NE(source->FindMethod("Stop"), nullptr);
  EXPECT_NE(source->FindMethod("SetEnabled"), nullptr) << "inherited from Behaviour";
  EXPECT_NE(TypeRegistry::Instance().Find("AudioClip")->FindField("file"), nullptr);
  EXPECT_NE(TypeRegistry::Instance().Find("AudioMixer")->FindField("exposedParameters"), nullptr);
}

TEST_F(AudioContentTest, AClipLoadsItsWavFromTheContentFolder) {
  AudioClip clip;
  Read("AudioClip", &clip, {{"file", "sounds/coin.wav"}});
  EXPECT_TRUE(report.Ok()) << report.Text();
  EXPECT_EQ(clip.Pcm().file, "sounds/coin.wav");
  EXPECT_NEAR(clip.Length(), 0.6f, 0.01f);
}

TEST_F(AudioContentTest, ClipErrorsNameTheFileTheFieldAndTheReason) {
  struct Case {
    Json file;
    const char* reason;
  };
  const Case cases[] = {
      {"sounds/missing.wav", "cannot load sound \"sounds/missing.wav\""},
      {"../secret.wav", "must be relative"},
      {42, "expected a string"},
  };
  for (const Case& c : cases) {
    // A fresh report for each case keeps the count of exactly one error from including earlier
    // cases.
    report = ContentReport();
    AudioClip clip;
    Read("AudioClip", &clip, {{"file", c.file}});
    ASSERT_EQ(report.Errors().size(), 1u) << c.file;
    EXPECT_EQ(report.Errors()[0].file, "assets/audio.json");
    EXPECT_EQ(report.Errors()[0].pointer, "/file");
    EXPECT_THAT(report.Errors()[0].reason, testing::HasSubstr(c.reason));
    // A failed load must leave the clip without samples, not half filled.
    EXPECT_TRUE(clip.Empty());
  }
}

TEST_F(AudioContentTest, AMixerFromContentExposesItsOwnParameters) {
  AudioMixer mixer;
  Read("AudioMixer", &mixer,
       {{"groups", Json::array({{{"name", "Master"}},
                                {{"name", "Music"}, {"parent", "Master"}, {"volume", -3}},
                                {{"name", "Ui"}, {"parent", "Master"}}})},
        {"exposedParameters", Json::array({{{"name", "MusicVol"}, {"group", "Music"}}})}});
  EXPECT_TRUE(report.Ok()) << report.Text();
  float db = 0;
  // The exposed name MusicVol leads to the group Music, so the value read is the -3 given as that
  // group's volume.
  EXPECT_TRUE(mixer.GetFloat("MusicVol", db));
  EXPECT_EQ(db, -3);
  EXPECT_FALSE(mixer.GetFloat("SfxVol", db));
  EXPECT_NE(mixer.FindGroup("Ui"), nullptr);
}

TEST_F(AudioContentTest, BrokenMixerTreesAreReported) {
  struct Case {
    Json groups;
    Json parameters;
    const char* problem;
  };
  // Each case breaks one rule of the tree: unique names, known parents, no cycles, a single root,
  // parameters that name a real group, and volumes in range.
  const Case cases[] = {
      {Json::array({{{"name", "Master"}}, {{"name", "Master"}, {"parent", "Master"}}}),
       Json::array(), "declared twice"},
      {Json::array({{{"name", "Master"}}, {{"name", "Music"}, {"parent", "Nope"}}}), Json::array(),
       "unknown parent \"Nope\""},
      {Json::array({{{"name", "A"}, {"parent", "B"}}, {{"name", "B"}, {"parent", "A"}}}),
       Json::array(), "parent cycle"},
      {Json::array({{{"name", "Master"}}, {{"name", "Other"}}}), Json::array(),
       "exactly one group without a parent"},
      {Json::array({{{"name", "Master"}}}),
       Json::array({{{"name", "MusicVol"}, {"group", "Music"}}}), "unknown group \"Music\""},
      {Json::array({{{"name", "Master"}, {"volume", -90}}}), Json::array(), "outside -80..20"},
  };
  for (const Case& c : cases) {
    report = ContentReport();
    AudioMixer mixer;
    Read("AudioMixer", &mixer, {{"groups", c.groups}, {"exposedParameters", c.parameters}});
    EXPECT_TRUE(report.Mentions(c.problem)) << c.problem << "\n" << report.Text();
    // The group A exists in the cycle case, where walking from A to B and back would not end
    // without a guard. In the other cases the name is unknown, and the call must still return a
    // usable gain.
    EXPECT_GE(mixer.GroupGain("A"), 0) << "a broken tree never hangs";
  }
}

TEST_F(AudioContentTest, ASourceNamesItsClipAndMixerGroupByContentPath) {
  // Loading the clip first puts it in the assets under its path, so the source's "clip" text can
  // resolve to this same object.
  AudioClip* clip = W().Get<AudioService>().LoadClip("sounds/music_menu.wav");
  ASSERT_NE(clip, nullptr);
  W().Assets().Add(std::make_unique<AudioMixer>(), "assets/mixer.json");
  GameObject& go = W().CreateObject("Music");
  // The object stays inactive while its fields are read, because a source that plays on awake
  // looks at them when it is enabled. The JSON leaves playOnAwake out, so the final check depends
  // on its default being on.
  go.SetActive(false);
  auto& source = go.AddComponent<AudioSource>();
  Read("AudioSource", &source,
       {{"clip", "sounds/music_menu.wav"},
        {"volume", 0.7},
        {"loop", true},
        {"outputAudioMixerGroup", {{"mixer", "assets/mixer.json"}, {"group", "Music"}}}});
  EXPECT_TRUE(report.Ok()) << report.Text();
  EXPECT_EQ(source.clip, clip);
  EXPECT_EQ(source.outputAudioMixerGroup.group, "Music");
  go.SetActive(true);
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioContentTest, ASourceWithABadVolumeOrGroupIsReported) {
  // A mixer made in code has the groups Master, Music and Sfx, so "Voice" below is a name it
  // cannot find.
  W().Assets().Add(std::make_unique<AudioMixer>(), "assets/mixer.json");
  GameObject& go = W().CreateObject("Music");
  go.SetActive(false);
  auto& source = go.AddComponent<AudioSource>();
  // Both faults are given in one read, which shows that the first problem does not hide the
  // second.
  Read("AudioSource", &source,
       {{"volume", 1.5},
        {"outputAudioMixerGroup", {{"mixer", "assets/mixer.json"}, {"group", "Voice"}}}});
  EXPECT_TRUE(report.Mentions("within 0..1")) << report.Text();
  EXPECT_TRUE(report.Mentions("no group \"Voice\"")) << report.Text();
}

}  // namespace
