#pragma once

#include <string>
#include <string_view>

namespace Zorvek::Runtime::Core {

/// An absolute address split into its parts, for joining a base address with a request path and
/// rewriting its query. The parts are kept as they appear in the text (percent-encoded).
class Uri final {
 public:
  /// Parses an absolute address ("https://host:8080/api/?a=1#top", "file:///data/x.png"); spaces,
  /// controls and bytes above 0x7E are percent-encoded. Throws std::invalid_argument for text that is not
  /// an absolute address.
  static Uri Parse(std::string_view text);
  /// True for text that Parse accepts.
  static bool TryParse(std::string_view text, Uri& result);

  const std::string& Scheme() const { return _scheme; }
  const std::string& UserInfo() const { return _userInfo; }
  const std::string& Host() const { return _host; }
  /// The port as written; empty when the address gives none.
  const std::string& Port() const { return _port; }
  /// The path, beginning with "/" (a bare host has the path "/").
  const std::string& Path() const { return _path; }
  /// The query without its "?"; HasQuery tells an empty query ("x?") from none.
  const std::string& Query() const { return _query; }
  bool HasQuery() const { return _hasQuery; }
  const std::string& Fragment() const { return _fragment; }
  bool HasFragment() const { return _hasFragment; }

  /// Sets the path, percent-encoding what a path cannot hold (spaces, controls, bytes above 0x7E...) and
  /// turning backslashes into "/". Escapes already in the text stay as they are.
  void SetPath(std::string_view path);
  /// Sets the query (without "?"), taken as already encoded.
  void SetQuery(std::string query);

  std::string ToString() const;

 private:
  std::string _scheme;
  std::string _userInfo;
  std::string _host;
  std::string _port;
  std::string _path = "/";
  std::string _query;
  std::string _fragment;
  bool _hasQuery = false;
  bool _hasFragment = false;
};

}  // namespace Zorvek::Runtime::Core
