// Typed variables: conversions to and from their boxes, the type-erased face, texts, refusals and pooling.
#include "framework/core/var_types.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/world_fixture.h"

namespace {

using namespace Zorvek::Runtime::Core;
using Erased = std::shared_ptr<Variable<>>;

// One row of the conversion table. The two functions hide the box's class behind Variable<>, so
// one loop can test them all. The type can be held by reference because typeid objects live until
// the program ends.
struct BoxCase {
  const char* name;
  std::function<Erased()> from;   // a box made by converting a value
  std::function<Erased()> fresh;  // an empty box of the same class
  const std::type_info& type;
  std::string text;
  std::string clearedText;
};

// Box is named by the caller and T follows from the value.
template <typename Box, typename T>
BoxCase Case(const char* name, T value, std::string text, std::string clearedText) {
  // The value is captured by copy because the function runs after Case has returned. The type is
  // the element inside an optional where the box holds one, so a VarString expects std::string.
  // The declval stands in decltype and is not evaluated, so no box is made for it.
  return {name,
          [value] { return Erased(Box::From(value)); },
          [] { return Erased(ReferencePool::Acquire<Box>()); },
          typeid(typename VariableDetail::Held<std::remove_cvref_t<decltype(std::declval<Box>().Value())>>::Element),
          std::move(text),
          std::move(clearedText)};
}

class TypedVariables : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Pools outlast a single test, so they are emptied to keep boxes released by one test from
    // turning up in the next.
    ReferencePool::ClearAll();
  }
};

TEST_F(TypedVariables, AValueMakesABoxWhoseValueTypeAndTextFollowIt) {
  auto texture = std::make_shared<const Engine::Texture>(nullptr, 4, 4, nullptr);
  // Some rows need care. Decimal(-1250, 2) is -1250 with two decimal places, and its text keeps
  // the last zero. A cleared character is one zero character, not an empty text. glm::quat takes w
  // first, but the text puts it last. Boxes of plain values clear to zero, while those that can
  // hold nothing clear to "<Null>".
  const std::vector<BoxCase> cases = {
      Case<VarBoolean>("boolean", true, "True", "False"),
      Case<VarByte>("byte", std::uint8_t{200}, "200", "0"),
      Case<VarSByte>("signed byte", std::int8_t{-5}, "-5", "0"),
      Case<VarInt16>("int16", std::int16_t{-300}, "-300", "0"),
      Case<VarUInt16>("uint16", std::uint16_t{60000}, "60000", "0"),
      Case<VarInt32>("int32", std::int32_t{-7}, "-7", "0"),
      Case<VarUInt32>("uint32", std::uint32_t{4000000000u}, "4000000000", "0"),
      Case<VarInt64>("int64", std::int64_t{1} << 40, "1099511627776", "0"),
      Case<VarUInt64>("uint64", std::numeric_limits<std::uint64_t>::max(), "18446744073709551615", "0"),
      Case<VarSingle>("single", 1.5f, "1.5", "0"),
      Case<VarDouble>("double", 0.1, "0.1", "0"),
      Case<VarDecimal>("decimal", Decimal(-1250, 2), "-12.50", "0"),
      Case<VarChar>("character", u'é', "é", std::string(1, '\0')),
      Case<VarString>("text", std::optional<std::string>("hello"), "hello", "<Null>"),
      Case<VarString>("an empty text is not nothing", std::optional<std::string>(""), "", "<Null>"),
      Case<VarByteArray>("bytes", std::optional<std::vector<std::uint8_t>>({1, 2, 3}), "byte[3]", "<Null>"),
      Case<VarCharArray>("characters", std::optional<std::u16string>(u"héllo"), "héllo", "<Null>"),
      Case<VarDateTime>("date and time", DateTime{2026, 12, 29, 10, 5, 0}, "2026-12-29 10:05:00",
                        "0001-01-01 00:00:00"),
      Case<VarColor>("colour", Engine::Color{1, 0.5f, 0, 1}, "RGBA(1.000, 0.500, 0.000, 1.000)",
                     "RGBA(0.000, 0.000, 0.000, 0.000)"),
      Case<VarColor32>("colour of bytes", Engine::Color32{255, 128, 0, 255}, "RGBA(255, 128, 0, 255)",
                       "RGBA(0, 0, 0, 0)"),
      Case<VarVector2>("2-vector", glm::vec2(1, 2), "(1.00, 2.00)", "(0.00, 0.00)"),
      Case<VarVector3>("3-vector", glm::vec3(1, 2, 3), "(1.00, 2.00, 3.00)", "(0.00, 0.00, 0.00)"),
      Case<VarVector4>("4-vector", glm::vec4(1, 2, 3, 4), "(1.00, 2.00, 3.00, 4.00)", "(0.00, 0.00, 0.00, 0.00)"),
      Case<VarQuaternion>("quaternion", glm::quat(1, 0, 0, 0), "(0.00000, 0.00000, 0.00000, 1.00000)",
                          "(0.00000, 0.00000, 0.00000, 0.00000)"),
      Case<VarRect>("rectangle", Engine::Rect{1, 2, 3, 4}, "(x:1.00, y:2.00, width:3.00, height:4.00)",
                    "(x:0.00, y:0.00, width:0.00, height:0.00)"),
      Case<VarTexture>("texture", texture, "Engine::Texture", "<Null>"),
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    Erased box = c.from();
    EXPECT_EQ(box->Type(), c.type);
    EXPECT_EQ(box->ToString(), c.text);
    // The general object carries the value into another box of the class.
    Erased other = c.fresh();
    // Moves the value through std::any, so what GetValue hands out must be a type that SetValue of
    // the same class accepts.
    other->SetValue(box->GetValue());
    EXPECT_EQ(other->ToString(), c.text);
    box->Clear();
    EXPECT_EQ(box->ToString(), c.clearedText);
    // Both boxes go back to the pool, so later rows of the same class, such as the second
    // VarString, may be given a used box and must not see its old value.
    ReferencePool::Release(box);
    ReferencePool::Release(other);
  }
}

