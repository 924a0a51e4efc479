/*
 * Opens PDF previews over a live fill session and checks the state each one passes through and
 * ends in. Most tests hand the preview controller a fake exporter that keeps every render pending,
 * so the test decides when, in what order and with what answer it ends. The controller composes a
 * record from the fill, asks for a render and turns the answer into its state, and a cancelled or
 * superseded render must leave that state alone. The last test goes through the unreplaced preview
 * provider and looks for the picture in the rendered page.
 */
#include "state/fill/inline_fill_pdf_preview.h"

#include "state/fill/fake_saved_record_pdf_exporter.h"
#include "state/fill/inline_fill_fixture.h"
#include "state/providers/record_service_providers.h"

#include <QBuffer>
#include <QImage>
#include <QPdfDocument>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sk {
namespace inline_fill_pdf_preview_test {
namespace {

using test::fieldOf;
using test::pictureBytes;
using test::templateOf;
using test::FakeExporter;
using test::Rendered;

// Each text is different, so comparing whole states also tells which branch ended the preview.
const InlineFillPdfPreviewMessages kMessages{
    .classNotFound = "The selected class could not be found while preparing the PDF preview.",
    .generationFailed = "PDF preview could not be generated.",
    .notReady = "Complete the form until it is ready to save before opening PDF Preview.",
};

Rendered pdfOf(const char* bytes, QStringList warnings = {}) {
    return Success(SavedRecordPdf{.bytes = bytes, .warnings = std::move(warnings)});
}

// The rows of the endings table are lambdas outside the class and reach just its public members,
// so the fixture members they use are made public here.
class InlineFillPdfPreviewTest : public test::InlineFillFixture {
public:
    using InlineFillFixture::fill;
    using InlineFillFixture::start;
    using InlineFillFixture::storeClass;
    ClassGroupService& classes() { return container->read(classGroupServiceProvider); }

    // Built on the first call and then kept, so that opening, cancelling and reading the state all
    // reach the same controller. The first call also reads the fill and the record service from
    // the container of that moment.
    InlineFillPdfPreviewController& preview() {
        if (!preview_)
            preview_ = std::make_unique<InlineFillPdfPreviewController>(
                fill(), container->read(savedRecordServiceProvider), exporter.render());
        return *preview_;
    }
    const InlineFillPdfPreviewState& previewState() { return preview().state(); }

