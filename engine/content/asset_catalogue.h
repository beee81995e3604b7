#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/content/asset_operation.h"
#include "engine/content/table.h"
#include "engine/content/template.h"
#include "engine/core/ref.h"
#include "engine/scene/system.h"
#include "engine/scene/world.h"

namespace Engine {

template <typename T>
struct IsTable : std::false_type {};
template <typename Row>
struct IsTable<Table<Row>> : std::true_type {
  using RowType = Row;
};

/// A record read from its file, kept with the parsed file.
template <typename T>
struct KeptRecord {
  std::shared_ptr<const T> record;
  std::shared_ptr<const DataDocument> document;
};

/// The addressable assets of the game: files under `Assets/` named by their path without ".yaml". Loads
/// asset, instantiates templates and loads scenes by address; each file is parsed once, on first use, and
/// kept in memory. The asynchronous forms complete on a later frame; a failure completes them with an error
/// that names the address. Nothing loaded is released.
class AssetCatalogue final : public System, public TemplateSource {
 public:
  /// `root` is the folder that holds `Assets/`.
  AssetCatalogue(World& world, std::filesystem::path root);
  /// The source tree the program was built from, which holds `Assets/`.
  static std::filesystem::path SourceRoot();

  const std::filesystem::path& Root() const { return _root; }
  /// Completes on a later frame once the asset folder is found, at once when it already was; fails when
  /// it is missing.
  Future<void> Initialize();
  bool IsInitialized() const { return _initialized; }

  // Asynchronous forms: begun at once, completed in the input phase of a later frame.
  template <typename T>
  AssetOperation<std::shared_ptr<const T>> LoadAsset(std::string_view address);
  AssetOperation<Ref<Entity>> Instantiate(std::string_view address, Entity* parent = nullptr,
                                          bool instantiateInWorldSpace = false);
  /// Builds the scene and wakes it whole before any of it starts; the new scene becomes the active one. A
  /// single load unloads the others (the persistent scene stays); an additive one leaves them.
  AssetOperation<Ref<Scene>> LoadScene(std::string_view address, LoadMode mode = LoadMode::Single);
  /// Completes once the scene and its entities are gone.
  Future<void> UnloadScene(Scene& scene);

  // At once: for tables read on first use, tools, and code already inside a load. Errors throw ContentError.
  std::shared_ptr<const Template> GetTemplate(std::string_view address);
  template <typename Row>
  const Table<Row>& GetTable(std::string_view address);
  /// A file of one record (`row:` and `record:`), read on first use.
  template <Described T>
  const T& GetRecord(std::string_view address);
  /// The `record:` map of such a file as it was written, for errors that name its file and line.
  template <Described T>
  const DataNode& GetRecordNode(std::string_view address);
  template <typename T>
  std::shared_ptr<const T> Get(std::string_view address);
  Entity& InstantiateNow(std::string_view address, Entity* parent = nullptr, bool instantiateInWorldSpace = false);
  Scene& LoadSceneNow(std::string_view address, LoadMode mode = LoadMode::Single);

  /// Teaches the catalogue another kind of asset (textures, clips...): how a file becomes one.
  template <typename T>
  void AddLoader(
      std::function<std::shared_ptr<const T>(const std::filesystem::path& file, std::string_view address)> loader);

  /// True when a file answers the address (the address itself, it with ".yaml", or a sound's ".abc" source).
  bool Exists(std::string_view address) const override;
  /// Every file under Assets/ as an address, sorted.
  std::vector<std::string> Addresses() const;
  std::shared_ptr<const Template> FindTemplate(std::string_view address, std::string& why) override;
  World* ContentWorld() const override { return &_world; }

  void OnInput(World& world) override;

 private:
  struct Cached {
    std::shared_ptr<const void> asset;
    std::exception_ptr failure;
  };
  using Loader = std::function<std::shared_ptr<const void>(const std::filesystem::path&, std::string_view)>;

