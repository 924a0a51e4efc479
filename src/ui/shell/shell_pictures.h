#pragma once

namespace sk {

// Reads the pictures the shell draws on its first frame (its sections' pictures, drawn too at the
// size and ratio its rail shows them at, the built-in school logo and the window's background
// pattern in both themes, its tiles drawn on Qt's pool threads) into the program's kept pictures,
// so that the first frame draws them without reading and parsing their files. The program's start
// reads them while the system's fonts are still being read on a thread of their own, when its main
// thread would otherwise only wait for them. Main thread only.
void readShellPicturesAhead();

}  // namespace sk
