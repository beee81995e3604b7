#pragma once

#include <memory>
#include <stdexcept>

#include "framework/core/http_request.h"
#include "framework/core/texture_2d.h"
#include "framework/core/web_request.h"
#include "framework/core/z_json.h"

namespace Zorvek::Runtime::Core {

/// The answer to an HttpRequest: whether the exchange succeeded, and the received data. The caller owns it
/// and disposes it, directly or through GetFromJson or GetTexture.
class HttpResponse {
 public:
  HttpResponse(std::shared_ptr<WebRequest> engineRequest, std::shared_ptr<Core::HttpRequest> httpRequest);
  virtual ~HttpResponse() = default;

  const std::shared_ptr<WebRequest>& EngineRequest() const { return _engineRequest; }
  const std::shared_ptr<Core::HttpRequest>& HttpRequest() const { return _httpRequest; }
  /// Whether the exchange succeeded, as it stood when the response was made.
  bool Success() const { return _success; }

  /// The received text read as JSON into a T; the response is disposed afterwards. Text that does not fit
  /// T throws the JSON facade's JsonError and leaves the response as it was.
  template <typename T>
  T GetFromJson() {
    T value = FromJson<T>(ReceivedText());
    Dispose();
    return value;
  }
  /// The picture a DownloadHandlerTexture decoded (null when there is none); the response is disposed
  /// afterwards.
  std::shared_ptr<Texture2D> GetTexture();

  /// Releases the transfer, then disposes the request.
  virtual void Dispose();

 private:
  std::string ReceivedText() const;

  std::shared_ptr<WebRequest> _engineRequest;
  std::shared_ptr<Core::HttpRequest> _httpRequest;
  bool _success = false;
};

}  // namespace Zorvek::Runtime::Core
