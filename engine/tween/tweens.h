#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "engine/tween/tween.h"

namespace Engine {

class CanvasGroup;
class Entity;
class Graphic;
class RectTransform;
class Text;
class UiImage;

// The tweens the game runs. Each starts at once in the world's tween system and targets the entity or the
// component it moves; it dies with it.

Tween MoveLocalX(Entity& entity, float to, float duration);
Tween MoveLocalY(Entity& entity, float to, float duration);
Tween MoveLocal(Entity& entity, glm::vec3 to, float duration);
Tween MoveX(Entity& entity, float to, float duration);
Tween MoveY(Entity& entity, float to, float duration);
Tween Move(Entity& entity, glm::vec3 to, float duration);
Tween MoveAnchored(RectTransform& rect, glm::vec2 to, float duration);
Tween MoveAnchoredX(RectTransform& rect, float to, float duration);
Tween MoveAnchoredY(RectTransform& rect, float to, float duration);
Tween ScaleTo(Entity& entity, glm::vec3 to, float duration);
Tween ScaleTo(Entity& entity, float to, float duration);
/// About z, in degrees, as angles rather than turns: from 0 to −360 is one whole turn clockwise.
Tween RotateZ(Entity& entity, float degrees, float duration);
Tween FadeTo(CanvasGroup& group, float alpha, float duration);
/// An image's or a text's alpha.
Tween FadeTo(Graphic& graphic, float alpha, float duration);
Tween FillTo(UiImage& image, float amount, float duration);
/// Shows `text` on the label and types it out over `duration`, a character at a time; markup never shows
/// by halves, since the count is of characters shown.
Tween TypeText(Text& label, std::string text, float duration);

}  // namespace Engine
