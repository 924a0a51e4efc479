/*
 * Hands out decimal ids, each above the last, starting from the clock and the numeric ids a loaded
 * form already holds.
 */
#include "features/builder/builder_field_ids.h"

#include "core/time/clock.h"

#include <algorithm>

namespace sk {

void BuilderFieldIds::noteExisting(const QList<FormField>& fields) {
    for (const FormField& field : fields) {
        bool numeric = false;
        const std::int64_t id = field.id.toLongLong(&numeric);
        if (numeric) last_ = std::max(last_, id);
    }
}

QString BuilderFieldIds::next() {
    const std::int64_t now = clock_.now().millisecondsSinceEpoch();
    // With last_ at 1000, a clock at 990 or 1000 gives 1001, and a clock at 1005 gives 1005.
    last_ = now > last_ ? now : last_ + 1;
    return QString::number(last_);
}

}  // namespace sk
