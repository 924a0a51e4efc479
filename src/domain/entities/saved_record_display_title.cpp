/*
 * Builds the text a saved record is listed under and finds the transit table behind it. A form
 * title from a fixed set of folder titles takes the transit route, where the table's name goes in
 * front and the column label behind; another title can gain a version label. The column label
 * comes from the record's source reference, the table id from that or the template reference. The
 * functions just read the record and the given tables.
 */
#include "domain/entities/saved_record_display_title.h"

#include "domain/entities/transit/transit_source_reference.h"

#include <QSet>
#include <QUrl>

namespace sk {

namespace {

const QString kTransitSubpageTemplatePrefix = QStringLiteral("transit-subpage-template-");
const QString kColumnLabelPrefix = QStringLiteral("columnLabel=");

QString trimmedSourceReference(const SavedRecord& record) {
    return record.sourceReference.value_or(QString()).trimmed();
}

std::optional<QString> transitTableIdOf(const SavedRecord& record, const QList<TransitTable>& tables) {
    const QString source = trimmedSourceReference(record);
    if (source.startsWith(kTransitTableSourcePrefix)) return transitTableIdFromSourceReference(source);
    const QString templateRefId = record.templateRefId.value_or(QString()).trimmed();
    for (const TransitTable& table : tables) {
        // The closing dash keeps id "7" from matching a reference for table "70". Where two ids
        // still fit, such as "a" and "a-b", list order decides.
        if (templateRefId.startsWith(kTransitSubpageTemplatePrefix + table.id + QLatin1Char('-'))) return table.id;
    }
    return std::nullopt;
}

std::optional<QString> transitTableNameOf(const QString& tableId, const QList<TransitTable>& tables) {
    for (const TransitTable& table : tables) {
        if (table.id != tableId) continue;
        // A table without a usable name does not end the search: a later entry with the same id
        // may supply one.
        if (auto name = transitTableListName(table)) return name;
    }
    return std::nullopt;
}

// The first "columnLabel=" segment after the first "|"-separated one, percent-decoded.
std::optional<QString> columnLabelOf(const SavedRecord& record) {
    const QStringList segments = trimmedSourceReference(record).split(QLatin1Char('|'));
    for (qsizetype index = 1; index < segments.size(); ++index) {
        if (!segments[index].startsWith(kColumnLabelPrefix)) continue;
        // Trimming comes before decoding, so encoded spaces survive: "columnLabel=Week%201" gives
        // "Week 1". An empty first label ends the search, even if another segment follows.
        const QString encoded = segments[index].mid(kColumnLabelPrefix.size()).trimmed();
        if (encoded.isEmpty()) return std::nullopt;
        return QUrl::fromPercentEncoding(encoded.toUtf8());
    }
    return std::nullopt;
}

QString transitTitle(const SavedRecord& record, const QString& baseTitle, const QList<TransitTable>& tables) {
    QString title = baseTitle;
    // Table name and column label are independent: "TP" with neither stays "TP", and with just the
    // label becomes "TP - Week 1".
    if (const auto tableName = savedRecordTransitTableName(record, tables)) title = *tableName + QStringLiteral(": ") + baseTitle;
    if (const auto columnLabel = columnLabelOf(record)) return title + QStringLiteral(" - ") + *columnLabel;
    return title;
}

}  // namespace

bool isTransitRecordFolderTitle(const QString& title) {
    // Entries must be upper case, because the title is upper-cased before the lookup.
    static const QSet<QString> titles{
        QStringLiteral("RPM - REKOD PERKEMBANGAN MURID"),
        QStringLiteral("RPM - STUDENT GROWTH RECORD"),
        QStringLiteral("RPM"),
        QStringLiteral("TP"),
        QStringLiteral("FILL FULL FORM RPM"),
        QStringLiteral("FILL FULL FORM TP"),
    };
    return titles.contains(title.trimmed().toUpper());
}

std::optional<QString> savedRecordTransitTableName(const SavedRecord& record, const QList<TransitTable>& transitTables) {
    const auto tableId = transitTableIdOf(record, transitTables);
    if (!tableId) return std::nullopt;
    return transitTableNameOf(*tableId, transitTables);
}

QString buildSavedRecordDisplayTitle(const SavedRecord& record, const QList<TransitTable>& transitTables,
                                     bool includeTemplateVersion, const std::optional<QString>& templateVersionLabel) {
    QString baseTitle = record.templateSnapshot.title.trimmed();
    if (baseTitle.isEmpty()) baseTitle = QStringLiteral("Record");
    if (isTransitRecordFolderTitle(baseTitle)) return transitTitle(record, baseTitle, transitTables);
    // The blank test trims a copy; the label itself is appended as given.
    if (includeTemplateVersion && record.templateSnapshot.version && templateVersionLabel &&
        !templateVersionLabel->trimmed().isEmpty()) {
        return baseTitle + QStringLiteral(" - ") + *templateVersionLabel;
    }
    return baseTitle;
}

}  // namespace sk
