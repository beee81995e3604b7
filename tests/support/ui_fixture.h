#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_script.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "tests/support/drawing_fixture.h"

namespace Testing {

/// The real UI drawing offscreen, driven by input scripts through the window's event queue, as the program
/// is driven by --input.
class UiFixture : public DrawingFixture {
 public:
  /// The renderer at this size, the input script, and the UI and tween systems, in the program's order.
  void UseUi(int width = 540, int height = 960);
  Engine::UiSystem& Ui() { return *_ui; }
  /// Plays script lines from now, as `--input` would (times in seconds, positions in reference pixels from
  /// the top-left corner).
  void Play(const std::string& lines) { _script->Play(lines, "test script"); }

  /// An overlay canvas as a root of the active scene.
  Engine::Canvas& AddCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
  /// An element at `position` (its centre, from the parent's centre), of `size`.
  Engine::RectTransform& AddElement(Engine::Entity& parent, const std::string& name, glm::vec2 position,
                                    glm::vec2 size);
  Engine::UiImage& AddImage(Engine::Entity& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                            Engine::Color color);
  Engine::Button& AddButton(Engine::Entity& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                            Engine::Color color = Engine::Color::White());
  /// A window point (top-left origin) of a reference point (top-left origin) on this window.
  glm::vec2 WindowPoint(glm::vec2 reference);

 private:
  Engine::InputScript* _script = nullptr;
  Engine::UiSystem* _ui = nullptr;
};

}  // namespace Testing
