#pragma once

#include "application/storage/storage_info.h"

#include <QColor>
#include <QString>

#include <vector>

namespace sk {

// One kind of data on the storage chart.
struct StorageSlice {
    QString label;
    qint64 bytes = 0;
    QString formattedSize;
    QColor color;
    double percent = 0;  // of the total; 0 when the total is below 1

    bool operator==(const StorageSlice&) const = default;
};

// Forms, classes, groups, saved records and other, in that order and in their fixed colours,
// keeping only those that hold something; labels in the installed language.
std::vector<StorageSlice> buildStorageSlices(const StorageInfo& info);
// The ring's label: the whole percent ("33%").
QString storageRingPercent(double percent);
// The legend's line: the size, then the percent with one decimal ("3.2 MB • 41.7%").
QString storageLegendLine(const StorageSlice& slice);
// The chart stands beside its legend from this width of the card on, above it below.
inline constexpr int kStorageChartBesideFromWidth = 680;

}  // namespace sk
