#pragma once

#include <glm/vec2.hpp>

#include "engine/content/enum_names.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace Engine {

class RectTransform;

/// Overrides what layout reads of an element: its preferred size, or that it is left out altogether.
class LayoutElement final : public Component {
 public:
  static void Describe(Fields<LayoutElement>& fields) {
    fields.Add("ignoreLayout", &LayoutElement::ignoreLayout);
    fields.Add("preferredWidth", &LayoutElement::preferredWidth);
    fields.Add("preferredHeight", &LayoutElement::preferredHeight);
  }
  bool ignoreLayout = false;
  /// Negative: not set.
  float preferredWidth = -1;
  float preferredHeight = -1;
};

/// The base of the groups that place their active children: padding, spacing and where the children sit
/// when they leave room over.
class LayoutGroup : public Component {
 public:
  static void Describe(Fields<LayoutGroup>& fields) {
    fields.Add("paddingLeft", &LayoutGroup::paddingLeft);
    fields.Add("paddingRight", &LayoutGroup::paddingRight);
    fields.Add("paddingTop", &LayoutGroup::paddingTop);
    fields.Add("paddingBottom", &LayoutGroup::paddingBottom);
    fields.Add("childAlignment", &LayoutGroup::childAlignment);
  }

  float paddingLeft = 0;
  float paddingRight = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// The size the group wants for its children.
  virtual glm::vec2 PreferredSize() = 0;
  /// Places the children inside the group's rectangle.
  virtual void Arrange() = 0;

  /// The children that take part: active, and not marked to be left out.
  std::vector<RectTransform*> LaidOutChildren() const;
};

/// Children in a row (horizontal) or a column (vertical), in sibling order, top-left first.
class LinearLayoutGroup : public LayoutGroup {
 public:
  static void Describe(Fields<LinearLayoutGroup>& fields) {
    fields.Add("spacing", &LinearLayoutGroup::spacing);
    fields.Add("childControlWidth", &LinearLayoutGroup::childControlWidth);
    fields.Add("childControlHeight", &LinearLayoutGroup::childControlHeight);
    fields.Add("childForceExpandWidth", &LinearLayoutGroup::childForceExpandWidth);
    fields.Add("childForceExpandHeight", &LinearLayoutGroup::childForceExpandHeight);
  }

  float spacing = 0;
  /// On: the group sets its children's sizes to their preferred ones (or stretched, with force-expand).
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  glm::vec2 PreferredSize() override;
  void Arrange() override;

 protected:
  explicit LinearLayoutGroup(int axis) : _axis(axis) {}

 private:
  int _axis;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};
class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
template <>
struct EnumNames<GridConstraint> {
  static constexpr EnumMember<GridConstraint> members[] = {{"Flexible", GridConstraint::Flexible},
                                                           {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                           {"FixedRowCount", GridConstraint::FixedRowCount}};
};

/// Children in cells of one size, row by row from the top-left corner.
class GridLayoutGroup final : public LayoutGroup {
 public:
  static void Describe(Fields<GridLayoutGroup>& fields) {
    fields.Add("cellSize", &GridLayoutGroup::cellSize);
    fields.Add("spacing", &GridLayoutGroup::spacing);
    fields.Add("constraint", &GridLayoutGroup::constraint);
    fields.Add("constraintCount", &GridLayoutGroup::constraintCount);
  }

  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  /// Columns for `count` children inside the current width.
  int Columns(int count) const;
  glm::vec2 PreferredSize() override;
  void Arrange() override;
};

enum class FitMode { Unconstrained, PreferredSize };
template <>
struct EnumNames<FitMode> {
  static constexpr EnumMember<FitMode> members[] = {{"Unconstrained", FitMode::Unconstrained},
                                                    {"PreferredSize", FitMode::PreferredSize}};
};

/// Sizes its element to what the element's content wants (a list's content to its rows, a label to its text).
class ContentSizeFitter final : public Component {
 public:
  static void Describe(Fields<ContentSizeFitter>& fields) {
    fields.Add("horizontalFit", &ContentSizeFitter::horizontalFit);
    fields.Add("verticalFit", &ContentSizeFitter::verticalFit);
  }
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();
};

/// The size layout reads of an element: a layout element's override, a group's wants, a graphic's wants,
/// else its current size.
glm::vec2 PreferredSizeOf(const Entity& entity);

/// Places the rectangles of a tree, sizes fitted elements and arranges groups, parents before children.
void LayOutTree(Entity& root);

}  // namespace Engine
