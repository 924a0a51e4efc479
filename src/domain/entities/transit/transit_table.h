#pragma once

#include "core/time/timestamp.h"
#include "domain/common/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk {

// Stored by name: "studentGrowth".
enum class TransitTableType { studentGrowth };
// Stored by name: "english", "bahasaMelayu".
enum class TransitTableLanguage { english, bahasaMelayu };

QString transitTableTypeName(TransitTableType type);
std::optional<TransitTableType> parseTransitTableTypeName(const QString& name);
QString transitTableLanguageName(TransitTableLanguage language);
std::optional<TransitTableLanguage> parseTransitTableLanguageName(const QString& name);

// "TransitTableType.studentGrowth", "TransitTableLanguage.english".
QString toText(TransitTableType type);
QString toText(TransitTableLanguage language);

// The headings a table prints in its own language.
namespace TransitTableLanguageLabels {
// "Topic 3" / "Topik 3".
QString topicPageDefaultTitle(TransitTableLanguage language, std::int64_t number);
// "STANDARD LESSON" / "STANDARD PEMBELAJARAN".
QString standardLessonHeader(TransitTableLanguage language);
// "DATE" / "TARIKH".
QString dateHeader(TransitTableLanguage language);
// What a table without a subject is called: "STUDENT GROWTH RECORD" / "REKOD PERKEMBANGAN MURID".
QString recordTitle(TransitTableLanguage language);
}  // namespace TransitTableLanguageLabels

struct TransitTopicPage {
    QString id;
    QString title;
    std::int64_t order = 0;  // ascending

    bool operator==(const TransitTopicPage&) const = default;
};

struct TransitSubtopic {
    QString id;                        // also the column key of its values in the sheet
    QString label;                     // "1.1.1"
    std::int64_t order = 0;            // among the subtopics of its page, ascending
    std::optional<QString> tarikDate;  // the assessment date, an ISO-8601 time text
    std::optional<QString> pageId;     // none: the table's default page

    bool operator==(const TransitSubtopic&) const = default;
};

// A class assessment grid: the class's students against subtopics grouped in topic pages,
// with a mastery-level (TP) column per page. The values live in the table's sheet.
struct TransitTable {
    QString id;
    QString classGroupId;
    QString templateName;
    QString tableCode;
    QString subjectName;
    QString topicName;
    std::optional<QString> description;
    std::optional<std::int64_t> codeColorValue;  // ARGB32
    std::optional<QString> exportTeacherName;
    std::optional<QString> exportSubjectName;
    std::optional<QString> exportClassName;
    bool isPinned = false;
    bool archived = false;
    bool formDetailsExpanded = true;
    QList<TransitTopicPage> topicPages;
    QList<TransitSubtopic> subtopics;  // of all pages
    TransitTableType tableType = TransitTableType::studentGrowth;
    TransitTableLanguage tableLanguage = TransitTableLanguage::bahasaMelayu;
    Json subtopicStarChoiceSettings = Json::object();  // empty: the language's defaults
    Json tpStarChoiceSettings = Json::object();        // empty: the defaults
    QMap<QString, QString> headerOverrides;            // grid header key ("header.no") -> heading
    Timestamp createdAt;
    Timestamp updatedAt;
    std::int64_t schemaVersion = 1;
    std::optional<Timestamp> deletedAt;

    Json resolvedSubtopicStarChoiceSettings() const;
    Json resolvedTpStarChoiceSettings() const;

    // All fields in order; the settings compare by the text of their normalised forms, so two
    // tables whose settings normalise alike are equal.
    bool operator==(const TransitTable& other) const;
};

// What a table is called where its records are listed: its trimmed template name, else its trimmed
// subject name; none when both are blank.
std::optional<QString> transitTableListName(const TransitTable& table);

// The label proposed for a new subtopic column: the last label by order with its final number
// raised by one and padded to the old width ("1.1.9" -> "1.1.10", "007" -> "008"); "1.1.1"
// when there is none or it is blank; the label itself when it ends in no number.
QString suggestNextTransitSubtopicLabel(const QList<TransitSubtopic>& subtopics);

// Keys and headings trimmed, entries with a blank key or heading dropped; of keys equal after
// trimming, the later one in key order wins.
QMap<QString, QString> normalizeTransitHeaderOverrides(const QMap<QString, QString>& overrides);

}  // namespace sk
