#pragma once

#include "domain/common/json.h"
#include "domain/entities/student_field_input_state.h"

#include <QStringList>

namespace sk {

// The answers a statistics field counts over: the students of a fill or saved record, or the
// rows of a fields list, in the order they are listed.
struct StatisticsRecordRows {
    QStringList rowIds;
    Json valuesByRowId = Json::object();    // row id -> {"field": answer, ...}
    StudentInputStates inputStatesByRowId;  // row id -> source field id -> state

    // Ids and states compared in order, values by content.
    bool operator==(const StatisticsRecordRows& other) const;
};

}  // namespace sk
