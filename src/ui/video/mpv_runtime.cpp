#include "ui/video/mpv_runtime.h"

#include "core/logging/log.h"

#include <QLibrary>

namespace sk {
namespace {

bool findMpv() {
    for (const int version : {2, 1}) {
        // Kept loaded for the life of the program: a video view resolves its functions from it.
        auto* library = new QLibrary(QStringLiteral("mpv"), version);
        if (library->load()) {
            log(QStringLiteral("libmpv loaded: ") + library->fileName(), QStringLiteral("Main"));
            return true;
        }
        delete library;
    }
    log(QStringLiteral("libmpv is not installed: video playback is off"), QStringLiteral("Main"), LogLevel::warning);
    return false;
}

}  // namespace

bool loadMpvRuntime() {
    static const bool loaded = findMpv();
    return loaded;
}

}  // namespace sk
