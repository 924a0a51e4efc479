/*
 * Checks what the classes, groups and forms panels list, in which order, and which tiles and
 * buttons they mark or enable. A test fills the repositories of the fixture's container, opens a
 * panel at a route with open(), and reads its content back through shown(). The order tests also
 * work out the expected list with the ordering functions themselves, which holds panel and screen
 * to one result. Where the store or the router changes after open(), settle() runs the event loop
 * so the panel can rebuild before its content is read again.
 */
#include "data/form_template_sample.h"
#include "data/transit_samples.h"
#include "domain/text/title_format.h"
#include "ui/panels/secondary_panel_fixture.h"
#include "state/lists/class_group_order.h"
#include "state/lists/combined_form_item.h"
#include "state/lists/group_order.h"
#include "state/panels/panel_list_order.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/settings_providers.h"
#include "state/providers/teaching_data_providers.h"

#include <gtest/gtest.h>

namespace sk {
namespace list_panels_test {
namespace {

// The add helpers write one row straight into a repository, so they work both before open() and
// while a panel is open. A failed assert inside one ends that helper and marks the test failed,
// but the test's own lines still run on.
class ListPanelsTest : public test::SecondaryPanelFixture {
protected:
    // The name is built from the id, so "a" shows as "Class a", and ids in alphabetical order give
    // names in the same order.
    void addClass(const QString& id, bool pinned = false, bool active = true, std::optional<QString> code = std::nullopt) {
        ClassGroup group;
        group.id = id;
        group.name = "Class " + id;
        group.code = std::move(code);
        group.isPinned = pinned;
        group.isActive = active;
        ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(group).isSuccess());
    }
    // The sample form fills the remaining fields. Its id has to be replaced, because two forms in
    // one test must not share one.
    void addForm(const QString& id, const QString& title, bool pinned = false) {
        FormTemplate form = test::sampleFormTemplate();
        form.id = id;
        form.title = title;
        form.isPinned = pinned;
        ASSERT_TRUE(container->read(formTemplateRepositoryProvider).create(form).isSuccess());
    }
    // The entry takes its title from templateName, so id "T1" shows as "RPM T1". The sample's pin,
    // topic pages and subtopics are overwritten, which leaves only what the caller passes to
    // affect the list.
    void addTable(const QString& id, const QList<TransitSubtopic>& subtopics = {}) {
        TransitTable table = test::sampleTransitTable(id);
        table.templateName = "RPM " + id;
        table.isPinned = false;
        table.topicPages.clear();
        table.subtopics = subtopics;
        ASSERT_TRUE(container->read(transitTableRepositoryProvider).create(table).isSuccess());
    }
};

// Names that sort differently with and without case folding, accents and numbers in text; one
// pinned; and the teacher's own order naming two of them.
struct OrderedName {
    const char* id;
    const char* name;
    bool pinned;
};
// Compared by plain character codes, the unpinned names run Class 10, Class 9, Zeta, alpha and
// last the accented name, since capitals come before small letters. The expected lists below rest
// on that.
const OrderedName kOrderedNames[] = {
    {"n1", "alpha", false}, {"n2", "Zeta", false}, {"n3", "\u00c9clair", false},
    {"n4", "eclair", true}, {"n5", "Class 10", false}, {"n6", "Class 9", false},
};
// Puts n6 before n2, against their order by name. "gone" matches no row, and must neither leave a
// gap nor disturb the ids around it.
const QStringList kStoredOrder = {"n6", "gone", "n2"};

class PanelAndScreenOrderTest : public ListPanelsTest {
protected:
    void storeOrder(const QString& listKey) {
        auto& orders = container->read(listOrderProvider);
        settle();  // the stored orders load first, or they would replace the one set here
        orders.setOrder(listKey, kStoredOrder);
        settle();
    }
    // A lambda does not match the function pointer parameter while T is still being deduced, so
    // callers name the type, as in namesOf<ClassGroup>. The lambda must capture nothing to
    // convert.
    template <class T>
    static QStringList namesOf(const std::vector<T>& items, QString (*name)(const T&)) {
        QStringList names;
        for (const T& item : items) names << name(item);
        return names;
    }
};

// The pinned eclair leads, the stored order then gives Class 9 and Zeta, and the rest follow by
// name: Class 10, then alpha. That makes five, so the sixth row, the accented name, is cut off.
TEST_F(PanelAndScreenOrderTest, TheClassesPanelShowsTheClassesScreensOrder) {
    std::vector<ClassGroup> classes;
    for (const OrderedName& row : kOrderedNames) {
        ClassGroup group;
        group.id = row.id;
        group.name = row.name;
        group.isPinned = row.pinned;
        ASSERT_TRUE(container->read(classGroupRepositoryProvider).create(group).isSuccess());
        classes.push_back(group);
    }
    storeOrder(kClassesListKey);
    open(NavDestination::classes, "/classes");
    const auto screen = orderClassGroups(classes, kStoredOrder, PageSortOption::nameAsc);
    // Pinned and inactive rows are moved before the list is cut. Cutting first could drop a pinned
    // row that stands late in the screen's order.
    const auto panel = firstPanelItems(applySecondaryMetadataOrder(
        screen, [](const ClassGroup& g) { return g.isPinned; }, [](const ClassGroup& g) { return !g.isActive; }));
    EXPECT_EQ(titlesOf(shown().items), namesOf<ClassGroup>(panel, [](const ClassGroup& g) { return g.name; }));
    // The literal list pins the result itself. The comparison above would still pass if an
    // ordering function shared by both sides changed.
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"eclair", "Class 9", "Zeta", "Class 10", "alpha"}));
}

