#include "framework/core/uri.h"

#include <cctype>
#include <stdexcept>

namespace Zorvek::Runtime::Core {

namespace {

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Characters that may stand in a path as they are (RFC 3986 unreserved, sub-delims, ":", "@", "/").
bool IsPathCharacter(unsigned char c) {
  static constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/";
  return std::isalnum(c) || kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
}

std::string EncodePath(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c == '\\') {
      encoded += '/';
    } else if (c == '%' && i + 2 < path.size() && IsHex(path[i + 1]) && IsHex(path[i + 2])) {
      encoded += '%';
    } else if (IsPathCharacter(c)) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 0xF];
    }
  }
  return encoded;
}

bool IsSchemeCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Spaces, controls and bytes above 0x7E cannot stand in an address: they are percent-encoded, as a browser
// does, so that "https://a.example/my file" and a raw "é" still make a valid request line.
std::string EscapeUnsafeBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) {
      escaped += '%';
      escaped += kHex[u >> 4];
      escaped += kHex[u & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

bool Uri::TryParse(std::string_view original, Uri& result) {
  const std::string safe = EscapeUnsafeBytes(original);
  const std::string_view text = safe;
  Uri uri;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!IsSchemeCharacter(text[i])) return false;
  }
  if (text.substr(colon, 3) != "://") return false;
  for (std::size_t i = 0; i < colon; ++i)
    uri._scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));

  std::string_view rest = text.substr(colon + 3);
  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
    uri._fragment = std::string(rest.substr(hash + 1));
    uri._hasFragment = true;
    rest = rest.substr(0, hash);
  }
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    uri._query = std::string(rest.substr(question + 1));
    uri._hasQuery = true;
    rest = rest.substr(0, question);
  }
  const std::size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  uri._path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));

  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    uri._userInfo = std::string(authority.substr(0, at));
    authority = authority.substr(at + 1);
  }
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      port = after.substr(1);
    }
  } else if (const std::size_t portColon = authority.rfind(':'); portColon != std::string_view::npos) {
    host = authority.substr(0, portColon);
    port = authority.substr(portColon + 1);
  }
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  if (port.size() > 5 || (!port.empty() && std::stoi(std::string(port)) > 65535)) return false;
  if (host.empty() && uri._scheme != "file") return false;
  for (char c : host) {
    if (c == '/' || c == '?' || c == '#' || c == '@' || c == '\\') return false;
  }
  uri._host = std::string(host);
  uri._port = std::string(port);
  result = std::move(uri);
  return true;
}

Uri Uri::Parse(std::string_view text) {
  Uri uri;
  if (!TryParse(text, uri))
    throw std::invalid_argument("Invalid URI: the address '" + std::string(text) + "' is not absolute.");
  return uri;
}

void Uri::SetPath(std::string_view path) {
  _path = EncodePath(path);
  if (_path.empty() || _path.front() != '/') _path.insert(_path.begin(), '/');
}

void Uri::SetQuery(std::string query) {
  _query = std::move(query);
  _hasQuery = true;
}

std::string Uri::ToString() const {
  std::string text = _scheme + "://";
  if (!_userInfo.empty()) text += _userInfo + "@";
  text += _host;
  if (!_port.empty()) text += ":" + _port;
  text += _path;
  if (_hasQuery) text += "?" + _query;
  if (_hasFragment) text += "#" + _fragment;
  return text;
}

}  // namespace Zorvek::Runtime::Core
