#include "framework/core/web_request.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/platform/http_transfer.h"

namespace Zorvek::Runtime::Core {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

void DownloadHandlerTexture::CompleteContent() {
  _texture = Texture2D::Decode(Data(), _renderer);
  _decoded = true;
}

std::shared_ptr<Texture2D> DownloadHandlerTexture::Texture() {
  if (!_decoded) {
    _decoded = true;
    try {
      _texture = Texture2D::Decode(Data(), _renderer);
    } catch (const std::runtime_error&) {
      _texture = nullptr;  // an error page or a cut-off file: no picture
    }
  }
  return _texture;
}

void DownloadHandlerTexture::Dispose() {
  DownloadHandler::Dispose();
  _texture = nullptr;
}

WebRequest::WebRequest(std::string url, std::string method) : _url(std::move(url)), _method(std::move(method)) {}

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
  if (name.empty() || name.find(':') != std::string_view::npos || HasLineBreakOrNul(name)) {
    throw std::invalid_argument("Header name '" + std::string(name.substr(0, name.find_first_of("\r\n"))) +
                                "' is invalid.");
  }
  if (HasLineBreakOrNul(value)) throw std::invalid_argument("Header '" + std::string(name) + "' value is invalid.");
  for (auto& [existing, existingValue] : _headers) {
    if (SameName(existing, name)) {
      existingValue = std::string(value);
      return;
    }
  }
  _headers.emplace_back(std::string(name), std::string(value));
}

std::string WebRequest::GetRequestHeader(std::string_view name) const {
  for (const auto& [existing, value] : _headers) {
    if (SameName(existing, name)) return value;
  }
  return {};
}

void WebRequest::SendWebRequest() {
  if (_disposed) throw std::logic_error("the web request was disposed");
  if (_sent) throw std::logic_error("the web request was sent before");
  _sent = true;
  const bool post = _method == "POST";
  Engine::HttpTransferRequest request;
  request.url = _url;
  request.method = _method;
  request.timeoutSeconds = _timeout;
  if (post && _uploadHandler) request.body = _uploadHandler->Data();
  for (const auto& [name, value] : _headers) {
    // "Name;" is how curl sends a header with an empty value.
    request.headerLines.push_back(value.empty() ? name + ";" : name + ": " + value);
  }
  if (GetRequestHeader("Content-Type").empty() && post) {
    const bool typed = _uploadHandler && !_uploadHandler->ContentType().empty();
    // Without a type of its own, curl would call every post a form.
    request.headerLines.push_back(typed ? "Content-Type: " + _uploadHandler->ContentType()
                                        : std::string("Content-Type:"));
  }
  request.headerLines.push_back("Expect:");
  _transfer = std::make_unique<Engine::HttpTransfer>(std::move(request), [this](std::span<const std::uint8_t> bytes) {
    if (_downloadHandler) _downloadHandler->ReceiveData(bytes);
  });
  Poll();
}

void WebRequest::StartFrameClock(double frameClock) {
  if (!_startedAtFrameClock) _startedAtFrameClock = frameClock;
}

bool WebRequest::Poll(double frameClock) {
  if (Poll()) return true;
  if (!_transfer) return false;  // not sent
  StartFrameClock(frameClock);
  if (_timeout > 0 && frameClock - *_startedAtFrameClock >= static_cast<double>(_timeout)) {
    Finish(WebRequestResult::ConnectionError, "Request timeout");
    return true;
  }
  return false;
}

bool WebRequest::Poll() {
  if (IsDone()) return true;
  if (!_transfer) return false;
  Engine::HttpTransfer& transfer = *_transfer;
  const Engine::HttpTransfer::Outcome outcome = transfer.Poll();
  switch (outcome) {
    case Engine::HttpTransfer::Outcome::Running:
      break;
    case Engine::HttpTransfer::Outcome::Completed:
      _responseCode = transfer.ResponseCode();
      _statusLine = transfer.StatusLine();
      if (_responseCode >= 400) {
        Finish(WebRequestResult::ProtocolError,
               _statusLine.empty() ? "HTTP " + std::to_string(_responseCode) : _statusLine);
        return true;
      }
      try {
        if (_downloadHandler) _downloadHandler->CompleteContent();
      } catch (const std::exception& failure) {
        Finish(WebRequestResult::DataProcessingError, failure.what());
        return true;
      }
      Finish(WebRequestResult::Success, {});
      return true;
    case Engine::HttpTransfer::Outcome::TimedOut:
      _responseCode = transfer.ResponseCode();
      _statusLine = transfer.StatusLine();
      Finish(WebRequestResult::ConnectionError, "Request timeout");
      return true;
    case Engine::HttpTransfer::Outcome::Failed:
    case Engine::HttpTransfer::Outcome::DataFailed: {
      _responseCode = transfer.ResponseCode();
      _statusLine = transfer.StatusLine();
      const bool data = outcome == Engine::HttpTransfer::Outcome::DataFailed;
      Finish(data ? WebRequestResult::DataProcessingError : WebRequestResult::ConnectionError, transfer.Error());
      return true;
    }
  }
  return false;
}

void WebRequest::Finish(WebRequestResult result, std::string error) {
  _result = result;
  _error = std::move(error);
  // The connection goes now; what was received stays with the download side until Dispose.
  _transfer.reset();
}

void WebRequest::Dispose() {
  if (_disposed) return;
  _disposed = true;
  _transfer.reset();
  if (_result == WebRequestResult::InProgress && _sent) {
    _result = WebRequestResult::ConnectionError;
    _error = "Request aborted";
  }
  if (_downloadHandler) _downloadHandler->Dispose();
  _downloadHandler.reset();
  _uploadHandler.reset();
}

}  // namespace Zorvek::Runtime::Core
