#include "tests/support/loopback_server.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace Testing {

namespace {

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts are needed because std::tolower is undefined for negative char values.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string SeenRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return "<none>";
}

// A header sent with an empty value still counts as present.
bool SeenRequest::HasHeader(const std::string& name) const { return Header(name) != "<none>"; }

LoopbackServer::LoopbackServer() : LoopbackServer(std::make_unique<httplib::Server>(), false) {}

std::unique_ptr<LoopbackServer> LoopbackServer::SelfSigned(const std::filesystem::path& folder) {
  const std::filesystem::path cert = folder / "cert.pem";
  const std::filesystem::path key = folder / "key.pem";
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                              key.string() + "' -out '" + cert.string() + "' >/dev/null 2>&1";
  // The command's output is discarded, so the exit status alone tells of failure. It needs the
  // openssl program and a folder that exists.
  if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
  auto server = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
  if (!server->is_valid()) throw std::runtime_error("the TLS server could not load its certificate");
  return std::unique_ptr<LoopbackServer>(new LoopbackServer(std::move(server), true));
}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server, bool tls)
    : _server(std::move(server)), _tls(tls) {
  // One request per connection, so each request arrives on a new one.
  _server->set_keep_alive_max_count(1);
  auto dispatch = [this](const httplib::Request& request, httplib::Response& response) { Dispatch(request, response); };
  _server->Get(".*", dispatch);
  _server->Post(".*", dispatch);
}

void LoopbackServer::Dispatch(const httplib::Request& request, httplib::Response& response) {
  Record(request);
  // The handler is copied under the lock and called outside it: Stall's handler takes the same
  // lock, and a slow one would otherwise block Route and Seen.
  Handler handler;
  {
    std::lock_guard guard(_lock);
    auto found = _routes.find(request.path);
    if (found != _routes.end()) handler = found->second;
  }
  if (handler) {
    handler(request, response);
  } else {
    response.status = 200;
    response.set_content("ok", "text/plain");
  }
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard guard(_lock);
    // Changed under the lock so that a stalled handler cannot miss it between testing the flag and
    // going to sleep. The handlers are woken before the join, which could otherwise wait out their
    // 30 seconds.
    _stopped = true;
  }
  _stopping.notify_all();
  _server->stop();
  if (_thread.joinable()) _thread.join();
}

void LoopbackServer::Record(const httplib::Request& request) {
  SeenRequest seen;
  seen.method = request.method;
  seen.path = request.path;
  // Splits at the first question mark: "/a?x=1?y" gives "/a" and "x=1?y". Without one, the whole
  // target is the path and the query stays empty.
  const std::size_t question = request.target.find('?');
  seen.rawPath = request.target.substr(0, question);
  if (question != std::string::npos) seen.rawQuery = request.target.substr(question + 1);
  for (const auto& [name, value] : request.headers) {
    // httplib adds these of its own; they are no part of what the client sent.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
    seen.headers.emplace(name, value);
  }
  seen.body = request.body;
  std::lock_guard guard(_lock);
  _seen.push_back(std::move(seen));
}

void LoopbackServer::Route(const std::string& path, Handler handler) {
  std::lock_guard guard(_lock);
  // A second route for the same path replaces the first; a request already being handled keeps its
  // own copy.
  _routes[path] = std::move(handler);
}

void LoopbackServer::Answer(const std::string& path, int status, std::string body, std::string contentType) {
  Route(path, [status, body, contentType](const httplib::Request&, httplib::Response& response) {
    response.status = status;
    response.set_content(body, contentType.c_str());
  });
}

void LoopbackServer::Stall(const std::string& path) {
  Route(path, [this](const httplib::Request&, httplib::Response& response) {
    std::unique_lock guard(_lock);
    // Waiting releases the lock, so other requests go on. It ends when the server stops or after
    // 30 seconds, and the answer then is an empty 200.
    _stopping.wait_for(guard, std::chrono::seconds(30), [this] { return _stopped; });
    response.status = 200;
  });
}

void LoopbackServer::Start() {
  // The system picks a free port. Binding here, before the thread starts, makes the port known and
  // lets a failure throw in the caller.
  _port = _server->bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("the loopback server could not bind a port");
  _thread = std::thread([this] { _server->listen_after_bind(); });
  while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::Base() const {
  return (_tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(_port);
}

std::vector<SeenRequest> LoopbackServer::Seen() const {
  std::lock_guard guard(_lock);
  // Returns a copy, as the server's thread may add to the list once the lock is released.
  return _seen;
}

SeenRequest LoopbackServer::Last() const {
  std::lock_guard guard(_lock);
  if (_seen.empty()) throw std::logic_error("the loopback server has seen no request");
  return _seen.back();
}

int LoopbackServer::Count() const {
  std::lock_guard guard(_lock);
  return static_cast<int>(_seen.size());
}

}  // namespace Testing
