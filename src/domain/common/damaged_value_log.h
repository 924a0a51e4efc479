#pragma once

#include <QString>

namespace sk {

// Stored values that a reader found of the wrong kind and read as their default instead, so that
// one damaged field never fails a whole export, reconstruction or listing. Each distinct `what`
// ("field=<id> option=required") is logged once per run, as a warning under "StoredValues":
// "damaged value read as its default what=<what> readAs=<readAs>", so a damaged field that every
// listing reads again leaves one line. Safe from any thread.
void logDamagedStoredValueOnce(const QString& what, const QString& readAs);

}  // namespace sk
