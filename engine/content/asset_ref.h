#pragma once

#include <string>
#include <string_view>

namespace Engine {

class Template;

/// Tag type of a scene asset in an AssetRef<SceneAsset>; a loaded scene is an Engine::Scene.
struct SceneAsset;

/// The suffix and name that an asset type's addresses carry. Templates and scenes always carry theirs.
template <typename T>
struct AssetTraits {
  static constexpr std::string_view suffix = "";
  static constexpr std::string_view label = "an existing asset";
};
template <>
struct AssetTraits<Template> {
  static constexpr std::string_view suffix = ".prefab";
  static constexpr std::string_view label = "an existing template";
};
template <>
struct AssetTraits<SceneAsset> {
  static constexpr std::string_view suffix = ".scene";
  static constexpr std::string_view label = "an existing scene";
};

/// An address as code uses it: without a final ".yaml", and with `suffix` added when the text carries
/// neither ".prefab" nor ".scene" ("…/Part1/Main" becomes "…/Part1/Main.scene" everywhere alike).
std::string NormaliseAddress(std::string_view text, std::string_view suffix);
/// True for a path under Assets/ that cannot leave it: relative, with no empty, "." or ".." part.
bool IsAssetAddress(std::string_view address);
inline std::string TemplateAddress(std::string_view text) { return NormaliseAddress(text, ".prefab"); }
inline std::string SceneAddress(std::string_view text) { return NormaliseAddress(text, ".scene"); }

/// A reference to an asset by address, as authored in a field; the asset catalogue resolves it.
template <typename T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string_view address)
      : _address(address.empty() ? std::string() : NormaliseAddress(address, AssetTraits<T>::suffix)) {}

  const std::string& Address() const { return _address; }
  bool IsEmpty() const { return _address.empty(); }
  explicit operator bool() const { return !IsEmpty(); }
  bool operator==(const AssetRef&) const = default;

 private:
  std::string _address;
};

}  // namespace Engine
