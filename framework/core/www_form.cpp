/*
 * Builds an HTTP form body and its matching Content-Type header from one ordered list of parts.
 * Text is turned into bytes when a field is added, while escaping and framing wait until the body
 * is asked for. Body and header both look at the current parts to choose the encoding, so fetch
 * them with no part added in between. The boundary is drawn once per form, so repeated calls agree
 * on it.
 */
#include "framework/core/www_form.h"

#include <algorithm>
#include <random>

#include "framework/core/http_params.h"

namespace Zorvek::Runtime::Core {

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The size test comes first because std::equal reads eight bytes from data; a bare signature with
// nothing after it does not count as PNG.
bool IsPng(const std::vector<std::uint8_t>& data) {
  return data.size() > sizeof(kPngSignature) &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
}

std::string MakeBoundary() {
  static constexpr char kCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::random_device device;
  // Both bounds are inclusive and sizeof counts the closing NUL: 62 characters give 63 - 2 = 61,
  // the index of 'z'.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(kCharacters)) - 2);
  std::string boundary(40, '0');
  for (char& c : boundary) c = kCharacters[pick(device)];
  return boundary;
}

// A name inside a quoted header parameter: quotes and line breaks would end it, so they are escaped.
std::string QuotedParameter(std::string_view text) {
  std::string quoted;
  for (char c : text) {
    if (c == '"') {
      quoted += "%22";
    } else if (c == '\r') {
      quoted += "%0D";
    } else if (c == '\n') {
      quoted += "%0A";
    } else {
      quoted += c;
    }
  }
  return quoted;
}

void Append(std::vector<std::uint8_t>& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

}  // namespace

std::vector<std::uint8_t> EncodeText(std::string_view text, TextEncoding encoding) {
  // UTF-8 text passes through as it is, without a check that it is well-formed.
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  if (encoding == TextEncoding::ASCII) {
    // One "?" per character, not per byte: continuation bytes are dropped.
    std::vector<std::uint8_t> ascii;
    for (std::uint8_t b : bytes) {
      if (b < 0x80) {
        ascii.push_back(b);
      } else if ((b & 0xC0) != 0x80) {
        // "é" is C3 A9: C3 starts a character and gives "?", A9 matches the 10xxxxxx pattern and
        // gives nothing.
        ascii.push_back('?');
      }
    }
    return ascii;
  }
  return bytes;
}

WWWForm::WWWForm() : _boundary(MakeBoundary()) {}

void WWWForm::AddField(std::string_view fieldName, std::string_view value, TextEncoding encoding) {
  _parts.push_back({std::string(fieldName), EncodeText(value, encoding), {}, {}, false});
}

void WWWForm::AddBinaryData(std::string_view fieldName, std::vector<std::uint8_t> contents, std::string_view fileName,
                            std::string_view mimeType) {
  // Must run before the next line moves the contents away.
  const bool png = IsPng(contents);
  Part part{std::string(fieldName), std::move(contents), std::string(fileName), std::string(mimeType), true};
  // Name and type are filled in independently, so a caller's file name still gets a type chosen
  // from the bytes.
  if (part.fileName.empty()) part.fileName = part.name + (png ? ".png" : ".dat");
  if (part.mimeType.empty()) part.mimeType = png ? "image/png" : "application/octet-stream";
  _parts.push_back(std::move(part));
}

// A single file part switches the whole form, text fields included, to multipart.
bool WWWForm::IsMultipart() const {
  return std::any_of(_parts.begin(), _parts.end(), [](const Part& part) { return part.isFile; });
}

std::vector<std::uint8_t> WWWForm::Data() const {
  std::vector<std::uint8_t> bytes;
  if (_parts.empty()) return bytes;
  if (!IsMultipart()) {
    for (const Part& part : _parts) {
      // Each pair writes at least "=", so bytes is empty only before the first one: a=1 and b=2
      // give "a=1&b=2".
      if (!bytes.empty()) bytes.push_back('&');
      Append(bytes, QueryParam::Escape(part.name));
      bytes.push_back('=');
      Append(bytes, QueryParam::Escape(std::string(part.contents.begin(), part.contents.end())));
    }
    return bytes;
  }
  for (const Part& part : _parts) {
    Append(bytes, "--" + _boundary + "\r\n");
    std::string disposition = "Content-Disposition: form-data; name=\"" + QuotedParameter(part.name) + "\"";
    if (part.isFile) disposition += "; filename=\"" + QuotedParameter(part.fileName) + "\"";
    Append(bytes, disposition + "\r\n");
    // The empty line ends the part's headers. ASCII text also fits the utf-8 label, being a subset
    // of it.
    Append(bytes, "Content-Type: " +
                      (part.isFile ? QuotedParameter(part.mimeType) : std::string("text/plain; charset=utf-8")) +
                      "\r\n\r\n");
    bytes.insert(bytes.end(), part.contents.begin(), part.contents.end());
    // This line break belongs to the next delimiter, not to the contents.
    Append(bytes, "\r\n");
  }
  Append(bytes, "--" + _boundary + "--\r\n");
  return bytes;
}

std::map<std::string, std::string> WWWForm::Headers() const {
  if (IsMultipart()) return {{"Content-Type", "multipart/form-data; boundary=\"" + _boundary + "\""}};
  return {{"Content-Type", "application/x-www-form-urlencoded"}};
}

}  // namespace Zorvek::Runtime::Core
