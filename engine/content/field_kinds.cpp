/*
 * Holds the number parsers and the Read and Write bodies of the kinds that are not templates over
 * arbitrary types. A Read checks the node's shape first, reports a refusal through the context
 * with its path, and stores into the field only once the whole value is good. Writes choose a text
 * that the matching Read accepts and that loses no precision.
 */
#include <charconv>
#include <cmath>

#include "engine/content/fields.h"

namespace Engine {

// Text with a minus is parsed as signed and checked against `low`, other text as unsigned and
// checked against `high`, so one function covers every integer type. With the bounds of an 8-bit
// signed type (-128 to 127), "-128" passes and "200" does not.
bool ParseInteger(const DataNode& node, long long low, unsigned long long high, long long& signedValue,
                  unsigned long long& unsignedValue) {
  if (!node.IsScalar() || node.text.empty()) return false;
  const char* first = node.text.data();
  const char* last = first + node.text.size();
  if (node.text[0] == '-') {
    auto [end, error] = std::from_chars(first, last, signedValue);
    if (error != std::errc() || end != last || signedValue < low) return false;
    unsignedValue = 0;
    return true;
  }
  auto [end, error] = std::from_chars(first, last, unsignedValue);
  // from_chars stops at the first character it cannot use, so "12abc" is caught by `end`. It takes
  // no leading plus either, so "+5" is refused.
  if (error != std::errc() || end != last || unsignedValue > high) return false;
  // Exact whenever `high` fits a long long, as it does for signed types; callers with an unsigned
  // type take `unsignedValue` instead.
  signedValue = static_cast<long long>(unsignedValue);
  return true;
}

bool ParseFloat(const DataNode& node, double& value) {
  if (!node.IsScalar() || node.text.empty()) return false;
  const char* first = node.text.data();
  const char* last = first + node.text.size();
  // from_chars does not take a leading plus, so it is stepped over.
  if (*first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  // from_chars also reads "inf" and "nan"; isfinite turns them away. `value` may have been written
  // even when the result is false.
  return error == std::errc() && end == last && std::isfinite(value);
}

FloatRead ParseFloat(const DataNode& node, float& value) {
  double parsed = 0;
  if (!ParseFloat(node, parsed)) return FloatRead::NotANumber;
  // Beyond the float's range a number would load as infinity and fail only once written back.
  if (!std::isfinite(static_cast<float>(parsed))) return FloatRead::OutOfRange;
  value = static_cast<float>(parsed);
  return FloatRead::Read;
}

// fmt's default gives the shortest text that reads back as the same value: 0.1f is written "0.1",
// without the digits it would show as a double.
std::string FormatFloat(float value) { return fmt::format("{}", value); }
std::string FormatFloat(double value) { return fmt::format("{}", value); }

void BoolKind::Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const {
  if (node.IsScalar() && (node.text == "true" || node.text == "false")) {
    *static_cast<bool*>(value) = node.text == "true";
    return;
  }
  context.Fail(node, path, Expected());
}

DataNode BoolKind::Write(const void* value, const WriteContext&) const {
  return DataNode::Scalar(*static_cast<const bool*>(value) ? "true" : "false");
}

void StringKind::Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const {
  if (node.IsNull()) {
    static_cast<std::string*>(value)->clear();
  } else if (node.IsScalar()) {
    *static_cast<std::string*>(value) = node.text;
  } else {
    context.Fail(node, path, Expected());
  }
}

DataNode StringKind::Write(const void* value, const WriteContext&) const {
  return DataNode::Scalar(*static_cast<const std::string*>(value));
}

template <int N>
void VectorKind<N>::Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const {
  const std::size_t count = node.items.size();
  if (!node.IsList() || count < 2 || count > static_cast<std::size_t>(N)) {
    context.Fail(node, path, Expected());
    return;
  }
  // Starts at zero, so [1, 2] read into a 3-vector gives (1, 2, 0). The field is assigned only
  // after the loop, and a bad component leaves it alone.
  Vec read(0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    float component = 0;
    const FloatRead result = ParseFloat(node.items[i], component);
    if (result != FloatRead::Read) {
      // Reported against the component's own node and index, so the error names the bad number and
      // not the whole list.
      context.Fail(node.items[i], path.Item(static_cast<int>(i)),
                   result == FloatRead::OutOfRange ? kFloatRange : "a number");
      return;
    }
    read[static_cast<int>(i)] = component;
  }
  *static_cast<Vec*>(value) = read;
}

template <int N>
DataNode VectorKind<N>::Write(const void* value, const WriteContext&) const {
  const Vec& vector = *static_cast<const Vec*>(value);
  DataNode list = DataNode::List();
  for (int i = 0; i < N; ++i) list.Push(DataNode::Scalar(FormatFloat(vector[i])));
  return list;
}

// The bodies are in this source file, so each size used elsewhere has to be instantiated here.
template class VectorKind<2>;
template class VectorKind<3>;

void ColorKind::Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const {
  if (node.IsScalar()) {
    if (auto color = Color::FromHex(node.text)) {
      *static_cast<Color*>(value) = *color;
      return;
    }
  } else if (node.IsList() && (node.items.size() == 3 || node.items.size() == 4)) {
    // Alpha starts at 1, so a list of three channels is opaque.
    float channels[4] = {1, 1, 1, 1};
    bool good = true;
    for (std::size_t i = 0; i < node.items.size(); ++i) {
      float channel = 0;
      // Once one channel fails, `good` stops the later ones from being parsed; the colour gets a
      // single error for the whole value.
      good = good && ParseFloat(node.items[i], channel) == FloatRead::Read && channel >= 0 && channel <= 1;
      channels[i] = channel;
    }
    if (good) {
      *static_cast<Color*>(value) = {channels[0], channels[1], channels[2], channels[3]};
      return;
    }
  }
  context.Fail(node, path, Expected());
}

DataNode ColorKind::Write(const void* value, const WriteContext&) const {
  const Color& color = *static_cast<const Color*>(value);
  // Hex holds only 256 steps a channel. A channel of 0.5 falls between two of them, so that colour
  // is written as a list and keeps its exact value.
  if (color.IsExactInHex()) return DataNode::Scalar(color.ToHex());
  DataNode list = DataNode::List();
  for (float channel : {color.r, color.g, color.b, color.a}) list.Push(DataNode::Scalar(FormatFloat(channel)));
  return list;
}

}  // namespace Engine
