// The rich-text markup over any text, read as markup and as plain text; and any text escaped, which must
// then read as exactly its own characters, never as markup.
#include <string>

#include "engine/graphics/text_layout.h"
#include "engine/ui/rich_text.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Fuzz::Text(data, size);
  const Engine::Color white = Engine::Color::White();
  const auto rich = Engine::ParseRichText(text, white, 36);
  for (const Engine::RichChar& c : rich) FUZZ_CHECK(c.size > 0 && c.size <= 512);
  const std::u32string codes = Engine::DecodeUtf8(text);
  const auto plain = Engine::ParseRichText(text, white, 36, false);
  FUZZ_CHECK(plain.size() == codes.size());
  const auto escaped = Engine::ParseRichText(Engine::EscapeRichText(text), white, 36);
  FUZZ_CHECK(escaped.size() == codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    FUZZ_CHECK(escaped[i].code == codes[i]);
    FUZZ_CHECK(escaped[i].size == 36);
  }
  (void)Engine::StripRichText(text);
  return 0;
}
