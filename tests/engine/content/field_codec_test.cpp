/*
 * Tests how JSON values are read into registered fields, one field at a time and without content
 * files. The fixture registers a component with one field per supported form, then reads text into
 * it through the type registry and a fake load context. Good values must arrive unchanged, and bad
 * ones must report a reason and a pointer. The last test covers the names that registration
 * derives from classes and members.
 */
#include <gmock/gmock.h>

#include "engine/content/registration.hpp"
#include "support/fake_load_context.hpp"
#include "support/world_fixture.hpp"

using namespace Engine;

namespace {

enum class Mode { Walk = 0, Run = 1 };

// Several defaults differ from zero or carry a meaning, so a rejected value that still overwrote
// its field would show.
struct Speedy : Behaviour {
  float speed = 2;
  int count = 0;
  bool on = false;
  Mode mode = Mode::Walk;
  Vec3 offset{0};
  Quat turn{kIdentity};
  Color tint;
  LayerMask mask;
  std::vector<float> steps;
  Ref<Transform> pivot;
  Ref<Speedy> other;
  BoundEvent<float> changed;
  float got = 0;
  int calls = 0;
  void Take(float v) { got = v; }
  void Ping() { ++calls; }
};

class CodecTest : public TestSupport::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The enum's names are registered so that "Run" can be read and "Fly" refused with the name
    // Mode in the message.
    RegisterEnum<Mode>("Mode", {{"Walk", Mode::Walk}, {"Run", Mode::Run}});
    Register<Speedy>::Component("CodecTestSpeedy")
        .Base<Behaviour>()
        .Field("speed", &Speedy::speed)
        .Field("count", &Speedy::count)
        .Field("on", &Speedy::on)
        .Field("mode", &Speedy::mode)
        .Field("offset", &Speedy::offset)
        .Field("turn", &Speedy::turn)
        .Field("tint", &Speedy::tint)
        .Field("mask", &Speedy::mask)
        .Field("steps", &Speedy::steps)
        .Field("pivot", &Speedy::pivot)
        .Field("other", &Speedy::other)
        .Field("changed", &Speedy::changed)
        .Method("Take", &Speedy::Take)
        .Method("Ping", &Speedy::Ping);
    root = &W().CreateObject("root");
    child = &W().CreateObject("pivot", &root->GetTransform());
    speedy = &root->AddComponent<Speedy>();
    // Made last because it takes root, the object from which paths such as "pivot" and "." are
    // resolved.
    ctx = std::make_unique<TestSupport::FakeLoadContext>(W(), report, "test.json", root);
  }
  // Reads the text into one field of the fixture's component and returns true if that added no
  // error. Earlier errors stay in the report, so only the change in their number counts.
  bool Read(const char* field, const char* json) {
    const TypeInfo* type = TypeRegistry::Instance().Find("CodecTestSpeedy");
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = type->FindField(field, &owner);
    size_t before = report.Errors().size();
    // Puts the field's name into the error pointer, and must stay alive until the read is done.
    auto scope = ctx->Enter(field);
    // The field may belong to a base type, so the object is cast to the type that declares it
    // before the reader gets it.
    f->read(owner->Cast(speedy), Json::parse(json), *ctx);
    return report.Errors().size() == before;
  }
  ContentReport report;
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  Speedy* speedy = nullptr;
  std::unique_ptr<TestSupport::FakeLoadContext> ctx;
};

TEST_F(CodecTest, ReadsEveryBasicForm) {
  EXPECT_TRUE(Read("speed", "3.5"));
  EXPECT_TRUE(Read("count", "4"));
  EXPECT_TRUE(Read("on", "true"));
  EXPECT_TRUE(Read("mode", "\"Run\""));
  EXPECT_TRUE(Read("offset", "[1, 2, 3]"));
  EXPECT_TRUE(Read("turn", "[0, 90, 0]"));
  EXPECT_TRUE(Read("tint", "\"#FF000080\""));
  EXPECT_TRUE(Read("mask", "[9, 13]"));
  EXPECT_TRUE(Read("steps", "[0.5, 1]"));
  EXPECT_TRUE(Read("pivot", "\"pivot\""));
  EXPECT_TRUE(Read("other", "{\"object\": \".\", \"component\": \"CodecTestSpeedy\"}"));
  EXPECT_EQ(speedy->speed, 3.5f);
  EXPECT_EQ(speedy->count, 4);
  EXPECT_TRUE(speedy->on);
  EXPECT_EQ(speedy->mode, Mode::Run);
  EXPECT_EQ(speedy->offset, Vec3(1, 2, 3));
  EXPECT_NEAR(Yaw(speedy->turn), 90, 1e-3);
  // The last two hex digits are the alpha: 80 is 128, so a is 128 / 255, about 0.502.
  EXPECT_NEAR(speedy->tint.a, 128 / 255.0f, 1e-6);
  // A mask is written as a list of layer numbers, each setting one bit: 9 and 13 give 512 + 8192 =
  // 8704.
  EXPECT_EQ(speedy->mask.value, (1u << 9) | (1u << 13));
  EXPECT_EQ(speedy->steps, (std::vector<float>{0.5f, 1}));
  EXPECT_EQ(speedy->pivot.Get(), &child->GetTransform());
  EXPECT_EQ(speedy->other.Get(), speedy);
  EXPECT_TRUE(report.Ok()) << report.Text();
}

