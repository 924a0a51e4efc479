#pragma once

#include "core/time/timestamp.h"

#include <QString>

#include <optional>

namespace sk {

// The dates the records compiler views print beside a compiled record, as local dates in the
// default formatting locale.

// "d MMM" (5 Mar); "" for no date. The compiled values list.
QString compactCompilerDate(const std::optional<Timestamp>& date);

// "M/d" (3/5); "—" for no date. The record previews of the compiler panel.
QString compactCompilerPreviewDate(const std::optional<Timestamp>& date);

// The locale's medium date and its hours and minutes ("Mar 5, 2026 3:07 PM" in English): the
// subtitle of a selected record.
QString recordCreatedAtSubtitle(const Timestamp& createdAt);

}  // namespace sk
