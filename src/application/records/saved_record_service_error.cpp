/*
 * Turns a SavedRecordError into text by looking its name up in a constant table, so notFound reads
 * "SavedRecordError.notFound".
 */
#include "application/records/saved_record_service_error.h"

#include "domain/common/enum_names.h"

namespace sk {
namespace {

// The size is part of the type: a new error needs its row here and a count above 7.
constexpr EnumNames<SavedRecordError, 7> kSavedRecordErrorNames{{
    {SavedRecordError::studentsRequired, "studentsRequired"},
    {SavedRecordError::notFound, "notFound"},
    {SavedRecordError::cannotEditDeleted, "cannotEditDeleted"},
    {SavedRecordError::alreadyExists, "alreadyExists"},
    {SavedRecordError::storageError, "storageError"},
    {SavedRecordError::validationFailed, "validationFailed"},
    {SavedRecordError::unknown, "unknown"},
}};

}  // namespace

QString toText(SavedRecordError error) { return QStringLiteral("SavedRecordError.") + nameIn(kSavedRecordErrorNames, error); }

}  // namespace sk
