/*
 * Turns addresses into parsed, cached assets and runs the deferred half of asynchronous loads. The
 * asynchronous calls queue a closure through Later, and OnInput runs it on a later frame, where it
 * calls the same immediate functions that other code may call directly. Those functions end in
 * GetErased, the single cache, which remembers failures as well as assets. A template may ask for
 * other templates while it is being built, so loads nest, and the set of addresses under
 * construction stops a cycle.
 */
#include "engine/content/asset_catalogue.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/yaml_document.h"
#include "engine/core/log.h"

#ifndef MOXIA_SOURCE_DIR
// With this fallback the source root is the working directory.
#define MOXIA_SOURCE_DIR "."
#endif

namespace Engine {

AssetCatalogue::AssetCatalogue(World& world, std::filesystem::path root) : _world(world), _root(std::move(root)) {}

std::filesystem::path AssetCatalogue::SourceRoot() { return MOXIA_SOURCE_DIR; }

Future<void> AssetCatalogue::Initialize() {
  Promise<void> promise;
  // Once the folder has been found, a later start-up (a scene's entry, a restart of the services) goes on
  // in the same frame.
  if (_initialized) {
    promise.SetDone();
    return Future<void>(promise);
  }
  Later([this, promise]() mutable {
    std::error_code error;
    if (!std::filesystem::is_directory(_root / "Assets", error)) {
      promise.SetException(std::make_exception_ptr(
          ContentError("Assets", {fmt::format("no asset folder at {}", (_root / "Assets").string())})));
      return;
    }
    // Set only on success, so a call after a failure looks for the folder again.
    _initialized = true;
    promise.SetDone();
  });
  return Future<void>(promise);
}

AssetOperation<Ref<Entity>> AssetCatalogue::Instantiate(std::string_view address, Entity* parent,
                                                        bool instantiateInWorldSpace) {
  Promise<Ref<Entity>> promise;
  Ref<Entity> parentRef(parent);
  // An emptied parentRef looks the same as no parent at all; this flag tells the two apart when
  // the work runs.
  const bool hadParent = parent != nullptr;
  // The address is copied into a string because the caller's view may be gone by the time the work
  // runs.
  Later([this, promise, parentRef, hadParent, instantiateInWorldSpace, at = std::string(address)]() mutable {
    // Complete turns whatever is thrown in here into the promise's error, so a failed load does
    // not break OnInput's loop.
    Complete<Ref<Entity>>(promise, [&] {
      // A parent destroyed while the load waited takes the instance with it: refuse rather than orphan it.
      if (hadParent && !parentRef) {
        throw ContentError(TemplateAddress(at), {"the parent was destroyed before the template loaded"});
      }
      return Ref<Entity>(&InstantiateNow(at, parentRef.TryGet(), instantiateInWorldSpace));
    });
  });
  return AssetOperation<Ref<Entity>>(promise);
}

AssetOperation<Ref<Scene>> AssetCatalogue::LoadScene(std::string_view address, LoadMode mode) {
  Promise<Ref<Scene>> promise;
  Later([this, promise, mode, at = std::string(address)]() mutable {
    Complete<Ref<Scene>>(promise, [&] { return Ref<Scene>(&LoadSceneNow(at, mode)); });
  });
  return AssetOperation<Ref<Scene>>(promise);
}

Future<void> AssetCatalogue::UnloadScene(Scene& scene) {
  Promise<void> promise;
  _world.UnloadScene(scene);
  // The Ref is watched rather than the scene kept: OnInput completes the promise once the Ref
  // reads as empty.
  _unloading.push_back({Ref<Scene>(&scene), promise});
  return Future<void>(promise);
}

std::shared_ptr<const Template> AssetCatalogue::GetTemplate(std::string_view text) {
  const std::string address = TemplateAddress(text);
  auto erased = GetErased(address, typeid(Template), [this](const std::filesystem::path&, std::string_view at) {
    const std::string key(at);
    ContentErrors errors;
    auto document = Parse(at, errors);
    if (!document) throw ContentError(at, errors.Messages());
    // Marked only while Build runs, because Build can come back through FindTemplate; a template
    // that reaches its own address is then refused there instead of recursing without end.
    _building.insert(key);
    std::shared_ptr<const Template> made;
    try {
      made = Template::Build(document, key, *this, errors);
    } catch (...) {
      // The mark has to go on the failing path too, or later lookups would report a cycle in place
      // of the real error.
      _building.erase(key);
      throw;
    }
    _building.erase(key);
    if (!made) throw ContentError(at, errors.Messages());
    return std::static_pointer_cast<const void>(made);
  });
  return std::static_pointer_cast<const Template>(erased);
}

Entity& AssetCatalogue::InstantiateNow(std::string_view address, Entity* parent, bool instantiateInWorldSpace) {
  auto made = GetTemplate(address);
  return made->Instantiate(_world, parent, instantiateInWorldSpace);
}

Scene& AssetCatalogue::LoadSceneNow(std::string_view text, LoadMode mode) {
  const std::string address = SceneAddress(text);
  // "Assets/Main" has become "Assets/Main.scene" by now, but an address that carries another known
  // suffix, such as "Assets/Wolf.prefab", keeps it and is refused here.
  if (!address.ends_with(".scene")) {
    throw ContentError(address, {fmt::format("{}: expected the address of a scene (….scene)", address)});
  }
  // GetTemplate leaves the ".scene" suffix alone, so scenes share the template parser and cache.
  auto made = GetTemplate(address);
  // Parsed and checked before the world changes, so a bad scene unloads nothing.
  return _world.LoadScene(address, [&](Scene& scene) { made->InstantiateInto(_world, scene); }, mode);
}

bool AssetCatalogue::Exists(std::string_view address) const {
  // Authored addresses are paths; none may reach outside the asset folder.
  if (!IsAssetAddress(address)) return false;
  // The error_code overloads answer false on a file system error instead of throwing.
  std::error_code error;
  const auto file = _root / std::string(address);
  if (std::filesystem::is_regular_file(file, error)) return true;
  // A sound is authored as its ABC source; the build bakes it.
  if (std::filesystem::is_regular_file(file.string() + ".abc", error)) return true;
  return std::filesystem::is_regular_file(file.string() + ".yaml", error);
}

std::vector<std::string> AssetCatalogue::Addresses() const {
  std::vector<std::string> addresses;
  std::error_code error;
  const auto folder = _root / "Assets";
  if (!std::filesystem::is_directory(folder, error)) return addresses;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    // Generic form gives forward slashes on every platform, which IsAssetAddress requires.
    std::string address = std::filesystem::relative(entry.path(), _root).generic_string();
    // "Assets/Wolf.prefab.yaml" becomes "Assets/Wolf.prefab": the five characters of ".yaml" go.
    if (address.ends_with(".yaml")) address.resize(address.size() - 5);
    addresses.push_back(std::move(address));
  }
  std::sort(addresses.begin(), addresses.end());
  return addresses;
}

