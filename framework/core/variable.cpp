#include "framework/core/variable.h"

#include <fmt/format.h>

#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "framework/core/type_names.h"

namespace Zorvek::Runtime::Core::VariableDetail {
namespace {

std::string Utf8(char16_t unit) {
  const auto code = static_cast<std::uint32_t>(unit);
  std::string out;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

}  // namespace

std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(char16_t value) { return Utf8(value); }
std::string Text(std::int8_t value) { return fmt::format("{}", value); }
std::string Text(std::uint8_t value) { return fmt::format("{}", value); }
std::string Text(std::int16_t value) { return fmt::format("{}", value); }
std::string Text(std::uint16_t value) { return fmt::format("{}", value); }
std::string Text(std::int32_t value) { return fmt::format("{}", value); }
std::string Text(std::uint32_t value) { return fmt::format("{}", value); }
std::string Text(std::int64_t value) { return fmt::format("{}", value); }
std::string Text(std::uint64_t value) { return fmt::format("{}", value); }
std::string Text(float value) { return fmt::format("{}", value); }
std::string Text(double value) { return fmt::format("{}", value); }
std::string Text(const Decimal& value) { return value.ToString(); }
std::string Text(const std::string& value) { return value; }
std::string Text(const std::vector<std::uint8_t>& value) { return fmt::format("byte[{}]", value.size()); }
std::string Text(const std::u16string& value) {
  // Surrogate pairs are not joined: the array is text units, shown one by one.
  std::string out;
  for (char16_t unit : value) out += Utf8(unit);
  return out;
}
std::string Text(const DateTime& value) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", value.year, value.month, value.day, value.hour,
                     value.minute, value.second);
}
std::string Text(const Engine::Color& value) {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", value.r, value.g, value.b, value.a);
}
std::string Text(const Engine::Color32& value) {
  return fmt::format("RGBA({}, {}, {}, {})", value.r, value.g, value.b, value.a);
}
std::string Text(const glm::vec2& value) { return fmt::format("({:.2f}, {:.2f})", value.x, value.y); }
std::string Text(const glm::vec3& value) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", value.x, value.y, value.z); }
std::string Text(const glm::vec4& value) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", value.x, value.y, value.z, value.w);
}
std::string Text(const glm::quat& value) {
  return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", value.x, value.y, value.z, value.w);
}
std::string Text(const Engine::Rect& value) {
  return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", value.x, value.y, value.width, value.height);
}
std::string Text(const std::any& value) { return TypeText(value.type()); }

std::string ObjectText(const Engine::Object* object) {
  if (!object) return "<Null>";
  if (auto* entity = dynamic_cast<const Engine::Entity*>(object)) return entity->Name();
  if (auto* component = dynamic_cast<const Engine::Component*>(object)) return component->LogName();
  return TypeText(typeid(*object));
}

std::string TypeText(const std::type_info& type) { return FullTypeName(type); }

void Refuse(const std::any& value, const std::type_info& held) {
  throw InvalidConversionError(
      value.has_value()
          ? fmt::format("A {} cannot be stored in a variable of {}.", FullTypeName(value.type()), FullTypeName(held))
          : fmt::format("An empty value cannot be stored in a variable of {}.", FullTypeName(held)));
}

}  // namespace Zorvek::Runtime::Core::VariableDetail
