#include "domain/entities/transit/transit_table.h"

#include "domain/common/unicode_text.h"
#include "domain/entities/transit/transit_star_choices.h"

#include <algorithm>
#include <limits>

namespace sk {
namespace {

bool english(TransitTableLanguage language) { return language == TransitTableLanguage::english; }

bool isLineTerminator(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

}  // namespace

QString transitTableTypeName(TransitTableType) { return QStringLiteral("studentGrowth"); }

std::optional<TransitTableType> parseTransitTableTypeName(const QString& name) {
    if (name == QLatin1String("studentGrowth")) return TransitTableType::studentGrowth;
    return std::nullopt;
}

QString transitTableLanguageName(TransitTableLanguage language) {
    return english(language) ? QStringLiteral("english") : QStringLiteral("bahasaMelayu");
}

std::optional<TransitTableLanguage> parseTransitTableLanguageName(const QString& name) {
    if (name == QLatin1String("english")) return TransitTableLanguage::english;
    if (name == QLatin1String("bahasaMelayu")) return TransitTableLanguage::bahasaMelayu;
    return std::nullopt;
}

QString toText(TransitTableType type) {
    return QStringLiteral("TransitTableType.") + transitTableTypeName(type);
}

QString toText(TransitTableLanguage language) {
    return QStringLiteral("TransitTableLanguage.") + transitTableLanguageName(language);
}

namespace TransitTableLanguageLabels {

QString topicPageDefaultTitle(TransitTableLanguage language, std::int64_t number) {
    return (english(language) ? QStringLiteral("Topic ") : QStringLiteral("Topik ")) +
           QString::number(number);
}

QString standardLessonHeader(TransitTableLanguage language) {
    return english(language) ? QStringLiteral("STANDARD LESSON") : QStringLiteral("STANDARD PEMBELAJARAN");
}

QString dateHeader(TransitTableLanguage language) {
    return english(language) ? QStringLiteral("DATE") : QStringLiteral("TARIKH");
}

QString recordTitle(TransitTableLanguage language) {
    return english(language) ? QStringLiteral("STUDENT GROWTH RECORD") : QStringLiteral("REKOD PERKEMBANGAN MURID");
}

}  // namespace TransitTableLanguageLabels

Json TransitTable::resolvedSubtopicStarChoiceSettings() const {
    return normalizeTransitSubtopicStarChoiceSettings(subtopicStarChoiceSettings, tableLanguage);
}

Json TransitTable::resolvedTpStarChoiceSettings() const {
    return normalizeTransitTpStarChoiceSettings(tpStarChoiceSettings);
}

bool TransitTable::operator==(const TransitTable& other) const {
    return id == other.id && classGroupId == other.classGroupId && templateName == other.templateName &&
           tableCode == other.tableCode && subjectName == other.subjectName && topicName == other.topicName &&
           description == other.description && codeColorValue == other.codeColorValue &&
           exportTeacherName == other.exportTeacherName && exportSubjectName == other.exportSubjectName &&
           exportClassName == other.exportClassName && isPinned == other.isPinned &&
           archived == other.archived && formDetailsExpanded == other.formDetailsExpanded &&
           topicPages == other.topicPages && subtopics == other.subtopics && tableType == other.tableType &&
           tableLanguage == other.tableLanguage &&
           // Settings and labels alike as given are alike resolved, which is dearer to find out
           // (as texts: JSON's own equality takes 5 for 5.0).
           (dumpJson(subtopicStarChoiceSettings) == dumpJson(other.subtopicStarChoiceSettings) ||
            dumpJson(resolvedSubtopicStarChoiceSettings()) == dumpJson(other.resolvedSubtopicStarChoiceSettings())) &&
           (dumpJson(tpStarChoiceSettings) == dumpJson(other.tpStarChoiceSettings) ||
            dumpJson(resolvedTpStarChoiceSettings()) == dumpJson(other.resolvedTpStarChoiceSettings())) &&
           (headerOverrides == other.headerOverrides ||
            normalizeTransitHeaderOverrides(headerOverrides) == normalizeTransitHeaderOverrides(other.headerOverrides)) &&
           createdAt == other.createdAt && updatedAt == other.updatedAt &&
           schemaVersion == other.schemaVersion && deletedAt == other.deletedAt;
}

QString suggestNextTransitSubtopicLabel(const QList<TransitSubtopic>& subtopics) {
    const QString kFirst = QStringLiteral("1.1.1");
    if (subtopics.isEmpty()) return kFirst;
    QList<TransitSubtopic> sorted = subtopics;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TransitSubtopic& a, const TransitSubtopic& b) { return a.order < b.order; });
    const QString label = sorted.last().label;
    if (isBlank(label)) return kFirst;

    // The final run of ASCII digits, before any trailing white space.
    qsizetype digitsEnd = label.size();
    while (digitsEnd > 0 && isUnicodeWhiteSpace(label[digitsEnd - 1].unicode())) --digitsEnd;
    qsizetype digitsStart = digitsEnd;
    while (digitsStart > 0 && label[digitsStart - 1] >= u'0' && label[digitsStart - 1] <= u'9') --digitsStart;
    if (digitsStart == digitsEnd) return label;
    const QStringView prefix = QStringView(label).left(digitsStart);
    // The prefix is matched within one line only.
    if (std::any_of(prefix.begin(), prefix.end(), isLineTerminator)) return label;

    const QStringView digits = QStringView(label).mid(digitsStart, digitsEnd - digitsStart);
    bool fits = false;
    const qlonglong number = digits.toLongLong(&fits);
    if (!fits || number == std::numeric_limits<qlonglong>::max()) return label;
    const QString next = QString::number(number + 1).rightJustified(digits.size(), u'0');
    return prefix.toString() + next + label.mid(digitsEnd);
}

QMap<QString, QString> normalizeTransitHeaderOverrides(const QMap<QString, QString>& overrides) {
    // QMap keeps its keys in code-unit order, and an insert replaces: the later key wins.
    QMap<QString, QString> normalized;
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it) {
        const QString key = trimUnicode(it.key());
        const QString value = trimUnicode(it.value());
        if (!key.isEmpty() && !value.isEmpty()) normalized.insert(key, value);
    }
    return normalized;
}

std::optional<QString> transitTableListName(const TransitTable& table) {
    const QString templateName = table.templateName.trimmed();
    if (!templateName.isEmpty()) return templateName;
    const QString subjectName = table.subjectName.trimmed();
    if (!subjectName.isEmpty()) return subjectName;
    return std::nullopt;
}

}  // namespace sk