    // A template with one optional text field holding an answer: ready, and not empty.
    void startAnsweredFill() {
        start(templateOf("t1", {fieldOf("name", FormFieldType::textInput)}));
        fill().updateCommonValue("name", "Aminah");
    }

protected:
    // Members go in reverse order and before the base fixture: the controller first, then the
    // exporter it renders with, then the container with the fill. Keep the controller declared
    // last.
    FakeExporter exporter;
    std::unique_ptr<InlineFillPdfPreviewController> preview_;
};

TEST_F(InlineFillPdfPreviewTest, StartsClosedAndRendersTheComposedRecordWithThePreviewOptions) {
    startAnsweredFill();
    EXPECT_EQ(previewState(), InlineFillPdfPreviewState::closed());
    EXPECT_FALSE(previewState().blocksSaving());

    // The state is generating and the render is recorded as soon as the call returns, with no
    // event processing in between.
    preview().openPreview(kMessages);
    EXPECT_EQ(previewState(), InlineFillPdfPreviewState::generating());
    EXPECT_TRUE(previewState().blocksSaving());
    ASSERT_EQ(exporter.renders.size(), 1u);
    const FakeExporter::Render& render = *exporter.renders[0];
    EXPECT_EQ(render.record.templateRefId, "t1");
    EXPECT_EQ(render.options.orientation, pdf::PageOrientation::portrait);
    EXPECT_FALSE(render.options.includeSummaryPage);
    EXPECT_TRUE(render.options.includeTemplateHeader && render.options.includeTemplateFooter &&
                render.options.includePageNumbers);
    // Pictures of an unsaved fill are linked under its draft record id, "draft:" plus the template
    // id, so the exporter has to look there and not under the id of the composed record.
    EXPECT_EQ(render.options.attachmentRecordIdOverride, "draft:t1");

    exporter.finish(0, pdfOf("%PDF-1", {"A picture was left out"}));
    EXPECT_EQ(previewState(), InlineFillPdfPreviewState::ready("%PDF-1", {"A picture was left out"}));
    EXPECT_TRUE(previewState().blocksSaving());
    // The record was composed for the preview alone and must not reach the store.
    EXPECT_TRUE(layer->savedRecords().getAll().value().empty());
}

TEST_F(InlineFillPdfPreviewTest, OfTwoQuickPreviewsOnlyTheSecondReachesTheState) {
    startAnsweredFill();
    preview().openPreview(kMessages);
    preview().openPreview(kMessages);
    ASSERT_EQ(exporter.renders.size(), 2u);
    // Opening again cancels the earlier render but does not end it; both stay pending until the
    // test answers them.
    EXPECT_TRUE(exporter.renders[0]->isCancelled());
    EXPECT_FALSE(exporter.renders[1]->isCancelled());

    // The answers come in reverse order. A controller that took whichever came last would end up
    // showing "first".
    exporter.finish(1, pdfOf("second"));
    exporter.finish(0, pdfOf("first"));
    EXPECT_EQ(previewState().pdfBytes, "second");
    EXPECT_TRUE(exporter.renders[0]->endedCancelled);
}

TEST_F(InlineFillPdfPreviewTest, CancelWhileRenderingClosesAtOnceAndStaysClosed) {
    startAnsweredFill();
    preview().openPreview(kMessages);
    preview().cancel();
    EXPECT_EQ(previewState(), InlineFillPdfPreviewState::closed());
    EXPECT_TRUE(exporter.renders[0]->isCancelled());

    // A successful answer that arrives after the cancel must not open the preview again.
    exporter.finish(0, pdfOf("late"));
    EXPECT_EQ(previewState(), InlineFillPdfPreviewState::closed());
    EXPECT_TRUE(exporter.renders[0]->endedCancelled);
}

// How a preview ends: from the fill as the row leaves it, and the exporter's answer.
struct EndingCase {
    const char* name;
    std::function<void(InlineFillPdfPreviewTest&)> arrange;
    std::function<void(FakeExporter&)> render;  // none: the exporter is never reached
    InlineFillPdfPreviewState expected;
};

class InlineFillPdfPreviewEndingTest : public InlineFillPdfPreviewTest,
                                       public ::testing::WithParamInterface<EndingCase> {};

// The rows leave this field empty, which is what keeps the fill from being ready.
FormField requiredText() {
    FormField field = fieldOf("name", FormFieldType::textInput);
    field.setRequired(true);
    return field;
}

// The rows copy texts out of kMessages while they are initialized. Within one source file that
// happens in order of definition, so kMessages has to stay above this table.
const EndingCase kEndings[] = {
    {"AFillThatIsNotReadyGivesTheNotReadyText",
     [](InlineFillPdfPreviewTest& t) { t.start(templateOf("t1", {requiredText()})); }, nullptr,
     InlineFillPdfPreviewState::error(kMessages.notReady)},
    {"AMissingRequiredClassGivesTheNotReadyText",
     [](InlineFillPdfPreviewTest& t) {
         t.start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector,
                                           R"({"version":3,"fieldType":"text"})")}));
     },
     nullptr, InlineFillPdfPreviewState::error(kMessages.notReady)},
    {"AClassDeletedMeanwhileGivesTheClassNotFoundText",
     [](InlineFillPdfPreviewTest& t) {
         t.start(templateOf("t1", {fieldOf("cs", FormFieldType::classSelector, R"({"version":3,"fieldType":"text"})")}));
         t.storeClass("c1", 2);
         t.fill().selectClass("c1");
         // The class goes after it was selected, so the fill still holds "c1" and passes as ready;
         // the lookup of the class is what fails.
         ASSERT_TRUE(t.classes().deleteClassGroup("c1").isSuccess());
     },
     nullptr, InlineFillPdfPreviewState::error(kMessages.classNotFound)},
    {"AFillThatWouldHoldNothingGivesTheNotReadyText",
     [](InlineFillPdfPreviewTest& t) { t.start(templateOf("t1", {fieldOf("note", FormFieldType::sectionHeader)})); }, nullptr,
     InlineFillPdfPreviewState::error(kMessages.notReady)},
    {"AnExportErrorGivesItsOwnMessage", [](InlineFillPdfPreviewTest& t) { t.startAnsweredFill(); },
     [](FakeExporter& exporter) {
         // An error built around an ExportError is shown with that error's full message. The last
         // row passes one without it, which counts as a cancellation and closes the preview
         // without any text.
         exporter.finish(0, Failure(SavedRecordPdfExportError{ExportError::pdfGeneration("layout overflow")}));
     },
     InlineFillPdfPreviewState::error("Failed to generate PDF: layout overflow")},
    {"AnyOtherFailureWhileRenderingGivesTheGenerationFailedText", [](InlineFillPdfPreviewTest& t) { t.startAnsweredFill(); },
     [](FakeExporter& exporter) { exporter.fail(0); },
     InlineFillPdfPreviewState::error(kMessages.generationFailed)},
    {"TheExporterCancellingByItselfClosesThePreview", [](InlineFillPdfPreviewTest& t) { t.startAnsweredFill(); },
     [](FakeExporter& exporter) { exporter.finish(0, Failure(SavedRecordPdfExportError{})); },
     InlineFillPdfPreviewState::closed()},
};

