#pragma once

#include "core/time/timestamp.h"

#include <QString>
#include <QTimeZone>

namespace sk {

// A time as spreadsheets of records show it: "2026-03-05 14:07", the wall clock in `localZone`
// (a record saved at 23:30 UTC is shown on the next day in UTC+8).
QString exportDateTimeText(const Timestamp& time, const QTimeZone& localZone);

}  // namespace sk
