#pragma once

#include <QString>

namespace sk {

// Why a saved-record operation failed. The last five are the repository's errors, one to one.
enum class SavedRecordError {
    studentsRequired,   // the record would hold no students, no per-student and no common values
    notFound,           // missing or deleted; also any failed read before an edit or a re-measure
    cannotEditDeleted,  // the record to edit in place is soft-deleted
    alreadyExists,      // a live record already has the id
    storageError,
    validationFailed,
    unknown,
};

// "SavedRecordError." followed by the value's name.
QString toText(SavedRecordError error);

}  // namespace sk
