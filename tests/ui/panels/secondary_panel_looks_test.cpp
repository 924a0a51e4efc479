/*
 * Renders the secondary panel for nine locations in each look and checks the pictures. The
 * fixture's constructor first fills the repositories with three classes, a pinned form, a table
 * and three saved records, so that the panels have something to list. The test then installs theme
 * and language, opens each location, saves a screenshot and compares the two entries marked for it
 * with a stored reference. A log capture that spans the whole run shows at the end whether a
 * picture or glyph was missing.
 */
#include "data/form_template_sample.h"
#include "data/saved_record_sample.h"
#include "data/transit_samples.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/panels/secondary_panel_fixture.h"
#include "state/providers/infrastructure_providers.h"
#include "state/providers/record_service_providers.h"
#include "support/log_capture.h"
#include "ui/themed_reference_image.h"

#include <QDir>

#include <gtest/gtest.h>

namespace sk {
namespace secondary_panel_looks_test {
namespace {

// Every panel over a small store, in the four looks. The shots go to /tmp/panels-shots for a
// look by eye; the panels without times in them are compared with their references.
class SecondaryPanelLooksTest : public test::SecondaryPanelFixture, public ::testing::WithParamInterface<test::Look> {
protected:
    // The checks here are EXPECT because gtest does not allow a fatal ASSERT in a constructor; a
    // failed create is reported and the set-up goes on.
    SecondaryPanelLooksTest() {
        const auto addClass = [this](const QString& id, const QString& name, bool pinned, bool active, std::int64_t color) {
            ClassGroup group;
            group.id = id;
            group.name = name;
            group.isPinned = pinned;
            group.isActive = active;
            group.color = color;
            EXPECT_TRUE(container->read(classGroupRepositoryProvider).create(group).isSuccess());
        };
        // The three classes cover pinned and active, active but not pinned, and neither.
        addClass("c1", "4 Amanah", true, true, 0xFF3F51B5);
        addClass("c2", "5 Bestari", false, true, 0xFF009688);
        addClass("c3", "6 Cerdik", false, false, 0xFFFF9800);
        FormTemplate form = test::sampleFormTemplate();
        form.isPinned = true;
        EXPECT_TRUE(container->read(formTemplateRepositoryProvider).create(form).isSuccess());
        // T1 comes back in the /forms/table/T1 location below, so the two have to change together.
        TransitTable table = test::sampleTransitTable("T1");
        table.templateName = "RPM Sains Tahun 4";
        EXPECT_TRUE(container->read(transitTableRepositoryProvider).create(table).isSuccess());
        SavedRecordFill fill;
        fill.formTemplate = form;
        // An empty group is put in first so that the writes through -> have an object to reach.
        fill.classGroup = ClassGroup{};
        fill.classGroup->id = "c1";
        fill.classGroup->name = "4 Amanah";
        Student student;
        student.id = "s1";
        student.classGroupId = "c1";
        student.displayName = "Aminah";
        fill.students << student;
        for (int n = 0; n < 3; ++n) {
            // 86,400,000 ms are 24 hours. The clock moves before each record is created, so the
            // three records lie one, two and three days after the start.
            clock.advanceMilliseconds(86'400'000);
            EXPECT_TRUE(container->read(savedRecordServiceProvider).createSavedRecord(fill).isSuccess());
        }
    }

    QImage shot() {
        panel->resize(320, 640);
        panel->show();
        // Settling comes after the resize and the show, so that the work they set off is done when
        // the picture is taken.
        settle();
        return panel->grab().toImage();
    }
};

struct PanelShot {
    NavDestination destination;
    const char* location;
    bool comparedWithReference;
};

TEST_P(SecondaryPanelLooksTest, EveryPanelLooksAsDesigned) {
    const test::Look look = GetParam();
    test::LogCapture logs;
    const test::InstalledTheme theme(look.dark, AppThemeDecorationIntensity::subtle);
    TextSetInstaller texts;
    texts.use(test::localeOf(look.malay));
    QDir().mkpath("/tmp/panels-shots");
    const PanelShot shots[] = {
        {NavDestination::home, "/home", false},
        {NavDestination::forms, "/forms/templates/3f2a9c4e-1b7d-4e8a-9c2f-5d6e7f8a9b0c/records", false},
        {NavDestination::forms, "/forms/table/T1/subpage/tp/tp", false},
        {NavDestination::shop, "/shop/professional", false},
        {NavDestination::classes, "/classes/c2", true},
        {NavDestination::groups, "/groups", false},
        {NavDestination::records, "/records", false},
        {NavDestination::settings, "/settings/theme", true},
        {NavDestination::account, "/account/general", false},
    };
    for (const PanelShot& entry : shots) {
        open(entry.destination, QString::fromUtf8(entry.location));
        const QImage image = shot();
        const QString name = QStringLiteral("secondary_panel_") + navDestinationName(entry.destination);
        // Forms is opened at two locations, and the destination's name alone would give both the
        // same file; the one with "table" in its location gets _table added.
        image.save(QStringLiteral("/tmp/panels-shots/%1%2_%3.png")
                       .arg(name, entry.destination == NavDestination::forms && QString(entry.location).contains("table")
                                      ? QStringLiteral("_table")
                                      : QString(),
                            QString::fromStdString(test::lookName(look))));
        if (entry.comparedWithReference) {
            EXPECT_TRUE(test::matchesThemedReference(image, name, look.dark, look.malay));
        }
    }
    // Every tile, button and artwork showed its picture or its glyph.
    EXPECT_TRUE(logs.withPrefix("picture missing").isEmpty());
    // These checks run once after the loop, so a failure tells that a message was logged but not
    // which panel logged it.
    EXPECT_TRUE(logs.withPrefix("materialIcon unresolved").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Looks, SecondaryPanelLooksTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace secondary_panel_looks_test
}  // namespace sk
