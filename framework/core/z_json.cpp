/*
 * Reads and writes JSON text through a replaceable helper, with nlohmann's exceptions turned into
 * JsonError. The default helper measures nesting before it parses. Splitting an array into raw
 * element texts uses that default helper directly, whichever one is installed.
 */
#include "framework/core/z_json.h"

#include <fmt/format.h>

namespace Zorvek::Runtime::Core {
namespace {

// A function-local static exists from its first use, so other static initialisers may call in at
// any time.
std::shared_ptr<IJsonHelper>& Installed() {
  static std::shared_ptr<IJsonHelper> helper;
  return helper;
}

// The reader recurses once per level; a saved text nested deeper than any record is refused before it
// can exhaust the stack.
int Depth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string and brackets after it
        // stay uncounted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // A stray closer can take depth below zero, but the parser stops with an error at that same
      // place.
      --depth;
    }
  }
  return deepest;
}

// nlohmann's texts start with "[json.exception.parse_error.101] "; the rest says what and where.
std::string Reason(const std::exception& error) {
  std::string_view what = error.what();
  if (auto end = what.find("] "); what.starts_with("[json.exception") && end != std::string_view::npos) {
    what.remove_prefix(end + 2);
  }
  return std::string(what);
}

}  // namespace

Json DefaultJsonHelper::Deserialize(std::string_view json) {
  // 256 nested levels pass, 257 are refused.
  if (Depth(json) > kMaximumDepth) {
    throw JsonError(fmt::format("JSON text cannot be read: nested deeper than {} levels", kMaximumDepth));
  }
  try {
    return Json::parse(json.begin(), json.end());
  } catch (const nlohmann::json::exception& error) {
    throw JsonError("JSON text cannot be read: " + Reason(error));
  }
}

std::string DefaultJsonHelper::Serialize(const Json& value) {
  try {
    return value.dump();
  } catch (const nlohmann::json::exception& error) {
    throw JsonError("value cannot be written as JSON: " + Reason(error));
  }
}

std::vector<std::string_view> JsonArrayElements(std::string_view json) {
  // The parsed document is dropped; it only proves the form, which lets the loops below index
  // without bounds checks. The results are views into the caller's text and must not outlive it.
  if (!DefaultJsonHelper().Deserialize(json).is_array()) throw JsonError("JSON text is not an array");
  // The text is well-formed, so only strings and nesting need following.
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  std::size_t at = json.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (isSpace(json[at])) ++at;
  ++at;  // '['
  std::vector<std::string_view> elements;
  // npos means that no element is open.
  std::size_t begin = std::string_view::npos;
  int depth = 0;
  for (; at < json.size(); ++at) {
    const char c = json[at];
    if (begin == std::string_view::npos) {
      if (isSpace(c)) continue;
      if (c == ']') break;  // an empty array
      begin = at;
    }
    if (c == '"') {
      // Stops on the closing quote, so commas and brackets inside strings are never seen below.
      for (++at; json[at] != '"'; ++at) {
        if (json[at] == '\\') ++at;
      }
    } else if (c == '[' || c == '{') {
      // In "[1, [2,3]]" the inner bracket raises depth to 1, so the comma after 2 splits nothing.
      ++depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // At depth 0 a "]" falls through to the next branch, where it closes the last element.
      --depth;
    } else if (depth == 0 && (c == ',' || c == ']')) {
      // For "[1 , 2]" the comma is at 3 and begin is 1; trimming moves end to 2, leaving "1".
      std::size_t end = at;
      while (end > begin && isSpace(json[end - 1])) --end;
      elements.push_back(json.substr(begin, end - begin));
      begin = std::string_view::npos;
      if (c == ']') break;
    }
  }
  return elements;
}

// The reference lasts only while the helper is owned, so fetch it anew after SetJsonHelper.
IJsonHelper& ZJson::Helper() {
  auto& helper = Installed();
  if (!helper) helper = std::make_shared<DefaultJsonHelper>();
  return *helper;
}

void ZJson::SetJsonHelper(std::shared_ptr<IJsonHelper> helper) { Installed() = std::move(helper); }

}  // namespace Zorvek::Runtime::Core
