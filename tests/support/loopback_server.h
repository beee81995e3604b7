#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Testing {

/// What the server saw of one request.
struct SeenRequest {
  std::string method;
  /// The path as httplib decodes it, and as it came on the wire.
  std::string path;
  std::string rawPath;
  /// The query as it came on the wire, without "?".
  std::string rawQuery;
  /// Header names as the client wrote them; several of one name are joined by ", ".
  std::multimap<std::string, std::string> headers;
  std::string body;

  /// The value of a header (any case), or "<none>".
  std::string Header(const std::string& name) const;
  bool HasHeader(const std::string& name) const;
};

/// A real HTTP server on 127.0.0.1 and a free port, in a thread of its own, for the client's tests. It
/// records every request; a route answers its exact path as the test says, any other path gets 200 "ok".
class LoopbackServer {
 public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  LoopbackServer();
  /// A server that speaks TLS with a self-signed certificate for 127.0.0.1, made in `folder` with the
  /// openssl tool: no client that checks its peer trusts it.
  static std::unique_ptr<LoopbackServer> SelfSigned(const std::filesystem::path& folder);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;

  /// Answers GET and POST of `path` with `status`, `body` and `contentType`.
  void Answer(const std::string& path, int status, std::string body, std::string contentType = "text/plain");
  void Route(const std::string& path, Handler handler);
  /// Accepts requests on `path` and never answers them until the server stops.
  void Stall(const std::string& path);
  /// Starts listening; routes added afterwards still apply.
  void Start();

  int Port() const { return _port; }
  /// "http://127.0.0.1:<port>", or "https://…" for a TLS server.
  std::string Base() const;
  std::vector<SeenRequest> Seen() const;
  SeenRequest Last() const;
  int Count() const;

 private:
  explicit LoopbackServer(std::unique_ptr<httplib::Server> server, bool tls);
  void Record(const httplib::Request& request);
  void Dispatch(const httplib::Request& request, httplib::Response& response);

  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  int _port = 0;
  mutable std::mutex _lock;
  std::vector<SeenRequest> _seen;
  std::map<std::string, Handler> _routes;
  bool _tls = false;
  std::condition_variable _stopping;
  bool _stopped = false;
};

}  // namespace Testing
