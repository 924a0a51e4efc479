/*
 * Compares two sets of rows, with a content comparison for the JSON answers and plain equality
 * otherwise.
 */
#include "application/statistics/statistics_record_rows.h"

namespace sk {

bool StatisticsRecordRows::operator==(const StatisticsRecordRows& other) const {
    return rowIds == other.rowIds && jsonContentEquals(valuesByRowId, other.valuesByRowId) &&
           inputStatesByRowId == other.inputStatesByRowId;
}

}  // namespace sk
