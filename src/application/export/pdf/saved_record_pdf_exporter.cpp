/*
 * Turns saved records into one A4 PDF, working with exceptions inside and Result values at the
 * edge. The public exports run a throwing coroutine through attemptExport, which sorts the outcome
 * into a PDF, a cancellation or a failure text. Each record is prepared first (attachments,
 * blocks, statistics pictures, then bands) and its pages are added to the document as one flow.
 * The pages of attached PDFs follow after the last record, and the document is saved at the end.
 * Saving draws the bands again, so prepared records stay alive until then.
 */
#include "application/export/pdf/saved_record_pdf_exporter.h"

#include "application/assets/custom_header_asset_service.h"
#include "application/export/export_field_visibility.h"
#include "application/export/pdf/appended_pdf_pages.h"
#include "application/export/pdf/box_element.h"
#include "application/export/pdf/pdf_batch_summary.h"
#include "application/export/pdf/page_break_element.h"
#include "application/export/pdf/pdf_class_selector_table.h"
#include "application/export/pdf/pdf_field_blocks.h"
#include "application/export/pdf/record_page_bands.h"
#include "application/export/pdf/text_element.h"
#include "application/export/report_export_layout.h"
#include "core/logging/log.h"
#include "core/time/clock.h"

#include <stdexcept>
#include <variant>