TEST_F(CodecTest, BadValuesNameTheFieldAndKeepTheDefault) {
  struct Case {
    const char* field;
    const char* json;
    const char* reason;
  };
  for (Case c :
       {Case{"speed", "\"fast\"", "expected a number"}, Case{"count", "1.5", "expected an integer"},
        Case{"speed", "1e39", "finite"}, Case{"mode", "\"Fly\"", "unknown Mode value"},
        Case{"offset", "[1, 2]", "3 numbers"}, Case{"mask", "[40]", "outside 0-31"},
        Case{"pivot", "\"nowhere\"", "no object at path"},
        Case{"other", "{\"object\": \"pivot\"}", "has no CodecTestSpeedy"},
        Case{"tint", "\"red\"", "#RRGGBB"}}) {
    EXPECT_FALSE(Read(c.field, c.json)) << c.field << " " << c.json;
    ASSERT_FALSE(report.Errors().empty());
    EXPECT_THAT(report.Errors().back().reason, testing::HasSubstr(c.reason));
    // Only the start is compared, since an error inside a list or object has a longer pointer.
    EXPECT_THAT(report.Errors().back().pointer, testing::StartsWith(std::string("/") + c.field));
    EXPECT_EQ(report.Errors().back().file, "test.json");
  }
  // Two bad values were tried on speed, a string and a number too large for a float, and neither
  // replaced the default.
  EXPECT_EQ(speedy->speed, 2.0f);
  EXPECT_EQ(speedy->mode, Mode::Walk);
}

// "pass" hands on the event's own value, "arg" fixes one in the content, and a method without
// parameters takes neither. One Invoke runs all three calls.
TEST_F(CodecTest, BoundEventCallsPassOrFixTheirArgument) {
  EXPECT_TRUE(Read("changed",
                   R"([{"target": ".", "type": "CodecTestSpeedy", "method": "Take", "pass": true},
                                  {"target": ".", "type": "CodecTestSpeedy", "method": "Ping"},
                                  {"target": "pivot", "type": "GameObject", "method": "SetActive", "arg": false}])"))
      << report.Text();
  speedy->changed.Invoke(0.25f);
  EXPECT_EQ(speedy->got, 0.25f);
  EXPECT_EQ(speedy->calls, 1);
  EXPECT_FALSE(child->ActiveSelf());
  struct Case {
    const char* json;
    const char* reason;
  };
  // The calls are refused while they are read, before any Invoke: an unknown method, a value for a
  // method that takes none, a missing value, a missing type and an unknown key.
  for (Case c :
       {Case{R"([{"target": ".", "type": "CodecTestSpeedy", "method": "Nope"}])",
             "no bindable method"},
        Case{R"([{"target": ".", "type": "CodecTestSpeedy", "method": "Ping", "pass": true}])",
             "takes nothing"},
        Case{R"([{"target": ".", "type": "CodecTestSpeedy", "method": "Take"}])", "give \"arg\""},
        Case{R"([{"target": ".", "method": "Take"}])", "needs \"type\""},
        Case{R"([{"target": ".", "type": "CodecTestSpeedy", "method": "Ping", "when": 1}])",
             "unknown key"}}) {
    EXPECT_FALSE(Read("changed", c.json)) << c.json;
    EXPECT_THAT(report.Errors().back().reason, testing::HasSubstr(c.reason)) << c.json;
  }
}

}  // namespace

namespace NamingTest {
struct Walker : Engine::Behaviour {
  float stride = 1;
};
}  // namespace NamingTest

TEST(Registration, NamesComeFromTheClassAndTheMember) {
  // Namespaces are dropped, named or unnamed, so a class can move between them and keep its name
  // in content.
  EXPECT_EQ(detail::ClassName(typeid(NamingTest::Walker)), "Walker");
  EXPECT_EQ(detail::ClassName(typeid(Speedy)), "Speedy");
  EXPECT_EQ(detail::MemberName("&NamingTest::Walker::stride"), "stride");
  // Only the part after the last "::" is kept, and a trailing space is cut off.
  EXPECT_EQ(detail::MemberName("&Walker::stride "), "stride");
}
