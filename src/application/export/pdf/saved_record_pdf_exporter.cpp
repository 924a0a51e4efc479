#include "application/export/pdf/saved_record_pdf_exporter.h"

#include "application/assets/custom_header_asset_service.h"
#include "application/export/export_field_visibility.h"
#include "application/export/pdf/appended_pdf_pages.h"
#include "application/export/pdf/box_element.h"
#include "application/export/pdf/page_break_element.h"
#include "application/export/pdf/pdf_class_selector_table.h"
#include "application/export/pdf/pdf_field_blocks.h"
#include "application/export/pdf/record_page_bands.h"
#include "application/export/pdf/text_element.h"
#include "application/export/report_export_layout.h"
#include "core/logging/log.h"

#include <stdexcept>

namespace sk {
namespace {

const QString kSavedRecordPdfExporterLog = QStringLiteral("SavedRecordPdfExporter");
constexpr double kSideMargin = 40;
constexpr double kBlockGap = 14;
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

pdf::PageTheme recordPageTheme(pdf::PageOrientation orientation) {
    pdf::PageTheme theme;
    theme.size = pdf::PageTheme::a4Size(orientation);
    theme.margins = {kSideMargin, 0, kSideMargin, 0};
    return theme;
}

bool startsNewPage(const ReportExportBlock& block) {
    const auto* nonData = std::get_if<ReportNonDataBlock>(&block);
    return nonData && (nonData->field.type == FormFieldType::section || nonData->field.type == FormFieldType::pageBreak);
}

std::vector<pdf::Element> elementsOf(const ReportExportBlock& block, const SavedRecord& record,
                                     const RecordAttachmentExportData& attachments, double contentWidth) {
    if (const auto* common = std::get_if<ReportCommonFieldBlock>(&block)) {
        return commonFieldBlockElements(*common, attachments, record, contentWidth);
    }
    if (const auto* nonData = std::get_if<ReportNonDataBlock>(&block)) {
        return nonDataBlockElements(*nonData, record, contentWidth);
    }
    if (const auto* table = std::get_if<ReportClassSelectorBlock>(&block)) {
        return classSelectorBlockElements(*table, attachments, contentWidth);
    }
    return {};  // the custom footer is drawn in the footer band; statistics are not drawn yet
}

std::optional<ReportCustomFooterBlock> findCustomFooterBlock(const QList<ReportExportBlock>& blocks) {
    for (const ReportExportBlock& block : blocks) {
        if (const auto* footer = std::get_if<ReportCustomFooterBlock>(&block)) return *footer;
    }
    return std::nullopt;
}

}  // namespace

std::vector<pdf::Element> buildRecordContent(const SavedRecord& record, const RecordAttachmentExportData& attachments,
                                             const QList<ReportExportBlock>& blocks, double contentWidth) {
    if (blocks.isEmpty()) {
        return {pdf::text(QStringLiteral("No form fields available in this record."),
                          {.size = 11, .colour = QColor(0x61, 0x61, 0x61)})};
    }
    std::vector<pdf::Element> content;
    if (record.templateSnapshot.showFormTitleInPdf) {
        content.push_back(pdf::text(record.templateSnapshot.title, {.size = 14, .bold = true}));
        content.push_back(pdf::gap(12));
    }
    bool placedSincePageStart = false;
    for (const ReportExportBlock& block : blocks) {
        if (startsNewPage(block) && placedSincePageStart) {
            content.push_back(pdf::pageBreak());
            placedSincePageStart = false;
        }
        std::vector<pdf::Element> elements = elementsOf(block, record, attachments, contentWidth);
        if (elements.empty()) continue;
        if (placedSincePageStart) content.push_back(pdf::gap(kBlockGap));
        for (pdf::Element& element : elements) content.push_back(std::move(element));
        placedSincePageStart = true;
    }
    return content;
}

SavedRecordPdfExporter::SavedRecordPdfExporter(const AttachmentService* attachments,
                                               const CustomHeaderAssetService* headerAssets,
                                               const ReportStatisticsModelBuilder& statistics,
                                               pdf::PdfDocumentFactory& documents, QTimeZone localZone)
    : attachments_(attachments),
      headerAssets_(headerAssets),
      statistics_(statistics),
      documents_(documents),
      localZone_(std::move(localZone)) {}

QCoro::Task<Result<SavedRecordPdf, SavedRecordPdfExportError>> SavedRecordPdfExporter::exportSingle(
    SavedRecord record, SavedRecordPdfOptions options, PdfExportCancelCheck isCancelled) const {
    QString failure;
    try {
        auto exporting = exportOrThrow(record, options, isCancelled);
        SavedRecordPdf made = co_await std::move(exporting);
        co_return Success{std::move(made)};
    } catch (const SavedRecordPdfExportCancelled&) {
        co_return Failure{SavedRecordPdfExportError{}};
    } catch (const PdfGenerationFailure& error) {
        failure = QStringLiteral("PdfError: ") + QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        failure = QStringLiteral("Exception: ") + QString::fromUtf8(error.what());
    }
    log({QStringLiteral("exportSingle failed recordId=%1 error=%2").arg(record.id, failure), kSavedRecordPdfExporterLog,
         LogLevel::severe, failure, QString()});
    co_return Failure{SavedRecordPdfExportError{ExportError::pdfGeneration(failure)}};
}

QCoro::Task<SavedRecordPdf> SavedRecordPdfExporter::exportOrThrow(const SavedRecord& record,
                                                                  const SavedRecordPdfOptions& options,
                                                                  const PdfExportCancelCheck& isCancelled) const {
    const TemplateSnapshot& snapshot = record.templateSnapshot;
    const pdf::PageTheme theme = recordPageTheme(options.orientation);
    log(QStringLiteral("exportSingle start recordId=%1 templateTitle=%2 templateVersion=%3 orientation=%4 pageFormat=%5x%6")
            .arg(record.id, snapshot.title, snapshot.version ? QString::number(*snapshot.version) : QStringLiteral("null"),
                 orientationName(options.orientation))
            .arg(theme.size.width())
            .arg(theme.size.height()),
        kSavedRecordPdfExporterLog);
    throwIfCancelled(isCancelled);

    auto created = documents_.createDocument();
    if (created.isFailure()) throw PdfGenerationFailure(created.error().message.toStdString());
    pdf::PdfDocument document = std::move(created.value());

    SavedRecordPdf result;
    auto loading = loadRecordAttachmentData(attachments_, record, options, &result.warnings, isCancelled);
    const RecordAttachmentExportData attachments = co_await std::move(loading);
    throwIfCancelled(isCancelled);

    const QList<ReportExportBlock> blocks =
        buildReportExportBlocks(record, resolveGloballyHiddenEmptyFieldIds({record}), statistics_, localZone_);
    throwIfCancelled(isCancelled);

    RecordPageBands bands;
    bands.record = &record;
    bands.attachments = &attachments;
    bands.headerImages = attachments.imagesBySha256;
    bands.headerSettings = headerEdgeSettings(snapshot, options.orientation);
    bands.footerSettings = footerEdgeSettings(snapshot, options.orientation);
    if (options.includeTemplateHeader && snapshot.headerEnabled) {
        if (snapshot.customHeaderEnabled) {
            bands.customHeader = snapshot.customHeaderSettings;
            const QHash<QString, QImage> headerImages = loadCustomHeaderImages(snapshot.customHeaderSettings);
            for (auto image = headerImages.cbegin(); image != headerImages.cend(); ++image) {
                bands.headerImages.insert(image.key(), image.value());
            }
        } else {
            bands.headerArtwork = createArtworkAsset(snapshot.headerImage, options.orientation,
                                                     snapshot.headerHeightPt.value_or(kHeaderArtworkFallbackPt));
        }
    }
    if (options.includeTemplateFooter && snapshot.footerEnabled && !snapshot.customFooterEnabled) {
        bands.footerArtwork = createArtworkAsset(snapshot.footerImage, options.orientation,
                                                 snapshot.footerHeightPt.value_or(kFooterArtworkFallbackPt));
    }
    bands.customFooter = findCustomFooterBlock(blocks);
    throwIfCancelled(isCancelled);
    bands.pageNumbers = options.includePageNumbers && snapshot.pageNumbersEnabled;

    const double contentWidth = theme.contentWidth();
    log(QStringLiteral("Adding record pages recordId=%1 segments=1 totalBlocks=%2").arg(record.id).arg(blocks.size()),
        kSavedRecordPdfExporterLog);
    log(QStringLiteral("Adding segment recordId=%1 landscape=false blocks=%2 contentWidth=%3")
            .arg(record.id)
            .arg(blocks.size())
            .arg(contentWidth, 0, 'f', 1),
        kSavedRecordPdfExporterLog);
    pdf::PageTheme pageTheme = theme;
    pageTheme.background = [&bands](const pdf::PageContext& page) { return bands.background(page); };
    const pdf::PageFlow flow{pageTheme, buildRecordContent(record, attachments, blocks, contentWidth),
                             [&bands](const pdf::PageContext& page) { return bands.header(page); },
                             [&bands](const pdf::PageContext& page) { return bands.footer(page); }};
    const auto added = document.addFlow(flow);
    if (added.isFailure()) throw PdfGenerationFailure(added.error().message.toStdString());

    if (!attachments.appendedPdfBytes.isEmpty()) {
        auto appending = appendPdfAttachments(&document, attachments.appendedPdfBytes, &result.warnings, isCancelled);
        co_await std::move(appending);
    }
    throwIfCancelled(isCancelled);
    auto saved = document.save();
    if (saved.isFailure()) throw PdfGenerationFailure(saved.error().message.toStdString());
    throwIfCancelled(isCancelled);
    result.bytes = std::move(saved.value());
    log(QStringLiteral("exportSingle complete recordId=%1 bytes=%2 warnings=%3")
            .arg(record.id)
            .arg(result.bytes.size())
            .arg(result.warnings.size()),
        kSavedRecordPdfExporterLog);
    co_return result;
}

QHash<QString, QImage> SavedRecordPdfExporter::loadCustomHeaderImages(const CustomHeaderSettings& settings) const {
    QHash<QString, QImage> images;
    if (!headerAssets_) return images;
    for (const HeaderImageAsset& asset : sanitizeCustomHeaderSettings(settings).imageAssets()) {
        if (images.contains(asset.sha256)) continue;
        const auto bytes = headerAssets_->readDisplayBytes(asset.sha256);
        if (bytes.isFailure()) continue;
        QImage image = QImage::fromData(bytes.value());
        if (!image.isNull()) images.insert(asset.sha256, std::move(image));
    }
    return images;
}

}  // namespace sk
