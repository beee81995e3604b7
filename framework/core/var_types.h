#pragma once

// The thirty typed-variable boxes: each fixes the held type of a Variable and pools through the
// ReferencePool. VarObject alone has no conversions, since every value already is an object.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/graphics/rect.h"
#include "engine/graphics/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "framework/core/decimal.h"
#include "framework/core/time_helper.h"
#include "framework/core/variable.h"

namespace Engine {
/// The engine has no materials yet; a material box can already hold one.
class Material;
}  // namespace Engine

namespace Zorvek::Runtime::Core {

class VarBoolean final : public VariableBox<VarBoolean, bool> {};
class VarByte final : public VariableBox<VarByte, std::uint8_t> {};
class VarSByte final : public VariableBox<VarSByte, std::int8_t> {};
class VarInt16 final : public VariableBox<VarInt16, std::int16_t> {};
class VarUInt16 final : public VariableBox<VarUInt16, std::uint16_t> {};
class VarInt32 final : public VariableBox<VarInt32, std::int32_t> {};
class VarUInt32 final : public VariableBox<VarUInt32, std::uint32_t> {};
class VarInt64 final : public VariableBox<VarInt64, std::int64_t> {};
class VarUInt64 final : public VariableBox<VarUInt64, std::uint64_t> {};
class VarSingle final : public VariableBox<VarSingle, float> {};
class VarDouble final : public VariableBox<VarDouble, double> {};
class VarDecimal final : public VariableBox<VarDecimal, Decimal> {};
/// One 16-bit text unit.
class VarChar final : public VariableBox<VarChar, char16_t> {};
/// Texts and arrays are references: they can hold nothing, which is not the same as an empty one.
class VarString final : public VariableBox<VarString, std::optional<std::string>> {};
class VarByteArray final : public VariableBox<VarByteArray, std::optional<std::vector<std::uint8_t>>> {};
class VarCharArray final : public VariableBox<VarCharArray, std::optional<std::u16string>> {};
class VarDateTime final : public VariableBox<VarDateTime, DateTime> {};
class VarColor final : public VariableBox<VarColor, Engine::Color> {};
class VarColor32 final : public VariableBox<VarColor32, Engine::Color32> {};
class VarVector2 final : public VariableBox<VarVector2, glm::vec2> {};
class VarVector3 final : public VariableBox<VarVector3, glm::vec3> {};
class VarVector4 final : public VariableBox<VarVector4, glm::vec4> {};
class VarQuaternion final : public VariableBox<VarQuaternion, glm::quat> {};
class VarRect final : public VariableBox<VarRect, Engine::Rect> {};
/// An entity or a component.
class VarEngineObject final : public VariableBox<VarEngineObject, Engine::Ref<Engine::Object>> {};
class VarSceneObject final : public VariableBox<VarSceneObject, Engine::Ref<Engine::Entity>> {};
/// An entity's transform is the entity itself; a box of its own keeps its pool apart.
class VarTransform final : public VariableBox<VarTransform, Engine::Ref<Engine::Entity>> {};
class VarMaterial final : public VariableBox<VarMaterial, std::shared_ptr<const Engine::Material>> {};
class VarTexture final : public VariableBox<VarTexture, std::shared_ptr<const Engine::Texture>> {};
class VarObject final : public Variable<std::any> {};

}  // namespace Zorvek::Runtime::Core
