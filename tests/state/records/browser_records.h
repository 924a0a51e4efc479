#pragma once

#include "domain/entities/saved_record_list.h"

#include <QString>

#include <memory>
#include <optional>

namespace sk::test {

// A saved record for the records browser's rules: saved `minutes` after a fixed instant, of the
// template `templateId` (none: only its title) titled `title`, with an optional source reference
// and class.
struct BrowserRecord {
    QString id;
    std::optional<QString> templateId;
    QString title;
    std::int64_t minutes = 0;
    std::optional<QString> sourceReference;
    std::optional<QString> className;
    QList<StudentSnapshot> students;

    operator SharedSavedRecord() const {
        SavedRecord record;
        record.id = id;
        record.templateRefId = templateId;
        record.templateSnapshot.title = title;
        record.savedAt = Timestamp::fromMicrosecondsSinceEpoch(1'709'600'000'000'000 + minutes * 60'000'000);
        record.sourceReference = sourceReference;
        if (className) record.classSnapshot = ClassSnapshot{*className};
        record.students = students;
        return std::make_shared<const SavedRecord>(std::move(record));
    }
};

// A transit record of table `table` and topic page `page` (none: a record from before topic
// pages), titled `pageTitle` when given.
inline QString transitReference(const QString& table, std::optional<QString> page = std::nullopt,
                                std::optional<QString> pageTitle = std::nullopt) {
    QString reference = QStringLiteral("transit_table:") + table + QStringLiteral("|mode=full_form");
    if (page) reference += QStringLiteral("|topicPageId=") + *page;
    if (pageTitle) reference += QStringLiteral("|topicPageTitle=") + *pageTitle;
    return reference;
}

}  // namespace sk::test
