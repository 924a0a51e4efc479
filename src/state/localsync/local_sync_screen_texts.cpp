/*
 * Turns Local Sync results and inputs into display text, in English or Malay where the caller
 * passes the language flag. The import texts are built from the per-kind counters and the error
 * list of the statistics. The countdown and pairing code helpers need no language, and the pairing
 * code is normalised before its shape is tested.
 */
#include "state/localsync/local_sync_screen_texts.h"

#include "state/sync/online_sync_card_texts.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace sk {
namespace {

// A kind absent from the map counts as zero.
std::int64_t countOf(const std::map<ArchivePackageKind, std::int64_t>& counts, ArchivePackageKind kind) {
    const auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
}

QString kindName(ArchivePackageKind kind, bool malay) {
    switch (kind) {
        case ArchivePackageKind::forms: return syncText(malay, "Forms", "Borang");
        case ArchivePackageKind::classes: return syncText(malay, "Classes", "Kelas");
        case ArchivePackageKind::groups: return syncText(malay, "Groups", "Kumpulan");
        case ArchivePackageKind::records: return syncText(malay, "Records", "Rekod");
        case ArchivePackageKind::profile: return syncText(malay, "Personal Profile", "Profil Peribadi");
        case ArchivePackageKind::master: return syncText(malay, "Full Backup Archive", "Arkib Sandaran Penuh");
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a new kind is not handled.
    return {};
}

// Fixes the order of the summary's parts. A kind left out here would not appear in the summary
// even if it was counted.
constexpr std::array<ArchivePackageKind, 6> kSummaryOrder{ArchivePackageKind::forms,   ArchivePackageKind::classes,
                                                          ArchivePackageKind::groups,  ArchivePackageKind::records,
                                                          ArchivePackageKind::profile, ArchivePackageKind::master};

}  // namespace

QString localSyncImportSummary(const ArchiveImportStats& stats, bool malay) {
    QStringList lines;
    for (const ArchivePackageKind kind : kSummaryOrder) {
        const std::int64_t imported = countOf(stats.imported, kind);
        const std::int64_t skipped = countOf(stats.skipped, kind);
        const std::int64_t replaced = countOf(stats.replaced, kind);
        // A kind with three zeros gets no part; one counter above zero shows all three, as in
        // "Forms: 3 imported, 0 kept local, 0 replaced".
        if (imported == 0 && skipped == 0 && replaced == 0) continue;
        lines << kindName(kind, malay) + QStringLiteral(": ") + QString::number(imported) +
                     syncText(malay, " imported, ", " diimport, ") + QString::number(skipped) +
                     syncText(malay, " kept local, ", " disimpan tempatan, ") + QString::number(replaced) +
                     syncText(malay, " replaced", " diganti");
    }
    if (!lines.isEmpty()) return lines.join(QStringLiteral(" | "));
    // Errors show up here only when nothing was counted; with counts present the summary leaves
    // them out.
    if (!stats.errors.isEmpty()) return stats.errors.first();
    return syncText(malay, "Nothing needed to be merged.", "Tiada apa-apa perlu digabungkan.");
}

QString localSyncImportFailureMessage(const QStringList& errors, bool malay) {
    // A shorter list is taken whole and an empty one gives an empty text. Five errors give the
    // first three, then "2 more issue(s)".
    QStringList parts = errors.mid(0, 3);
    if (errors.size() > 3) {
        parts << QString::number(errors.size() - 3) +
                     syncText(malay, " more issue(s) occurred during the merge.", " lagi isu berlaku semasa penggabungan.");
    }
    return parts.join(QLatin1Char(' '));
}

bool localSyncImportHadActivity(const ArchiveImportStats& stats) {
    // Items kept local count too, so an import that changed nothing here can still be activity;
    // errors alone are not.
    for (const auto* counts : {&stats.imported, &stats.skipped, &stats.replaced}) {
        for (const auto& [kind, count] : *counts) {
            if (count > 0) return true;
        }
    }
    return false;
}

QString localSyncCountdownText(std::int64_t remainingMicroseconds) {
    if (remainingMicroseconds <= 0) return QStringLiteral("00:00");
    // Adding 999 rounds up: 59,999,001 microseconds become 60,000 ms and show "01:00", where plain
    // division would give 59,999 ms and "00:59".
    const std::int64_t milliseconds = (remainingMicroseconds + 999) / 1000;
    const std::int64_t seconds = milliseconds / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString normalizedLocalSyncPairingCode(const QString& typed) { return typed.trimmed().toUpper(); }

bool isLocalSyncPairingCodeShape(const QString& typed) {
    // The pattern lists upper case only because the text is normalised before matching, so lower
    // case input and outer spaces pass. Being static, it is built once.
    static const QRegularExpression shape(QStringLiteral("^QNT(-[0-9A-F]{4}){4}$"));
    return shape.match(normalizedLocalSyncPairingCode(typed)).hasMatch();
}

}  // namespace sk