TEST_P(InlineFillPdfPreviewEndingTest, EndsInTheExpectedState) {
    GetParam().arrange(*this);
    preview().openPreview(kMessages);
    // Rows without an answer must end inside openPreview, before a render is requested. The others
    // leave exactly one render pending for the row to answer.
    if (GetParam().render) {
        ASSERT_EQ(exporter.renders.size(), 1u);
        GetParam().render(exporter);
    } else {
        EXPECT_TRUE(exporter.renders.empty());
    }
    EXPECT_EQ(previewState(), GetParam().expected);
    EXPECT_EQ(previewState().blocksSaving(), GetParam().expected.isOpen);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// hence the long single-word row names.
INSTANTIATE_TEST_SUITE_P(Endings, InlineFillPdfPreviewEndingTest, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase>& row) { return std::string(row.param.name); });

TEST_F(InlineFillPdfPreviewTest, DroppedWhileRenderingItsPreviewWritesNothing) {
    // The container is rebuilt so that the preview provider itself creates the controller, but
    // with the fake exporter. The helper preview() would not do here: its controller belongs to
    // the test and would not be dropped by the container.
    container.reset();
    container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
        dataLayerProvider.overrideWith(*layer), clockProvider.overrideWith(clock), uuidSourceProvider.overrideWith(ids),
        timerSourceProvider.overrideWith(timers),
        inlineFillPdfPreviewProvider.overrideWith([this](Ref& ref) {
            return std::make_unique<InlineFillPdfPreviewController>(
                ref.read(inlineFillControllerProvider), ref.read(savedRecordServiceProvider), exporter.render());
        })});
    startAnsweredFill();
    {
        // The subscription keeps the provider in use. Once the block ends it, processing events
        // lets the container drop the controller while its render is still pending.
        const ProviderSubscription watching = container->listen(inlineFillPdfPreviewProvider, [] {});
        container->read(inlineFillPdfPreviewProvider).openPreview(kMessages);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(container->holds(inlineFillPdfPreviewProvider));
    ASSERT_EQ(exporter.renders.size(), 1u);
    EXPECT_TRUE(exporter.renders[0]->isCancelled());

    // The answer now arrives for a controller that no longer exists, so the render has to end as
    // cancelled without touching it.
    exporter.finish(0, pdfOf("late"));
    EXPECT_TRUE(exporter.renders[0]->endedCancelled);
    // This read creates a new controller, which must not inherit anything from the dropped one.
    EXPECT_EQ(container->read(inlineFillPdfPreviewProvider).state(), InlineFillPdfPreviewState::closed());
}

// The share of the page's pixels that are clearly red.
double redShareOfFirstPage(const QByteArray& pdf) {
    // The bytes and the buffer are declared before the document, so they outlive it; the document
    // reads from the device it was given.
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    // A PDF that cannot be loaded gives -1, which fails the caller's lower bound instead of
    // passing as a page without red.
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) return -1;
    // One pixel per point: an A4 page becomes about 595 by 842 pixels, so a share of 0.02 is
    // roughly 10,000 red pixels.
    const QImage page = document.render(0, document.pagePointSize(0).toSize()).convertToFormat(QImage::Format_RGB32);
    qsizetype red = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // The bounds leave room for slightly shifted colours: (230, 40, 40) counts, while an
            // edge blended with white such as (255, 120, 120) does not.
            if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60) ++red;
        }
    return static_cast<double>(red) / (page.width() * page.height());
}

TEST_F(InlineFillPdfPreviewTest, TheRealExporterShowsADraftPictureWithoutStoringARecord) {
    // Linked under the draft record id before the session starts, so the session finds the picture
    // as one its draft already has.
    const auto linked = attachments().addAttachment(NewAttachment{.recordEntryId = "draft:t1",
                                                                  .fieldId = "photo",
                                                                  .bytes = pictureBytes("PNG", Qt::red, 240),
                                                                  .mimeType = "image/png",
                                                                  .originalFilename = "class photo.png"});
    ASSERT_TRUE(linked.isSuccess());
    start(templateOf("t1", {fieldOf("photo", FormFieldType::image)}));
    const SavedRecordList before = layer->savedRecords().getAll().value();

    InlineFillPdfPreviewController& real = container->read(inlineFillPdfPreviewProvider);
    // Waiting below processes events, and a preview nobody watches is dropped then, so the
    // subscription has to live as long as `real` is used.
    const ProviderSubscription watching = container->listen(inlineFillPdfPreviewProvider, [] {});
    real.openPreview(kMessages);
    // An error ends the wait too, so the next assertion can print its message rather than run into
    // the deadline.
    ASSERT_TRUE(settleUntil([&] { return real.state().status != InlineFillPdfPreviewStatus::generating; }));

    ASSERT_EQ(real.state().status, InlineFillPdfPreviewStatus::ready) << real.state().errorMessage.value_or("").toStdString();
    EXPECT_TRUE(real.state().warnings.isEmpty()) << real.state().warnings.join(' ').toStdString();
    EXPECT_GT(redShareOfFirstPage(*real.state().pdfBytes), 0.02);
    EXPECT_EQ(layer->savedRecords().getAll().value(), before);
    EXPECT_TRUE(before.empty());
}

}  // namespace
}  // namespace inline_fill_pdf_preview_test
}  // namespace sk
