/*
 * Assembles a world with the UI and an input script, then builds small entity trees for it. UseUi
 * has to come first: Ui() and Play() dereference the pointers it stores. The element helpers stack
 * on one entity, AddButton on AddImage on AddElement, so a button, its image and its rect share
 * that entity.
 */
#include "tests/support/ui_fixture.h"

#include "world_assembly.h"

namespace Testing {

void UiFixture::UseUi(int width, int height) {
  UseRenderer(width, height);
  WorldSystems systems;
  // Engages the optional with a default value, so the input script system is there to be found
  // below; its lines come later, through Play.
  systems.inputScript.emplace();
  systems.ui = true;
  AssembleWorld(World(), std::move(systems));
  _script = World().GetSystem<Engine::InputScript>();
  _ui = World().GetSystem<Engine::UiSystem>();
}

Engine::Canvas& UiFixture::AddCanvas(const std::string& name, int sortingOrder) {
  auto& entity = World().CreateEntity(name);
  entity.AddComponent<Engine::RectTransform>();
  auto& canvas = entity.AddComponent<Engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  return canvas;
}

Engine::RectTransform& UiFixture::AddElement(Engine::Entity& parent, const std::string& name, glm::vec2 position,
                                             glm::vec2 size) {
  auto& entity = parent.CreateChild(name);
  auto& rect = entity.AddComponent<Engine::RectTransform>();
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(position);
  return rect;
}

Engine::UiImage& UiFixture::AddImage(Engine::Entity& parent, const std::string& name, glm::vec2 position,
                                     glm::vec2 size, Engine::Color color) {
  auto& image = AddElement(parent, name, position, size).GetEntity().AddComponent<Engine::UiImage>();
  image.color = color;
  return image;
}

Engine::Button& UiFixture::AddButton(Engine::Entity& parent, const std::string& name, glm::vec2 position,
                                     glm::vec2 size, Engine::Color color) {
  auto& image = AddImage(parent, name, position, size, color);
  return image.GetEntity().AddComponent<Engine::Button>();
}

glm::vec2 UiFixture::WindowPoint(glm::vec2 reference) {
  // The width alone sets the scale for both axes. In a window half as wide as the reference, (100,
  // 40) becomes (50, 20).
  const float scale = static_cast<float>(Renderer().OutputSize().x) / Engine::Canvas::kReferenceResolution.x;
  return reference * scale;
}

}  // namespace Testing
