/*
 * Declares the program's locations as trees of nodes, one tree per section plus a list of routes
 * outside any section, and gathers them into one table. Small helpers build the nodes: a plain
 * page, a page with query names and fixed arguments, or a redirect. The import, bulk export and
 * legal document helpers build on these, so one screen serves several locations that differ only
 * in their fixed arguments. A child's pattern is relative to its parent, so a path is read by
 * joining the patterns from the section down. The trees are built once, on the first call of
 * appRouteTable.
 */
#include "ui/router/route_table.h"

#include <QCoreApplication>

namespace sk {

namespace {

// For a screen that needs nothing beyond its path: the query names and fixed arguments stay empty
// and there is no redirect. The values are given by position, so their order has to follow
// RouteNode.
RouteNode page(QString pattern, QString screen, std::vector<RouteNode> children = {}) {
    return {std::move(pattern), std::move(screen), {}, {}, std::nullopt, std::move(children)};
}

// `query` lists names of query parameters, while `fixed` holds arguments that are the same at each
// visit and are not part of the location. That is how one screen class can stand under several
// paths.
RouteNode pageWith(QString pattern, QString screen, QStringList query, RouteArguments fixed = {},
                   std::vector<RouteNode> children = {}) {
    return {std::move(pattern), std::move(screen), std::move(query), std::move(fixed), std::nullopt,
            std::move(children)};
}

// An old location kept working: it sends the teacher to where the page lives now.
RouteNode redirect(QString pattern, QString target, bool keepsQuery = true, std::vector<RouteNode> children = {}) {
    // The screen is left empty, as the node only points elsewhere. With `keepsQuery` false the
    // query of the old location is not carried to the target. Children need targets of their own.
    return {std::move(pattern), {}, {}, {}, RouteRedirect{std::move(target), keepsQuery}, std::move(children)};
}

// The two fixed arguments tell the shared import screen what it imports and where it returns. For
// forms/import they are packageKind "forms" and returnRoute "/forms".
RouteNode importPage(QString pattern, const QString& kind, const QString& returnRoute) {
    return pageWith(std::move(pattern), QStringLiteral("ArchiveImportScreen"), {},
                    {{QStringLiteral("packageKind"), kind}, {QStringLiteral("returnRoute"), returnRoute}});
}

// The page's title ("Records Bulk Export", "Eksport Pukal Rekod") is in the language of the moment
// the page is built; the app bar shows the same text for the path.
RouteNode bulkExportPage(const QString& kind, const char* title, RouteArguments more = {}) {
    // Added to whatever the caller passed, so the records page ends up with both selectionScope
    // "allRecords" and packageKind "records", while forms has packageKind alone.
    more.insert(QStringLiteral("packageKind"), kind);
    RouteNode node = pageWith(QStringLiteral("bulk-export"), QStringLiteral("ArchiveBulkExportScreen"), {}, std::move(more));
    // The lambda keeps only the pointer, so `title` must live as long as the table; string
    // literals do. The context "AppBarTexts" must equal the one in the callers' QT_TRANSLATE_NOOP,
    // or the lookup finds no translation and gives back the English text.
    node.textArguments = [title] {
        return RouteArguments{{QStringLiteral("title"), QCoreApplication::translate("AppBarTexts", title)}};
    };
    return node;
}

// These routes belong to no section. The three children of history each lead to the plain records
// list: the target names no parameter, so history/classes/7 goes to /records and the 7 is dropped.
std::vector<RouteNode> rootRoutes() {
    return {
        page(QStringLiteral("startup"), QStringLiteral("StartupGateScreen")),
        redirect(QStringLiteral("history"), QStringLiteral("/records"), true,
                 {
                     redirect(QStringLiteral("bulk-export"), QStringLiteral("/records")),
                     redirect(QStringLiteral("forms/:templateId"), QStringLiteral("/records")),
                     redirect(QStringLiteral("classes/:classId"), QStringLiteral("/records")),
                 }),
    };
}

// The notes page is built with pageWith because it takes the query parameter `edit`; the images
// page takes none.
RouteNode homeBranch() {
    return page(QStringLiteral("home"), QStringLiteral("HomeScreen"),
                {
                    page(QStringLiteral("images"), QStringLiteral("HomeImagesScreen")),
                    pageWith(QStringLiteral("notes"), QStringLiteral("HomeNotesScreen"), {QStringLiteral("edit")}),
                });
}

// The deepest of the trees: a table's editor holds its column subpages, and each of those holds a
// full form. FormBuilderScreen stands under both new and templates/:templateId/edit, and only the
// second path carries a template id.
RouteNode formsBranch() {
    // One pattern may span several segments. Under table/:tableId it matches a path such as
    // /forms/table/4/subpage/x/9, with columnType "x" and columnId "9".
    const QString transitSubpage = QStringLiteral("subpage/:columnType/:columnId");
    // Shared by the column subpage and the full form below it, so that both take the same topic
    // parameters; a name added here reaches both.
    const QStringList topicQuery = {QStringLiteral("topicPageId"), QStringLiteral("topicPageTitle")};
    // Fixed words are listed before parameters at the same level, as with table/new before
    // table/:tableId, so a search in list order can't take "new" for an id. The target of
    // shop/basic is itself a redirect in shopBranch, which leads on to /shop/professional.
    return page(
        QStringLiteral("forms"), QStringLiteral("FormsScreen"),
        {
            page(QStringLiteral("archives"), QStringLiteral("FormArchivesScreen")),
            redirect(QStringLiteral("shop"), QStringLiteral("/shop"), true,
                     {
                         redirect(QStringLiteral("basic"), QStringLiteral("/shop/basic")),
                         redirect(QStringLiteral("professional"), QStringLiteral("/shop/professional")),
                     }),
            importPage(QStringLiteral("import"), QStringLiteral("forms"), QStringLiteral("/forms")),
            bulkExportPage(QStringLiteral("forms"), QT_TRANSLATE_NOOP("AppBarTexts", "Forms Bulk Export")),
            page(QStringLiteral("new"), QStringLiteral("FormBuilderScreen")),
            pageWith(QStringLiteral("table/new"), QStringLiteral("CreateTableFormScreen"),
                     {QStringLiteral("classId"), QStringLiteral("newClassId")}),
            page(QStringLiteral("table/:tableId"), QStringLiteral("TransitTableEditorScreen"),
                 {
                     pageWith(QStringLiteral("edit-table"), QStringLiteral("TransitTableEditTablePage"),
                              {QStringLiteral("pageId")}),
                     pageWith(transitSubpage, QStringLiteral("TransitColumnSubpageScreen"), topicQuery, {},
                              {pageWith(QStringLiteral("full-form"), QStringLiteral("TransitFullFormScreen"),
                                        topicQuery)}),
                 }),
            page(QStringLiteral("templates/:templateId"), QStringLiteral("FormTemplateDetailScreen"),
                 {page(QStringLiteral("edit"), QStringLiteral("FormBuilderScreen"))}),
        });
}

// The professional page is the one real screen here. The basic redirect leaves `keepsQuery` at its
// default, so unlike /shop it carries its query along.
RouteNode shopBranch() {
    // Both "/shop" and "/shop/" land on the professional shop, without the query.
    return redirect(QStringLiteral("shop"), QStringLiteral("/shop/professional"), false,
                    {
                        redirect(QStringLiteral("basic"), QStringLiteral("/shop/professional")),
                        pageWith(QStringLiteral("professional"), QStringLiteral("FormTemplateShopScreen"), {},
                                 {{QStringLiteral("packTier"), QStringLiteral("professional")}}),
                    });
}

// The fixed words archives, import, bulk-export and new come ahead of :classId and should stay
// there when a route is added. The create page takes three query parameters that describe where to
// return. A student page lies under its class, so its path carries both ids, as in
// /classes/3/students/8.
RouteNode classesBranch() {
    return page(QStringLiteral("classes"), QStringLiteral("ClassesScreen"),
                {
                    page(QStringLiteral("archives"), QStringLiteral("ClassArchivesScreen")),
                    importPage(QStringLiteral("import"), QStringLiteral("classes"), QStringLiteral("/classes")),
                    bulkExportPage(QStringLiteral("classes"), QT_TRANSLATE_NOOP("AppBarTexts", "Classes Bulk Export")),
                    pageWith(QStringLiteral("new"), QStringLiteral("ClassCreateScreen"),
                             {QStringLiteral("returnTo"), QStringLiteral("returnTemplateId"),
                              QStringLiteral("returnFieldId")}),
                    page(QStringLiteral(":classId"), QStringLiteral("ClassDetailScreen"),
                         {page(QStringLiteral("students/:studentId"), QStringLiteral("StudentDetailScreen"))}),
                });
}

// GroupEditorScreen serves both new and :groupId/edit; the presence of groupId in the path is what
// tells the two locations apart.
RouteNode groupsBranch() {
    return page(QStringLiteral("groups"), QStringLiteral("GroupsScreen"),
                {
                    page(QStringLiteral("archives"), QStringLiteral("GroupArchivesScreen")),
                    importPage(QStringLiteral("import"), QStringLiteral("groups"), QStringLiteral("/groups")),
                    bulkExportPage(QStringLiteral("groups"), QT_TRANSLATE_NOOP("AppBarTexts", "Groups Bulk Export")),
                    page(QStringLiteral("new"), QStringLiteral("GroupEditorScreen")),
                    page(QStringLiteral(":groupId"), QStringLiteral("GroupDetailScreen"),
                         {page(QStringLiteral("edit"), QStringLiteral("GroupEditorScreen"))}),
                });
}

// The target of saved/:recordId repeats the parameter name, so the id goes along: /records/saved/5
// leads to /records/5, without its query. The name must be spelled the same on both sides.
RouteNode recordsBranch() {
    return page(QStringLiteral("records"), QStringLiteral("RecordsScreen"),
                {
                    page(QStringLiteral("archives"), QStringLiteral("RecordArchivesScreen")),
                    importPage(QStringLiteral("import"), QStringLiteral("records"), QStringLiteral("/records")),
                    bulkExportPage(QStringLiteral("records"), QT_TRANSLATE_NOOP("AppBarTexts", "Records Bulk Export"),
                                   {{QStringLiteral("selectionScope"), QStringLiteral("allRecords")}}),
                    redirect(QStringLiteral("saved/:recordId"), QStringLiteral("/records/:recordId"), false),
                    page(QStringLiteral(":recordId"), QStringLiteral("SavedRecordDetailScreen"),
                         {page(QStringLiteral("edit"), QStringLiteral("SavedRecordEditScreen"))}),
                });
}

// Both legal texts share one screen, and the path of the document to show is its only argument.
RouteNode legalDocument(QString pattern, const QString& asset) {
    return pageWith(std::move(pattern), QStringLiteral("LegalDocumentScreen"), {},
                    {{QStringLiteral("documentAsset"), asset}});
}

// The two restore pages use the import screen with different kinds, "master" and "profile", yet
// both return to /settings/data. The tree is held in a variable because page() makes nodes without
// a redirect, and this node needs a screen and a redirect together.
RouteNode settingsBranch() {
    RouteNode settings = page(
        QStringLiteral("settings"), QStringLiteral("SettingsScreen"),
        {
            page(QStringLiteral("general"), QStringLiteral("SettingsGeneralScreen")),
            page(QStringLiteral("theme"), QStringLiteral("SettingsThemeScreen")),
            page(QStringLiteral("language"), QStringLiteral("SettingsLanguageScreen")),
            page(QStringLiteral("data"), QStringLiteral("SettingsDataScreen"),
                 {
                     page(QStringLiteral("cloud-backups"), QStringLiteral("SettingsCloudBackupsScreen")),
                     importPage(QStringLiteral("restore"), QStringLiteral("master"), QStringLiteral("/settings/data")),
                     importPage(QStringLiteral("restore-profile"), QStringLiteral("profile"),
                                QStringLiteral("/settings/data")),
                 }),
            page(QStringLiteral("sync"), QStringLiteral("SettingsSyncScreen")),
            page(QStringLiteral("usage"), QStringLiteral("AccountUsageScreen"),
                 {page(QStringLiteral("recent-activity"), QStringLiteral("AccountUsageRecentActivityScreen"))}),
            page(QStringLiteral("problem-report"), QStringLiteral("AccountProblemReportScreen")),
            page(QStringLiteral("app-info"), QStringLiteral("SettingsAppInfoScreen"),
                 {
                     legalDocument(QStringLiteral("privacy"),
                                   QStringLiteral("docs/08_monetization_security/privacy_policy.md")),
                     legalDocument(QStringLiteral("terms"),
                                   QStringLiteral("docs/08_monetization_security/terms_of_service.md")),
                     page(QStringLiteral("licenses"), QStringLiteral("SettingsLicensesScreen")),
                 }),
        });
    // The section page lies under every settings page; alone it opens the general settings.
    settings.redirect = RouteRedirect{QStringLiteral("/settings/general"), false};
    return settings;
}

// Problem report and usage live under settings, so their account paths are redirects. The child
// recent-activity has its own target, so /account/usage/recent-activity keeps its depth instead of
// ending at the usage page.
RouteNode accountBranch() {
    RouteNode account = page(
        QStringLiteral("account"), QStringLiteral("AccountScreen"),
        {
            page(QStringLiteral("general"), QStringLiteral("AccountGeneralScreen")),
            redirect(QStringLiteral("problem-report"), QStringLiteral("/settings/problem-report")),
            page(QStringLiteral("achievements"), QStringLiteral("AccountAchievementsScreen")),
            redirect(QStringLiteral("usage"), QStringLiteral("/settings/usage"), true,
                     {redirect(QStringLiteral("recent-activity"), QStringLiteral("/settings/usage/recent-activity"))}),
        });
    // As with the settings section, the node keeps its screen for the pages below it, while
    // /account alone leads to the general page and drops its query.
    account.redirect = RouteRedirect{QStringLiteral("/account/general"), false};
    return account;
}

}  // namespace

// The table is a local static: built on the first call, then shared by later callers. The
// reference stays valid until the program's static objects are destroyed, which suits a router
// that keeps a reference to it.
const RouteTable& appRouteTable() {
    // Each tree is paired with its destination by hand. A new section needs both its branch
    // function and an entry here, with the destination that its pages should show under.
    static const RouteTable table(rootRoutes(), {
                                                    {NavDestination::home, homeBranch()},
                                                    {NavDestination::forms, formsBranch()},
                                                    {NavDestination::shop, shopBranch()},
                                                    {NavDestination::classes, classesBranch()},
                                                    {NavDestination::groups, groupsBranch()},
                                                    {NavDestination::records, recordsBranch()},
                                                    {NavDestination::settings, settingsBranch()},
                                                    {NavDestination::account, accountBranch()},
                                                });
    return table;
}

}  // namespace sk
