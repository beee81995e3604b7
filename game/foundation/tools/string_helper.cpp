/*
 * Builds new strings from the text it is given, or counts its visible characters, and leaves the
 * input untouched. Case and blank tests look at single bytes, while the length count decodes UTF-8
 * so that a multi-byte character counts once.
 */
#include "game/foundation/tools/string_helper.h"

#include <cctype>

#include "engine/core/utf8.h"

namespace Tools {
namespace {

// The cast matters where char is signed: a negative value other than EOF is undefined for the
// <cctype> functions.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string StringHelper::UppercaseFirst(std::string_view text) {
  std::string out(text);
  if (!out.empty()) out[0] = Upper(out[0]);
  return out;
}

int StringHelper::RichTextLength(std::string_view text) {
  std::string flat;
  for (std::size_t i = 0; i < text.size();) {
    // Line breaks become a plain character first, or the tag scan below would drop them:
    // "a<br><b>c</b>" turns into "a-<b>c</b>" and counts 3. Only this exact lower-case spelling
    // matches.
    if (text.substr(i, 4) == "<br>") {
      flat += '-';
      i += 4;
    } else {
      flat += text[i++];
    }
  }
  int count = 0;
  bool inTag = false;
  for (std::size_t i = 0; i < flat.size();) {
    char32_t code = 0;
    const std::size_t length = Engine::DecodeUtf8Char(flat, i, code);
    const char c = flat[i];
    i += length ? length : 1;  // a stray byte counts as one character
    if (c == '<') {
      // A "<" that is never closed hides the rest of the text, while a ">" outside a tag is
      // counted.
      inTag = true;
    } else if (c == '>' && inTag) {
      inTag = false;
    } else if (!inTag) {
      ++count;
    }
  }
  return count;
}

std::string StringHelper::ToTitleCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool wordStart = true;
  for (char c : text) {
    const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
    // A leading digit uses up the word start, so "3D" becomes "3d".
    out += letter && wordStart ? Upper(c) : Lower(c);
    // A word ends at anything but a letter, a digit or an apostrophe ("it's" stays one word).
    wordStart = !std::isalnum(static_cast<unsigned char>(c)) && c != '\'';
  }
  return out;
}

std::string StringHelper::RemoveExtraSpaces(std::string_view text) {
  std::string out;
  bool inRun = false;
  for (char c : text) {
    if (Blank(c)) {
      // Runs at either end are kept as one blank too, not trimmed.
      if (!inRun) out += ' ';
      inRun = true;
    } else {
      out += c;
      inRun = false;
    }
  }
  return out;
}

}  // namespace Tools
