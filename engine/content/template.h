#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/content_error.h"
#include "engine/content/data_node.h"
#include "engine/content/fields.h"

namespace Engine {

class Entity;
class Scene;
class World;
struct TypeInfo;

/// One authored field value of a template's component, with the scope (the file instance) it was written in.
struct TemplateField {
  const FieldInfo* field = nullptr;
  const DataNode* value = nullptr;
  int scope = 0;
};

struct TemplateComponent {
  const TypeInfo* type = nullptr;
  std::vector<TemplateField> fields;
  const DataNode* at = nullptr;
  /// `enabled: false` among the fields (a field of the type's own by that name takes precedence).
  bool enabled = true;
};

/// One entity of a template, with every instance and override already merged in.
struct TemplateNode {
  std::string name = "Entity";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool keepAcrossLoads = false;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec3 scale{1.0f};
  /// The (scope, id) pairs under which references name this entity.
  std::vector<std::pair<int, std::string>> ids;
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
  const DataNode* at = nullptr;

  std::size_t Count() const;
};

/// Finds what a template file names: the templates it instantiates (`from:`) and the assets it refers to.
class TemplateSource : public AssetLookup {
 public:
  /// The template at an address, loaded; nullptr with `why` set ("it does not exist", "it did not load").
  virtual std::shared_ptr<const class Template> FindTemplate(std::string_view address, std::string& why) = 0;
  /// The world the templates are read for (ReadContext::world); null when none.
  virtual World* ContentWorld() const { return nullptr; }
};

/// A parsed and checked scene or template file, kept in memory: instantiating it reads no file and finds no
/// error. A scene's entities are the children of its top node.
class Template final {
 public:
  /// Builds and checks the template of a parsed file; every problem goes to `errors`, and then the result
  /// is nullptr.
  static std::shared_ptr<const Template> Build(std::shared_ptr<const DataDocument> document, std::string address,
                                               TemplateSource& source, ContentErrors& errors);

  const std::string& Address() const { return _address; }
  bool IsScene() const { return _scene; }
  const TemplateNode& Root() const { return _root; }
  int ScopeCount() const { return _scopes; }
  const std::vector<std::shared_ptr<const DataDocument>>& Documents() const { return _documents; }
  /// Entities an instance makes (a scene's top node not counted).
  std::size_t EntityCount() const { return _scene ? _root.Count() - 1 : _root.Count(); }

  /// Makes the template's tree under `parent`, or as a root of the active scene. With `worldSpace` the
  /// authored pose of the root is a world pose, else a local one. Fields are set and after-load hooks run
  /// before anything wakes, which it does at the end of the outermost World::Build.
  Entity& Instantiate(World& world, Entity* parent = nullptr, bool worldSpace = false) const;
  /// Makes a scene file's entities as roots of `scene`; those marked `keepAcrossLoads` go to the persistent
  /// scene.
  void InstantiateInto(World& world, Scene& scene) const;

 private:
  friend class TemplateBuilder;

  std::string _address;
  bool _scene = false;
  TemplateNode _root;
  int _scopes = 1;
  std::vector<std::shared_ptr<const DataDocument>> _documents;
};

}  // namespace Engine
