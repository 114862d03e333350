// The game library of the JNI tests: the game's bridge, linked whole. This
// file only gives the library a source of its own.
