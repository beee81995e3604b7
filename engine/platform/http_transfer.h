#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// What one HTTP exchange sends: the address, the method, header lines as they go on the wire
/// ("Name: value"), the body of a POST and the time-out in whole seconds (0 waits for ever).
struct HttpTransferRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::string> headerLines;
  std::vector<std::uint8_t> body;
  long timeoutSeconds = 0;
};

/// One HTTP exchange on libcurl's multi interface, moved on by polling from the frame loop: nothing blocks
/// and no thread is started. Only http and https are spoken, also on redirects, and TLS peers and host
/// names are always verified.
class HttpTransfer final {
 public:
  enum class Outcome { Running, Completed, TimedOut, Failed, DataFailed };
  using BodyHandler = std::function<void(std::span<const std::uint8_t>)>;

  /// Starts the exchange; `onBody` receives the answer's bytes as they come. Throws std::runtime_error when
  /// the transfer cannot be made.
  HttpTransfer(HttpTransferRequest request, BodyHandler onBody);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  /// Moves the exchange on without waiting.
  Outcome Poll();
  /// The HTTP status of the answer; 0 before one came.
  long ResponseCode() const { return _responseCode; }
  /// The status line of the last answer ("HTTP/1.1 200 OK").
  const std::string& StatusLine() const { return _statusLine; }
  /// Why it failed, in libcurl's words.
  const std::string& Error() const { return _error; }

 private:
  struct Native;
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);

  HttpTransferRequest _request;
  BodyHandler _onBody;
  std::unique_ptr<Native> _native;
  Outcome _outcome = Outcome::Running;
  long _responseCode = 0;
  std::string _statusLine;
  std::string _error;
};

}  // namespace Engine
