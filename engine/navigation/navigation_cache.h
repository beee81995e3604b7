#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace Engine {

class NavigationMesh;

/// Baked meshes kept as files, one for each hash of a bake's inputs. A file that cannot be read, or whose
/// bytes do not check, counts as missing: the level is baked again and the file written anew.
namespace NavigationCache {

std::filesystem::path FileFor(const std::filesystem::path& folder, std::uint64_t hash);
/// The mesh cached under the hash, or nullptr.
std::unique_ptr<NavigationMesh> Read(const std::filesystem::path& folder, std::uint64_t hash);
/// Keeps the mesh under the hash; a folder that cannot be written is logged as a warning and left.
void Write(const std::filesystem::path& folder, std::uint64_t hash, const NavigationMesh& mesh);

}  // namespace NavigationCache
}  // namespace Engine
