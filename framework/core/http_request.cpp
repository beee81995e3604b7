/*
 * Collects what one HTTP exchange needs and turns it into an address and an upload. The With calls
 * fill the lists of query and header entries, the form and the body. BuildUrl then merges the
 * address's own query into the query list, and BuildBody settles which upload goes out. Both write
 * their result back into the request, so they belong after the last With call and before Dispose,
 * which empties those stores.
 */
#include "framework/core/http_request.h"

#include <cctype>
#include <stdexcept>

namespace Zorvek::Runtime::Core {

namespace {

// Gives 0 to 15, or -1 for a character that is no hex digit; DecodeQueryText relies on the -1 to
// leave malformed escapes alone.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form-URL decoding of a query piece, so that writing it again gives one escape, not two.
std::string DecodeQueryText(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      decoded += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      // "%41" becomes 4 * 16 + 1 = 65, the letter A. An escape that is cut short or not hex, such
      // as "%4" or "%zz", falls to the last branch and stays as written.
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += c;
    }
  }
  return decoded;
}

// The pieces are views into the text, so its storage must outlive them. Empty pieces are kept:
// "a&&b" gives "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return pieces;
    start = at + 1;
  }
}

}  // namespace

HttpRequest::HttpRequest(Core::HttpMethod httpMethod, std::string path)
    : _httpMethod(httpMethod), _path(std::move(path)), _downloadHandler(std::make_shared<DownloadHandlerBuffer>()) {}

HttpRequest& HttpRequest::WithQuery(std::string name, std::string value) {
  _queries.push_back(std::make_shared<QueryParam>(std::move(name), std::move(value)));
  return *this;
}

HttpRequest& HttpRequest::WithHeader(std::string name, std::string value) {
  _headers.push_back(std::make_shared<HeaderParam>(std::move(name), std::move(value)));
  return *this;
}

HttpRequest& HttpRequest::WithBody(std::string contentType, std::vector<std::uint8_t> body) {
  _body = std::make_shared<BodyParam>(std::move(contentType), std::move(body));
  return *this;
}

HttpRequest& HttpRequest::WithDownloadHandler(std::shared_ptr<Core::DownloadHandler> handler) {
  _downloadHandler = std::move(handler);
  return *this;
}

HttpRequest& HttpRequest::WithParam(const std::shared_ptr<IParam>& param) {
  if (!param) return *this;
  // The entry is stored by pointer, not copied, so the request shares it with the caller. A
  // parameter of none of the four classes changes nothing.
  if (auto query = std::dynamic_pointer_cast<QueryParam>(param)) {
    _queries.push_back(std::move(query));
  } else if (auto header = std::dynamic_pointer_cast<HeaderParam>(param)) {
    _headers.push_back(std::move(header));
  } else if (auto body = std::dynamic_pointer_cast<BodyParam>(param)) {
    _body = std::move(body);
  } else if (auto form = std::dynamic_pointer_cast<FormParam>(param)) {
    if (!_forms) _forms = std::make_shared<WWWForm>();
    if (form->Data()) {
      _forms->AddBinaryData(form->FieldName(), *form->Data(), form->FileName(), form->MimeType());
    } else {
      _forms->AddField(form->FieldName(), form->Value(), form->Encoding());
    }
  }
  return *this;
}

HttpRequest& HttpRequest::WithParams(const std::vector<std::shared_ptr<IParam>>& params) {
  for (const auto& param : params) WithParam(param);
  return *this;
}

void HttpRequest::ApplyParamObject(const void* object, const std::vector<MarkedProperty>& properties) {
  bool formMarked = false;
  for (const MarkedProperty& property : properties) {
    const PropertyValue value = property.read(object);
    const bool set = !std::holds_alternative<std::monostate>(value);
    // A FormFile belongs behind a form mark; behind another it has no text.
    auto text = [&value] {
      return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : std::string();
    };
    for (const PropertyMark& mark : property.marks) {
      if (const auto* header = std::get_if<HeaderPropertyAttribute>(&mark)) {
        if (set) WithHeader(header->Name(), text());
      } else if (const auto* query = std::get_if<QueryPropertyAttribute>(&mark)) {
        if (set) WithQuery(query->Name(), text());
      } else if (const auto* form = std::get_if<FormPropertyAttribute>(&mark)) {
        // The form is made even when the property holds nothing, because the mark alone decides
        // that this request uploads a form.
        if (!_forms) _forms = std::make_shared<WWWForm>();
        formMarked = true;
        if (const auto* file = std::get_if<FormFile>(&value)) {
          _forms->AddBinaryData(form->Name(), file->Data, file->FileName);
        } else if (set) {
          _forms->AddField(form->Name(), text(), TextEncoding::UTF8);
        }
      }
    }
  }
  // BuildBody prefers a body to a form, so a body set earlier would hide the marked form fields if
  // it stayed.
  if (formMarked) _body = nullptr;
}

Uri HttpRequest::BuildUrl(const std::optional<Uri>& baseUrl) {
  const bool isFile = _path.starts_with("file://");
  Uri url;
  if (_path.starts_with("http://") || _path.starts_with("https://") || isFile) {
    url = Uri::Parse(_path);
  } else {
    if (!baseUrl) throw std::invalid_argument("invalid.url");
    url = *baseUrl;
    std::string_view basePath = url.Path();
    while (!basePath.empty() && basePath.back() == '/') basePath.remove_suffix(1);
    std::string_view path = _path;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Slashes are trimmed on both sides so that exactly one joins them: "/api/" and "/v1/items"
    // give "/api/v1/items". The new string is complete before SetPath replaces the path that
    // basePath views.
    url.SetPath(std::string(basePath) + "/" + std::string(path));
  }
  // A file address leaves here unchanged, so query entries are not added to it.
  if (isFile) return url;

  if (url.HasQuery()) {
    for (std::string_view piece : Split(url.Query(), '&')) {
      if (piece.empty()) continue;
      const std::vector<std::string_view> parts = Split(piece, '=');
      std::string value = parts.size() == 2 ? DecodeQueryText(parts[1]) : std::string();
      _queries.push_back(std::make_shared<QueryParam>(DecodeQueryText(parts[0]), std::move(value)));
    }
  }
  if (!_queries.empty()) {
    std::string query;
    for (const auto& entry : _queries) {
      if (!query.empty()) query += '&';
      query += entry->ToString();
    }
    // This replaces the address's query with the merged one, which already contains its entries.
    // They stay in the list, so a second call would append them again.
    url.SetQuery(std::move(query));
  }
  return url;
}

std::shared_ptr<BodyParam> HttpRequest::BuildBody() {
  if (_httpMethod == Core::HttpMethod::Get) return nullptr;
  // A body outranks a form. This also returns the body made from the form by an earlier call, so
  // later changes to the form no longer count.
  if (_body) return _body;
  if (_forms) {
    // A form without bytes counts as no upload, and the method then returns null.
    std::vector<std::uint8_t> bytes = _forms->Data();
    if (!bytes.empty()) {
      const auto headers = _forms->Headers();
      const auto type = headers.find("Content-Type");
      _body = std::make_shared<BodyParam>(type == headers.end() ? std::string() : type->second, std::move(bytes));
      return _body;
    }
  }
  return nullptr;
}

void HttpRequest::Dispose() {
  _queries.clear();
  // Clearing a vector keeps its capacity; shrink_to_fit asks for that memory back as well.
  _queries.shrink_to_fit();
  _headers.clear();
  _headers.shrink_to_fit();
  _forms = nullptr;
  _body = nullptr;
}

}  // namespace Zorvek::Runtime::Core
