// Turns a parsed scene or template file into a Template: instances (`from:`) are merged in with their
// overrides, then every value is read once into a scratch component so that all errors show before anything
// is made.
#include <unordered_map>

#include <fmt/format.h>

#include "engine/content/asset_ref.h"
#include "engine/content/template.h"
#include "engine/content/type_catalogue.h"
#include "engine/scene/component.h"

namespace Engine {
namespace {

constexpr std::string_view kEntityKeys =
    "name, id, from, tag, layer, active, keepAcrossLoads, position, rotation, scale, components, children, "
    "overrides";

// Moves a copied template's scopes into the range reserved for it in the outer template. With
// offset 3, ids and fields of scopes 0 and 1 become 3 and 4, so each reference still meets the ids
// of its own file.
void Renumber(TemplateNode& node, int offset) {
  for (auto& id : node.ids) id.first += offset;
  for (auto& component : node.components) {
    for (auto& field : component.fields) field.scope += offset;
  }
  for (auto& child : node.children) Renumber(child, offset);
}

// Walks down one child name for each part of the path: "Arm/Hand" looks for "Arm" among the
// children, then "Hand" below it. Among siblings of one name the first wins. An empty path returns
// the starting node itself, which Override has to reject.
TemplateNode* FindPath(TemplateNode& node, std::string_view path) {
  TemplateNode* at = &node;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const auto name = path.substr(0, slash);
    TemplateNode* next = nullptr;
    for (auto& child : at->children) {
      if (child.name == name) {
        next = &child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

/// The ids of a finished tree, with the component types of each entity, for the checks of references.
class IdTable final : public RefLookup {
 public:
  // Records each (scope, id) with the component types of its entity, so that a reference can be
  // checked for its target's type before any entity exists. A repeated id is reported and the
  // first entity keeps it.
  void Collect(const TemplateNode& node, ContentErrors& errors) {
    for (const auto& [scope, id] : node.ids) {
      auto [it, added] = _targets.try_emplace(Key(scope, id));
      if (!added) {
        errors.At(*node.at, "id", "an id used once in its file", fmt::format("\"{}\" again", id));
        continue;
      }
      it->second.found = true;
      for (const auto& component : node.components) it->second.types.push_back(component.type);
    }
    for (const auto& child : node.children) Collect(child, errors);
  }
  Target Find(int scope, std::string_view id) const override {
    auto it = _targets.find(Key(scope, id));
    return it == _targets.end() ? Target{} : it->second;
  }

 private:
  // The newline keeps scope and id apart: scope 1 with id "2a" and scope 12 with id "a" would both
  // be "12a" without it.
  static std::string Key(int scope, std::string_view id) { return fmt::format("{}\n{}", scope, id); }
  std::unordered_map<std::string, Target> _targets;
};

}  // namespace

// Fills one Template in place, in three passes: merge, collect ids, check values. Problems are
// added to the shared error list and the work goes on, so one run reports as many as it can; the
// caller judges success by the list's size.
class TemplateBuilder {
 public:
  TemplateBuilder(Template& made, TemplateSource& source, ContentErrors& errors)
      : _made(made), _source(source), _errors(errors) {}

  // The order matters. A reference may name an entity written further down or brought in by an
  // instance, so ids are collected when the tree is complete, and values are checked after that.
  // Scope 0 is the file itself; instances are numbered from 1.
  void Build(const DataNode& top) {
    if (_made._scene) {
      BuildSceneTop(top);
    } else {
      Apply(top, _made._root, 0, true);
    }
    IdTable ids;
    ids.Collect(_made._root, _errors);
    Check(_made._root, ids);
  }

 private:
  void BuildSceneTop(const DataNode& top) {
    _made._root.at = &top;
    if (!top.IsMap()) {
      _errors.At(top, "scene", "a map of name and children");
      return;
    }
    for (std::size_t i = 0; i < top.keys.size(); ++i) {
      const DataNode& key = top.keys[i];
      const DataNode& value = top.items[i];
      if (key.text == "name") {
        ReadValue(value, "name", _made._root.name);
      } else if (key.text == "children") {
        AddChildren(value, _made._root, 0);
      } else {
        _errors.At(key, "scene", "one of name, children", key.Describe());
      }
    }
  }

  template <typename V>
  bool ReadValue(const DataNode& node, std::string_view field, V& value) {
    // Success means that the read added no error, so errors already in the list don't count. The
    // context carries no reference or asset lookup, which suits the plain values read here.
    const std::size_t before = _errors.Size();
    const ReadContext context{&_errors};
    KindOf<V>().Read(node, &value, context, FieldPath{nullptr, field});
    return _errors.Size() == before;
  }

  // Serves new entities and overrides alike. Keys that are absent leave `into` as it is, so an
  // override changes just what it names, and `scope` marks which file instance the new ids and
  // fields belong to.
  void Apply(const DataNode& node, TemplateNode& into, int scope, bool allowFrom) {
    if (!into.at) into.at = &node;
    if (!node.IsMap()) {
      _errors.At(node, "entity", "a map of " + std::string(kEntityKeys));
      return;
    }
    bool baseMissing = false;
    // Taken before the other keys, wherever it stands in the map, because Instance replaces the
    // whole node: in `{name: Boss, from: ...}` the name would otherwise be lost to the template's
    // own.
    if (const DataNode* from = node.Find("from")) {
      if (allowFrom) {
        baseMissing = !Instance(*from, into);
      } else {
        _errors.At(*from, "from", "no from: in an override (override the instance's own entities)", "from:");
      }
    }
    // Set again because Instance has overwritten it with the position in the instantiated file.
    into.at = &node;
    // Keys take effect in file order, so overrides written after `children` can also reach the
    // children just added.
    for (std::size_t i = 0; i < node.keys.size(); ++i) {
      const DataNode& key = node.keys[i];
      const DataNode& value = node.items[i];
      const std::string& name = key.text;
      if (name == "from") continue;
      if (name == "name") {
        ReadValue(value, "name", into.name);
      } else if (name == "id") {
        std::string id;
        if (ReadValue(value, "id", id) && !id.empty()) {
          // Ids add up instead of replacing each other. An override written in scope 0 gives an
          // entity inside an instance a second name, (0, id), next to the one from its own file.
          into.ids.emplace_back(scope, std::move(id));
        } else if (id.empty()) {
          _errors.At(value, "id", "a text naming the entity in this file");
        }
      } else if (name == "tag") {
        ReadValue(value, "tag", into.tag);
      } else if (name == "layer") {
        // Read into a local first, so that a rejected layer leaves the inherited one in place.
        int layer = 0;
        if (ReadValue(value, "layer", layer)) {
          if (layer < 0 || layer > 31) {
            _errors.At(value, "layer", "a layer from 0 to 31");
          } else {
            into.layer = layer;
          }
        }
      } else if (name == "active") {
        ReadValue(value, "active", into.active);
      } else if (name == "keepAcrossLoads") {
        ReadValue(value, "keepAcrossLoads", into.keepAcrossLoads);
      } else if (name == "position") {
        ReadValue(value, "position", into.position);
      } else if (name == "rotation") {
        float z = 0;
        // A single number turns about z: 90 becomes (0, 0, 90). A scalar that fails to read has
        // been reported already, so the next branch takes only values that are not scalars.
        if (value.IsScalar() && ReadValue(value, "rotation", z)) {
          into.rotation = {0.0f, 0.0f, z};
        } else if (!value.IsScalar()) {
          ReadValue(value, "rotation", into.rotation);
        }
      } else if (name == "scale") {
        float uniform = 1;
        glm::vec2 flat{1.0f};
        // 2 becomes (2, 2, 2), [2, 3] becomes (2, 3, 1), and other shapes are read as a full
        // vector.
        if (value.IsScalar() && ReadValue(value, "scale", uniform)) {
          into.scale = glm::vec3(uniform);
        } else if (value.IsList() && value.items.size() == 2) {
          // A 2D scale leaves depth alone.
          if (ReadValue(value, "scale", flat)) into.scale = glm::vec3(flat, 1.0f);
        } else if (!value.IsScalar()) {
          ReadValue(value, "scale", into.scale);
        }
      } else if (name == "components") {
        AddComponents(value, into, scope);
      } else if (name == "children") {
        AddChildren(value, into, scope);
      } else if (name == "overrides") {
        // Overrides of a template that did not load would only repeat its error.
        if (!baseMissing) Override(value, into, scope);
      } else {
        _errors.At(key, "entity", "one of " + std::string(kEntityKeys), key.Describe());
      }
    }
  }

  // Replaces `into` with a renumbered copy of another template's root. On false an error was
  // reported and `into` is untouched.
  bool Instance(const DataNode& from, TemplateNode& into) {
    if (!from.IsScalar() || from.text.empty()) {
      _errors.At(from, "from", "the address of a template");
      return false;
    }
    const std::string address = TemplateAddress(from.text);
    std::string why;
    std::shared_ptr<const Template> base = _source.FindTemplate(address, why);
    if (!base) {
      _errors.At(from, "from", "an existing template that loads", fmt::format("\"{}\" ({})", address, why));
      return false;
    }
    if (base->IsScene()) {
      _errors.At(from, "from", "a template, not a scene", fmt::format("\"{}\"", address));
      return false;
    }
    // Reserves a run of scopes for this instance. With _scopes at 1 and a base of 2 scopes, the
    // base's 0 and 1 become 1 and 2, and the next instance starts at 3. Two instances of one
    // template therefore never share a scope, and their equal ids don't clash.
    const int offset = _made._scopes;
    _made._scopes += base->ScopeCount();
    TemplateNode copy = base->Root();
    Renumber(copy, offset);
    // The outer file's own ids and components come on top of the instance's.
    copy.ids.insert(copy.ids.end(), into.ids.begin(), into.ids.end());
    into = std::move(copy);
    // The copied nodes still point at values inside the base's parsed files, so this template must
    // share ownership of those files to outlive the base.
    for (const auto& document : base->Documents()) _made._documents.push_back(document);
    return true;
  }

  void AddComponents(const DataNode& value, TemplateNode& into, int scope) {
    if (value.IsNull()) return;
    if (!value.IsMap()) {
      _errors.At(value, "components", "a map from component names to their fields");
      return;
    }
    for (std::size_t i = 0; i < value.keys.size(); ++i) {
      const DataNode& key = value.keys[i];
      const DataNode& fields = value.items[i];
      const TypeInfo* type = TypeCatalogue::Get().FindByName(key.text);
      if (!type) {
        // FindByName gives null for an ambiguous short name as well as for an unknown one; the
        // list of all matches tells them apart and supplies the full names to choose from.
        const auto named = TypeCatalogue::Get().AllNamed(key.text);
        if (named.size() > 1) {
          std::string names;
          for (const TypeInfo* candidate : named) names += (names.empty() ? "" : " or ") + candidate->fullName;
          _errors.At(key, "components", fmt::format("the full name of one component ({} names {})", key.text, names),
                     key.Describe());
        } else {
          _errors.At(key, "components", "a registered component", key.Describe());
        }
        continue;
      }
      if (!type->create) {
        _errors.At(key, "components", "a component that can be made (not abstract)", key.Describe());
        continue;
      }
      TemplateComponent* component = nullptr;
      // A type that is already present is extended, not added twice, so an override's fields land
      // in the instance's component.
      for (auto& existing : into.components) {
        if (existing.type == type) component = &existing;
      }
      if (!component) {
        // The pointer is taken after the push, which may move the vector's elements. The key is
        // kept as the place where missing required fields are reported.
        into.components.push_back({type, {}, &key});
        component = &into.components.back();
      }
      AddFields(fields, *type, *component, scope);
    }
  }

  void AddFields(const DataNode& value, const TypeInfo& type, TemplateComponent& component, int scope) {
    if (value.IsNull()) return;
    const FieldTable* table = type.fields.get();
    if (!value.IsMap()) {
      _errors.At(value, type.simpleName, table ? "a map of " + table->Names() : "a map");
      return;
    }
    for (std::size_t i = 0; i < value.keys.size(); ++i) {
      const DataNode& key = value.keys[i];
      const FieldInfo* field = table ? table->Find(key.text) : nullptr;
      if (!field && key.text == "enabled") {
        ReadValue(value.items[i], type.simpleName + ".enabled", component.enabled);
        continue;
      }
      if (!field) {
        _errors.At(key, type.simpleName, table ? "one of " + table->Names() : "no fields (none are declared)",
                   key.Describe());
        continue;
      }
      bool repeated = false;
      // Looks at earlier keys of this same map only. A repeat here is an error, whereas a field
      // set by an earlier layer is replaced below.
      for (std::size_t j = 0; j < i; ++j) repeated = repeated || value.keys[j].text == key.text;
      if (repeated) {
        _errors.At(key, type.simpleName + "." + key.text, "each field once", key.Describe() + " again");
        continue;
      }
      TemplateField entry{field, &value.items[i], scope};
      bool replaced = false;
      // Value and scope are replaced together. If the instance wrote `health: 100` and the
      // override writes `health: 50`, one entry remains, holding 50 and the override's scope, so a
      // reference written in an override is looked up among the ids of the overriding file.
      for (auto& existing : component.fields) {
        if (existing.field == field) {
          existing = entry;
          replaced = true;
        }
      }
      if (!replaced) component.fields.push_back(entry);
    }
  }

  void AddChildren(const DataNode& value, TemplateNode& into, int scope) {
    if (value.IsNull()) return;
    if (!value.IsList()) {
      _errors.At(value, "children", "a list of entities");
      return;
    }
    for (const DataNode& item : value.items) {
      // Each child is completed, its own `from:` included, before it joins the list, after any
      // children inherited from an instance. This holds under an override too, where `from:` is
      // barred just for the overridden entity itself.
      TemplateNode child;
      Apply(item, child, scope, true);
      into.children.push_back(std::move(child));
    }
  }

  void Override(const DataNode& value, TemplateNode& into, int scope) {
    if (!value.IsMap()) {
      _errors.At(value, "overrides", "a map from paths inside the instance to overrides");
      return;
    }
    for (std::size_t i = 0; i < value.keys.size(); ++i) {
      TemplateNode* target = FindPath(into, value.keys[i].text);
      // An empty path finds the instance's root, which is changed through the entity's own keys,
      // not through overrides.
      if (!target || target == &into) {
        _errors.At(value.keys[i], "overrides", "the path of an entity inside the instance", value.keys[i].Describe());
        continue;
      }
      // The target lies inside a vector of children, but Apply grows only the vectors of the
      // target itself, so the pointer stays good.
      Apply(value.items[i], *target, scope, false);
    }
  }

  // Reads each merged value into a throwaway component that is never attached to an entity. Type,
  // reference and asset errors thus surface at build time, and each field is read in the scope it
  // was written in.
  void Check(const TemplateNode& node, const IdTable& ids) {
    for (const auto& component : node.components) {
      std::unique_ptr<Component> scratch = component.type->create();
      const FieldPath top{nullptr, component.type->simpleName};
      for (const auto& field : component.fields) {
        const ReadContext context{&_errors, &ids, &_source, field.scope, _source.ContentWorld()};
        field.field->kind->Read(*field.value, field.field->In(FieldOwner(*scratch)), context,
                                top.Child(field.field->name));
      }
      if (component.type->fields && component.at) {
        // The callback searches the merged fields rather than one file's map, so a required field
        // supplied by the instantiated template counts as present.
        component.type->fields->CheckRequired(*component.at, ReadContext{&_errors}, top,
                                              [&component](const FieldInfo& wanted) -> const DataNode* {
                                                for (const auto& field : component.fields) {
                                                  if (field.field->name == wanted.name) return field.value;
                                                }
                                                return nullptr;
                                              });
      }
    }
    for (const auto& child : node.children) Check(child, ids);
  }

  Template& _made;
  TemplateSource& _source;
  ContentErrors& _errors;
};

// Counts the node itself too: an entity with two childless children gives 3. EntityCount relies on
// this when it takes 1 off for a scene's top.
std::size_t TemplateNode::Count() const {
  std::size_t count = 1;
  for (const auto& child : children) count += child.Count();
  return count;
}

std::shared_ptr<const Template> Template::Build(std::shared_ptr<const DataDocument> document, std::string address,
                                                TemplateSource& source, ContentErrors& errors) {
  auto made = std::make_shared<Template>();
  made->_address = std::move(address);
  // The address alone decides whether this is a scene, and it must be settled before the builder
  // runs, which picks its path by it.
  made->_scene = made->_address.ends_with(".scene");
  made->_documents.push_back(document);
  const std::size_t before = errors.Size();
  TemplateBuilder(*made, source, errors).Build(document->root);
  // Compared with the size at the start, so that errors the caller had already gathered neither
  // fail this template nor get sorted with its own.
  if (errors.Size() != before) {
    errors.SortByLine(before);
    return nullptr;
  }
  return made;
}

}  // namespace Engine
