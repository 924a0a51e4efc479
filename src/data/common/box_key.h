#pragma once

#include "borvstore/binary/key.h"

#include <QString>

namespace sk {

// The box key of an entity id or another text key.
inline borv::Key boxKey(const QString& id) { return borv::Key(id.toStdString()); }

}  // namespace sk
