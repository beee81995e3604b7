#pragma once

namespace Engine {

class AssetCatalogue;
class ContentErrors;

/// The content check's part for behaviour: every tree file loads, and every runner in a template or scene
/// names a tree that loads and overrides only variables that tree declares, with their types.
void CheckBehaviourContent(AssetCatalogue& catalogue, ContentErrors& errors);

}  // namespace Engine
