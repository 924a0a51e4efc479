/*
 * Checks that a form's title banner vanishes for a blank title and otherwise shows trimmed,
 * unformatted, shortened text.
 */
#include "ui/fields/body/form_title_banner.h"

#include "ui/widgets/text/elided_text_label.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace sk {
namespace form_title_banner_test {
namespace {

TEST(FormTitleBanner, ABlankTitleShowsNothing) {
    FormTitleBanner banner("  \n ");
    EXPECT_EQ(banner.title(), nullptr);
    EXPECT_EQ(banner.sizeHint(), QSize(0, 0));
}

TEST(FormTitleBanner, ShowsTheTrimmedTitleInAtMostThreeLinesAsPlainText) {
    // Twelve repeats overflow three lines at width 320. The repeated part ends in a blank, hence
    // the trimmed() in the comparison below.
    const QString longTitle = QStringLiteral("<b>Weekly</b> ") + QString("attendance and homework ").repeated(12);
    FormTitleBanner banner("  " + longTitle);
    banner.resize(320, banner.heightForWidth(320));
    banner.show();
    QApplication::processEvents();
    ASSERT_NE(banner.title(), nullptr);
    EXPECT_EQ(banner.title()->text(), longTitle.trimmed());
    const QStringList lines = banner.title()->shownLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("<b>Weekly</b>"));
    // The last shown line ends in an ellipsis, although text() still holds the full title.
    EXPECT_TRUE(lines[2].endsWith(QChar(0x2026)));
}

}  // namespace
}  // namespace form_title_banner_test
}  // namespace sk
