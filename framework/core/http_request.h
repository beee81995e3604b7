#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/http_params.h"
#include "framework/core/uri.h"
#include "framework/core/web_request.h"
#include "framework/core/www_form.h"

namespace Zorvek::Runtime::Core {

/// The methods the client sends.
enum class HttpMethod : std::int32_t { Get = 0, Post = 1 };

class HttpEnumExtensions final {
 public:
  HttpEnumExtensions() = delete;
  /// "POST" for Post, "GET" for any other value.
  static std::string String(HttpMethod httpMethod) { return httpMethod == HttpMethod::Post ? "POST" : "GET"; }
};

/// Content types the client knows by name.
struct HttpKnownContentTypes {
  static constexpr std::string_view Json = "application/json";
};

/// Standard header names.
struct HttpKnownHeaders {
  static constexpr std::string_view Authorization = "Authorization";
  static constexpr std::string_view Accept = "Accept";
  static constexpr std::string_view Allow = "Allow";
  static constexpr std::string_view Expires = "Expires";
  static constexpr std::string_view ContentDisposition = "Content-Disposition";
  static constexpr std::string_view ContentEncoding = "Content-Encoding";
  static constexpr std::string_view ContentLanguage = "Content-Language";
  static constexpr std::string_view ContentLength = "Content-Length";
  static constexpr std::string_view ContentLocation = "Content-Location";
  static constexpr std::string_view ContentRange = "Content-Range";
  static constexpr std::string_view ContentType = "Content-Type";
  static constexpr std::string_view LastModified = "Last-Modified";
  static constexpr std::string_view ContentMD5 = "Content-MD5";
  static constexpr std::string_view Host = "Host";
  static constexpr std::string_view UserAgent = "User-Agent";
};

/// One HTTP exchange to be sent by an HttpClient, built fluently: method, an absolute address or a path
/// under the client's base, query, headers, a raw or JSON body or a form, and the receiving side. Building
/// changes the request (the address's query joins Queries, global headers join Headers), so a request
/// serves one exchange.
class HttpRequest {
 public:
  HttpRequest(Core::HttpMethod httpMethod, std::string path);
  explicit HttpRequest(std::string path) : HttpRequest(Core::HttpMethod::Get, std::move(path)) {}
  virtual ~HttpRequest() = default;

  Core::HttpMethod HttpMethod() const { return _httpMethod; }
  void SetHttpMethod(Core::HttpMethod httpMethod) { _httpMethod = httpMethod; }
  const std::string& Path() const { return _path; }
  void SetPath(std::string path) { _path = std::move(path); }
  std::vector<std::shared_ptr<QueryParam>>& Queries() { return _queries; }
  std::vector<std::shared_ptr<HeaderParam>>& Headers() { return _headers; }
  const std::shared_ptr<WWWForm>& Forms() const { return _forms; }
  void SetForms(std::shared_ptr<WWWForm> forms) { _forms = std::move(forms); }
  const std::shared_ptr<BodyParam>& Body() const { return _body; }
  void SetBody(std::shared_ptr<BodyParam> body) { _body = std::move(body); }
  const std::shared_ptr<Core::DownloadHandler>& DownloadHandler() const { return _downloadHandler; }
  /// Whole seconds; when above 0 it takes the place of the client's time-out for this request.
  int Timeout() const { return _timeout; }
  void SetTimeout(int seconds) { _timeout = seconds; }

  HttpRequest& WithQuery(std::string name, std::string value);
  HttpRequest& WithHeader(std::string name, std::string value);
  HttpRequest& WithBody(std::string contentType, std::vector<std::uint8_t> body);
  template <typename T>
  HttpRequest& WithJsonBody(const T& obj) {
    _body = BodyParam::BuildJson(obj);
    return *this;
  }
  HttpRequest& WithDownloadHandler(std::shared_ptr<Core::DownloadHandler> handler);

  /// Applies one parameter by its class (query, header, body or form); null changes nothing.
  HttpRequest& WithParam(const std::shared_ptr<IParam>& param);
  HttpRequest& WithParams(const std::vector<std::shared_ptr<IParam>>& params);
  /// Applies the marked properties of an object (see ParamProperties); an object without marks changes
  /// nothing.
  template <typename T>
  HttpRequest& WithParamObject(const T& obj) {
    if constexpr (ParamObject<T>) {
      static const ParamProperties<T> properties = [] {
        ParamProperties<T> made;
        T::DescribeParams(made);
        return made;
      }();
      ApplyParamObject(&obj, properties.All());
    }
    return *this;
  }

  /// The address to send to: `Path` when it is absolute (http, https or file), else `Path` under the base;
  /// throws "invalid.url" for a relative path without a base. The address's own query joins Queries behind
  /// the request's own entries, decoded, so that nothing is escaped twice.
  Uri BuildUrl(const std::optional<Uri>& baseUrl);
  /// The upload: none for a Get request; else the body, or the form's bytes (which then become the body).
  std::shared_ptr<BodyParam> BuildBody();

  /// Empties the query and the headers and drops the form and the body.
  virtual void Dispose();

 private:
  void ApplyParamObject(const void* object, const std::vector<MarkedProperty>& properties);

  Core::HttpMethod _httpMethod;
  std::string _path;
  std::vector<std::shared_ptr<QueryParam>> _queries;
  std::vector<std::shared_ptr<HeaderParam>> _headers;
  std::shared_ptr<WWWForm> _forms;
  std::shared_ptr<BodyParam> _body;
  std::shared_ptr<Core::DownloadHandler> _downloadHandler;
  int _timeout = 0;
};

}  // namespace Zorvek::Runtime::Core
