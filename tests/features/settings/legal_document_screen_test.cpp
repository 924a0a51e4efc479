/*
 * Shows a Markdown document in the legal document page and checks its text, its links and its
 * fallback sentence when there is nothing to read. The document comes from a function given to the
 * page, and links go to a recording desktop whose scripted answer decides whether a warning
 * follows. The look tests reuse the same fixture and document for every theme and language.
 */
#include "features/settings/legal_document_screen.h"
#include "features/settings/settings_screen_fixture.h"
#include "ui/installed_theme.h"
#include "ui/language.h"
#include "ui/themed_reference_image.h"

#include <QLabel>
#include <QTest>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

namespace sk {
namespace legal_document_screen_test {
namespace {

// Besides ordinary Markdown this holds the cases the page must not act on: raw HTML, a picture
// with a local file address, and a link whose scheme has no handler.
const char* const kDocument = R"(# Privacy Policy

What stays **on your computer**, in plain words.

## What sync sends

- Your forms and records
- Your settings

> Delete your data at any time.

Write to [support](mailto:support@quennet.app) or see [the broken link](nosuch:x). Code: `sk --help`.

<b>raw</b> ![a picture](file:///etc/passwd)

---

### Contact
)";

class LegalDocumentScreenTest : public test::SettingsScreenFixture {
protected:
    // Waits until either the document or the error message is visible, so it serves both outcomes.
    // The reader function returns the given bytes, and nullopt stands for a document that cannot
    // be read.
    LegalDocumentScreen& open(std::optional<QByteArray> document) {
        page = std::make_unique<LegalDocumentScreen>(LegalDocumentSeams{
            [document] { return document; }, desktop, notificationService(), router});
        page->resize(720, 900);
        page->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->document()->isVisible() || page->message()->isVisible(); }, 5000));
        return *page;
    }
    // The label holds rich text, so it is turned into plain text first. Raw HTML that was escaped
    // then reads as literal tags, while tags that took effect would vanish.
    QString shownText() const { return QTextDocumentFragment::fromHtml(page->document()->text()).toPlainText(); }

    std::unique_ptr<LegalDocumentScreen> page;
};

TEST_F(LegalDocumentScreenTest, TheMarkdownShowsAsTextWithRawHtmlAsTextAndNoPicture) {
    open(QByteArray(kDocument));
    const QString text = shownText();
    for (const char* part : {"Privacy Policy", "What stays on your computer, in plain words.", "What sync sends",
                             "Your forms and records", "Delete your data at any time.", "sk --help", "<b>raw</b>",
                             "a picture", "Contact"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(page->document()->text().contains("<img")) << "no picture is ever loaded";
    EXPECT_FALSE(text.contains("passwd"));
    EXPECT_TRUE(page->document()->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
}

TEST_F(LegalDocumentScreenTest, ALinkNothingOpensWarnsWhileThePageShowsAndNotAfterItWasLeft) {
    open(QByteArray(kDocument));
    desktop.answerOpenUrl(true);
    page->openLink("mailto:support@quennet.app");
    EXPECT_EQ(shownWarning(), std::nullopt);
    desktop.answerOpenUrlBy([](const QUrl& address) { return address.scheme() != "nosuch"; });
    page->openLink("nosuch:x");
    EXPECT_EQ(shownWarning(), "Unable to open this link right now.");
    // The warning has to be cleared here, or the check after hiding the page would find this one
    // instead of proving that no new one came.
    notifications().dismiss(notifications().state().active->id);
    page->hide();
    // A handler that throws counts as a link that did not open. With the page hidden, even that
    // gives no warning.
    desktop.answerOpenUrlBy([](const QUrl&) -> bool { throw std::runtime_error("no handler"); });
    page->openLink("nosuch:x");
    EXPECT_EQ(shownWarning(), std::nullopt);
    // A blank address is dropped before it reaches the desktop, so the list below has three
    // entries for four calls.
    page->openLink("   ");
    EXPECT_EQ(desktop.openedUrls(), QStringList({"mailto:support@quennet.app", "nosuch:x", "nosuch:x"}));
}

TEST_F(LegalDocumentScreenTest, ADocumentThatCannotBeReadShowsItsSentence) {
    open(std::nullopt);
    EXPECT_EQ(page->message()->text(), "Unable to load this document right now.");
    page->handleBackRequest();
    EXPECT_EQ(router.state().location.text(), "/settings/app-info");
}

class LegalDocumentLookTest : public LegalDocumentScreenTest, public ::testing::WithParamInterface<test::Look> {};

TEST_P(LegalDocumentLookTest, TheDocumentLooksAsDesigned) {
    const test::Look look = GetParam();
    const test::InstalledTheme theme(look.dark);
    // Set before the page is built, so its own texts come out in the chosen language. The
    // document's text is the same in both.
    ASSERT_TRUE(locale().setLocale(test::localeOf(look.malay)).isSuccess());
    open(QByteArray(kDocument));
    QApplication::processEvents();
    EXPECT_TRUE(test::matchesThemedReference(page->grab().toImage(), "legal_document", look.dark, look.malay));
}

INSTANTIATE_TEST_SUITE_P(Looks, LegalDocumentLookTest, ::testing::ValuesIn(test::kAllLooks), test::lookCaseName);

}  // namespace
}  // namespace legal_document_screen_test
}  // namespace sk
