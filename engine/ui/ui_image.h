#pragma once

#include <memory>

#include "engine/content/enum_names.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/graphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };

template <>
struct EnumNames<ImageType> {
  static constexpr EnumMember<ImageType> members[] = {
      {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
};

/// A sprite (authored as its address, "Assets/Arts/Atlas/Name") stretched over the element's rectangle, tinted: whole,
/// nine-sliced (borders kept at their pixels) or filled from the left up to a fraction of its width (bars). With no
/// sprite it paints a flat rectangle of its colour.
class UiImage final : public Graphic {
 public:
  static void Describe(Fields<UiImage>& fields);

  std::shared_ptr<const Sprite> sprite;
  ImageType type = ImageType::Simple;
  /// In [0, 1]; Filled only.
  float fillAmount = 1;

  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : amount > 1 ? 1 : amount; }
  /// The sprite's size in pixels.
  glm::vec2 PreferredSize() override;
  void Paint(UiPaint& paint) override;

 private:
  void PaintSliced(UiPaint& paint, const Rect& r, Color32 tint) const;
};

}  // namespace Engine