TEST_F(PanelAndScreenOrderTest, TheGroupsPanelShowsTheGroupsScreensOrder) {
    std::vector<Group> groups;
    for (const OrderedName& row : kOrderedNames) {
        Group group;
        group.id = row.id;
        group.name = row.name;
        group.isPinned = row.pinned;
        ASSERT_TRUE(container->read(groupRepositoryProvider).create(group).isSuccess());
        groups.push_back(group);
    }
    storeOrder(kGroupsListKey);
    open(NavDestination::groups, "/groups");
    // The same three steps as for classes, nested: stored order and name, then pinned and
    // inactive, then the cut to the panel's length.
    const auto screen = firstPanelItems(applySecondaryMetadataOrder(
        orderGroups(groups, kStoredOrder, PageSortOption::nameAsc), [](const Group& g) { return g.isPinned; },
        [](const Group& g) { return !g.isActive; }));
    QStringList expected;
    // The panel's titles carry the group's version, so the expected titles go through the same
    // formatter instead of using the bare name.
    for (const Group& group : screen) expected << formatGroupTitleWithVersion(group.name, group.version);
    EXPECT_EQ(titlesOf(shown().items), expected);
}

TEST_F(PanelAndScreenOrderTest, TheFormsPanelShowsTheLibrarysOrderOfFormsAndTableForms) {
    for (const OrderedName& row : kOrderedNames) {
        // One of the six rows becomes a table form, so the stored order and the sort by name have
        // to work across both kinds. It takes the title "RPM n5" and sorts ahead of "alpha" by its
        // capital.
        if (QString(row.id) == "n5") {
            addTable(row.id);  // "RPM n5"
        } else {
            addForm(row.id, row.name, row.pinned);
        }
    }
    storeOrder(kFormsLibraryListKey);
    open(NavDestination::forms, "/forms");
    const auto& library = container->read(combinedFormsProvider);
    ASSERT_TRUE(library.hasData());
    const auto screen = orderCombinedFormItems(library.data(), kStoredOrder, PageSortOption::nameAsc);
    // Forms have no inactive state to sort by, hence the null second predicate. There is no cut
    // here either: all six entries are expected.
    const auto panel = applySecondaryMetadataOrder(screen, [](const CombinedFormItem& i) { return i.isPinned(); }, nullptr);
    EXPECT_EQ(titlesOf(shown().items),
              namesOf<CombinedFormItem>(panel, [](const CombinedFormItem& i) { return i.displayTitle(); }));
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"eclair", "Class 9", "Zeta", "RPM n5", "alpha", "\u00c9clair"}));
}

