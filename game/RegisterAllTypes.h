#pragma once

namespace game {

// Registers every component class that scene files may name: the runtime's, then the game's.
// Call it once before the first scene loads (the program and the game's tests do). A new class
// goes into this list; a test checks that every described class is in it.
void RegisterAllTypes();

} // namespace game
