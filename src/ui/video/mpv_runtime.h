#pragma once

namespace sk {

// Video playback uses libmpv, which the program loads at run time instead of linking it, so that
// a computer without it still runs everything else, and only when a video view is first made, so
// that its media stack costs nothing to a start that shows no video. The first call looks for the
// library (libmpv.so.2, then libmpv.so.1) and keeps it loaded; when none is there it logs that
// video is off, once. Later calls answer the same. Main thread.
bool loadMpvRuntime();

}  // namespace sk
