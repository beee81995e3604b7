#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/texture_2d.h"

namespace Engine {
class HttpTransfer;
class Renderer;
}  // namespace Engine

namespace Zorvek::Runtime::Core {

/// How a transfer ended; InProgress until it has.
enum class WebRequestResult : std::int32_t {
  InProgress = 0,
  Success = 1,
  ConnectionError = 2,
  ProtocolError = 3,
  DataProcessingError = 4,
};

/// The receiving side of a transfer: it collects the bytes as they come.
class DownloadHandler {
 public:
  virtual ~DownloadHandler() = default;

  void ReceiveData(std::span<const std::uint8_t> bytes) { _data.insert(_data.end(), bytes.begin(), bytes.end()); }
  const std::vector<std::uint8_t>& Data() const { return _data; }
  /// The received bytes as text (UTF-8, as they came).
  std::string Text() const { return std::string(_data.begin(), _data.end()); }
  /// Called once the transfer has succeeded; a throw turns the transfer into a data processing error.
  virtual void CompleteContent() {}
  /// Drops what was received.
  virtual void Dispose() {
    _data.clear();
    _data.shrink_to_fit();
  }

 private:
  std::vector<std::uint8_t> _data;
};

/// Keeps the received bytes in memory.
class DownloadHandlerBuffer final : public DownloadHandler {};

/// Decodes the received bytes as an image.
class DownloadHandlerTexture final : public DownloadHandler {
 public:
  /// The picture gets a copy on the renderer's device when one is given (a world that draws).
  explicit DownloadHandlerTexture(Engine::Renderer* renderer = nullptr) : _renderer(renderer) {}

  /// Decodes when the transfer succeeds, so that bytes that are no image fail the transfer.
  void CompleteContent() override;
  /// The decoded picture; after a failed transfer, whatever the received bytes decode to, or null when they
  /// are no image.
  std::shared_ptr<Texture2D> Texture();
  void Dispose() override;

 private:
  Engine::Renderer* _renderer = nullptr;
  std::shared_ptr<Texture2D> _texture;
  bool _decoded = false;
};

/// The sending side of a transfer: raw bytes with their content type.
class UploadHandlerRaw final {
 public:
  UploadHandlerRaw(std::vector<std::uint8_t> data, std::string contentType)
      : _data(std::move(data)), _contentType(std::move(contentType)) {}
  const std::vector<std::uint8_t>& Data() const { return _data; }
  const std::string& ContentType() const { return _contentType; }

 private:
  std::vector<std::uint8_t> _data;
  std::string _contentType;
};

/// One HTTP exchange over the engine's transfer, moved on by polling from the frame loop (nothing blocks and no thread
/// is started). Only http and https are spoken, also on redirects, and TLS peers and host names are always
/// verified. The time-out runs on the wall clock and also on a world's unscaled clock once the exchange is
/// timed on one (the world of the routine that awaits it), whichever comes first, so that a world run faster
/// than real time meets it as the player would.
class WebRequest final {
 public:
  WebRequest(std::string url, std::string method);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return _url; }
  const std::string& Method() const { return _method; }

  /// Sets a header; a name already set (in any case) gets the new value. A name that is empty or holds
  /// ":", or a name or value with CR, LF or NUL, is refused with std::invalid_argument.
  void SetRequestHeader(std::string_view name, std::string_view value);
  /// The header's value; empty when it is not set.
  std::string GetRequestHeader(std::string_view name) const;
  const std::vector<std::pair<std::string, std::string>>& RequestHeaders() const { return _headers; }

  const std::shared_ptr<DownloadHandler>& GetDownloadHandler() const { return _downloadHandler; }
  void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) { _downloadHandler = std::move(handler); }
  const std::shared_ptr<UploadHandlerRaw>& GetUploadHandler() const { return _uploadHandler; }
  void SetUploadHandler(std::shared_ptr<UploadHandlerRaw> handler) { _uploadHandler = std::move(handler); }

  /// Whole seconds; 0 waits for ever.
  int Timeout() const { return _timeout; }
  void SetTimeout(int seconds) { _timeout = seconds < 0 ? 0 : seconds; }

  /// Starts the exchange; throws std::logic_error when it was started before or has been disposed.
  void SendWebRequest();
  /// Moves the exchange on without waiting; true once it has ended.
  bool Poll();
  /// Times the exchange also on a world's unscaled clock, from `frameClock` (its time now) on; a later call
  /// changes nothing.
  void StartFrameClock(double frameClock);
  /// Poll, `frameClock` being the time now on the clock the exchange is timed on.
  bool Poll(double frameClock);
  bool IsDone() const { return _result != WebRequestResult::InProgress; }
  WebRequestResult Result() const { return _result; }
  /// Why it failed: curl's message, "Request timeout", or the status line of an error answer.
  const std::string& Error() const { return _error; }
  /// The HTTP status of the answer; 0 before one came.
  long ResponseCode() const { return _responseCode; }
  /// The status line of the last answer ("HTTP/1.1 200 OK").
  const std::string& StatusLine() const { return _statusLine; }

  /// Ends the exchange and frees the connection, the upload and the download side.
  void Dispose();
  bool IsDisposed() const { return _disposed; }

 private:
  void Finish(WebRequestResult result, std::string error);

  std::string _url;
  std::string _method;
  std::vector<std::pair<std::string, std::string>> _headers;
  std::shared_ptr<DownloadHandler> _downloadHandler;
  std::shared_ptr<UploadHandlerRaw> _uploadHandler;
  int _timeout = 0;
  std::unique_ptr<Engine::HttpTransfer> _transfer;
  WebRequestResult _result = WebRequestResult::InProgress;
  std::string _error;
  std::string _statusLine;
  long _responseCode = 0;
  std::optional<double> _startedAtFrameClock;
  bool _sent = false;
  bool _disposed = false;
};

}  // namespace Zorvek::Runtime::Core
