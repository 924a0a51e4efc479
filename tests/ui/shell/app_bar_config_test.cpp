/*
 * Checks what the app bar shows for a path: title, back route and icon, in English and in Malay.
 * Each table row pairs one path with its expected values, and a single parameterised test resolves
 * it once per language. A separate test covers entityIdOf(), which tells a section's own pages,
 * such as /classes/import, from an entity's page, such as /classes/c1. Both functions are called
 * with plain strings, so no router or window is needed.
 */
#include "ui/shell/app_bar_config.h"

#include "ui/language.h"

#include <gtest/gtest.h>

namespace sk {
namespace app_bar_config_test {
namespace {

// One row of the table. For example, {"/groups/g1", "Group", "Kumpulan", "/groups"} expects that
// title in each language, a back control to /groups, and neither kind of icon.
struct BarCase {
    const char* path;
    // An empty title is a real expectation, not a gap: the path has no title in the table.
    const char* english;
    const char* malay;
    // No value means that the bar has no back control on this page.
    std::optional<QString> backRoute;
    // An icon is given either by name here or as an asset path in the next field; no row sets
    // both. The defaults let a row without an icon end early.
    std::optional<QString> icon = std::nullopt;
    std::optional<QString> iconAsset = std::nullopt;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// BarCase. A failing case is then reported by its path.
void PrintTo(const BarCase& c, std::ostream* out) { *out << c.path; }

class AppBarConfigCases : public ::testing::TestWithParam<BarCase> {};

TEST_P(AppBarConfigCases, GivesTheTitleBackRouteAndIconInBothLanguages) {
    const BarCase& expected = GetParam();
    TextSetInstaller texts;
    for (const bool malay : {false, true}) {
        // The resolver takes only the path, so the language of the title comes from the installed
        // texts and has to be switched before the call.
        texts.use(test::localeOf(malay));
        const ShellAppBarConfig config = resolveAppBarConfig(expected.path);
        EXPECT_EQ(config.title, malay ? expected.malay : expected.english) << (malay ? "ms" : "en");
        // The back route and the icons are compared with the same values in both passes, as only
        // the title may change with the language.
        EXPECT_EQ(config.backRoute, expected.backRoute);
        EXPECT_EQ(config.icon, expected.icon);
        EXPECT_EQ(config.iconAsset, expected.iconAsset);
    }
    // The loop ends in Malay, so English is put back here.
    texts.use(AppLocale::english);
}

// Fields are filled in order, so a row needs this to skip one: the achievements row passes it
// twice, for the back route and the icon, to reach iconAsset.
const std::optional<QString> kNone;

// Back routes lead to the page above, which need not be the path less one segment:
// /classes/c1/students/s1 goes to /classes/c1, and /settings/theme to /settings/general. Fixed
// names win over ids: /forms/templates/attendance has its own title, while /forms/templates/t9
// gets the general one. A table's page, /forms/table/t1, has no title here but keeps its back
// route and icon. An id must not be empty: /groups/g1/edit is "Edit Group", but /groups//edit
// matches nothing. A new page also needs its row here, with both titles.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, AppBarConfigCases,
    ::testing::Values(
        BarCase{"/account/general", "Account", "Akaun", kNone},
        BarCase{"/settings/problem-report", "Problem Report", "Laporan Masalah", "/settings/general"},
        BarCase{"/account/achievements", "Achievements", "Pencapaian", kNone, kNone,
                "assets/images/icons/icons8-Account-Achievements.svg"},
        BarCase{"/settings/usage", "Usage", "Penggunaan", kNone, kNone, "assets/images/icons/icons8-Account-Usage.svg"},
        BarCase{"/settings/usage/recent-activity", "Recent Activity", "Aktiviti Terkini", "/settings/usage"},
        BarCase{"/home/images", "Home Images", "Imej Utama", "/home"},
        BarCase{"/home/notes", "Home Notes", "Nota Utama", "/home"},
        BarCase{"/forms/import", "Import Forms Archive", "Import Arkib Borang", "/forms"},
        BarCase{"/forms/bulk-export", "Forms Bulk Export", "Eksport Pukal Borang", "/forms"},
        BarCase{"/shop/basic", "Basic Shop", "Kedai Asas", kNone, "storefront"},
        BarCase{"/shop/professional", "Pro Shop", "Kedai Pro", kNone, "premium_badge"},
        BarCase{"/classes/import", "Import Classes Archive", "Import Arkib Kelas", "/classes"},
        BarCase{"/classes/bulk-export", "Classes Bulk Export", "Eksport Pukal Kelas", "/classes"},
        BarCase{"/groups/import", "Import Groups Archive", "Import Arkib Kumpulan", "/groups"},
        BarCase{"/groups/bulk-export", "Groups Bulk Export", "Eksport Pukal Kumpulan", "/groups"},
        BarCase{"/records/import", "Import Record Archive", "Import Arkib Rekod", "/records"},
        BarCase{"/records/bulk-export", "Records Bulk Export", "Eksport Pukal Rekod", "/records"},
        BarCase{"/settings/app-info/privacy", "Privacy Policy", "Dasar Privasi", "/settings/app-info"},
        BarCase{"/settings/app-info/terms", "Terms of Service", "Terma Perkhidmatan", "/settings/app-info"},
        BarCase{"/settings/app-info/licenses", "Open Source Licenses", "Lesen Sumber Terbuka", "/settings/app-info"},
        BarCase{"/settings/data/restore", "Restore Full Backup", "Pulih Sandaran Penuh", "/settings/data"},
        BarCase{"/settings/data/cloud-backups", "Cloud Backup Inventory", "Inventori Sandaran Awan", "/settings/data"},
        BarCase{"/settings/general", "Settings", "Tetapan", kNone},
        BarCase{"/settings/theme", "Theme", "Tema", "/settings/general"},
        BarCase{"/settings/language", "Language", "Bahasa", "/settings/general"},
        BarCase{"/settings/data", "Data Management", "Pengurusan Data", "/settings/general"},
        BarCase{"/settings/sync", "Sync", "Sinkronisasi", "/settings/general"},
        BarCase{"/settings/app-info", "App Info", "Maklumat Aplikasi", "/settings/general"},
        BarCase{"/groups/new", "Create New Group", "Cipta Kumpulan Baharu", kNone},
        BarCase{"/groups/g1/edit", "Edit Group", "Edit Kumpulan", kNone},
        BarCase{"/groups/g1", "Group", "Kumpulan", "/groups"},
        BarCase{"/classes/new", "Create New Class", "Cipta Kelas Baru", kNone},
        BarCase{"/classes/c1/students/s1", "Student", "Pelajar", "/classes/c1"},
        BarCase{"/classes/c1", "Class", "Kelas", "/classes"},
        BarCase{"/forms/templates/attendance/edit", "Edit Form", "Sunting Borang", kNone},
        BarCase{"/forms/templates/attendance", "Class Attendance Form", "Borang Kehadiran Kelas", "/forms"},
        BarCase{"/forms/templates/progress", "Student Progress Form", "Borang Kemajuan Pelajar", "/forms"},
        BarCase{"/forms/templates/grades", "Class Exam Grades", "Gred Peperiksaan Kelas", "/forms"},
        BarCase{"/forms/templates/t9", "Form Template", "Templat Borang", "/forms"},
        BarCase{"/forms/new", "Create New Form", "Cipta Borang Baru", kNone},
        BarCase{"/forms/table/new", "Create New Table Form", "Cipta Borang Jadual Baru", "/forms", "table_chart"},
        BarCase{"/forms/table/t1/subpage/tp/c1/full-form", "BORANG TRANSIT", "BORANG TRANSIT",
                "/forms/table/t1/subpage/tp/c1", "arrow_back"},
        BarCase{"/forms/table/t1/subpage/rpm/c1/full-form", "RPM - REKOD PERKEMBANGAN MURID",
                "RPM - REKOD PERKEMBANGAN MURID", "/forms/table/t1/subpage/rpm/c1", "arrow_back"},
        BarCase{"/forms/table/t1/edit-table", "Edit Table", "Edit Table", "/forms/table/t1", "arrow_back"},
        BarCase{"/forms/table/t1/subpage/tp/c1", "Rekod Transit", "Rekod Transit", "/forms/table/t1", "arrow_back"},
        BarCase{"/forms/table/t1", "", "", "/forms", "table_chart"},
        BarCase{"/records/r1", "Saved Record", "Rekod Disimpan", "/records"},
        BarCase{"/records/saved/r1", "Saved Record", "Rekod Disimpan", "/records"},
        // The archives are pages of their own, not entities named "archives".
        BarCase{"/forms/archives", "Archived Forms", "Borang Diarkibkan", "/forms"},
        BarCase{"/classes/archives", "Archived Classes", "Kelas Diarkibkan", "/classes"},
        BarCase{"/groups/archives", "Archived Groups", "Kumpulan Diarkibkan", "/groups"},
        BarCase{"/records/archives", "Archived Records", "Rekod Diarkibkan", "/records"},
        // Section roots and everything else: no title of the table.
        BarCase{"/classes", "", "", kNone}, BarCase{"/home", "", "", kNone}, BarCase{"/classes/c1/x/y", "", "", kNone},
        BarCase{"/groups//edit", "", "", kNone},
        // A record's edit page is left through its own Cancel and Save: no back control of the bar.
        BarCase{"/records/r1/edit", "", "", kNone}));

// entityIdOf() gives the segment after the section as an id, unless it is the name of one of the
// section's own pages. Were "import" taken for an id, /classes/import could be treated as the page
// of a class with that name.
TEST(AppBarConfigTest, TheSectionsOwnPagesAreNeverAnEntity) {
    for (const char* path : {"/classes/import", "/classes/new", "/classes/bulk-export", "/classes/archives"}) {
        EXPECT_EQ(entityIdOf(path, "classes"), std::nullopt) << path;
    }
    // The names are checked per section, as the section is passed in separately from the path.
    for (const char* path : {"/records/import", "/records/bulk-export", "/records/archives"}) {
        EXPECT_EQ(entityIdOf(path, "records"), std::nullopt) << path;
    }
    EXPECT_EQ(entityIdOf("/groups/archives", "groups"), std::nullopt);
    // The counterpart to the cases above: without it, a function that never returned an id would
    // pass the whole test.
    EXPECT_EQ(entityIdOf("/classes/c1", "classes"), "c1");
}

}  // namespace
}  // namespace app_bar_config_test
}  // namespace sk