// Of the seven, d and f are pinned and b is inactive. The panel takes d and f, then a, c and e; g
// falls past the limit of five, and b, being inactive, stands behind it.
TEST_F(ListPanelsTest, ClassesShowsTwoPinnedThenTheFirstThreeActiveOfSeven) {
    addClass("a");
    addClass("b", false, false);
    addClass("c");
    addClass("d", true);
    addClass("e");
    addClass("f", true);
    addClass("g");
    open(NavDestination::classes, "/classes");
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Class d", "Class f", "Class a", "Class c", "Class e"}));
    EXPECT_TRUE(shown().items[0].pinned);
    EXPECT_EQ(shown().items[0].subtitle, "No students");
    EXPECT_TRUE(shown().primaryTile->effectivelySelected());
    // An export button is enabled by having a tap handler, so an empty onTap means disabled. With
    // a single class it is empty, as a later test shows.
    EXPECT_TRUE(shown().footer->exportButton.onTap);
}

// Class a would come first by name but is listed after the active Class b. On the page for a new
// class neither an entry nor the primary tile is selected.
TEST_F(ListPanelsTest, AnInactiveClassIsMarkedAndAClassWithoutCodeTakesItsName) {
    addClass("a", false, false);
    addClass("b", false, true, QString("4B"));
    open(NavDestination::classes, "/classes/new");
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Class b", "Class a"}));
    EXPECT_TRUE(shown().items[1].inactive);
    EXPECT_EQ(shown().items[0].avatar->text, "4B");
    EXPECT_EQ(shown().items[1].avatar->text, "Class a");
    EXPECT_TRUE(selectedOf(shown().items).isEmpty());
    EXPECT_FALSE(shown().primaryTile->effectivelySelected());
}

TEST_F(ListPanelsTest, AClassStaysSelectedOnItsSubpagesAndOneClassAllowsNoExport) {
    addClass("a");
    open(NavDestination::classes, "/classes/a/students/s1");
    EXPECT_EQ(selectedOf(shown().items), (QStringList{"Class a"}));
    EXPECT_FALSE(shown().footer->exportButton.onTap);
    EXPECT_EQ(shown().actionButton->label, "Create New Class");
}

// The other tests read a panel that open() builds without showing it, and it still follows the
// store. So it is hiding that stops the updates, not merely being off screen.
TEST_F(ListPanelsTest, APanelPutAwayFollowsNothingAndShowsThePresentWhenItComesBack) {
    addClass("a");
    open(NavDestination::classes, "/classes");
    panel->resize(320, 640);
    // Shown first, so that the later hide() is a real change from visible to hidden.
    panel->show();
    settle();
    panel->hide();
    addClass("b");
    router.go("/classes/b");
    settle();
    // Both the store and the route changed while the panel was hidden, and neither may show yet:
    // no Class b, and no selection for its page.
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Class a"}));
    EXPECT_TRUE(selectedOf(shown().items).isEmpty());
    panel->show();
    settle();
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Class a", "Class b"}));
    EXPECT_EQ(selectedOf(shown().items), (QStringList{"Class b"}));
    // Shown again, it follows the store as before.
    addClass("c");
    settle();
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Class a", "Class b", "Class c"}));
}

TEST_F(ListPanelsTest, WithoutClassesTheEmptyTextShows) {
    open(NavDestination::classes, "/classes");
    // Asserted, not just expected, because the next lines read through the note.
    ASSERT_TRUE(shown().note);
    EXPECT_FALSE(shown().note->error);
    EXPECT_EQ(shown().note->text, "Create your first class to start managing students and records.");
}

TEST_F(ListPanelsTest, AGroupShowsItsVersionItsEntriesAndAnAvatarFromItsNameWhenItsCodeIsBlank) {
    Group group;
    group.id = "g1";
    group.name = "Staff";
    // Two spaces count as no code, so the avatar uses the name.
    group.code = "  ";
    group.version = 2;
    group.items = {GroupItem{"i1", "Aminah"}, GroupItem{"i2", "Bala"}};
    ASSERT_TRUE(container->read(groupRepositoryProvider).create(group).isSuccess());
    open(NavDestination::groups, "/groups/g1/edit");
    ASSERT_EQ(shown().items.size(), 1u);
    EXPECT_EQ(shown().items[0].title, "Staff - v2");
    EXPECT_EQ(shown().items[0].subtitle, "2 items");
    EXPECT_EQ(shown().items[0].avatar->text, "Staff");
    EXPECT_TRUE(shown().items[0].effectivelySelected());
}

