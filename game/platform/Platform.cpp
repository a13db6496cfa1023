// The game's window onto the runtime: the headers of this folder are all game code includes.
