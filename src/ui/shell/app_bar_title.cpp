/*
 * Works out the text shown in the app bar for a route path. A path is matched by its segments,
 * first against fixed pages and then against patterns that carry an entity id. When an id is
 * present, the entity is awaited from AppBarEntities and its name, count or date is built into the
 * title. If nothing is found, most routes fall back to the title from resolveAppBarConfig, while
 * the transit table pages and the template page have fallbacks of their own.
 */
#include "ui/shell/app_bar_title.h"

#include "core/logging/log.h"
#include "domain/text/date_pattern_format.h"
#include "ui/shell/app_bar_config.h"

#include <QCoreApplication>
#include <QStringList>

namespace sk {

namespace {

// Zero and one have sentences of their own, so the counted form is used for the other values: 0
// gives "No items", 1 gives "1 item" and 12 gives "12 items". The texts are looked up on each call
// and so follow the installed language.
class AppBarTitleTexts {
    Q_DECLARE_TR_FUNCTIONS(AppBarTitleTexts)
public:
    static QString itemCount(std::int64_t count) {
        if (count == 0) return tr("No items");
        if (count == 1) return tr("1 item");
        return tr("%1 items").arg(count);
    }
    static QString studentCount(std::int64_t count) {
        if (count == 0) return tr("No students");
        if (count == 1) return tr("1 student");
        return tr("%1 students").arg(count);
    }
    static QString editGroup(const QString& title) { return tr("Edit %1").arg(title); }
};

// Kept outside tr(), so this fallback reads the same in every language.
const QString kTransitRecord = QStringLiteral("Rekod Transit");

// Splits the path and compares it segment by segment with the pattern, where nullptr accepts any
// non-empty segment. "/groups/7/edit" against {"groups", nullptr, "edit"} yields the parts groups,
// 7, edit, so the id is at(1). A trailing slash adds an empty last part and the match fails.
std::optional<QStringList> partsOf(const QString& path, std::initializer_list<const char*> pattern) {
    if (!path.startsWith(QLatin1Char('/'))) return std::nullopt;
    const QStringList parts = path.mid(1).split(QLatin1Char('/'));
    // The equal length also keeps parts[i] within bounds in the loop below.
    if (parts.size() != static_cast<qsizetype>(pattern.size())) return std::nullopt;
    qsizetype i = 0;
    for (const char* wanted : pattern) {
        if (parts[i].isEmpty() || (wanted && parts[i] != QLatin1String(wanted))) return std::nullopt;
        ++i;
    }
    return parts;
}

// The template's name wins unless it is blank after trimming. Otherwise class and subject are
// joined, so class "5A" with subject "Math" gives "5A (Math)", and when both are empty the fixed
// text is used.
QString transitTableTitle(const AppBarTransitTable& table) {
    const QString templateName = table.templateName.trimmed();
    if (!templateName.isEmpty()) return templateName;
    QString title = table.className.value_or(QString());
    if (!table.subjectName.isEmpty()) title += QStringLiteral(" (") + table.subjectName + QLatin1Char(')');
    return title.isEmpty() ? kTransitRecord : title;
}

// A "tp" column takes its header override, or else a default chosen by the table's language flag;
// other types look up the subtopic label by column id. A label that is only spaces counts as
// missing.
QString transitColumnTitle(const std::optional<AppBarTransitTable>& table, const QString& type, const QString& column) {
    if (!table) return kTransitRecord;
    if (type == QLatin1String("tp")) {
        const auto header = table->headerOverrides.find(QStringLiteral("header.tp"));
        if (header != table->headerOverrides.end() && !header->second.trimmed().isEmpty()) {
            return header->second.trimmed();
        }
        return table->malay ? QStringLiteral("TP") : QStringLiteral("ML");
    }
    const auto label = table->subtopicLabels.find(column);
    if (label != table->subtopicLabels.end() && !label->second.trimmed().isEmpty()) return label->second.trimmed();
    return kTransitRecord;
}

}  // namespace

// The path is taken by value because the coroutine may suspend at a co_await after the caller's
// string is gone. The entities are held by reference, and so must stay alive until the task ends.
QCoro::Task<QString> resolveAppBarTitle(QString path, AppBarEntities& entities) {
    log(QStringLiteral("appBarTitleProvider: resolving title for ") + path, QStringLiteral("ShellAppBarState"));
    const QString fixedTitle = resolveAppBarConfig(path).title;
    // These pages name no entity, so they finish here without a lookup.
    if (path == QLatin1String("/classes/new") || path == QLatin1String("/groups/new")) co_return fixedTitle;

    if (const auto edit = partsOf(path, {"groups", nullptr, "edit"})) {
        auto finding = entities.group(edit->at(1));
        const auto group = co_await finding;
        co_return group ? AppBarTitleTexts::editGroup(group->title) : fixedTitle;
    }
    if (const auto groupId = entityIdOf(path, QStringLiteral("groups"))) {
        auto finding = entities.group(*groupId);
        const auto group = co_await finding;
        co_return group ? group->title + QStringLiteral(" • ") + AppBarTitleTexts::itemCount(group->itemCount)
                        : fixedTitle;
    }
    if (const auto student = partsOf(path, {"classes", nullptr, "students", nullptr})) {
        auto finding = entities.studentDisplayName(student->at(1), student->at(3));
        const auto name = co_await finding;
        co_return name.value_or(fixedTitle);
    }
    if (const auto classId = entityIdOf(path, QStringLiteral("classes"))) {
        auto finding = entities.classGroup(*classId);
        const auto found = co_await finding;
        co_return found ? found->name + QStringLiteral(" (") + AppBarTitleTexts::studentCount(found->studentCount) +
                              QLatin1Char(')')
                        : fixedTitle;
    }
    if (const auto templated = partsOf(path, {"forms", "templates", nullptr})) {
        auto finding = entities.templateTitle(templated->at(2));
        const auto title = co_await finding;
        // The fallback here is the translated generic name rather than the fixed table's title.
        co_return title.value_or(QCoreApplication::translate("AppBarTexts", "Form Template"));
    }
    if (const auto recordId = entityIdOf(path, QStringLiteral("records"))) {
        auto finding = entities.savedRecord(*recordId);
        const auto record = co_await finding;
        if (!record) co_return fixedTitle;
        // Written as the record lists and the record's own page write it, in the program's language.
        const QString savedAt = formatLocalMediumDateTime(record->savedAt);
        co_return record->templateTitle + QStringLiteral(" (") + savedAt + QLatin1Char(')');
    }
    if (partsOf(path, {"forms", "table", nullptr, "subpage", nullptr, nullptr, "full-form"})) co_return fixedTitle;
    // Must stay ahead of the next pattern, whose nullptr would accept "new" as a table id and
    // start a lookup for it.
    if (path == QLatin1String("/forms/table/new")) co_return fixedTitle;
    if (const auto table = partsOf(path, {"forms", "table", nullptr})) {
        auto finding = entities.transitTable(table->at(2));
        const auto found = co_await finding;
        co_return found ? transitTableTitle(*found) : kTransitRecord;
    }
    // For "/forms/table/t1/subpage/tp/c2" the table id is at(2) = t1, the type at(4) = tp and the
    // column at(5) = c2. The table is awaited even for a "tp" column, since its overrides and
    // language decide the header.
    if (const auto column = partsOf(path, {"forms", "table", nullptr, "subpage", nullptr, nullptr})) {
        auto finding = entities.transitTable(column->at(2));
        const auto found = co_await finding;
        co_return transitColumnTitle(found, column->at(4), column->at(5));
    }
    co_return fixedTitle;
}

}  // namespace sk