  std::filesystem::path FileOf(std::string_view address) const;
  /// Reads and parses the file of an address; nullptr with the reasons in `errors`.
  std::shared_ptr<const DataDocument> Parse(std::string_view address, ContentErrors& errors) const;
  std::shared_ptr<const void> GetErased(std::string_view address, std::type_index type, const Loader& load);
  template <Described T>
  const KeptRecord<T>& KeepRecord(std::string_view address);
  /// Runs `work` in the input phase of a later frame.
  void Later(std::function<void()> work);
  template <typename T>
  void Complete(Promise<T>& promise, const std::function<T()>& work);

  World& _world;
  std::filesystem::path _root;
  bool _initialized = false;
  std::unordered_map<std::string, Cached> _cache;  // by type and address
  std::unordered_set<std::string> _building;       // templates being built, against `from:` cycles
  std::unordered_map<std::type_index, Loader> _loaders;
  struct Work {
    std::uint64_t frame;
    std::function<void()> run;
  };
  std::vector<Work> _work;
  struct Unloading {
    Ref<Scene> scene;
    Promise<void> promise;
  };
  std::vector<Unloading> _unloading;
};

template <typename T>
void AssetCatalogue::Complete(Promise<T>& promise, const std::function<T()>& work) {
  try {
    promise.SetValue(work());
  } catch (...) {
    promise.SetException(std::current_exception());
  }
}

template <typename T>
std::shared_ptr<const T> AssetCatalogue::Get(std::string_view address) {
  if constexpr (std::is_same_v<T, Template>) {
    return GetTemplate(address);
  } else if constexpr (IsTable<T>::value) {
    using Row = typename IsTable<T>::RowType;
    const std::string normalised = NormaliseAddress(address, ".table");
    auto erased = GetErased(normalised, typeid(T), [this](const std::filesystem::path&, std::string_view at) {
      ContentErrors errors;
      auto document = Parse(at, errors);
      auto table = document ? Table<Row>::Read(document, std::string(at), errors) : nullptr;
      if (!table) throw ContentError(at, errors.Messages());
      return std::static_pointer_cast<const void>(table);
    });
    return std::static_pointer_cast<const T>(erased);
  } else {
    auto it = _loaders.find(typeid(T));
    if (it == _loaders.end()) throw ContentError(address, {"no loader is registered for this kind of asset"});
    return std::static_pointer_cast<const T>(GetErased(address, typeid(T), it->second));
  }
}

template <typename Row>
const Table<Row>& AssetCatalogue::GetTable(std::string_view address) {
  return *Get<Table<Row>>(address);
}

template <Described T>
const T& AssetCatalogue::GetRecord(std::string_view address) {
  return *KeepRecord<T>(address).record;
}

template <Described T>
const DataNode& AssetCatalogue::GetRecordNode(std::string_view address) {
  const DataNode& top = KeepRecord<T>(address).document->root;
  const DataNode* record = top.Find("record");
  return record ? *record : top;
}

template <Described T>
const KeptRecord<T>& AssetCatalogue::KeepRecord(std::string_view address) {
  const std::string normalised = NormaliseAddress(address, ".table");
  auto erased = GetErased(normalised, typeid(KeptRecord<T>), [this](const std::filesystem::path&, std::string_view at) {
    ContentErrors errors;
    auto document = Parse(at, errors);
    auto record = document ? ReadRecord<T>(*document, errors) : nullptr;
    if (!record) throw ContentError(at, errors.Messages());
    return std::static_pointer_cast<const void>(std::make_shared<const KeptRecord<T>>(KeptRecord<T>{record, document}));
  });
  return *std::static_pointer_cast<const KeptRecord<T>>(erased);
}

template <typename T>
AssetOperation<std::shared_ptr<const T>> AssetCatalogue::LoadAsset(std::string_view address) {
  Promise<std::shared_ptr<const T>> promise;
  Later([this, promise, at = std::string(address)]() mutable {
    Complete<std::shared_ptr<const T>>(promise, [&] { return Get<T>(at); });
  });
  return AssetOperation<std::shared_ptr<const T>>(promise);
}

template <typename T>
void AssetCatalogue::AddLoader(
    std::function<std::shared_ptr<const T>(const std::filesystem::path& file, std::string_view address)> loader) {
  _loaders[typeid(T)] = [loader = std::move(loader)](const std::filesystem::path& file, std::string_view address) {
    return std::static_pointer_cast<const void>(loader(file, address));
  };
}

}  // namespace Engine
