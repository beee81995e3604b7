#pragma once

/// Registers every component type the program can load, from the engine's to the game's; safe to call
/// more than once. The program and the content checker both call it.
void RegisterAllTypes();