// Export is off with one form and on with three. The pinned "Zoology quiz" comes before
// "Attendance" despite its name, and the table form is listed among the ordinary forms.
TEST_F(ListPanelsTest, FormsListsEveryFormPinnedFirstAndOneFormAllowsNoExport) {
    addForm("f1", "Attendance");
    open(NavDestination::forms, "/forms/table/new");
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Attendance"}));
    EXPECT_FALSE(shown().footer->exportButton.onTap);
    // Added while the panel is open, so the new entries must arrive through the watched stores and
    // not through a second open().
    addForm("f2", "Zoology quiz", true);
    addTable("T1");
    settle();
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"Zoology quiz", "Attendance", "RPM T1"}));
    EXPECT_TRUE(shown().footer->exportButton.onTap);
    EXPECT_EQ(shown().primaryButton->label, "Create New Table Form");
}

TEST_F(ListPanelsTest, TheFormsListOffersANewFormInTheBuilderBesideANewTableForm) {
    addForm("f1", "Attendance");
    open(NavDestination::forms, "/forms");
    ASSERT_TRUE(shown().primaryButton && shown().actionButton);
    EXPECT_EQ(shown().primaryButton->label, "Create New Table Form");
    EXPECT_EQ(shown().actionButton->label, "Create New Form");
    shown().actionButton->onTap();
    settle();
    EXPECT_EQ(router.state().location.text(), "/forms/new");
}

// On a table's page the panel lists that table's parts instead of the forms: the table is the
// primary tile, followed by the TP entry and one entry for each subtopic.
TEST_F(ListPanelsTest, ATablesOwnPathSelectsItsEntryAndItsTpPathSelectsTheTpTile) {
    TransitSubtopic s1;
    s1.id = "s1";
    s1.label = "1.1.1";
    s1.tarikDate = "2025-03-01";
    addTable("T1", {s1});
    open(NavDestination::forms, "/forms/table/T1");
    EXPECT_EQ(shown().primaryTile->title, "RPM T1");
    EXPECT_TRUE(shown().primaryTile->effectivelySelected());
    EXPECT_FALSE(shown().headerLink->effectivelySelected());
    EXPECT_EQ(titlesOf(shown().items), (QStringList{"TP", "1.1.1"}));
    EXPECT_EQ(shown().items[1].trailingChip, "1st March");
    // This title and page id differ from those in the tile's own link, yet the tile is selected,
    // so the selection does not hang on these query values.
    router.go("/forms/table/T1/subpage/tp/tp?title=TP&topicPageId=x");
    settle();
    EXPECT_EQ(selectedOf(shown().items), (QStringList{"TP"}));
    EXPECT_FALSE(shown().primaryTile->effectivelySelected());
    shown().items[0].onTap();
    settle();
    // The table was stored without topic pages, so the link carries the default page id,
    // T1:__page_default__, with its colon escaped as %3A.
    EXPECT_EQ(router.state().location.text(),
              "/forms/table/T1/subpage/tp/tp?title=ML&topicPageId=T1%3A__page_default__&topicPageTitle=Plants");
}

// An id with no stored table still gives a usable header with a general title, while the entries,
// the quick links and the footer are left out.
TEST_F(ListPanelsTest, AnUnknownTableShowsTheHeaderEntriesOnly) {
    open(NavDestination::forms, "/forms/table/missing");
    EXPECT_EQ(shown().primaryTile->title, "Transit Form");
    EXPECT_TRUE(shown().items.empty());
    EXPECT_TRUE(shown().quickLinks.empty());
    EXPECT_FALSE(shown().footer);
}

}  // namespace
}  // namespace list_panels_test
}  // namespace sk
