/*
 * Compares screenshots of a saved record's page with themed reference images, for each pairing of
 * a look with one of four views. A case installs theme and texts, stores a tinted reading log and
 * opens it at a size that suits the view. The drawer is opened through the controller before the
 * page is grabbed. The PDF preview is a modal dialog, so its picture is taken inside the handler
 * that answers it and compared after the dialog has closed.
 */
#include "features/records/saved_record_detail_screen_fixture.h"

#include "features/records/record_pdf_preview_sheet.h"
#include "features/records/saved_record_detail_controller.h"
#include "features/records/saved_record_pdf_preview_controller.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/pdf_preview/zoomable_pdf_preview.h"
#include "ui/texts/text_set_installer.h"
#include "ui/themed_reference_image.h"

#include <gtest/gtest.h>

namespace sk {
namespace saved_record_detail_look_test {
namespace {

enum class View { wide, narrow, drawer, preview };

struct PageLook {
    test::Look look;
    View view;
};

std::vector<PageLook> pageLooks() {
    std::vector<PageLook> looks;
    for (const test::Look& look : test::kAllLooks)
        for (View view : {View::wide, View::narrow, View::drawer, View::preview}) looks.push_back({look, view});
    return looks;
}

std::string viewName(View view) {
    switch (view) {
        case View::wide: return "wide";
        case View::narrow: return "narrow";
        case View::drawer: return "drawer";
        case View::preview: return "preview";
    }
    return "";
}

class SavedRecordDetailLook : public test::SavedRecordDetailScreenFixture,
                              public ::testing::WithParamInterface<PageLook> {
protected:
    // The page goes while the theme and texts are still installed: this class's members are
    // destroyed before the base destructor, which would otherwise be the one to reset the screen.
    ~SavedRecordDetailLook() override { screen.reset(); }

    ::testing::AssertionResult looksLike(const QImage& shot) {
        const std::string name = "saved_record_detail_" + viewName(GetParam().view);
        return test::matchesThemedReference(shot, name.c_str(), GetParam().look.dark, GetParam().look.malay);
    }
    QImage grabPage() {
        // A focus frame or a blinking caret would make the picture depend on the moment it was
        // taken.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        animation.advanceMilliseconds(2000);
        QApplication::processEvents();
        return screen->grab().toImage();
    }

    std::optional<test::InstalledTheme> theme;
    std::optional<TextSetInstaller> texts;
};

TEST_P(SavedRecordDetailLook, ThePageLooksAsDesigned) {
    // Theme and texts are installed before open(), so the page is built with them in place.
    theme.emplace(GetParam().look.dark);
    texts.emplace();
    texts->use(test::localeOf(GetParam().look.malay));
    keepTinted(keepReadingLog());
    const View view = GetParam().view;
    open("r1", view == View::narrow ? QSize(560, 900) : QSize(1100, 900));
    if (view == View::drawer) {
        screen->controller().setDrawerOpen(true);
        settle();
    }
    if (view != View::preview) {
        EXPECT_TRUE(looksLike(grabPage()));
        return;
    }
    QImage shot;
    // The answer is set before showPdfPreview(), which returns only after the dialog is done; the
    // handler therefore fills shot before the comparison below reads it.
    env.desktop.answerModal([&](QDialog& dialog) {
        auto& sheet = static_cast<RecordPdfPreviewSheet&>(dialog);
        sheet.resize(screen->size());
        // The failure: the PDF's pages are drawn by background workers, at no fixed moment.
        render.release(true);
        spinUntil([&] { return !screen->content()->preview().state().isLoading; });
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        shot = sheet.grab().toImage();
        return int(QDialog::Rejected);
    });
    screen->content()->showPdfPreview();
    EXPECT_TRUE(looksLike(shot));
}

INSTANTIATE_TEST_SUITE_P(AllLooks, SavedRecordDetailLook, ::testing::ValuesIn(pageLooks()), [](const auto& row) {
    std::string view = viewName(row.param.view);
    // Gives the case name a capital after the underscore, such as "Wide" for View::wide.
    view[0] = static_cast<char>(std::toupper(view[0]));
    return test::lookName(row.param.look) + "_" + view;
});

}  // namespace
}  // namespace saved_record_detail_look_test
}  // namespace sk
