/*
 * Gives out preset ids, then numbered ones; after two presets the number starts at 2.
 */
#include "support/fixed_uuid_source.h"

namespace sk::test {

QString FixedUuidSource::next() {
    const int index = issued_++;
    if (index < ids_.size()) return ids_.at(index);
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'));
}

}  // namespace sk::test