TEST_F(TypedVariables, ABoxConvertsBackToItsValue) {
  auto flag = VarBoolean::From(true);
  const bool read = *flag;
  EXPECT_TRUE(read);
  EXPECT_EQ(flag->Type(), typeid(bool));

  auto speed = VarSingle::From(1.5f);
  const std::any general = speed->GetValue();
  // An ASSERT, because any_cast throws when the type inside differs.
  ASSERT_EQ(general.type(), typeid(float));
  EXPECT_EQ(std::any_cast<float>(general), 1.5f);
  auto copy = ReferencePool::Acquire<VarSingle>();
  copy->SetValue(general);
  EXPECT_EQ(static_cast<float>(*copy), 1.5f);

  auto position = VarVector3::From(glm::vec3(1, 2, 3));
  position->Clear();
  EXPECT_EQ(position->Value(), glm::vec3(0.0f));
  auto count = VarInt32::From(9);
  count->Clear();
  EXPECT_EQ(count->Value(), 0);
  auto name = VarString::From(std::string("wolf"));
  // The box holds an optional, but the general object carries the bare string. When the optional
  // is empty, the general object is empty too, as the last check shows.
  EXPECT_EQ(std::any_cast<std::string>(name->GetValue()), "wolf");
  EXPECT_EQ(name->Type(), typeid(std::string));
  name->Clear();
  EXPECT_FALSE(name->Value().has_value());
  EXPECT_FALSE(name->GetValue().has_value());
}