std::shared_ptr<const Template> AssetCatalogue::FindTemplate(std::string_view address, std::string& why) {
  // Tested before GetTemplate, whose cache has no entry yet for a template still being built.
  if (_building.contains(std::string(address))) {
    why = "it instantiates itself";
    return nullptr;
  }
  if (!IsAssetAddress(address)) {
    why = "not an address under Assets/";
    return nullptr;
  }
  if (!Exists(address)) {
    why = "no such file";
    return nullptr;
  }
  try {
    return GetTemplate(address);
  } catch (const ContentError& e) {
    // Only a short reason is passed on; the full messages stay in the cache, and a direct
    // GetTemplate rethrows them. Exceptions other than ContentError pass through.
    why = "it did not load";
    return nullptr;
  }
}

// A file with exactly the address's name wins over the ".yaml" one. The fallback path is returned
// untested, so it may not exist.
std::filesystem::path AssetCatalogue::FileOf(std::string_view address) const {
  const auto file = _root / std::string(address);
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) return file;
  return file.string() + ".yaml";
}

std::shared_ptr<const DataDocument> AssetCatalogue::Parse(std::string_view address, ContentErrors& errors) const {
  if (!IsAssetAddress(address)) {
    errors.Add(fmt::format("{}: not an address under Assets/", address));
    return nullptr;
  }
  if (!Exists(address)) {
    errors.Add(fmt::format("{}: no file {}.yaml under {}", address, address, _root.string()));
    return nullptr;
  }
  return ReadYamlFile(FileOf(address), std::string(address) + ".yaml", errors);
}

std::shared_ptr<const void> AssetCatalogue::GetErased(std::string_view address, std::type_index type,
                                                      const Loader& load) {
  // The type is part of the key because one file can be read as different types, each with its own
  // cached result.
  std::string key = fmt::format("{}\n{}", type.name(), address);
  if (auto it = _cache.find(key); it != _cache.end()) {
    if (it->second.failure) std::rethrow_exception(it->second.failure);
    return it->second.asset;
  }
  try {
    if (!IsAssetAddress(address))
      throw ContentError(address, {fmt::format("{}: not an address under Assets/", address)});
    auto asset = load(FileOf(address), address);
    // Looked up afresh after the load, since a nested load may have added entries and rehashed the
    // map.
    _cache[key].asset = asset;
    return asset;
  } catch (...) {
    // A failed file is not parsed again; its errors stand until the program restarts.
    _cache[key].failure = std::current_exception();
    throw;
  }
}

void AssetCatalogue::Later(std::function<void()> work) {
  // Stamped with the current frame: work queued in frame 10 is due from frame 11 on, even if frame
  // 10's input phase has yet to run.
  _work.push_back({_world.Time().FrameCount(), std::move(work)});
}

void AssetCatalogue::OnInput(World& world) {
  const std::uint64_t frame = world.Time().FrameCount();
  // Due work is moved out before any of it runs, because running it may call Later and grow _work
  // under the iterator. Work added that way carries this frame's number and waits for a later one.
  // Order of queueing is kept.
  std::vector<Work> due;
  for (auto it = _work.begin(); it != _work.end();) {
    if (it->frame < frame) {
      due.push_back(std::move(*it));
      it = _work.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& work : due) work.run();
  for (auto it = _unloading.begin(); it != _unloading.end();) {
    if (!it->scene) {
      it->promise.SetDone();
      it = _unloading.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace Engine
