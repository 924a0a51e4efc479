/*
 * Covers the dialog that lists the forms affected by a change and asks whether to go on, plus the
 * notice shown when no link id is free. Small builders produce content with a given number of
 * entries, so a test can inspect an unopened dialog or run it modally and look at its answer. That
 * answer has three values: true for confirm, false for cancel or close, and none when Escape
 * dismisses it. Modal tests register their action before the blocking call.
 */
#include "ui/dialogs/dependency_impact_dialog.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/modal_answer.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace sk {
namespace dependency_impact_dialog_test {
namespace {

using test::whenModalOpens;

// The default index -1 equals no position, so no entry is archived. Names and versions count from
// 1: the entry at index 1 is "Form 2" with version 2.
std::vector<DependencyImpactEntry> entries(int count, int archivedIndex = -1) {
    std::vector<DependencyImpactEntry> list;
    for (int i = 0; i < count; ++i)
        list.push_back({QStringLiteral("Form %1").arg(i + 1), dependencyImpactFieldSubtitle("Class", i + 1), i == archivedIndex});
    return list;
}

DependencyImpactContent deletion(int count, int archivedIndex = -1) {
    DependencyImpactContent content = DependencyImpactContent::withStandardLabels(
        "Group In Use", "These forms use this group.", entries(count, archivedIndex));
    // The confirm label is what gives the dialog its second button; resetting it later leaves a
    // single Close button.
    content.confirmLabel = "Delete";
    content.destructive = true;
    return content;
}

QStringList buttonTexts(const DependencyImpactDialog& dialog) {
    QStringList texts;
    for (const QPushButton* button : dialog.buttons()) texts << button->text();
    return texts;
}

TEST(DependencyImpactDialogTest, SevenEntriesShowFiveRowsAndCountTheOtherTwo) {
    const DependencyImpactDialog dialog(deletion(7));
    EXPECT_EQ(dialog.shownRowCount(), 5);
    // At most five rows are shown, so the line counts 7 - 5 = 2. Exactly five entries leave
    // nothing over, and the text is then empty rather than "0 more".
    EXPECT_EQ(dialog.moreText(), "...and 2 more errors");
    EXPECT_EQ(buttonTexts(dialog), (QStringList{"Cancel", "Delete"}));

    const DependencyImpactDialog five(deletion(5));
    EXPECT_EQ(five.shownRowCount(), 5);
    EXPECT_EQ(five.moreText(), "");

    const DependencyImpactDialog none(deletion(0));
    EXPECT_EQ(none.shownRowCount(), 0);
    EXPECT_EQ(none.moreText(), "");
}

TEST(DependencyImpactDialogTest, OnlyArchivedEntriesCarryTheArchivedTagAndRowsShowTheField) {
    const DependencyImpactDialog dialog(deletion(3, 1));
    const QList<DialogPill*> pills = dialog.findChildren<DialogPill*>();
    // The size is asserted because front() below must not be called on an empty list.
    ASSERT_EQ(pills.size(), 1);
    EXPECT_EQ(pills.front()->text(), "Archived");
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    // The archived entry is index 1, whose subtitle is built with version 2; labels are searched
    // as a list because rows have no accessor of their own here.
    EXPECT_TRUE(texts.contains("Field: Class \u2022 Template v2"));
}

TEST(DependencyImpactDialogTest, WithNothingToConfirmItHasOneCloseButtonThatAnswersFalse) {
    DependencyImpactContent content = deletion(2);
    content.confirmLabel.reset();
    whenModalOpens<DependencyImpactDialog>([](DependencyImpactDialog& dialog) {
        EXPECT_EQ(buttonTexts(dialog), (QStringList{"Close"}));
        dialog.buttons().front()->click();
    });
    // Closing a dialog that offers no choice gives false, not an empty answer, so callers can tell
    // it from Escape.
    EXPECT_EQ(showDependencyImpactDialog(nullptr, content), std::optional<bool>(false));
}

TEST(DependencyImpactDialogTest, AnswersTrueOnConfirmFalseOnCancelAndNoneOnEscape) {
    struct Case {
        std::function<void(DependencyImpactDialog&)> act;
        std::optional<bool> answer;
    };
    const std::vector<Case> cases = {
        {[](DependencyImpactDialog& d) { d.buttons()[1]->click(); }, true},
        {[](DependencyImpactDialog& d) { d.buttons()[0]->click(); }, false},
        {[](DependencyImpactDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, std::nullopt},
        {[](DependencyImpactDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, true},
    };
    // Button 0 is Cancel and button 1 is Delete. Return confirms even though the action is
    // destructive, and the action is registered anew for each dialog.
    for (const Case& c : cases) {
        whenModalOpens<DependencyImpactDialog>(c.act);
        EXPECT_EQ(showDependencyImpactDialog(nullptr, deletion(1)), c.answer);
    }
}

TEST(DependencyImpactDialogTest, TheLabelsFollowTheLanguage) {
    TextSetInstaller texts;
    // The language has to be set before the content is built, because the subtitles and standard
    // labels are made at that point.
    texts.use(AppLocale::bahasaMelayu);
    const DependencyImpactDialog dialog(deletion(6, 0));
    // Six entries leave 6 - 5 = 1 over the five rows.
    EXPECT_EQ(dialog.moreText(), "...dan 1 lagi ralat");
    EXPECT_EQ(dialog.buttons().front()->text(), "Batal");
    EXPECT_EQ(dialog.findChildren<DialogPill*>().front()->text(), "Diarkibkan");
    EXPECT_EQ(dependencyImpactFieldSubtitle("Kelas", 3), "Medan: Kelas \u2022 Templat v3");
}

TEST(DependencyImpactDialogTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        // Seven entries with the second archived bring the overflow line, the tag and the
        // destructive button into one picture.
        DependencyImpactDialog dialog(deletion(7, 1));
        dialog.show();
        QApplication::processEvents();
        EXPECT_TRUE(test::matchesThemedReference(dialog.grab().toImage(), "dependency_impact_dialog", look.dark, look.malay));
    }
}

TEST(ConnectionLinkLimitDialogTest, SaysEveryLinkIdIsTakenAndClosesWithOk) {
    // The dialog is made without being opened, so its labels and button can be checked before exec
    // blocks.
    const auto dialog = makeConnectionLinkLimitDialog(nullptr);
    EXPECT_EQ(dialog->windowTitle(), "No Link IDs Available");
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("Delete or disconnect at least one connected form bundle before adding another one. "
                               "Link IDs are limited from #A-0 to #Z-9."));
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    whenModalOpens<QDialog>([](QDialog& open) { open.findChildren<QPushButton*>().front()->click(); });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
}

}  // namespace
}  // namespace dependency_impact_dialog_test
}  // namespace sk
