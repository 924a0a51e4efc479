/*
 * Works out the app bar's title, back route and icon from a route path alone. resolveAppBarConfig
 * first compares the path with a table of whole paths, then tries patterns whose ":x" segments
 * stand for ids, and the first match wins. Ids found in the path are used to build the back route
 * or to pick a template's title. Most titles are kept as source strings and translated when a
 * config is made, so a call after a language change gives the new language.
 */
#include "ui/shell/app_bar_config.h"

#include <QCoreApplication>
#include <QStringList>

namespace sk {

namespace {

// Exists only to give tr() its context. The name must equal the context in the QT_TRANSLATE_NOOP
// marks, or the lookup finds nothing and the source text shows.
class AppBarTexts {
    Q_DECLARE_TR_FUNCTIONS(AppBarTexts)
};

// The argument is not a literal here, so the translation tools can't collect it; each text passed
// in has to be marked with QT_TRANSLATE_NOOP where it is written.
QString text(const char* source) { return AppBarTexts::tr(source); }

// One whole path and what the bar shows for it. The title is the untranslated source text, and a
// null in one of the last three fields means the bar gets no such value.
struct ExactRule {
    const char* path;
    const char* title;
    const char* backRoute;  // null: none
    const char* icon;
    const char* iconAsset;
};

// Paths the bar knows by their whole text, in the order they are tried.
const ExactRule kExactRules[] = {
    {"/account/general", QT_TRANSLATE_NOOP("AppBarTexts", "Account"), nullptr, nullptr, nullptr},
    {"/settings/problem-report", QT_TRANSLATE_NOOP("AppBarTexts", "Problem Report"), "/settings/general", nullptr,
     nullptr},
    {"/account/achievements", QT_TRANSLATE_NOOP("AppBarTexts", "Achievements"), nullptr, nullptr,
     "assets/images/icons/icons8-Account-Achievements.svg"},
    {"/settings/usage", QT_TRANSLATE_NOOP("AppBarTexts", "Usage"), nullptr, nullptr,
     "assets/images/icons/icons8-Account-Usage.svg"},
    {"/settings/usage/recent-activity", QT_TRANSLATE_NOOP("AppBarTexts", "Recent Activity"), "/settings/usage",
     nullptr, nullptr},
    {"/home/images", QT_TRANSLATE_NOOP("AppBarTexts", "Home Images"), "/home", nullptr, nullptr},
    {"/home/notes", QT_TRANSLATE_NOOP("AppBarTexts", "Home Notes"), "/home", nullptr, nullptr},
    {"/forms/import", QT_TRANSLATE_NOOP("AppBarTexts", "Import Forms Archive"), "/forms", nullptr, nullptr},
    {"/forms/bulk-export", QT_TRANSLATE_NOOP("AppBarTexts", "Forms Bulk Export"), "/forms", nullptr, nullptr},
    {"/shop/basic", QT_TRANSLATE_NOOP("AppBarTexts", "Basic Shop"), nullptr, "storefront", nullptr},
    {"/shop/professional", QT_TRANSLATE_NOOP("AppBarTexts", "Pro Shop"), nullptr, "premium_badge", nullptr},
    {"/classes/import", QT_TRANSLATE_NOOP("AppBarTexts", "Import Classes Archive"), "/classes", nullptr, nullptr},
    {"/classes/bulk-export", QT_TRANSLATE_NOOP("AppBarTexts", "Classes Bulk Export"), "/classes", nullptr, nullptr},
    {"/groups/import", QT_TRANSLATE_NOOP("AppBarTexts", "Import Groups Archive"), "/groups", nullptr, nullptr},
    {"/groups/bulk-export", QT_TRANSLATE_NOOP("AppBarTexts", "Groups Bulk Export"), "/groups", nullptr, nullptr},
    {"/records/import", QT_TRANSLATE_NOOP("AppBarTexts", "Import Record Archive"), "/records", nullptr, nullptr},
    {"/records/bulk-export", QT_TRANSLATE_NOOP("AppBarTexts", "Records Bulk Export"), "/records", nullptr, nullptr},
    {"/settings/app-info/privacy", QT_TRANSLATE_NOOP("AppBarTexts", "Privacy Policy"), "/settings/app-info", nullptr,
     nullptr},
    {"/settings/app-info/terms", QT_TRANSLATE_NOOP("AppBarTexts", "Terms of Service"), "/settings/app-info", nullptr,
     nullptr},
    {"/settings/app-info/licenses", QT_TRANSLATE_NOOP("AppBarTexts", "Open Source Licenses"), "/settings/app-info",
     nullptr, nullptr},
    {"/settings/data/restore", QT_TRANSLATE_NOOP("AppBarTexts", "Restore Full Backup"), "/settings/data", nullptr,
     nullptr},
    // No page leads here; the route stays for a profile package opened by its address.
    {"/settings/data/restore-profile", QT_TRANSLATE_NOOP("AppBarTexts", "Restore Personal Profile"), "/settings/data",
     nullptr, nullptr},
    {"/settings/data/cloud-backups", QT_TRANSLATE_NOOP("AppBarTexts", "Cloud Backup Inventory"), "/settings/data",
     nullptr, nullptr},
    {"/settings/general", QT_TRANSLATE_NOOP("AppBarTexts", "Settings"), nullptr, nullptr, nullptr},
    {"/settings/theme", QT_TRANSLATE_NOOP("AppBarTexts", "Theme"), "/settings/general", nullptr, nullptr},
    {"/settings/language", QT_TRANSLATE_NOOP("AppBarTexts", "Language"), "/settings/general", nullptr, nullptr},
    {"/settings/data", QT_TRANSLATE_NOOP("AppBarTexts", "Data Management"), "/settings/general", nullptr, nullptr},
    {"/settings/sync", QT_TRANSLATE_NOOP("AppBarTexts", "Sync"), "/settings/general", nullptr, nullptr},
    {"/settings/app-info", QT_TRANSLATE_NOOP("AppBarTexts", "App Info"), "/settings/general", nullptr, nullptr},
    // The archives of each section are pages of their own, never an entity called "archives".
    {"/forms/archives", QT_TRANSLATE_NOOP("AppBarTexts", "Archived Forms"), "/forms", nullptr, nullptr},
    {"/classes/archives", QT_TRANSLATE_NOOP("AppBarTexts", "Archived Classes"), "/classes", nullptr, nullptr},
    {"/groups/archives", QT_TRANSLATE_NOOP("AppBarTexts", "Archived Groups"), "/groups", nullptr, nullptr},
    {"/records/archives", QT_TRANSLATE_NOOP("AppBarTexts", "Archived Records"), "/records", nullptr, nullptr},
    {"/groups/new", QT_TRANSLATE_NOOP("AppBarTexts", "Create New Group"), nullptr, nullptr, nullptr},
};

// Keeps null apart from text, so a rule without a back route yields an empty optional rather than
// an empty string. The text is read as Latin-1, so table entries must stay within it.
std::optional<QString> optionalText(const char* value) {
    return value ? std::optional<QString>(QString::fromLatin1(value)) : std::nullopt;
}

ShellAppBarConfig configOf(const ExactRule& rule) {
    return {text(rule.title), optionalText(rule.backRoute), optionalText(rule.icon), optionalText(rule.iconAsset)};
}

// Used for patterns only. It drops empty segments, so the leading slash adds none:
// "/groups/:id/edit" gives "groups", ":id" and "edit".
QStringList pathSegmentsOf(const QString& path) { return path.split(QLatin1Char('/'), Qt::SkipEmptyParts); }

// The path's segments when it has exactly the pattern's shape: literal segments equal, ":x"
// segments any one segment.
std::optional<QStringList> matchPattern(const QString& path, const QString& pattern) {
    if (!path.startsWith(QLatin1Char('/'))) return std::nullopt;
    // Unlike the pattern, the path keeps its empty segments, so that a stray slash counts.
    // "/groups/" becomes "groups" and "", which has the length of "/groups/:id" and is turned down
    // by the check for empty parts below.
    const QStringList parts = path.mid(1).split(QLatin1Char('/'));
    const QStringList wanted = pathSegmentsOf(pattern);
    if (parts.size() != wanted.size()) return std::nullopt;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty()) return std::nullopt;
        if (!wanted[i].startsWith(QLatin1Char(':')) && wanted[i] != parts[i]) return std::nullopt;
    }
    // Literal segments are returned too, so callers count from the section's name: for
    // "/classes/7/students/12", at(1) is "7" and at(3) is "12".
    return parts;
}

