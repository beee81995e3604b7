/*
 * Joins a text's parts in order, evaluating expressions on each call; only their values are
 * escaped, so literals keep their markup.
 */
#include "engine/dialogue/script.h"

#include "engine/ui/rich_text.h"

namespace Engine::Dialogue {

std::string ScriptText::Render(const Variables& variables, const SourcePlace& where) const {
  std::string out;
  for (const Part& part : parts) {
    if (part.expression) {
      out += EscapeRichText(FormatValue(part.expression->Evaluate(variables, where)));
    } else {
      out += part.literal;
    }
  }
  return out;
}

}  // namespace Engine::Dialogue
