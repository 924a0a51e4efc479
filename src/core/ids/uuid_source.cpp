/*
 * Draws each identifier from Qt's random UUID generator as 36 characters, hyphens included.
 */
#include "core/ids/uuid_source.h"

#include <QUuid>

namespace sk {

QString RandomUuidSource::next() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

}  // namespace sk
