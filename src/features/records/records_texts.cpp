/*
 * Turns counts, ages, service errors and path steps into sentences of the installed language. The
 * translation is looked up at each call, so a text already handed out stays in its old language
 * until it is asked for again. The singular is chosen by a plain test for 1, so 0 takes the plural
 * sentence.
 */
#include "features/records/records_texts.h"

namespace sk {

QString RecordsTexts::recordCount(std::int64_t count) {
    if (count == 1) return tr("1 record");
    return tr("%1 records").arg(count);
}

QString RecordsTexts::selectedCount(std::int64_t count) { return tr("%1 selected").arg(count); }

QString RecordsTexts::recordsWillBeDeleted(std::int64_t count) {
    if (count == 1) return tr("1 record will be deleted");
    return tr("%1 records will be deleted").arg(count);
}

// The count matters just for the units that show a number; justNow and yesterday ignore it. Weeks
// with 3 give "3 weeks ago", with 1 "1 week ago".
QString RecordsTexts::age(const RecordAge& age) {
    const int n = age.count;
    switch (age.unit) {
        case RecordAge::Unit::justNow: return tr("Just now");
        case RecordAge::Unit::minutes: return n == 1 ? tr("1 minute ago") : tr("%1 minutes ago").arg(n);
        case RecordAge::Unit::hours: return n == 1 ? tr("1 hour ago") : tr("%1 hours ago").arg(n);
        case RecordAge::Unit::yesterday: return tr("Yesterday");
        case RecordAge::Unit::days: return n == 1 ? tr("1 day ago") : tr("%1 days ago").arg(n);
        case RecordAge::Unit::weeks: return n == 1 ? tr("1 week ago") : tr("%1 weeks ago").arg(n);
        case RecordAge::Unit::months: return n == 1 ? tr("1 month ago") : tr("%1 months ago").arg(n);
    }
    return tr("Just now");
}

QString RecordsTexts::savedRecordError(SavedRecordError error) {
    switch (error) {
        case SavedRecordError::notFound: return tr("Record not found");
        case SavedRecordError::storageError: return tr("Storage error. Please try again.");
        case SavedRecordError::unknown: return tr("An unexpected error occurred");
        // These four share the input sentence after the switch, as does a value outside the
        // enumerators.
        case SavedRecordError::studentsRequired:
        case SavedRecordError::cannotEditDeleted:
        case SavedRecordError::alreadyExists:
        case SavedRecordError::validationFailed: break;
    }
    return tr("Please check your input");
}

QString RecordsTexts::pathSegment(const RecordPathSegment& segment) {
    switch (segment.name) {
        case RecordPathSegment::Name::records: return tr("Records");
        case RecordPathSegment::Name::savedRecords: return tr("Saved Records");
        case RecordPathSegment::Name::importedRecords: return tr("Imported Records");
        // A title step is named by the segment's own text, which is not translated.
        case RecordPathSegment::Name::title: break;
    }
    return segment.title;
}

}  // namespace sk