const QString kBackArrow = QStringLiteral("arrow_back");
const QString kTable = QStringLiteral("table_chart");

}  // namespace

// Gives the id of a path made of a section and one more segment, unless that segment names one of
// the section's own pages. For "groups", "/groups/42" gives "42", while "/groups/import" and the
// longer "/groups/42/edit" give nothing.
std::optional<QString> entityIdOf(const QString& path, const QString& section) {
    const auto parts = matchPattern(path, QLatin1Char('/') + section + QStringLiteral("/:id"));
    if (!parts) return std::nullopt;
    // Records have no "new" page of their own.
    static const QStringList ownPages = {QStringLiteral("import"), QStringLiteral("bulk-export"),
                                         QStringLiteral("archives")};
    const QString& id = parts->at(1);
    // "new" counts as an id in the records section alone, so "/records/new" gives "new" and
    // "/classes/new" gives nothing.
    if (ownPages.contains(id) || (id == QLatin1String("new") && section != QLatin1String("records"))) {
        return std::nullopt;
    }
    return id;
}

// The ids are compared exactly, case included; one that is not known gets the general title.
QString builtInTemplateTitle(const QString& templateId) {
    if (templateId == QLatin1String("attendance")) return text(QT_TRANSLATE_NOOP("AppBarTexts", "Class Attendance Form"));
    if (templateId == QLatin1String("progress")) return text(QT_TRANSLATE_NOOP("AppBarTexts", "Student Progress Form"));
    if (templateId == QLatin1String("grades")) return text(QT_TRANSLATE_NOOP("AppBarTexts", "Class Exam Grades"));
    return text(QT_TRANSLATE_NOOP("AppBarTexts", "Form Template"));
}

