// Preprocessed with one layer's include path: it must find the game's folder only from the game's layer.
#include "game/CMakeLists.txt"
