#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/content/asset_catalogue.h"
#include "engine/content/asset_ref.h"
#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/entity.h"

namespace Zorvek::Runtime::Core {

/// Tag of an asset whose kind the address alone does not tell (a sprite, a sound clip...).
struct AnyAsset;

/// One authored entry of a ReferenceCollector: a key and what it binds, an entity of the same file or an
/// asset by address.
class ReferenceCollectorData final {
 public:
  static void Describe(Engine::Fields<ReferenceCollectorData>& fields) {
    fields.Add("key", &ReferenceCollectorData::key);
    fields.Add("sceneObject", &ReferenceCollectorData::sceneObject);
    fields.Add("asset", &ReferenceCollectorData::asset);
  }

  ReferenceCollectorData() = default;
  ReferenceCollectorData(std::string key, Engine::Ref<Engine::Entity> sceneObject)
      : key(std::move(key)), sceneObject(std::move(sceneObject)) {}
  ReferenceCollectorData(std::string key, std::string_view assetAddress) : key(std::move(key)), asset(assetAddress) {}

  const std::string& Key() const { return key; }
  void SetKey(std::string value) { key = std::move(value); }
  const Engine::Ref<Engine::Entity>& SceneObject() const { return sceneObject; }
  void SetSceneObject(Engine::Ref<Engine::Entity> value) { sceneObject = std::move(value); }
  const std::string& Asset() const { return asset.Address(); }
  void SetAsset(std::string_view address) { asset = Engine::AssetRef<AnyAsset>(address); }

 private:
  std::string key;
  Engine::Ref<Engine::Entity> sceneObject;
  Engine::AssetRef<AnyAsset> asset;
};

/// Orders entries by key, descending, comparing the texts byte by byte; an absent entry counts as the
/// empty key.
class ReferenceCollectorDataComparer final {
 public:
  /// Below 0 when x comes first (its key sorts later), 0 for equal keys.
  int Compare(const ReferenceCollectorData* x, const ReferenceCollectorData* y) const;
  bool operator()(const ReferenceCollectorData& x, const ReferenceCollectorData& y) const {
    return Compare(&x, &y) < 0;
  }
};

/// Lets a view find its children and assets by key instead of by path: its authored `data` list of (key,
/// object) entries becomes a key table when it is loaded or cloned (each clone binding its own children),
/// and the view asks for an entity, a component on it or an asset under a key. A miss writes one error
/// line to the engine log and gives nothing; it never throws.
class ReferenceCollector final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<ReferenceCollector>& fields) { fields.Add("data", &ReferenceCollector::data); }

  /// What GetObject<T> gives: the entity, or a shared asset.
  template <typename T>
  using Bound = std::conditional_t<std::is_same_v<T, Engine::Entity>, Engine::Entity*, std::shared_ptr<const T>>;

  /// The authored entries, in order. Code that changes them calls OnAfterDeserialize to rebuild the table.
  std::vector<ReferenceCollectorData> data;

  void OnAfterLoad() override { OnAfterDeserialize(); }
  /// Nothing to do before a save: the entries are the stored form.
  void OnBeforeSerialize() {}
  /// Rebuilds the key table from `data`; the first entry of a key wins, later ones are skipped silently.
  void OnAfterDeserialize();

  /// The entity (T = Engine::Entity) or the asset of type T under the key, loaded through the world's asset
  /// catalogue. An absent key, an entry of another kind, a destroyed entity and an asset that does not load
  /// as a T all write the error line and give nothing.
  template <typename T>
  Bound<T> GetObject(std::string_view key) const {
    static_assert(!std::is_base_of_v<Engine::Component, T>, "a component is asked for with GetComponent<T>");
    if constexpr (std::is_same_v<T, Engine::Entity>) {
      return GetSceneObject(key);
    } else {
      std::shared_ptr<const T> asset;
      const std::string* address = FindAsset(key);
      auto* catalogue = address ? GetWorld().GetSystem<Engine::AssetCatalogue>() : nullptr;
      if (catalogue) {
        try {
          asset = catalogue->Get<T>(*address);
        } catch (const std::exception&) {
          asset = nullptr;  // the miss is reported below, as for any other
        }
      }
      if (!asset) LogMiss(key);
      return asset;
    }
  }
  Engine::Entity* GetSceneObject(std::string_view key) const;
  /// The T on the entity under the key; an entity without one writes the error line too.
  template <typename T>
  T* GetComponent(std::string_view key) const {
    Engine::Entity* entity = FindEntity(key);
    T* component = entity ? entity->GetComponent<T>() : nullptr;
    if (!component) LogMiss(key);
    return component;
  }

  /// The number of keys in the table.
  std::size_t Count() const { return _dict.size(); }

 private:
  struct Bond {
    Engine::Ref<Engine::Entity> sceneObject;
    std::string asset;
  };
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  /// The live entity under the key, or nullptr; writes nothing.
  Engine::Entity* FindEntity(std::string_view key) const;
  const std::string* FindAsset(std::string_view key) const;
  void LogMiss(std::string_view key) const;

  std::unordered_map<std::string, Bond, TextHash, std::equal_to<>> _dict;
};

}  // namespace Zorvek::Runtime::Core
