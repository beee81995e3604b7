#include "framework/core/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

#include "engine/scene/world.h"

namespace Zorvek::Runtime::Core {

namespace {

void InitialiseCurl() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl could not be initialised");
  });
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::optional<double> FrameClock() {
  if (Engine::World* world = Engine::World::Current()) return world->Time().UnscaledTime();
  return std::nullopt;
}

}  // namespace

void DownloadHandlerTexture::CompleteContent() {
  _texture = Texture2D::Decode(Data());
  _decoded = true;
}

std::shared_ptr<Texture2D> DownloadHandlerTexture::Texture() {
  if (!_decoded) {
    _decoded = true;
    try {
      _texture = Texture2D::Decode(Data());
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

struct WebRequest::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (headers) curl_slist_free_all(headers);
  }
};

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

std::size_t WebRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<WebRequest*>(self);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    request._statusLine = std::string(line);
  }
  return size * count;
}

std::size_t WebRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<WebRequest*>(self);
  if (request._downloadHandler) {
    request._downloadHandler->ReceiveData({reinterpret_cast<const std::uint8_t*>(data), size * count});
  }
  return size * count;
}

void WebRequest::SendWebRequest() {
  if (_disposed) throw std::logic_error("the web request was disposed");
  if (_sent) throw std::logic_error("the web request was sent before");
  _sent = true;
  InitialiseCurl();
  _transfer = std::make_unique<Transfer>();
  Transfer& t = *_transfer;
  t.easy = curl_easy_init();
  t.multi = curl_multi_init();
  if (!t.easy || !t.multi) throw std::runtime_error("libcurl could not make a transfer");
  CURL* easy = t.easy;

  curl_easy_setopt(easy, CURLOPT_URL, _url.c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(_timeout));
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);

  const bool post = _method == "POST";
  if (post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    static const char kNothing[] = "";
    const auto* bytes = _uploadHandler ? reinterpret_cast<const char*>(_uploadHandler->Data().data()) : kNothing;
    const auto size = _uploadHandler ? static_cast<curl_off_t>(_uploadHandler->Data().size()) : 0;
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, size > 0 ? bytes : kNothing);
  } else if (_method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _method.c_str());
  }

  auto append = [&t](const std::string& line) {
    curl_slist* grown = curl_slist_append(t.headers, line.c_str());
    if (!grown) throw std::runtime_error("libcurl could not add a header");
    t.headers = grown;
  };
  for (const auto& [name, value] : _headers) {
    // "Name;" is how curl sends a header with an empty value.
    append(value.empty() ? name + ";" : name + ": " + value);
  }
  if (GetRequestHeader("Content-Type").empty() && post) {
    const bool typed = _uploadHandler && !_uploadHandler->ContentType().empty();
    // Without a type of its own, curl would call every post a form.
    append(typed ? "Content-Type: " + _uploadHandler->ContentType() : std::string("Content-Type:"));
  }
  append("Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);

  if (curl_multi_add_handle(t.multi, easy) != CURLM_OK) throw std::runtime_error("libcurl could not start a transfer");
  _startedAtFrameClock = FrameClock();
  Poll();
}

bool WebRequest::Poll() {
  if (IsDone()) return true;
  if (!_transfer) return false;
  Transfer& t = *_transfer;
  int running = 0;
  if (const CURLMcode code = curl_multi_perform(t.multi, &running); code != CURLM_OK) {
    Finish(WebRequestResult::ConnectionError, curl_multi_strerror(code));
    return true;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(t.multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    const CURLcode code = message->data.result;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &_responseCode);
    if (code == CURLE_OK) {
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
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      Finish(WebRequestResult::ConnectionError, "Request timeout");
    } else {
      const std::string text = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
      const bool data = code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING;
      Finish(data ? WebRequestResult::DataProcessingError : WebRequestResult::ConnectionError, text);
    }
    return true;
  }
  if (_timeout > 0 && _startedAtFrameClock) {
    const std::optional<double> now = FrameClock();
    if (now && *now - *_startedAtFrameClock >= static_cast<double>(_timeout)) {
      Finish(WebRequestResult::ConnectionError, "Request timeout");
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
