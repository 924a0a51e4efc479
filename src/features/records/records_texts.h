#pragma once

#include "application/records/saved_record_service_error.h"
#include "state/records/recent_saved_records.h"
#include "state/records/record_path_segments.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>

namespace sk {

// The texts of the records browser that are worked out from values, in the installed language;
// its fixed texts are RecordsTexts::tr(...) where they show.
class RecordsTexts {
    Q_DECLARE_TR_FUNCTIONS(RecordsTexts)
public:
    // "1 record", "0 records", "12 records" (Malay "1 rekod", "12 rekod").
    static QString recordCount(std::int64_t count);
    // "3 selected".
    static QString selectedCount(std::int64_t count);
    // What a confirmed delete takes: "1 record will be deleted", "5 records will be deleted".
    static QString recordsWillBeDeleted(std::int64_t count);
    // "Just now", "1 minute ago", "5 minutes ago", ..., "Yesterday", ..., "99 months ago".
    static QString age(const RecordAge& age);
    // The sentence of a failed saved-record operation.
    static QString savedRecordError(SavedRecordError error);
    // The label of a step of the path bar.
    static QString pathSegment(const RecordPathSegment& segment);
};

}  // namespace sk
