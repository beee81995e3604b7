#pragma once

// How drawing's authored values are read from content: sprites by address, sorting layers and the drawing
// enums by name. Included by the .cpp files that describe drawing components.

#include <memory>

#include "engine/content/field_kinds.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/rect.h"
#include "engine/graphics/sorting_layer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_layout.h"

namespace Engine {

/// A sorting layer by its name ("Objects").
class SortingLayerKind final : public FieldKind {
 public:
  std::string Expected() const override;
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override;
  DataNode Write(const void* value, const WriteContext&) const override;
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<SortingLayer*>(to) = *static_cast<const SortingLayer*>(from);
  }
};

/// A sprite by its address, the atlas folder and the sprite's name ("Assets/Arts/Demo/Hero", baked from
/// Assets/Arts/Demo/Hero.svg). With a renderer running it resolves to the drawable sprite; without one (the
/// content checker) it becomes a sprite that carries only its address and draws nothing.
class SpriteKind final : public FieldKind {
 public:
  std::string Expected() const override { return "the address of a sprite (an SVG under Assets/, without .svg)"; }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override;
  DataNode Write(const void* value, const WriteContext&) const override;
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<std::shared_ptr<const Sprite>*>(to) = *static_cast<const std::shared_ptr<const Sprite>*>(from);
  }
};

template <>
struct KindFor<SortingLayer> {
  using Type = SortingLayerKind;
};
template <>
struct KindFor<std::shared_ptr<const Sprite>> {
  using Type = SpriteKind;
};

template <>
struct EnumNames<SpriteRenderer::DrawMode> {
  static constexpr EnumMember<SpriteRenderer::DrawMode> members[] = {{"Simple", SpriteRenderer::DrawMode::Simple},
                                                                     {"Sliced", SpriteRenderer::DrawMode::Sliced}};
};
template <>
struct EnumNames<Camera::ClearFlags> {
  static constexpr EnumMember<Camera::ClearFlags> members[] = {{"SolidColor", Camera::ClearFlags::SolidColor},
                                                               {"Nothing", Camera::ClearFlags::Nothing}};
};
template <>
struct EnumNames<TextAlignment> {
  static constexpr EnumMember<TextAlignment> members[] = {
      {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}};
};

/// Registers every drawing component in the type catalogue; safe to call more than once.
void RegisterGraphicsTypes();

}  // namespace Engine
