/*
 * Stores a baked mesh's bytes on disk behind a small header, and gives them back only when that
 * header matches the request and the bytes. Write fills the header from the mesh's Data, and Read
 * checks the same fields before NavigationMesh::FromData opens the bytes, so the two must change
 * together. Failures end quietly: Read answers nullptr and Write logs a warning.
 */
#include "engine/navigation/navigation_cache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/navigation/navigation_mesh.h"

namespace Engine::NavigationCache {
namespace {

constexpr char kMagic[8] = {'M', 'X', 'N', 'A', 'V', 'M', 'S', 'H'};

// Written as it lies in memory, four fields of 8 bytes ahead of the mesh bytes. The size and
// checksum cover the mesh bytes only, not the header.
struct Header {
  char magic[8];
  std::uint64_t hash;
  std::uint64_t size;
  std::uint64_t checksum;
};

std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
  std::uint64_t value = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) {
    value ^= data[i];
    value *= 1099511628211ull;
  }
  return value;
}

}  // namespace

// The hash is padded to 16 hex digits, so 255 gives 00000000000000ff.navmesh.
std::filesystem::path FileFor(const std::filesystem::path& folder, std::uint64_t hash) {
  return folder / fmt::format("{:016x}.navmesh", hash);
}

std::unique_ptr<NavigationMesh> Read(const std::filesystem::path& folder, std::uint64_t hash) {
  std::ifstream in(FileFor(folder, hash), std::ios::binary);
  if (!in) return nullptr;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Header header;
  if (bytes.size() < sizeof header) return nullptr;
  std::memcpy(&header, bytes.data(), sizeof header);
  const std::uint8_t* data = bytes.data() + sizeof header;
  const std::size_t size = bytes.size() - sizeof header;
  // The checksum is compared last because it walks every byte; a file cut short already fails on
  // its size, a renamed one on its hash.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.hash != hash || header.size != size ||
      header.checksum != Checksum(data, size)) {
    return nullptr;
  }
  return NavigationMesh::FromData({data, size});
}

void Write(const std::filesystem::path& folder, std::uint64_t hash, const NavigationMesh& mesh) {
  const auto data = mesh.Data();
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.hash = hash;
  header.size = data.size();
  header.checksum = Checksum(data.data(), data.size());
  std::error_code error;
  // The error is not looked at here: if the folder is still missing, the stream below fails to
  // open and the warning there tells of it.
  std::filesystem::create_directories(folder, error);
  const auto file = FileFor(folder, hash);
  // Written beside its place and moved there, so that a run cut short never leaves half a file.
  auto partial = file;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) {
      Log::Warning("navigation: cannot keep the baked mesh in {}", file.string());
      std::filesystem::remove(partial, error);
      return;
    }
  }
  // The stream's block has ended, so the file is closed before it is moved.
  std::filesystem::rename(partial, file, error);
  if (error) {
    Log::Warning("navigation: cannot keep the baked mesh in {}: {}", file.string(), error.message());
    std::filesystem::remove(partial, error);
  }
}

}  // namespace Engine::NavigationCache
