#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/core/color.h"

namespace Components {

/// One part of a composed skin: the skeleton's skin that it wears (empty: not worn) and its tint.
struct SkinColor {
  static void Describe(Engine::Fields<SkinColor>& fields) {
    fields.Add("skinName", &SkinColor::skinName).Add("color", &SkinColor::color);
  }
  std::string skinName;
  Engine::Color color = Engine::Color::White();
};

/// A character's composed look: head and body scales, a tint over everything, and the eighteen parts in
/// the order they are put together. A new record wears nothing, at the human rig's scales.
struct SkinParts {
  static void Describe(Engine::Fields<SkinParts>& fields);

  float headScale = 0.12f;
  float bodyScale = 0.1f;
  Engine::Color globalColor = Engine::Color::White();
  SkinColor biZi;
  SkinColor dianYao;
  SkinColor faWei;
  SkinColor faXing;
  SkinColor leg;
  SkinColor lianShi;
  SkinColor lianXing;
  SkinColor liuHai;
  SkinColor maJia;
  SkinColor meiMao;
  SkinColor neiYi;
  SkinColor neiYiHuaWen;
  SkinColor waiTao;
  SkinColor waiTaoHuaWen;
  SkinColor yanJing;
  SkinColor yaoDai;
  SkinColor zuiBa;
  /// The weapon.
  SkinColor wuQi;
};

}  // namespace Components
