#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "framework/core/www_form.h"
#include "framework/core/z_json.h"

namespace Zorvek::Runtime::Core {

/// The kind of a request parameter.
enum class ParamType : std::int32_t { Query = 0, Header = 1, Body = 2, Form = 3 };

/// A parameter that an HTTP request carries; HttpRequest::WithParam applies it by its class.
class IParam {
 public:
  virtual ~IParam() = default;
  virtual Core::ParamType ParamType() const = 0;
};

/// One name and value of a request's query.
class QueryParam : public IParam {
 public:
  QueryParam(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}

  /// Form-URL escaping of the UTF-8 bytes: a space is "+"; controls, bytes above 0x7E and the characters
  /// @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] ` are "%" and two lower-case hexadecimal digits.
  static std::string Escape(std::string_view text);

  /// The escaped name, "=" and the escaped value.
  virtual std::string ToString() const;
  Core::ParamType ParamType() const override { return Core::ParamType::Query; }

  std::string Name;
  std::string Value;
};

/// One request header.
class HeaderParam : public IParam {
 public:
  HeaderParam(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
  Core::ParamType ParamType() const override { return Core::ParamType::Header; }

  std::string Name;
  std::string Value;
};

/// A raw request body with its content type.
class BodyParam : public IParam {
 public:
  BodyParam(std::string contentType, std::vector<std::uint8_t> data)
      : ContentType(std::move(contentType)), Data(std::move(data)) {}

  /// "application/json" and the UTF-8 bytes of the object's JSON text.
  template <typename T>
  static std::shared_ptr<BodyParam> BuildJson(const T& obj) {
    const std::string json = ToJson(obj);
    return std::make_shared<BodyParam>("application/json", std::vector<std::uint8_t>(json.begin(), json.end()));
  }

  Core::ParamType ParamType() const override { return Core::ParamType::Body; }

  std::string ContentType;
  std::vector<std::uint8_t> Data;
};

/// A form's text field, or a file part of it.
class FormParam : public IParam {
 public:
  /// A text field, encoded as `encoding` when it is added to the form.
  FormParam(std::string fieldName, std::string value, TextEncoding encoding = TextEncoding::UTF8)
      : _fieldName(std::move(fieldName)), _value(std::move(value)), _encoding(encoding) {}
  /// A file part; a missing file name or content type gets the form's defaults.
  FormParam(std::string fieldName, std::vector<std::uint8_t> data, std::string fileName = {}, std::string mimeType = {})
      : _fieldName(std::move(fieldName)),
        _data(std::move(data)),
        _fileName(std::move(fileName)),
        _mimeType(std::move(mimeType)) {}

  const std::string& FieldName() const { return _fieldName; }
  const std::string& Value() const { return _value; }
  TextEncoding Encoding() const { return _encoding; }
  /// Set for a file part only.
  const std::optional<std::vector<std::uint8_t>>& Data() const { return _data; }
  const std::string& FileName() const { return _fileName; }
  const std::string& MimeType() const { return _mimeType; }
  Core::ParamType ParamType() const override { return Core::ParamType::Form; }

 private:
  std::string _fieldName;
  std::string _value;
  TextEncoding _encoding = TextEncoding::UTF8;
  std::optional<std::vector<std::uint8_t>> _data;
  std::string _fileName;
  std::string _mimeType;
};

/// The value of a marked property that is sent as a file.
class FormFile {
 public:
  FormFile() = default;
  std::vector<std::uint8_t> Data;
  std::string FileName;
};

/// Marks a property as a query parameter of that name.
class QueryPropertyAttribute {
 public:
  explicit QueryPropertyAttribute(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }

 private:
  std::string _name;
};

/// Marks a property as a header of that name.
class HeaderPropertyAttribute {
 public:
  explicit HeaderPropertyAttribute(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }

 private:
  std::string _name;
};

/// Marks a property as a form field (or, for a FormFile, a file part) of that name.
class FormPropertyAttribute {
 public:
  explicit FormPropertyAttribute(std::string name) : _name(std::move(name)) {}
  const std::string& Name() const { return _name; }

 private:
  std::string _name;
};

/// The text of a property's value: a 32-bit integer in decimal digits, text as it is, a boolean as "True"
/// or "False", any other value as fmt writes it.
template <typename V>
std::string Object2String(const V& value) {
  if constexpr (std::is_same_v<V, std::int32_t>) {
    return std::to_string(value);
  } else if constexpr (std::is_same_v<V, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_enum_v<V>) {
    return fmt::format("{}", static_cast<std::underlying_type_t<V>>(value));
  } else {
    return fmt::format("{}", value);
  }
}

/// What a marked property holds when it is read: nothing, a text or a file.
using PropertyValue = std::variant<std::monostate, std::string, FormFile>;
using PropertyMark = std::variant<QueryPropertyAttribute, HeaderPropertyAttribute, FormPropertyAttribute>;

/// One marked property of a parameter object: its marks, in order, and how to read it.
struct MarkedProperty {
  std::vector<PropertyMark> marks;
  std::function<PropertyValue(const void* object)> read;
};

/// The marked properties of a parameter object, stated once, in declaration order:
///   static void DescribeParams(Core::ParamProperties<ProfileUpload>& properties) {
///     properties.Add(&ProfileUpload::accept, {Core::HeaderPropertyAttribute("Accept")});
///     properties.Add(&ProfileUpload::avatar, {Core::FormPropertyAttribute("avatar")});
///   }
/// A std::optional or a pointer counts as not set while it holds nothing; any other value is always set.
template <typename T>
class ParamProperties {
 public:
  template <typename M, typename C>
    requires std::is_base_of_v<C, T>
  void Add(M C::* member, std::initializer_list<PropertyMark> marks) {
    _properties.push_back({std::vector<PropertyMark>(marks),
                           [member](const void* object) { return Read(static_cast<const T*>(object)->*member); }});
  }
  const std::vector<MarkedProperty>& All() const { return _properties; }

 private:
  template <typename M>
  static PropertyValue Read(const M& value) {
    if constexpr (requires {
                    value.has_value();
                    *value;
                  }) {
      if (!value.has_value()) return std::monostate{};
      return Read(*value);
    } else if constexpr (std::is_pointer_v<M> || requires {
                           value.get();
                           value == nullptr;
                         }) {
      if (value == nullptr) return std::monostate{};
      return Read(*value);
    } else if constexpr (std::is_same_v<M, FormFile>) {
      return value;
    } else {
      return Object2String(value);
    }
  }

  std::vector<MarkedProperty> _properties;
};

template <typename T>
concept ParamObject = requires(ParamProperties<T>& properties) { T::DescribeParams(properties); };

}  // namespace Zorvek::Runtime::Core