// The type must match exactly. std::any(5) holds an int, std::any("b") a const char* and
// std::any(1.0) a double, and none is converted to the box's type. The text after the throw shows
// that the old value was not touched.
TEST_F(TypedVariables, AValueOfAnotherTypeIsRefusedAndTheOldValueStays) {
  struct Refusal {
    const char* name;
    std::function<Erased()> box;
    std::any value;
    std::string keptText;
  };
  const std::vector<Refusal> cases = {
      {"a text into an int32", [] { return Erased(VarInt32::From(4)); }, std::any(std::string("5")), "4"},
      {"an int32 into an int64: no widening", [] { return Erased(VarInt64::From(4)); }, std::any(5), "4"},
      {"a double into a single", [] { return Erased(VarSingle::From(2.5f)); }, std::any(1.0), "2.5"},
      {"nothing into a value type", [] { return Erased(VarBoolean::From(true)); }, std::any(), "True"},
      {"a C string into a text", [] { return Erased(VarString::From(std::string("a"))); }, std::any("b"), "a"},
      {"a number into a scene object", [] { return Erased(ReferencePool::Acquire<VarSceneObject>()); }, std::any(1),
       "<Null>"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    Erased box = c.box();
    EXPECT_THROW(box->SetValue(c.value), InvalidConversionError);
    EXPECT_EQ(box->ToString(), c.keptText);
  }
}

// An empty object clears a box that can hold nothing, where VarBoolean above refuses it.
TEST_F(TypedVariables, NothingEmptiesAReference) {
  auto name = VarString::From(std::string("wolf"));
  name->SetValue(std::any());
  EXPECT_EQ(name->ToString(), "<Null>");
  auto anything = ReferencePool::Acquire<VarObject>();
  EXPECT_EQ(anything->ToString(), "<Null>");
  anything->SetValue(std::any(42));
  EXPECT_EQ(std::any_cast<int>(anything->GetValue()), 42);
  // A VarObject's text names the type it holds, not the value, so 42 reads as "int".
  EXPECT_EQ(anything->ToString(), "int");
  anything->SetValue(std::any());
  EXPECT_EQ(anything->ToString(), "<Null>");
  auto material = ReferencePool::Acquire<VarMaterial>();
  EXPECT_EQ(material->ToString(), "<Null>");
}

TEST_F(TypedVariables, ReferencesToEngineObjectsNameTheirObjectUntilItIsGone) {
  Engine::Entity& wolf = World().CreateEntity("Wolf");
  auto sceneObject = VarSceneObject::From(Engine::Ref<Engine::Entity>(wolf));
  EXPECT_EQ(sceneObject->ToString(), "Wolf");
  EXPECT_EQ(static_cast<const Engine::Ref<Engine::Entity>&>(*sceneObject).TryGet(), &wolf);

  auto engineObject = ReferencePool::Acquire<VarEngineObject>();
  // The box takes a reference to an entity here and a plain pointer to one below, and keeps the
  // same object either way.
  engineObject->SetValue(sceneObject->GetValue());  // an entity is an engine object
  EXPECT_EQ(engineObject->ToString(), "Wolf");
  engineObject->SetValue(std::any(&wolf));
  EXPECT_EQ(engineObject->Value().Raw(), &wolf);

  auto transform = ReferencePool::Acquire<VarTransform>();
  // A transform box also accepts an entity, and its text is then that entity's name.
  transform->SetValue(std::any(Engine::Ref<Engine::Entity>(wolf)));
  EXPECT_EQ(transform->ToString(), "Wolf");

  wolf.Destroy();
  // Destroy alone is not enough for this check: the frame lets the world remove the entity, after
  // which the references find nothing and the texts fall back to "<Null>".
  RunFrames(1);
  EXPECT_EQ(sceneObject->ToString(), "<Null>");
  EXPECT_EQ(engineObject->ToString(), "<Null>");
}

TEST_F(TypedVariables, AReleasedBoxIsTheNextOneOfItsClass) {
  auto first = VarInt32::From(5);
  // The plain pointer identifies the object after its box has been handed back. It can still be
  // read because the pool keeps the object for reuse.
  VarInt32* object = first.get();
  ReferencePool::Release(first);
  EXPECT_EQ(object->Value(), 0);  // released boxes are cleared
  auto second = VarInt32::From(7);
  // The same address shows that From took the released box from the pool instead of making a new
  // one.
  EXPECT_EQ(second.get(), object);
  EXPECT_EQ(second->Value(), 7);

  // Boxes over the same held type keep pools of their own.
  auto sceneObject = ReferencePool::Acquire<VarSceneObject>();
  // Kept as a pointer to the common base, so that the addresses of two different box classes can
  // be compared. A pool shared by held type would hand this very object to VarTransform.
  Variable<>* released = sceneObject.get();
  ReferencePool::Release(sceneObject);
  auto transform = VarTransform::From({});
  EXPECT_NE(static_cast<Variable<>*>(transform.get()), released);
}

}  // namespace
