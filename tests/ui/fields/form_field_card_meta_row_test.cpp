/*
 * Checks where a card's meta row places its ordinal, title, more-info button and mark, and which
 * of them it leaves out. The layout tests wrap a row in ShownRow at a fixed width of 420 px and
 * compare the geometries of its children, so they depend on the layout having run first. The last
 * test puts a full row inside a padded card, with a composite title from requiredTitle, and
 * compares the rendered image with a reference for each look.
 */
#include "ui/fields/form_field_card_meta_row.h"

#include "ui/fields/field_type_icon_widget.h"
#include "ui/fields/form_field_more_info_button.h"
#include "ui/fields/form_field_ordinal.h"
#include "ui/fields/required_badge.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>

#include <gtest/gtest.h>

namespace sk {
namespace form_field_card_meta_row_test {
namespace {

// A row laid out at a card's width.
struct ShownRow {
    // Sizes and shows the row, then processes events so that the layout has been applied. Without
    // that the x() and geometry() checks could read positions from before the layout.
    explicit ShownRow(FormFieldCardMetaRow* made) : row(made) {
        row->resize(420, row->sizeHint().height());
        row->show();
        QApplication::processEvents();
    }
    // Owns the row, which is built without a parent; a const ShownRow still gives access to a
    // changeable row.
    std::unique_ptr<FormFieldCardMetaRow> row;
};

TEST(FormFieldCardMetaRowTest, WithoutAnOrdinalItStartsWithTheTitle) {
    auto* title = new QLabel("Attendance");
    const ShownRow shown(new FormFieldCardMetaRow(title, nullptr, {}));
    EXPECT_EQ(shown.row->ordinalBadge(), nullptr);
    EXPECT_EQ(title->x(), 0);
}

TEST(FormFieldCardMetaRowTest, TheOrdinalComesFirstAnd8PxBeforeTheTitle) {
    auto* title = new QLabel("Attendance");
    const ShownRow shown(new FormFieldCardMetaRow(title, nullptr, {.ordinal = 4}));
    ASSERT_NE(shown.row->ordinalBadge(), nullptr);
    EXPECT_EQ(shown.row->ordinalBadge()->text(), "04");
    EXPECT_EQ(shown.row->ordinalBadge()->x(), 0);
    // QRect::right() is the last pixel inside the rectangle, so the next free one is right() + 1.
    // A badge at x 0 that is 20 px wide has right() 19, which puts the title at 19 + 1 + 8 = 28.
    EXPECT_EQ(title->x(), shown.row->ordinalBadge()->geometry().right() + 1 + 8);
}

TEST(FormFieldCardMetaRowTest, ABlankMoreInfoTextAndNoMarkLeaveOnlyTheTitle) {
    auto* title = new QLabel("Attendance");
    // The description is set while the more-info text is only blanks, so this also shows that a
    // description alone gives no button.
    const ShownRow shown(new FormFieldCardMetaRow(title, nullptr, {.moreInfo = QString("  \n "), .description = "Why"}));
    EXPECT_EQ(shown.row->moreInfoButton(), nullptr);
    EXPECT_EQ(shown.row->findChildren<QAbstractButton*>().size(), 0);
    EXPECT_EQ(title->geometry().right() + 1, shown.row->width()) << "the title takes the whole width";
}

TEST(FormFieldCardMetaRowTest, AMoreInfoTextAndAMarkGiveTheButtonThen6PxThenTheMark) {
    auto* title = new QLabel("Attendance");
    auto* mark = new FieldTypeIconWidget(FormFieldType::classSelector, 20);
    const ShownRow shown(new FormFieldCardMetaRow(title, mark, {.ordinal = 2, .moreInfo = QString("Mark late after 8:00")}));
    FormFieldMoreInfoButton* button = shown.row->moreInfoButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEditable());
    EXPECT_EQ(button->displayedNote(), "Mark late after 8:00");
    EXPECT_EQ(button->x(), title->geometry().right() + 1 + 8);
    EXPECT_EQ(mark->x(), button->geometry().right() + 1 + 6);
    // The mark ends at the row's right edge, so spare width goes to the title and not to a gap
    // after the mark.
    EXPECT_EQ(mark->geometry().right() + 1, shown.row->width());
}

TEST(FormFieldCardMetaRowTest, AMarkAloneFollowsTheTitleAfter8Px) {
    auto* title = new QLabel("Attendance");
    auto* mark = new FieldTypeIconWidget(FormFieldType::classSelector, 20);
    const ShownRow shown(new FormFieldCardMetaRow(title, mark, {}));
    EXPECT_EQ(shown.row->moreInfoButton(), nullptr);
    EXPECT_EQ(mark->x(), title->geometry().right() + 1 + 8);
}

// The common field card's head: number, label with its Required pill 8 px after it, the more-info
// button and the field type as the mark.
QWidget* requiredTitle(const QString& label) {
    auto* title = new QWidget;
    auto* layout = new QHBoxLayout(title);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* text = new QLabel(label);
    QFont font = text->font();
    font.setPixelSize(16);
    font.setWeight(QFont::DemiBold);
    text->setFont(font);
    layout->addWidget(text);
    layout->addWidget(new RequiredBadge);
    // The stretch takes the spare width, so the pill stays 8 px after the label when the title is
    // given more room.
    layout->addStretch(1);
    return title;
}

TEST(FormFieldCardMetaRowTest, LooksAsDesignedInEachThemeAndLanguage) {
    for (const test::Look look : test::kAllLooks) {
        // Theme and texts are installed before the widgets are built and stay in place until the
        // image has been compared at the end of the pass.
        const test::InstalledTheme theme(look.dark);
        TextSetInstaller texts;
        texts.use(test::localeOf(look.malay));
        QWidget card;
        card.setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(&card);
        layout->setContentsMargins(16, 12, 16, 12);
        layout->addWidget(new FormFieldCardMetaRow(
            requiredTitle(look.malay ? "Kehadiran" : "Attendance"), new FieldTypeIconWidget(FormFieldType::classSelector, 20),
            {.ordinal = 3, .moreInfo = QString("Mark late after 8:00"), .description = QString("Morning roll call")}));
        card.resize(420, card.sizeHint().height());
        card.show();
        QApplication::processEvents();
        // At rest: not the button that happens to take the focus when the window shows.
        if (QWidget* focused = card.focusWidget()) focused->clearFocus();
        EXPECT_TRUE(test::matchesThemedReference(card.grab().toImage(), "form_field_card_meta_row", look.dark, look.malay));
    }
}

}  // namespace
}  // namespace form_field_card_meta_row_test
}  // namespace sk
