/*
 * Lists the fields of a composed skin for the engine's field description, pairing each member with
 * a name of the same spelling.
 */
#include "game/views/skin_parts.h"

namespace Components {

void SkinParts::Describe(Engine::Fields<SkinParts>& fields) {
  // The names follow the order of the members in the struct. None is marked required, and a part
  // added to the struct needs its own entry here to be described.
  fields.Add("headScale", &SkinParts::headScale)
      .Add("bodyScale", &SkinParts::bodyScale)
      .Add("globalColor", &SkinParts::globalColor)
      .Add("biZi", &SkinParts::biZi)
      .Add("dianYao", &SkinParts::dianYao)
      .Add("faWei", &SkinParts::faWei)
      .Add("faXing", &SkinParts::faXing)
      .Add("leg", &SkinParts::leg)
      .Add("lianShi", &SkinParts::lianShi)
      .Add("lianXing", &SkinParts::lianXing)
      .Add("liuHai", &SkinParts::liuHai)
      .Add("maJia", &SkinParts::maJia)
      .Add("meiMao", &SkinParts::meiMao)
      .Add("neiYi", &SkinParts::neiYi)
      .Add("neiYiHuaWen", &SkinParts::neiYiHuaWen)
      .Add("waiTao", &SkinParts::waiTao)
      .Add("waiTaoHuaWen", &SkinParts::waiTaoHuaWen)
      .Add("yanJing", &SkinParts::yanJing)
      .Add("yaoDai", &SkinParts::yaoDai)
      .Add("zuiBa", &SkinParts::zuiBa)
      .Add("wuQi", &SkinParts::wuQi);
}

}  // namespace Components
