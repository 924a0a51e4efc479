/*
 * Sets up the library handle without loading it, and ends the program through qFatal when a
 * required function cannot be found.
 */
#include "core/libraries/lazy_library.h"

#include <QtGlobal>

namespace sk {

LazyLibrary::LazyLibrary(const QString& name, int majorVersion) : name_(name), library_(name, majorVersion) {}

void LazyLibrary::stopForMissing() const {
    qFatal("lib%s: %s", qPrintable(name_), qPrintable(library_.errorString()));
}

}  // namespace sk
