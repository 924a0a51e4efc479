#pragma once

#include "domain/entities/saved_record_list.h"

#include <QString>

#include <vector>

namespace sk {

// Records that share the label of their save day.
struct SaveDateGroup {
    QString label;
    SavedRecordList records;
};

// The records in groups by their save time in local time, written with the "yMMMd" pattern of
// `locale` ("Mar 5, 2024"): groups in the order their labels first appear, records in the order
// given.
std::vector<SaveDateGroup> groupBySaveDate(const SavedRecordList& records, const QString& locale);

}  // namespace sk
