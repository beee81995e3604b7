/*
 * Runs one HTTP exchange on a libcurl multi handle that holds a single easy handle. The
 * constructor sets up the request and queues it; network work happens inside Poll, which calls
 * OnHeader and OnBody from within curl_multi_perform. The first result other than Running is
 * final. libcurl keeps raw pointers to this object and its request, so both must stay in place
 * until the handles are gone.
 */
#include "engine/platform/http_transfer.h"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

namespace Engine {
namespace {

void InitialiseCurl() {
  static std::once_flag once;
  // If the initialisation throws, the flag stays unset and the next transfer tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl could not be initialised");
  });
}

}  // namespace

struct HttpTransfer::Native {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  // Order matters: the easy handle leaves the multi handle before either is cleaned up, and the
  // header list goes last because the easy handle refers to it. It also tidies up after a
  // constructor that threw halfway.
  ~Native() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    if (headers) curl_slist_free_all(headers);
  }
};

HttpTransfer::HttpTransfer(HttpTransferRequest request, BodyHandler onBody)
    : _request(std::move(request)), _onBody(std::move(onBody)), _native(std::make_unique<Native>()) {
  InitialiseCurl();
  Native& n = *_native;
  n.easy = curl_easy_init();
  n.multi = curl_multi_init();
  if (!n.easy || !n.multi) throw std::runtime_error("libcurl could not make a transfer");
  CURL* easy = n.easy;

  curl_easy_setopt(easy, CURLOPT_URL, _request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, n.errorText);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Redirects are limited too, so that an answer cannot lead the transfer to another scheme such
  // as file.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, _request.timeoutSeconds);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);

  if (_request.method == "POST") {
    static const char kNothing[] = "";
    const auto size = static_cast<curl_off_t>(_request.body.size());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, size);
    // libcurl does not copy the body, which is why _request is a member. An empty body still needs
    // a non-null pointer, or libcurl would ask a read callback for the data.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                     size > 0 ? reinterpret_cast<const char*>(_request.body.data()) : kNothing);
  } else if (_request.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    // Replaces only the method's name; the body is not sent.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, _request.method.c_str());
  }
  for (const std::string& line : _request.headerLines) {
    // A failed append returns null and leaves the old list intact, so n.headers is replaced only
    // on success.
    curl_slist* grown = curl_slist_append(n.headers, line.c_str());
    if (!grown) throw std::runtime_error("libcurl could not add a header");
    n.headers = grown;
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, n.headers);
  if (curl_multi_add_handle(n.multi, easy) != CURLM_OK) throw std::runtime_error("libcurl could not start a transfer");
}

HttpTransfer::~HttpTransfer() = default;

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  std::string_view line(data, size * count);
  // Each answer in a redirect chain brings its own status line; overwriting keeps the last.
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    transfer._statusLine = std::string(line);
  }
  return size * count;
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto& transfer = *static_cast<HttpTransfer*>(self);
  if (transfer._onBody) transfer._onBody({reinterpret_cast<const std::uint8_t*>(data), size * count});
  // Reports every byte as taken; a smaller number would make libcurl end the transfer with a write
  // error.
  return size * count;
}

HttpTransfer::Outcome HttpTransfer::Poll() {
  if (_outcome != Outcome::Running) return _outcome;
  Native& n = *_native;
  int running = 0;
  if (const CURLMcode code = curl_multi_perform(n.multi, &running); code != CURLM_OK) {
    _error = curl_multi_strerror(code);
    return _outcome = Outcome::Failed;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(n.multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    const CURLcode code = message->data.result;
    // Read before the result is judged, so a transfer that timed out after its headers still
    // reports their status.
    curl_easy_getinfo(n.easy, CURLINFO_RESPONSE_CODE, &_responseCode);
    if (code == CURLE_OK) return _outcome = Outcome::Completed;
    if (code == CURLE_OPERATION_TIMEDOUT) return _outcome = Outcome::TimedOut;
    // The buffer holds the more detailed text when libcurl filled it; otherwise the code's general
    // description serves.
    _error = n.errorText[0] ? std::string(n.errorText) : std::string(curl_easy_strerror(code));
    // Separates trouble with the received data, in writing or decoding it, from trouble with the
    // connection.
    const bool data = code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING;
    return _outcome = data ? Outcome::DataFailed : Outcome::Failed;
  }
  return _outcome;
}

}  // namespace Engine
