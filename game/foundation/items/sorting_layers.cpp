/*
 * Fills the layer constants from the engine by name at static initialisation; static initialisers
 * in other source files should not read them, since the order between files is unspecified.
 */
#include "game/foundation/items/sorting_layers.h"

#include "engine/graphics/sorting_layer.h"

namespace Models::Constants {

const int SortingLayers::Bottom = Engine::SortingLayer::IdOf("Bottom");
const int SortingLayers::Default = Engine::SortingLayer::IdOf("Default");
const int SortingLayers::Objects = Engine::SortingLayer::IdOf("Objects");
const int SortingLayers::ObjectsFront = Engine::SortingLayer::IdOf("ObjectsFront");
const int SortingLayers::Foreground = Engine::SortingLayer::IdOf("Foreground");
const int SortingLayers::UI = Engine::SortingLayer::IdOf("UI");

}  // namespace Models::Constants
