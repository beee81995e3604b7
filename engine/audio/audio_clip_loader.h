#pragma once

#include <filesystem>

namespace Engine {

class AssetCatalogue;

/// Teaches a catalogue to load sound clips by address from the baked sounds: the address
/// "Assets/Audio/Sound/Click" is the file `<bakedRoot>/Assets/Audio/Sound/Click.ogg`, baked from
/// `Assets/Audio/Sound/Click.abc` by the build.
void AddAudioClipLoader(AssetCatalogue& catalogue, std::filesystem::path bakedRoot);

}  // namespace Engine
