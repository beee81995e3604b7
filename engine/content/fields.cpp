/*
 * Turns authored data into object fields and back by walking a table of field descriptions.
 * Reading matches each map key to a field, finds the field's address inside the type-erased owner
 * and hands the value to its kind, which may recurse into nested records. Failures are gathered
 * through the context with a path to the value, so one bad field doesn't stop the rest. Writing
 * and copying walk the same table in declaration order.
 */
#include "engine/content/fields.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/content/type_catalogue.h"
#include "engine/scene/component.h"

namespace Engine {

// The chain links leaf to root, so it is gathered and then walked backwards. Child("rows"),
// Item(3), Child("id") gives "rows[3].id"; a part with neither name nor index, such as an empty
// root, adds nothing.
std::string FieldPath::ToString() const {
  std::vector<const FieldPath*> chain;
  for (const FieldPath* at = this; at; at = at->parent) chain.push_back(at);
  std::string text;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const FieldPath& part = **it;
    if (part.index >= 0) {
      text += fmt::format("[{}]", part.index);
    } else if (!part.name.empty()) {
      if (!text.empty()) text += '.';
      text += part.name;
    }
  }
  return text;
}

void ReadContext::Fail(const DataNode& at, const FieldPath& path, std::string_view expected) const {
  if (errors) errors->At(at, path.ToString(), expected);
}

void ReadContext::Fail(const DataNode& at, const FieldPath& path, std::string_view expected,
                       std::string_view found) const {
  if (errors) errors->At(at, path.ToString(), expected, found);
}

// A null result means the object has no clone in the map; a reference kind then keeps pointing at
// the original.
Object* CopyContext::Remapped(const Object* original) const {
  if (!remap || !original) return nullptr;
  auto it = remap->find(original);
  return it == remap->end() ? nullptr : it->second;
}

// Growing the vector can move its elements, so pointers from an earlier Find don't survive an Add.
void FieldTable::Add(FieldInfo field) {
  if (Find(field.name)) throw std::logic_error(fmt::format("the field {} is described twice", field.name));
  _fields.push_back(std::move(field));
}

void FieldTable::Append(const FieldTable& other) {
  for (const FieldInfo& field : other._fields) Add(field);
}

const FieldInfo* FieldTable::Find(std::string_view name) const {
  for (const FieldInfo& field : _fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::string FieldTable::Names() const {
  std::string names;
  for (const FieldInfo& field : _fields) {
    if (!names.empty()) names += ", ";
    names += field.name;
  }
  return names;
}

void FieldTable::Read(const DataNode& node, void* owner, const ReadContext& context, const FieldPath& path,
                      std::string_view reserved) const {
  // Returns before the required check, so a null node reports no missing fields.
  if (node.IsNull()) return;
  if (!node.IsMap()) {
    context.Fail(node, path, Empty() ? "a map" : "a map of " + Names());
    return;
  }
  for (std::size_t i = 0; i < node.keys.size(); ++i) {
    const DataNode& key = node.keys[i];
    if (!reserved.empty() && key.text == reserved) continue;
    const FieldInfo* field = Find(key.text);
    if (!field) {
      context.Fail(key, path, Empty() ? "no fields (none are declared)" : "one of " + Names(), key.Describe());
      continue;
    }
    bool repeated = false;
    // Only earlier keys are compared, so the first value is kept: in "speed, range, speed" the
    // third key is reported and not read.
    for (std::size_t j = 0; j < i; ++j) repeated = repeated || node.keys[j].text == key.text;
    if (repeated) {
      context.Fail(key, path.Child(key.text), "each field once", key.Describe() + " again");
      continue;
    }
    field->kind->Read(node.items[i], field->In(owner), context, path.Child(field->name));
  }
  // Looks for the key, not for a successful read, so a field with a malformed, non-empty value
  // isn't also reported as missing.
  CheckRequired(node, context, path, [&node](const FieldInfo& field) { return node.Find(field.name); });
}

void FieldTable::CheckRequired(const DataNode& node, const ReadContext& context, const FieldPath& path,
                               const std::function<const DataNode*(const FieldInfo&)>& given) const {
  for (const FieldInfo& field : _fields) {
    if (!field.required) continue;
    const DataNode* value = given(field);
    if (!value) {
      context.Fail(node, path.Child(field.name), "a value (the field is required)", "nothing");
    } else if (value->IsNull() || (value->IsScalar() && value->text.empty())) {
      // Placed at the empty value itself, whereas a missing field can only be placed at the
      // enclosing map.
      context.Fail(*value, path.Child(field.name), "a value (the field is required)");
    }
  }
}

DataNode FieldTable::Write(const void* owner, const WriteContext& context) const {
  DataNode map = DataNode::Map();
  for (const FieldInfo& field : _fields) {
    map.keys.push_back(DataNode::Scalar(field.name));
    map.items.push_back(field.kind->Write(field.In(owner), context));
  }
  return map;
}

void FieldTable::Copy(const void* from, void* to, const CopyContext& context) const {
  for (const FieldInfo& field : _fields) field.kind->Copy(field.In(from), field.In(to), context);
}

bool AnyTypeIsA(const std::vector<const TypeInfo*>& types, const std::type_info& wanted) {
  const TypeInfo* target = TypeCatalogue::Get().Find(wanted);
  if (!target) return true;
  for (const TypeInfo* type : types) {
    if (type && type->IsA(*target)) return true;
  }
  return false;
}

std::string TypeLabel(const std::type_info& type) {
  if (const TypeInfo* info = TypeCatalogue::Get().Find(type)) return info->simpleName;
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // The text is copied into the string before the buffer, which __cxa_demangle allocates with
  // malloc, is freed; on failure the pointer is null, which free accepts.
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace Engine
