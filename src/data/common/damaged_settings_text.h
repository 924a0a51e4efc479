#pragma once

#include "borvstore/box/box.h"

#include <QString>

namespace sk {

// Keeps the stored text of a settings document that could not be read in full, unchanged, under
// its backup key ("<document key>.damaged_backup") with a log line under `logComponent`, before
// anything is stored over it. A backup already holding other text is never overwritten: the next
// free one ("….damaged_backup.2", …) is used; one already holding this text is enough. Throws
// what the box throws when it cannot read or write.
void keepDamagedSettingsText(borv::Box<borv::Value>& settings, const QString& documentKey,
                             const QString& originalText, const QString& problem, const QString& logComponent);

}  // namespace sk
