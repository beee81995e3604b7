/*
 * Ties a finished transfer to the request that caused it, hands out the received text or picture,
 * and disposes both together.
 */
#include "framework/core/http_response.h"

namespace Zorvek::Runtime::Core {

// The success flag reads the member, not the parameter, which has been moved from by then; this
// needs _engineRequest to be declared before _success.
HttpResponse::HttpResponse(std::shared_ptr<WebRequest> engineRequest, std::shared_ptr<Core::HttpRequest> httpRequest)
    : _engineRequest(std::move(engineRequest)),
      _httpRequest(std::move(httpRequest)),
      _success(_engineRequest && _engineRequest->Result() == WebRequestResult::Success) {}

std::string HttpResponse::ReceivedText() const {
  if (!_engineRequest || !_engineRequest->GetDownloadHandler()) throw std::logic_error("The response is disposed.");
  return _engineRequest->GetDownloadHandler()->Text();
}

std::shared_ptr<Texture2D> HttpResponse::GetTexture() {
  if (!_engineRequest) throw std::logic_error("The response is disposed.");
  auto handler = std::dynamic_pointer_cast<DownloadHandlerTexture>(_engineRequest->GetDownloadHandler());
  if (!handler) throw std::logic_error("The response has no texture download handler.");
  // The picture is fetched before Dispose releases the transfer; the throws above leave the
  // response undisposed.
  std::shared_ptr<Texture2D> texture = handler->Texture();
  Dispose();
  return texture;
}

void HttpResponse::Dispose() {
  if (_engineRequest) _engineRequest->Dispose();
  if (_httpRequest) _httpRequest->Dispose();
}

}  // namespace Zorvek::Runtime::Core
