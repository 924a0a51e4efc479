/*
 * Gives a test what it needs to export saved records to PDF and to look for known content in the
 * result. The small helpers make images and PDFs of solid colours, which can be attached to a
 * record or put in its header, and pixelsNear and allText then find colours and texts in what was
 * rendered or read back. The fixture builds its stores and services before the exporter that is
 * handed them, and its export methods wait for the task, so a test gets a plain Result.
 * Attachments and header settings have to be in place before the export is called.
 */
#pragma once

#include "application/assets/custom_header_asset_service.h"
#include "application/attachments/attachment_store_fixture.h"
#include "application/await_task.h"
#include "application/export/pdf/box_element.h"
#include "application/export/pdf/saved_record_pdf_exporter.h"
#include "application/export/scripted_export_platform.h"
#include "application/images/attachment_processing_service.h"
#include "application/images/image_compression_service.h"
#include "application/images/image_fixtures.h"
#include "domain/entities/custom_header_settings_json.h"
#include "pdf_test_support.h"

#include <memory>

// What the tests of the saved-record PDF share: an exporter over a real attachment store and
// header image store in a temporary folder, with stand-ins for the statistics and the charts.
namespace sk::test {

inline const QColor kLogoRed(229, 57, 53);
// Any two of these colours, kLogoRed included, lie at least 83 steps apart in some channel, so no
// pixel can count as two of them in pixelsNear.
inline const QList<QColor> kAttachedPageColours = {QColor(30, 136, 229), QColor(67, 160, 71), QColor(251, 140, 0)};

inline QByteArray solidPng(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return encoded(image, "PNG");
}

// A PDF of one A5 page per colour, each filled with its colour.
inline QByteArray colouredPagesPdf(const QList<QColor>& colours) {
    pdf::PdfDocument document(pdf::test::testFonts());
    for (const QColor& colour : colours) {
        pdf::PageTheme theme;
        theme.size = QSizeF(420, 595);
        // The box is as large as the page, so the colour reaches the edges.
        document.addPage(theme, pdf::box({.width = 420, .height = 595, .fill = colour}));
    }
    return document.save().getOrThrow();
}

// How many pixels of `image` lie within a few steps of `colour`.
inline int pixelsNear(const QImage& image, const QColor& colour, const QRect& area) {
    int count = 0;
    // QRect::bottom() is the last row inside the rectangle, hence <=. An area may run past the
    // right or bottom edge of the image and is cut there, but it must not start at a negative x or
    // y.
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y) {
        for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // All three channels have to be less than 12 away: for a red of 229 the pixels from
            // 218 to 240 pass.
            if (std::abs(pixel.red() - colour.red()) < 12 && std::abs(pixel.green() - colour.green()) < 12 &&
                std::abs(pixel.blue() - colour.blue()) < 12) {
                ++count;
            }
        }
    }
    return count;
}

// The caller gives the page count; pages are read from index 0 and their lines joined in page
// order, so zero pages give an empty string.
inline QString allText(pdf::test::PdfReader& reader, int pages) {
    QStringList lines;
    for (int page = 0; page < pages; ++page) lines += reader.lines(page);
    return lines.join(QLatin1Char('\n'));
}

// The statistics service of a test: every statistics field gets `model` (none: no model).
class FixedStatisticsModels final : public ReportStatisticsModelBuilder {
public:
    std::shared_ptr<const StatisticsRenderModel> model;

    Built buildRecordModel(const QList<FormField>&, const FormField&, const StatisticsRecordRows&) const override {
        // Without a model the second value is false; with one it tells whether the breakdown has
        // rows.
        return {model, model && !model->breakdown.isEmpty()};
    }
};

class SavedRecordPdfFixture : public AttachmentStoreFixture {
protected:
    Result<SavedRecordPdf, SavedRecordPdfExportError> exportOf(const SavedRecord& record,
                                                               SavedRecordPdfOptions options = {},
                                                               PdfExportCancelCheck isCancelled = {}) {
        return awaitTask(exporter.exportSingle(record, std::move(options), std::move(isCancelled)));
    }

    Result<SavedRecordPdf, SavedRecordPdfExportError> exportBatchOf(const QList<SavedRecord>& records,
                                                                    SavedRecordPdfOptions options = {}) {
        return awaitTask(exporter.exportBatch(records, std::move(options)));
    }

    // ASSERT_TRUE needs a function returning void, and a failure leaves this helper only: the
    // calling test runs on unless it checks for fatal failures itself.
    void attach(const QString& fieldId, const QByteArray& bytes, const QString& mime, const QString& name,
                const QString& recordId = QStringLiteral("record-1")) {
        ASSERT_TRUE(attachments.addAttachment({recordId, fieldId, bytes, mime, name, std::nullopt, std::nullopt}).isSuccess());
    }

    // A custom header of a school logo at the left and the form's title in the centre.
    void useCustomHeader(SavedRecord& record) {
        const QByteArray logo = solidPng(64, 64, kLogoRed);
        // The logo is stored first because the settings below refer to it by the hash the store
        // returns. If storing fails, the record stays unchanged.
        const auto stored = headerAssets.storePreparedImage(logo, "image/png", std::nullopt);
        ASSERT_TRUE(stored.isSuccess());
        Json settings = Json::parse(R"({"contentCount":2,"blocks":[
            {"id":"l","position":"left","label":"School","field":{"id":"logo","type":"image","options":{}}},
            {"id":"c","position":"center","label":"","field":{"id":"title","type":"label",
             "options":{"title":"Sekolah Kebangsaan Taman Melati","subtitle":"Term 1"}}}]})");
        // blocks[0] is the left block. Its byteLength is the size of the encoded PNG, while width
        // and height are the 64 pixels given to solidPng.
        settings["blocks"][0]["field"]["options"]["asset"] =
            Json{{"sha256", stored.value().sha256.toStdString()}, {"mimeType", "image/png"}, {"byteLength", logo.size()},
                 {"width", 64}, {"height", 64}};
        record.templateSnapshot.headerEnabled = true;
        record.templateSnapshot.customHeaderEnabled = true;
        record.templateSnapshot.customHeaderSettings = customHeaderSettingsFromJson(settings);
    }

    // Members are built in the order of declaration: processing takes images, headerAssets takes
    // processing, and the exporter comes last because it takes the others.
    ImageCompressionService images;
    AttachmentProcessingService processing{images};
    CustomHeaderAssetService headerAssets{dataFolder(), processing};
    FixedStatisticsModels statistics;
    pdf::PdfDocumentFactory documents;
    ScriptedChartCapture charts;
    SavedRecordPdfExporter exporter{{&attachments, &headerAssets, statistics, charts, documents, clock, QTimeZone::utc()}};
};

}  // namespace sk::test
