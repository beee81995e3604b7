#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvek::Runtime::Core {

/// How a form's text field turns into bytes.
enum class TextEncoding : std::int32_t {
  UTF8 = 0,
  /// Bytes above 0x7F become "?".
  ASCII = 1,
};

/// The bytes of `text` in `encoding`.
std::vector<std::uint8_t> EncodeText(std::string_view text, TextEncoding encoding);

/// Builds the body of a form upload: text fields only give "application/x-www-form-urlencoded"; with a
/// file part, "multipart/form-data" with a generated boundary.
class WWWForm final {
 public:
  WWWForm();

  void AddField(std::string_view fieldName, std::string_view value, TextEncoding encoding = TextEncoding::UTF8);
  /// A file part. Without a file name it is named after the field, with ".png" for PNG data and ".dat"
  /// otherwise; without a type it is "image/png" for PNG data, else "application/octet-stream".
  void AddBinaryData(std::string_view fieldName, std::vector<std::uint8_t> contents, std::string_view fileName = {},
                     std::string_view mimeType = {});

  /// The encoded body; empty for a form without fields.
  std::vector<std::uint8_t> Data() const;
  /// "Content-Type" with the encoding, and a boundary for multipart forms.
  std::map<std::string, std::string> Headers() const;

  const std::string& Boundary() const { return _boundary; }

 private:
  struct Part {
    std::string name;
    std::vector<std::uint8_t> contents;
    std::string fileName;
    std::string mimeType;
    bool isFile = false;
  };

  bool IsMultipart() const;

  std::vector<Part> _parts;
  std::string _boundary;
};

}  // namespace Zorvek::Runtime::Core
