/*
 * Turns a storage measurement into labelled, coloured slices with their percents, and formats
 * those percents for the ring and the legend.
 */
#include "features/settings/widgets/storage_slices.h"

#include <QCoreApplication>

#include <cmath>

namespace sk {

std::vector<StorageSlice> buildStorageSlices(const StorageInfo& info) {
    // The macro only marks a text for translation; this lambda looks it up at run time, so the
    // slices must be built again after a language change.
    const auto label = [](const char* text) { return QCoreApplication::translate("StorageCard", text); };
    const std::vector<StorageSlice> all{
        {label(QT_TRANSLATE_NOOP("StorageCard", "Forms")), info.formsBytes, info.formattedForms(), QColor(0x2E7DFF), 0},
        {label(QT_TRANSLATE_NOOP("StorageCard", "Classes")), info.classesBytes, info.formattedClasses(), QColor(0x00A56A), 0},
        {label(QT_TRANSLATE_NOOP("StorageCard", "Groups")), info.groupsBytes, info.formattedGroups(), QColor(0xFF9800), 0},
        {label(QT_TRANSLATE_NOOP("StorageCard", "Saved Records")), info.savedRecordsBytes, info.formattedSavedRecords(), QColor(0xE53935), 0},
        {label(QT_TRANSLATE_NOOP("StorageCard", "Other")), info.otherBytes, info.formattedOther(), QColor(0x607D8B), 0},
    };
    std::vector<StorageSlice> kept;
    for (StorageSlice slice : all) {
        if (slice.bytes <= 0) continue;
        // The share is of the measured total, not of the slices kept: 250 of 1000 bytes gives 25.
        slice.percent = info.totalBytes < 1 ? 0.0 : double(slice.bytes) / double(info.totalBytes) * 100.0;
        kept.push_back(std::move(slice));
    }
    return kept;
}

// Halves round away from zero, so 33.5 becomes "34%" and 0.4 becomes "0%". Each slice is rounded
// alone, so the labels need not add up to 100.
QString storageRingPercent(double percent) { return QString::number(std::lround(percent)) + QLatin1Char('%'); }

QString storageLegendLine(const StorageSlice& slice) {
    return slice.formattedSize + QStringLiteral(" • ") + QString::number(slice.percent, 'f', 1) + QLatin1Char('%');
}

}  // namespace sk
