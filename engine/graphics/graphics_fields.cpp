/*
 * Connects the drawing types to authored content. The two field kinds turn a data node into a
 * sorting layer or a sprite and back, while the Describe methods list which members of each
 * component are authored and under what names. RegisterGraphicsTypes then enters the components in
 * the type catalogue. A value that can't be read is reported through the context's Fail with a
 * text saying what was expected, and the member keeps what it held.
 */
#include "engine/graphics/graphics_fields.h"

#include <string>

#include <fmt/format.h>

#include "engine/content/type_catalogue.h"
#include "engine/graphics/follow_camera.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_renderer.h"
#include "engine/scene/world.h"

namespace Engine {

// Builds the list from SortingLayer::kNames, so the message follows that table when a layer is
// added.
std::string SortingLayerKind::Expected() const {
  std::string names;
  for (std::string_view name : SortingLayer::kNames) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return "one of " + names;
}

void SortingLayerKind::Read(const DataNode& node, void* value, const ReadContext& context,
                            const FieldPath& path) const {
  // A node that isn't a scalar takes the same path as an unknown name: both end with a negative
  // id.
  const int id = node.IsScalar() ? SortingLayer::IdOf(node.text) : -1;
  if (id < 0) {
    context.Fail(node, path, Expected());
    return;
  }
  static_cast<SortingLayer*>(value)->id = id;
}

DataNode SortingLayerKind::Write(const void* value, const WriteContext&) const {
  return DataNode::Scalar(std::string(static_cast<const SortingLayer*>(value)->Name()));
}

// The checks run from cheap to costly: no sprite, a malformed address, a missing SVG, and only
// then the renderer's lookup. Each one returns, so a node gets at most one failure.
void SpriteKind::Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const {
  auto& sprite = *static_cast<std::shared_ptr<const Sprite>*>(value);
  // Null and empty text both mean "no sprite" and are not errors.
  if (node.IsNull() || (node.IsScalar() && node.text.empty())) {
    sprite.reset();
    return;
  }
  if (!node.IsScalar() || !IsAssetAddress(node.text)) {
    context.Fail(node, path, Expected());
    return;
  }
  const std::string& address = node.text;
  // Checked only when the context has assets; without them a wrong address gets as far as the
  // renderer or the placeholder.
  if (context.assets && !context.assets->Exists(address + ".svg")) {
    context.Fail(node, path, "an existing sprite (" + address + ".svg)", fmt::format("\"{}\"", address));
    return;
  }
  Renderer* renderer = context.world ? context.world->GetSystem<Renderer>() : nullptr;
  if (!renderer) {
    // The placeholder keeps the address, so Write can still give it back. Its name is the part
    // after the last slash: "Assets/Arts/Demo/Hero" gives "Hero". Without a slash, rfind returns
    // npos, adding 1 wraps to 0, and the whole address is the name.
    auto placeholder = std::make_shared<Sprite>();
    placeholder->address = address;
    placeholder->name = address.substr(address.rfind('/') + 1);
    sprite = std::move(placeholder);
    return;
  }
  try {
    sprite = renderer->GetSprite(address);
  } catch (const std::exception& e) {
    // An exception from the renderer becomes a failure at this node, with its message as the
    // detail, instead of ending the whole read.
    context.Fail(node, path, "a sprite of a baked atlas", e.what());
  }
}

DataNode SpriteKind::Write(const void* value, const WriteContext&) const {
  const auto& sprite = *static_cast<const std::shared_ptr<const Sprite>*>(value);
  return sprite ? DataNode::Scalar(sprite->address) : DataNode();
}

void Rect::Describe(Fields<Rect>& fields) {
  fields.Add("x", &Rect::x).Add("y", &Rect::y).Add("width", &Rect::width).Add("height", &Rect::height);
}

// The members shared by the drawing components are described once here; the derived Describe
// methods list only their own.
void Drawable::Describe(Fields<Drawable>& fields) {
  fields.Add("sortingLayer", &Drawable::sortingLayer).Add("orderInLayer", &Drawable::orderInLayer);
}

// The member's type picks how it is read: sprite goes through SpriteKind, and drawMode through the
// names in EnumNames.
void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
  fields.Add("sprite", &SpriteRenderer::sprite)
      .Add("color", &SpriteRenderer::color)
      .Add("flipX", &SpriteRenderer::flipX)
      .Add("flipY", &SpriteRenderer::flipY)
      .Add("drawMode", &SpriteRenderer::drawMode)
      .Add("size", &SpriteRenderer::size)
      .Add("textureOffset", &SpriteRenderer::textureOffset);
}

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
  fields.Add("startPosition", &LineRenderer::startPosition)
      .Add("endPosition", &LineRenderer::endPosition)
      .Add("startWidth", &LineRenderer::startWidth)
      .Add("endWidth", &LineRenderer::endWidth)
      .Add("startColor", &LineRenderer::startColor)
      .Add("endColor", &LineRenderer::endColor)
      .Add("useWorldSpace", &LineRenderer::useWorldSpace);
}

// The mesh itself is not described, so it has to be filled by code.
void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
  fields.Add("sprite", &MeshRenderer::sprite).Add("color", &MeshRenderer::color);
}

void TextRenderer::Describe(Fields<TextRenderer>& fields) {
  fields.Add("text", &TextRenderer::text)
      .Add("fontSize", &TextRenderer::fontSize)
      .Add("color", &TextRenderer::color)
      .Add("alignment", &TextRenderer::alignment)
      .Add("maxWidth", &TextRenderer::maxWidth)
      .Add("lineSpacing", &TextRenderer::lineSpacing)
      .Add("pivot", &TextRenderer::pivot)
      .Add("pixelsPerUnit", &TextRenderer::pixelsPerUnit);
}

void Camera::Describe(Fields<Camera>& fields) {
  fields.Add("orthographicSize", &Camera::orthographicSize)
      .Add("viewportRect", &Camera::viewportRect)
      .Add("depth", &Camera::depth)
      .Add("cullingMask", &Camera::cullingMask)
      .Add("clearFlags", &Camera::clearFlags)
      .Add("backgroundColor", &Camera::backgroundColor);
}

// The damping switch is left out, so content can't set it and a new component starts with damping
// on.
void FollowCamera::Describe(Fields<FollowCamera>& fields) {
  fields.Add("followTarget", &FollowCamera::followTarget)
      .Add("followOffset", &FollowCamera::followOffset)
      .Add("xDamping", &FollowCamera::xDamping)
      .Add("yDamping", &FollowCamera::yDamping)
      .Add("zDamping", &FollowCamera::zDamping);
}

void RegisterGraphicsTypes() {
  auto& types = TypeCatalogue::Get();
  // The components that draw name Drawable as their base here; the two cameras don't derive from
  // it and are registered alone.
  types.Register<Drawable>("Engine::Drawable");
  types.Register<SpriteRenderer, Drawable>("Engine::SpriteRenderer");
  types.Register<LineRenderer, Drawable>("Engine::LineRenderer");
  types.Register<MeshRenderer, Drawable>("Engine::MeshRenderer");
  types.Register<TextRenderer, Drawable>("Engine::TextRenderer");
  types.Register<Camera>("Engine::Camera");
  types.Register<FollowCamera>("Engine::FollowCamera");
}

}  // namespace Engine
