#pragma once

#include "domain/entities/form_field.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace sk {

class Clock;

// The ids of the fields the builder makes: the time in milliseconds since the epoch as a decimal
// number, as every field id made by hand is. Two fields made within one millisecond, or after the
// clock was set back, would share an id; so an id is never at or below the last one handed out
// (or below a numeric id the form already has): then it is the last one + 1. Main thread only.
class BuilderFieldIds {
public:
    explicit BuilderFieldIds(const Clock& clock) : clock_(clock) {}

    // The ids of a loaded form count as handed out.
    void noteExisting(const QList<FormField>& fields);
    QString next();

private:
    const Clock& clock_;
    std::int64_t last_ = 0;
};

}  // namespace sk
