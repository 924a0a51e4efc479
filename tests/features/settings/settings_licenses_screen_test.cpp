/*
 * Checks the licenses page from registry entries to what stands on the screen. A test adds
 * collectors to the registry, opens the page, waits until its loading has ended and then reads the
 * model's rows or the text widget laid into an open row. Row 0 of the model is the introduction,
 * so packages count from row 1. The remaining tests cover the indent of a paragraph, the wheel
 * over an open text, the sentences for a failing or empty registry and the look of the page.
 */
#include "features/settings/license_list_model.h"
#include "features/settings/license_package_delegate.h"
#include "features/settings/settings_licenses_screen.h"
#include "features/settings/settings_screen_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace sk {
namespace settings_licenses_screen_test {
namespace {

class SettingsLicensesScreenTest : public test::SettingsScreenFixture {
protected:
    SettingsLicensesScreen& open(std::vector<LicenseEntry> entries) {
        // The collector keeps its own copy of the entries, so it can run after this call has
        // returned and give the same list each time.
        registry.addCollector([entries] { return entries; });
        return openRegistry();
    }
    SettingsLicensesScreen& openRegistry() {
        // Collectors must be in the registry by now, since the page begins loading when it is
        // shown.
        page = std::make_unique<SettingsLicensesScreen>(registry, router);
        show(*page);
        return *page;
    }
    void show(SettingsLicensesScreen& screen) {
        screen.resize(720, 900);
        screen.show();
        // Loading must still be under way right after show; the wait below then gives it up to
        // five seconds, turning the event loop meanwhile.
        EXPECT_TRUE(screen.isLoading());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.isLoading(); }, 5000));
    }
    // The rows' names and count lines, below the introduction.
    QStringList cards() const {
        QStringList shown;
        const QAbstractItemModel& model = *page->model();
        for (int row = 1; row < model.rowCount(); ++row)
            shown << model.index(row, 0).data().toString() + " / " +
                         model.index(row, 0).data(LicenseListModel::SubtitleRole).toString();
        return shown;
    }
    // The open text of the package's row, empty while it is closed.
    QString openText(int row) const {
        // A closed row has no index widget, and the cast of null is null again. An open package
        // without text also gives an empty string, so a test that must tell the two apart has to
        // ask for the widget itself.
        auto* text = qobject_cast<LicenseTextView*>(page->list()->indexWidget(page->model()->index(row, 0)));
        return text ? text->toPlainText() : QString();
    }

    LicenseRegistry registry;
    std::unique_ptr<SettingsLicensesScreen> page;
};

// Upper case letters come before lower case ones in code units, so Zeta stands ahead of alpha. The
// entry for Zeta and Beta gives each of them the shared text, while the two alpha entries become
// one row with both texts.
TEST_F(SettingsLicensesScreenTest, PackagesAreJoinedAcrossEntriesSplitByNameAndSortedByCodeUnits) {
    open({{{"alpha"}, {{"First alpha text.", 0}}},
          {{"Zeta", "Beta"}, {{"Shared text.", 0}, {"  ", 0}}},
          {{"alpha"}, {{"Second alpha text.", 1}}},
          {{"Blank"}, {{"", 0}, {" \t", 2}}}});
    // Watches the model through all the toggles below and aborts at the first breach of the model
    // rules.
    QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(cards(), QStringList({"Beta / 1 license paragraphs", "Blank / 0 license paragraphs",
                                    "Zeta / 1 license paragraphs", "alpha / 2 license paragraphs"}));
    // Each row is looked at just before it is opened, which also shows that opening the rows above
    // did not open it.
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(openText(row), QString()) << "laid out only while open";
        page->toggle(page->model()->index(row, 0));
    }
    EXPECT_EQ(openText(1), "Shared text.");
    // Paragraphs of nothing but spaces or tabs are neither counted nor shown, yet their package
    // keeps its row.
    EXPECT_EQ(openText(2), "");
    EXPECT_EQ(openText(3), "Shared text.");
    EXPECT_EQ(openText(4), "First alpha text.\nSecond alpha text.");
    page->toggle(page->model()->index(4, 0));
    // Asks for the widget, because an empty text alone would not prove that the row was closed.
    EXPECT_EQ(page->list()->indexWidget(page->model()->index(4, 0)), nullptr);
}

TEST_F(SettingsLicensesScreenTest, EnterAndSpaceOpenAndCloseTheCurrentPackage) {
    open({{{"libzip"}, {{"Copyright libzip.", 0}}}, {{"zlib"}, {{"Copyright zlib.", 0}}}});
    page->list()->setFocus();
    // The current row is the first package, not the introduction above it, so one press of Down
    // leads to zlib in row 2.
    EXPECT_EQ(page->list()->currentIndex().row(), 1);
    QTest::keyClick(page->list(), Qt::Key_Down);
    QTest::keyClick(page->list(), Qt::Key_Return);
    EXPECT_EQ(openText(2), "Copyright zlib.");
    EXPECT_TRUE(page->model()->isExpanded(page->model()->index(2, 0)));
    QTest::keyClick(page->list(), Qt::Key_Space);
    EXPECT_FALSE(page->model()->isExpanded(page->model()->index(2, 0)));
    // The router was never sent anywhere in this test, so the page itself must name the place to
    // go back to.
    page->handleBackRequest();
    EXPECT_EQ(router.state().location.text(), "/settings/app-info");
}