namespace sk {
namespace {

const QString kSavedRecordPdfExporterLog = QStringLiteral("SavedRecordPdfExporter");
constexpr double kSideMargin = 40;
constexpr double kBlockGap = 14;
// Artwork heights for templates that set none of their own.
constexpr double kHeaderArtworkFallbackPt = 80;
constexpr double kFooterArtworkFallbackPt = 60;

// A failure of the PDF writer inside an export; its text names what failed.
class PdfGenerationFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString orientationName(pdf::PageOrientation orientation) {
    return orientation == pdf::PageOrientation::portrait ? QStringLiteral("portrait") : QStringLiteral("landscape");
}

// The top and bottom margins are 0 because the header and footer bands supply that space
// themselves, falling back to 40 pt when they have nothing to show.
pdf::PageTheme recordPageTheme(pdf::PageOrientation orientation) {
    pdf::PageTheme theme;
    theme.size = pdf::PageTheme::a4Size(orientation);
    theme.margins = {kSideMargin, 0, kSideMargin, 0};
    return theme;
}

// Only tells which blocks ask for a new page; buildRecordContent decides whether a break is really
// placed.
bool startsNewPage(const ReportExportBlock& block) {
    const auto* nonData = std::get_if<ReportNonDataBlock>(&block);
    return nonData && (nonData->field.type == FormFieldType::section || nonData->field.type == FormFieldType::pageBreak);
}

// Picks the builder by the kind of block held. An empty result means the block draws nothing in
// the body, and buildRecordContent then leaves out its gap as well.
std::vector<pdf::Element> elementsOf(const ReportExportBlock& block, const SavedRecord& record,
                                     const RecordAttachmentExportData& attachments,
                                     const CapturedStatistics& statistics, double contentWidth, double contentHeight) {
    if (const auto* common = std::get_if<ReportCommonFieldBlock>(&block)) {
        return commonFieldBlockElements(*common, attachments, record, contentWidth);
    }
    if (const auto* nonData = std::get_if<ReportNonDataBlock>(&block)) {
        return nonDataBlockElements(*nonData, record, contentWidth);
    }
    if (const auto* table = std::get_if<ReportClassSelectorBlock>(&block)) {
        return classSelectorBlockElements(*table, attachments, contentWidth, contentHeight);
    }
    if (const auto* chart = std::get_if<ReportStatisticsBlock>(&block)) {
        return statisticsBlockElements(*chart, statistics.value(chart->field.id), contentWidth);
    }
    return {};  // the custom footer is drawn in the footer band
}

// Returns a copy of the first footer block, so a later one in the list has no effect.
std::optional<ReportCustomFooterBlock> findCustomFooterBlock(const QList<ReportExportBlock>& blocks) {
    for (const ReportExportBlock& block : blocks) {
        if (const auto* footer = std::get_if<ReportCustomFooterBlock>(&block)) return *footer;
    }
    return std::nullopt;
}

// What an export that failed inside says: the kind of failure and its text.
template <class Attempt>
QCoro::Task<std::variant<SavedRecordPdf, SavedRecordPdfExportError, QString>> attemptExport(Attempt attempt) {
    // Both the call and the await are inside the try, so a throw at either point ends in one of
    // the handlers. The handlers run from specific to general: PdfGenerationFailure is itself a
    // std::exception, and placed after the last handler it would lose its "PdfError: " prefix.
    try {
        auto exporting = attempt();
        SavedRecordPdf made = co_await std::move(exporting);
        co_return made;
    } catch (const SavedRecordPdfExportCancelled&) {
        // An error without a `failure` is what cancelled() reads as a cancellation.
        co_return SavedRecordPdfExportError{};
    } catch (const PdfGenerationFailure& error) {
        co_return QStringLiteral("PdfError: ") + QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        co_return QStringLiteral("Exception: ") + QString::fromUtf8(error.what());
    }
}

}  // namespace

// Everything a record's pages are laid out from. The bands borrow the record and the attachment
// data, so a prepared record never moves.
struct SavedRecordPdfExporter::PreparedRecord {
    const SavedRecord* record = nullptr;
    RecordAttachmentExportData attachments;
    QList<ReportExportBlock> blocks;
    CapturedStatistics statistics;
    RecordPageBands bands;
};

std::vector<pdf::Element> buildRecordContent(const SavedRecord& record, const RecordAttachmentExportData& attachments,
                                             const QList<ReportExportBlock>& blocks,
                                             const CapturedStatistics& statistics, double contentWidth,
                                             double contentHeight) {
    // This returns before the title is added, so a record without blocks shows the sentence alone,
    // even when its template shows the title.
    if (blocks.isEmpty()) {
        return {pdf::text(QStringLiteral("No form fields available in this record."),
                          {.size = 11, .colour = QColor(0x61, 0x61, 0x61)})};
    }
    std::vector<pdf::Element> content;
    if (record.templateSnapshot.showFormTitleInPdf) {
        content.push_back(pdf::text(record.templateSnapshot.title, {.size = 14, .bold = true}));
        content.push_back(pdf::gap(12));
    }
    // The title leaves this false, so a section that comes first stays on the title's page instead
    // of leaving the title alone on a page.
    bool placedSincePageStart = false;
    for (const ReportExportBlock& block : blocks) {
        // For blocks A, section S and B that each draw something, the content is A, break, S, 14
        // pt gap, B. Clearing the flag keeps the gap from being placed at the top of the new page.
        if (startsNewPage(block) && placedSincePageStart) {
            content.push_back(pdf::pageBreak());
            placedSincePageStart = false;
        }
        std::vector<pdf::Element> elements =
            elementsOf(block, record, attachments, statistics, contentWidth, contentHeight);
        // Skipping before the gap keeps two gaps from meeting around a block that draws nothing.
        // If such a block asked for a new page, its break has already been placed and stays.
        if (elements.empty()) continue;
        if (placedSincePageStart) content.push_back(pdf::gap(kBlockGap));
        for (pdf::Element& element : elements) content.push_back(std::move(element));
        placedSincePageStart = true;
    }
    return content;
}

SavedRecordPdfExporter::SavedRecordPdfExporter(SavedRecordPdfExporterParts parts) : parts_(std::move(parts)) {}

// The task works on the exporter itself, so the exporter must live until the task has finished.
QCoro::Task<Result<SavedRecordPdf, SavedRecordPdfExportError>> SavedRecordPdfExporter::exportSingle(
    SavedRecord record, SavedRecordPdfOptions options, PdfExportCancelCheck isCancelled) const {
    // The lambda borrows the parameters, and exportOrThrow takes them by reference. They were
    // passed by value into this coroutine's frame, so they last through the await below.
    auto attempt = attemptExport([&] { return exportOrThrow(record, options, isCancelled); });
    auto outcome = co_await std::move(attempt);
    if (auto* made = std::get_if<SavedRecordPdf>(&outcome)) co_return Success{std::move(*made)};
    // A cancellation is passed on without a log line; only real failures are logged as severe.
    if (auto* cancelled = std::get_if<SavedRecordPdfExportError>(&outcome)) co_return Failure{*cancelled};
    const QString failure = std::get<QString>(outcome);
    log({QStringLiteral("exportSingle failed recordId=%1 error=%2").arg(record.id, failure), kSavedRecordPdfExporterLog,
         LogLevel::severe, failure, QString()});
    co_return Failure{SavedRecordPdfExportError{ExportError::pdfGeneration(failure)}};
}

QCoro::Task<Result<SavedRecordPdf, SavedRecordPdfExportError>> SavedRecordPdfExporter::exportBatch(
    QList<SavedRecord> records, SavedRecordPdfOptions options) const {
    // Checked before anything is created or logged, so an empty batch gets its own error, not a
    // pdfGeneration one.
    if (records.isEmpty()) co_return Failure{SavedRecordPdfExportError{ExportError::noRecords()}};
    auto attempt = attemptExport([&] { return exportBatchOrThrow(records, options); });
    auto outcome = co_await std::move(attempt);
    if (auto* made = std::get_if<SavedRecordPdf>(&outcome)) co_return Success{std::move(*made)};
    if (auto* cancelled = std::get_if<SavedRecordPdfExportError>(&outcome)) co_return Failure{*cancelled};
    const QString failure = std::get<QString>(outcome);
    log({QStringLiteral("exportBatch failed error=%1").arg(failure), kSavedRecordPdfExporterLog, LogLevel::severe,
         failure, QString()});
    co_return Failure{SavedRecordPdfExportError{ExportError::pdfGeneration(failure)}};
}

// The steps depend on each other: the statistics pictures are captured from the built blocks, and
// the bands take their images from the loaded attachments and the custom footer from the blocks.
// `record` and `warnings` are borrowed across the awaits and must outlive the task; `record` is
// also kept in the result.
QCoro::Task<std::unique_ptr<SavedRecordPdfExporter::PreparedRecord>> SavedRecordPdfExporter::prepareRecord(
    const SavedRecord& record, QStringList hiddenFieldIds, const SavedRecordPdfOptions& options,
    QStringList* warnings, const PdfExportCancelCheck& isCancelled) const {
    // Held on the heap so that handing the pointer on, as the batch does into its vector, leaves
    // the address stored in `bands.attachments` valid.
    auto prepared = std::make_unique<PreparedRecord>();
    prepared->record = &record;
    auto loading = loadRecordAttachmentData(parts_.attachments, record, options, warnings, isCancelled);
    prepared->attachments = co_await std::move(loading);
    // Asked again after each long wait, so that a cancellation that came meanwhile stops the
    // export before the next step begins.
    throwIfCancelled(isCancelled);

    prepared->blocks = buildReportExportBlocks(record, hiddenFieldIds, parts_.statistics, parts_.localZone);
    auto capturing = captureStatisticsImages(prepared->blocks, parts_.charts, isCancelled);
    prepared->statistics = co_await std::move(capturing);
    throwIfCancelled(isCancelled);

    const TemplateSnapshot& snapshot = record.templateSnapshot;
    RecordPageBands& bands = prepared->bands;
    bands.record = &record;
    bands.attachments = &prepared->attachments;
    // A separate map: the header images added below do not appear among the record's own
    // attachment images.
    bands.headerImages = prepared->attachments.imagesBySha256;
    bands.headerSettings = headerEdgeSettings(snapshot, options.orientation);
    bands.footerSettings = footerEdgeSettings(snapshot, options.orientation);
    // A custom header and header artwork exclude each other. With customHeaderEnabled set, the
    // template's header image is not loaded at all.
    if (options.includeTemplateHeader && snapshot.headerEnabled) {
        if (snapshot.customHeaderEnabled) {
            bands.customHeader = snapshot.customHeaderSettings;
            const QHash<QString, QImage> headerImages = loadCustomHeaderImages(snapshot.customHeaderSettings);
            for (auto image = headerImages.cbegin(); image != headerImages.cend(); ++image) {
                // Inserting replaces an entry with the same key, so where both maps hold an image
                // under one hash, the header's copy is the one drawn.
                bands.headerImages.insert(image.key(), image.value());
            }
        } else {
            bands.headerArtwork = createArtworkAsset(snapshot.headerImage, options.orientation,
                                                     snapshot.headerHeightPt.value_or(kHeaderArtworkFallbackPt));
        }
    }
    // Artwork is made only when no custom footer is enabled, since the custom footer takes its
    // place in the band.
    if (options.includeTemplateFooter && snapshot.footerEnabled && !snapshot.customFooterEnabled) {
        bands.footerArtwork = createArtworkAsset(snapshot.footerImage, options.orientation,
                                                 snapshot.footerHeightPt.value_or(kFooterArtworkFallbackPt));
    }
    // The custom footer arrives as a block among the fields. elementsOf draws nothing for it in
    // the body, and here it goes to the band instead.
    bands.customFooter = findCustomFooterBlock(prepared->blocks);
    throwIfCancelled(isCancelled);
    // Both must agree: the options can switch off the template's page numbers but cannot add them
    // to a template without them.
    bands.pageNumbers = options.includePageNumbers && snapshot.pageNumbersEnabled;
    co_return prepared;
}

void SavedRecordPdfExporter::addRecordPages(pdf::PdfDocument& document, const PreparedRecord& prepared,
                                            const SavedRecordPdfOptions& options) const {
    const SavedRecord& record = *prepared.record;
    const RecordPageBands& bands = prepared.bands;
    // The band callbacks hold a reference into `prepared`, not a copy, and the document calls them
    // again when it is saved, long after this method has returned.
    pdf::PageFlow flow{recordPageTheme(options.orientation), {},
                       [&bands](const pdf::PageContext& page) { return bands.header(page); },
                       [&bands](const pdf::PageContext& page) { return bands.footer(page); }};
    flow.theme.background = [&bands](const pdf::PageContext& page) { return bands.background(page); };
    const double contentWidth = flow.theme.contentWidth();
    log(QStringLiteral("Adding record pages recordId=%1 segments=1 totalBlocks=%2").arg(record.id).arg(prepared.blocks.size()),
        kSavedRecordPdfExporterLog);
    log(QStringLiteral("Adding segment recordId=%1 landscape=false blocks=%2 contentWidth=%3")
            .arg(record.id)
            .arg(prepared.blocks.size())
            .arg(contentWidth, 0, 'f', 1),
        kSavedRecordPdfExporterLog);
    // The content comes last because its builders need the width and height it must fit.
    // contentHeightOf works from the flow's theme and bands, which therefore have to be set before
    // this call.
    flow.content = buildRecordContent(record, prepared.attachments, prepared.blocks, prepared.statistics, contentWidth,
                                      document.contentHeightOf(flow));
    const auto added = document.addFlow(flow);
    // attemptExport catches this and turns it into the failure text of the export.
    if (added.isFailure()) throw PdfGenerationFailure(added.error().message.toStdString());
}

QCoro::Task<SavedRecordPdf> SavedRecordPdfExporter::exportOrThrow(const SavedRecord& record,
                                                                  const SavedRecordPdfOptions& options,
                                                                  const PdfExportCancelCheck& isCancelled) const {
    const TemplateSnapshot& snapshot = record.templateSnapshot;
    const QSizeF page = pdf::PageTheme::a4Size(options.orientation);
    log(QStringLiteral("exportSingle start recordId=%1 templateTitle=%2 templateVersion=%3 orientation=%4 pageFormat=%5x%6")
            .arg(record.id, snapshot.title, snapshot.version ? QString::number(*snapshot.version) : QStringLiteral("null"),
                 orientationName(options.orientation))
            .arg(page.width())
            .arg(page.height()),
        kSavedRecordPdfExporterLog);
    // Asked before the document is created, so an export cancelled beforehand does no drawing
    // work.
    throwIfCancelled(isCancelled);
    pdf::PdfDocument document = createDocument();

    SavedRecordPdf result;
    // The list holds this record alone, so whether an empty field is hidden depends only on this
    // record. The warnings go straight into `result`, which stays in this coroutine's frame during
    // the awaits.
    auto preparing = prepareRecord(record, resolveGloballyHiddenEmptyFieldIds({record}), options, &result.warnings,
                                   isCancelled);
    // Has to live past save() below, because the bands read the record and the attachment images
    // again there.
    const std::unique_ptr<PreparedRecord> prepared = co_await std::move(preparing);
    addRecordPages(document, *prepared, options);
    if (!prepared->attachments.appendedPdfBytes.isEmpty()) {
        auto appending = appendPdfAttachments(&document, prepared->attachments.appendedPdfBytes, &result.warnings,
                                              isCancelled);
        co_await std::move(appending);
    }
    // Saving takes no cancel check, so the question is put on both sides of it. A cancellation
    // that arrives while saving discards the finished bytes.
    throwIfCancelled(isCancelled);
    result.bytes = save(document);
    throwIfCancelled(isCancelled);
    log(QStringLiteral("exportSingle complete recordId=%1 bytes=%2 warnings=%3")
            .arg(record.id)
            .arg(result.bytes.size())
            .arg(result.warnings.size()),
        kSavedRecordPdfExporterLog);
    co_return result;
}

QCoro::Task<SavedRecordPdf> SavedRecordPdfExporter::exportBatchOrThrow(const QList<SavedRecord>& records,
                                                                       const SavedRecordPdfOptions& options) const {
    const QSizeF page = pdf::PageTheme::a4Size(options.orientation);
    log(QStringLiteral("exportBatch start recordCount=%1 orientation=%2 pageFormat=%3x%4")
            .arg(records.size())
            .arg(orientationName(options.orientation))
            .arg(page.width())
            .arg(page.height()),
        kSavedRecordPdfExporterLog);
    pdf::PdfDocument document = createDocument();
    // Added before any record, which puts the summary at the front. A batch of one record gets
    // none, even when the options ask for it.
    if (options.includeSummaryPage && records.size() > 1) {
        const auto added = document.addFlow(batchSummaryFlow(records, options, parts_.clock.now(), parts_.localZone));
        if (added.isFailure()) throw PdfGenerationFailure(added.error().message.toStdString());
    }

    SavedRecordPdf result;
    // Resolved once over the whole batch, so the records agree on their fields: one left empty in
    // the first record but filled in the second is kept in both.
    const QStringList hiddenFieldIds = resolveGloballyHiddenEmptyFieldIds(records);
    // Kept until the document is saved, which makes every record's bands again.
    std::vector<std::unique_ptr<PreparedRecord>> prepared;
    // Gathers the attached PDFs of the whole batch, in record order, so that their pages come
    // after the last record and not between records.
    QList<QByteArray> appended;
    for (const SavedRecord& record : records) {
        auto preparing = prepareRecord(record, hiddenFieldIds, options, &result.warnings, {});
        prepared.push_back(co_await std::move(preparing));
        appended += prepared.back()->attachments.appendedPdfBytes;
        addRecordPages(document, *prepared.back(), options);
    }
    if (!appended.isEmpty()) {
        auto appending = appendPdfAttachments(&document, appended, &result.warnings, {});
        co_await std::move(appending);
    }
    result.bytes = save(document);
    log(QStringLiteral("exportBatch complete recordCount=%1 bytes=%2 warnings=%3")
            .arg(records.size())
            .arg(result.bytes.size())
            .arg(result.warnings.size()),
        kSavedRecordPdfExporterLog);
    co_return result;
}

// Turns a failed Result into an exception, so the export methods can run straight through and
// leave failures to attemptExport.
pdf::PdfDocument SavedRecordPdfExporter::createDocument() const {
    auto created = parts_.documents.createDocument();
    if (created.isFailure()) throw PdfGenerationFailure(created.error().message.toStdString());
    // value() gives a reference into the local result, so without the move the return would copy
    // instead of handing the document over.
    return std::move(created.value());
}

// Lays the bands out once more, so whatever the flows' callbacks borrow must still be alive when
// this is called.
QByteArray SavedRecordPdfExporter::save(const pdf::PdfDocument& document) {
    auto saved = document.save();
    if (saved.isFailure()) throw PdfGenerationFailure(saved.error().message.toStdString());
    return std::move(saved.value());
}

// Gives the images that could be loaded, keyed by their SHA-256. An image that cannot be read or
// decoded is left out without a warning or an error, so a damaged header picture does not stop the
// export.
QHash<QString, QImage> SavedRecordPdfExporter::loadCustomHeaderImages(const CustomHeaderSettings& settings) const {
    QHash<QString, QImage> images;
    // Without the asset service the map stays empty, and the header has just the attachment images
    // to draw from.
    if (!parts_.headerAssets) return images;
    for (const HeaderImageAsset& asset : sanitizeCustomHeaderSettings(settings).imageAssets()) {
        // An image used several times in one header is read and decoded once.
        if (images.contains(asset.sha256)) continue;
        const auto bytes = parts_.headerAssets->readDisplayBytes(asset.sha256);
        if (bytes.isFailure()) continue;
        QImage image = QImage::fromData(bytes.value());
        // QImage::fromData gives a null image for bytes it cannot decode; keeping it out also
        // stops it from replacing a good attachment image of the same hash in prepareRecord.
        if (!image.isNull()) images.insert(asset.sha256, std::move(image));
    }
    return images;
}

}  // namespace sk
