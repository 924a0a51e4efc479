/*
 * Checks that a PdfDocumentFactory loads its fonts a single time and keeps the outcome, good or
 * bad, for the themes and documents asked of it later.
 */
#include "application/export/pdf/pdf_document_factory.h"

#include "support/temp_dir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace sk::pdf {
namespace pdf_document_factory_test {
namespace {

TEST(PdfDocumentFactoryTest, TheFontsAreLoadedOnceAndSharedByEveryDocument) {
    PdfDocumentFactory factory;
    const auto first = factory.theme();
    ASSERT_TRUE(first.isSuccess());
    // Compares addresses, so a second load that gave an equal theme would still fail.
    EXPECT_EQ(factory.theme().value().get(), first.value().get());
    const auto document = factory.createDocument();
    ASSERT_TRUE(document.isSuccess());
    EXPECT_EQ(document.value().pageCount(), 0);
}

TEST(PdfDocumentFactoryTest, AFailedLoadStaysFailedForTheFactorysLife) {
    const sk::test::TempDir folder;  // not the PDF tests' own sk::pdf::test
    const QString symbols = QString::fromStdString((folder / "NotoSansSymbols2-Regular.ttf").string());
    const FontFiles noto = FontFiles::debianNoto();
    // The folder holds no symbols file yet, so the first load fails.
    PdfDocumentFactory factory({noto.regular, noto.bold, symbols});

    const auto first = factory.createDocument();
    ASSERT_TRUE(first.isFailure());
    ASSERT_TRUE(QFile::copy(noto.symbols, symbols));  // the file appears later: too late
    // By now a fresh load would find the file. Getting the first error again shows that the stored
    // result is used.
    const auto second = factory.createDocument();
    ASSERT_TRUE(second.isFailure());
    EXPECT_EQ(second.error(), first.error());
}

}  // namespace
}  // namespace pdf_document_factory_test
}  // namespace sk::pdf
