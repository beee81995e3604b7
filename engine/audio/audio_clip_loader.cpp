/*
 * Registers a loader that maps an address to an .ogg file under the baked root and decodes it,
 * ignoring the path the catalogue passes in.
 */
#include "engine/audio/audio_clip_loader.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_catalogue.h"

namespace Engine {

void AddAudioClipLoader(AssetCatalogue& catalogue, std::filesystem::path bakedRoot) {
  catalogue.AddLoader<AudioClip>(
      [bakedRoot = std::move(bakedRoot)](const std::filesystem::path&, std::string_view address) {
        const std::filesystem::path file = bakedRoot / (std::string(address) + ".ogg");
        std::error_code error;
        // With the error_code overload a failed lookup gives false, so it too ends in the
        // AudioError below.
        if (!std::filesystem::is_regular_file(file, error)) {
          throw AudioError("no sound " + std::string(address) + " (looked for " + file.string() + ")");
        }
        return AudioClip::Load(file);
      });
}

}  // namespace Engine