// Tries the rules from the most exact to the patterns. Most patterns can't match the same path, as
// they differ in length or in a literal segment; where two can, the fixed path has to come first.
// A path that fits none, such as "/forms/42", gets a default config.
ShellAppBarConfig resolveAppBarConfig(const QString& path) {
    for (const ExactRule& rule : kExactRules) {
        // The whole text must be equal, so "/settings/data" does not catch
        // "/settings/data/restore", and the order of the table makes no difference while its paths
        // are unique.
        if (path == QLatin1String(rule.path)) return configOf(rule);
    }
    if (matchPattern(path, QStringLiteral("/groups/:id/edit"))) return {text(QT_TRANSLATE_NOOP("AppBarTexts", "Edit Group")), {}, {}, {}};
    if (entityIdOf(path, QStringLiteral("groups"))) {
        return {text(QT_TRANSLATE_NOOP("AppBarTexts", "Group")), QStringLiteral("/groups"), {}, {}};
    }
    if (path == QLatin1String("/classes/new")) return {text(QT_TRANSLATE_NOOP("AppBarTexts", "Create New Class")), {}, {}, {}};
    if (const auto student = matchPattern(path, QStringLiteral("/classes/:classId/students/:studentId"))) {
        // Back leads to the student's class: "/classes/7/students/12" gives "/classes/7".
        return {text(QT_TRANSLATE_NOOP("AppBarTexts", "Student")), QStringLiteral("/classes/") + student->at(1), {}, {}};
    }
    if (entityIdOf(path, QStringLiteral("classes"))) {
        return {text(QT_TRANSLATE_NOOP("AppBarTexts", "Class")), QStringLiteral("/classes"), {}, {}};
    }
    if (matchPattern(path, QStringLiteral("/forms/templates/:id/edit"))) {
        return {text(QT_TRANSLATE_NOOP("AppBarTexts", "Edit Form")), {}, {}, {}};
    }
    if (const auto templated = matchPattern(path, QStringLiteral("/forms/templates/:id"))) {
        // Segment 2 is the template's id, so "/forms/templates/grades" is titled as the exam
        // grades form.
        return {builtInTemplateTitle(templated->at(2)), QStringLiteral("/forms"), {}, {}};
    }
    if (path == QLatin1String("/forms/new")) return {text(QT_TRANSLATE_NOOP("AppBarTexts", "Create New Form")), {}, {}, {}};
    // Has to stay ahead of the "/forms/table/:t" pattern, which would take "new" for a table's id
    // and leave the title empty.
    if (path == QLatin1String("/forms/table/new")) {
        return {text(QT_TRANSLATE_NOOP("AppBarTexts", "Create New Table Form")), QStringLiteral("/forms"), kTable, {}};
    }
    if (const auto full = matchPattern(path, QStringLiteral("/forms/table/:t/subpage/:type/:col/full-form"))) {
        // Segment 4 is the type: "tp" picks the first title, any other type the second. These
        // titles are fixed text and do not go through tr().
        const QString title = full->at(4) == QLatin1String("tp") ? QStringLiteral("BORANG TRANSIT")
                                                                 : QStringLiteral("RPM - REKOD PERKEMBANGAN MURID");
        // Back drops the last segment: "/forms/table/a/subpage/tp/3/full-form" leads to
        // "/forms/table/a/subpage/tp/3". The three values go into one arg() call, which fills the
        // places in a single pass, so a "%2" inside an id is left as it is.
        return {title, QStringLiteral("/forms/table/%1/subpage/%2/%3").arg(full->at(2), full->at(4), full->at(5)),
                kBackArrow, {}};
    }
    if (const auto edit = matchPattern(path, QStringLiteral("/forms/table/:t/edit-table"))) {
        return {QStringLiteral("Edit Table"), QStringLiteral("/forms/table/") + edit->at(2), kBackArrow, {}};
    }
    // The title is the same for each type and column, and back skips both and leads to the table
    // itself.
    if (const auto column = matchPattern(path, QStringLiteral("/forms/table/:t/subpage/:type/:col"))) {
        return {QStringLiteral("Rekod Transit"), QStringLiteral("/forms/table/") + column->at(2), kBackArrow, {}};
    }
    // The title is deliberately an empty string here; the config still carries the back route and
    // the table icon.
    if (matchPattern(path, QStringLiteral("/forms/table/:t"))) return {QString(), QStringLiteral("/forms"), kTable, {}};
    // Both forms of a record's address, "/records/9" and "/records/saved/9", give the same bar.
    if (entityIdOf(path, QStringLiteral("records")) || matchPattern(path, QStringLiteral("/records/saved/:id"))) {
        return {text(QT_TRANSLATE_NOOP("AppBarTexts", "Saved Record")), QStringLiteral("/records"), {}, {}};
    }
    return {};
}

}  // namespace sk