TEST_F(SettingsLicensesScreenTest, AParagraphTwoLevelsInIsShown32PixelsInFromTheEdge) {
    // Both paragraphs have the same letters, so the blank space before the first glyph cancels out
    // and only the indent is left: two levels for 32 pixels.
    const LicensePackageBundle bundle{"Indents", {{"IIIIIIII", 0}, {"IIIIIIII", 2}}};
    LicenseTextView text(bundle);
    // The view gets just the height its text needs, so that each half of the picture holds one
    // paragraph.
    text.resize(400, text.heightForWidth(400));
    QImage shot(text.size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    text.render(&shot);
    // The leftmost column inked apart from the background in each half of the view: the first
    // paragraph, then the second.
    const int background = qGray(shot.pixel(shot.width() - 1, 0));
    const auto leftmostInk = [&](int fromRow, int toRow) {
        // Columns run in the outer loop, so the first hit is the leftmost one. A grey difference
        // of more than 80 passes over the faint edges of smoothed glyphs, and -1 says that nothing
        // was found.
        for (int x = 0; x < shot.width(); ++x)
            for (int y = fromRow; y < toRow; ++y)
                if (std::abs(qGray(shot.pixel(x, y)) - background) > 80) return x;
        return -1;
    };
    const int first = leftmostInk(0, shot.height() / 2);
    const int second = leftmostInk(shot.height() / 2, shot.height());
    ASSERT_GE(first, 0);
    // A second paragraph without ink would give -1 and fail here as well; the one pixel allowed
    // covers smoothing at the glyph's edge.
    EXPECT_NEAR(second - first, 32, 1);
}

TEST_F(SettingsLicensesScreenTest, TheWheelOverAnOpenTextScrollsTheList) {
    LicenseEntry longLicence{{"long"}, {}};
    // 120 paragraphs make the open row higher than the list, which gives the list something to
    // scroll; the range is asserted below before the wheel is turned.
    for (int n = 0; n < 120; ++n) longLicence.paragraphs.push_back({QStringLiteral("Paragraph %1.").arg(n), 0});
    open({longLicence});
    page->toggle(page->model()->index(1, 0));
    auto* text = qobject_cast<LicenseTextView*>(page->list()->indexWidget(page->model()->index(1, 0)));
    ASSERT_NE(text, nullptr);
    QScrollBar* scroll = page->list()->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    const QPoint inside = text->viewport()->rect().center();
    // Qt counts 120 units to a wheel notch, so this is two notches down, sent to the text's
    // viewport as if the pointer stood over it.
    QWheelEvent wheel(inside, text->viewport()->mapToGlobal(inside), {}, {0, -240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(text->viewport(), &wheel);
    // Waited for, since the list need not have moved by the time sendEvent returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scroll->value() > 0; }, 2000));
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);
}

struct SentenceCase {
    const char* name;
    // A function and not a list of entries, so that a case can throw while the registry is being
    // read.
    std::function<std::vector<LicenseEntry>()> collector;
    const char* sentence;
};

// GoogleTest finds this by its name and prints the case's name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const SentenceCase& c, std::ostream* out) { *out << c.name; }

class LicensesSentenceTest : public SettingsLicensesScreenTest, public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(LicensesSentenceTest, AFailingOrEmptyRegistryShowsItsSentence) {
    registry.addCollector(GetParam().collector);
    // Goes around open(), because the case brings its own collector. The page must still pass
    // through loading and leave it, also when the collector throws.
    openRegistry();
    EXPECT_TRUE(page->message()->isVisible());
    EXPECT_FALSE(page->list()->isVisible());
    EXPECT_EQ(page->message()->text(), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Registries, LicensesSentenceTest,
    ::testing::Values(SentenceCase{"Throwing",
                                   []() -> std::vector<LicenseEntry> { throw std::runtime_error("unreadable notice"); },
                                   "Unable to load the open source licenses right now."},
                      SentenceCase{"Empty", [] { return std::vector<LicenseEntry>{}; },
                                   "No bundled licenses were found for this build."}),
    [](const auto& info) { return std::string(info.param.name); });

class LicensesLookTest : public SettingsLicensesScreenTest, public ::testing::WithParamInterface<test::Look> {};

TEST_P(LicensesLookTest, AnOpenPackageLooksAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    // The language is stored before the page is made, so the page is built in it from the start.
    ASSERT_TRUE(locale().setLocale(test::localeOf(look.malay)).isSuccess());
    open({{{"libqrencode"},
           {{"Files: *", 0},
            {"Copyright: (C) 2006-2017 Kentaro Fukuchi", 0},
            {"License: LGPL-2.1+", 0},
            {"This library is free software; you can redistribute it and/or modify it under the terms of the GNU "
             "Lesser General Public License as published by the Free Software Foundation.",
             1}}},
          {{"libzip"}, {{"Copyright (C) 1999-2020 Dieter Baron and Thomas Klausner", 0}}},
          {{"Noto fonts"}, {{"SIL Open Font License, Version 1.1", 0}}}});
    // Row 2 is libqrencode: Noto fonts comes first for its capital letter, and libzip follows
    // because q sorts before z.
    page->toggle(page->model()->index(2, 0));
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(page->grab().toImage(), "settings_licenses_open", look.dark, look.malay));
}

INSTANTIATE_TEST_SUITE_P(Looks, LicensesLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace settings_licenses_screen_test
}  // namespace sk
