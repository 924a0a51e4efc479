/*
 * Supplies fixed values for the data tests: timestamps made from milliseconds and one richly
 * filled form template. Nothing in it depends on the time or on chance, so two calls give equal
 * templates, and a test can store one and compare what it reads with another. The JSON reference
 * test digests the same template, so changing a value here changes that digest too.
 */
#pragma once

#include "domain/entities/form_template.h"

namespace sk::test {

// Whole milliseconds: box files keep no finer time.
inline Timestamp sampleTime(std::int64_t milliseconds) {
    // Timestamp counts microseconds: 1'700'000'100'123 ms becomes 1'700'000'100'123'000.
    return Timestamp::fromMicrosecondsSinceEpoch(milliseconds * 1000);
}

// A template that uses every stored part, already in the normalised form a read gives back
// (sanitised header and footer, artwork flags that agree with the custom and pick flags).
inline FormTemplate sampleFormTemplate() {
    FormTemplate t;
    t.id = QStringLiteral("3f2a9c4e-1b7d-4e8a-9c2f-5d6e7f8a9b0c");
    t.title = QStringLiteral("Ujian Bulanan — Matematik");
    t.code = QStringLiteral("UB1");
    t.description = QStringLiteral("Monthly test");
    t.color = 0xFF3366CCu;
    t.formNote.blocks.push_back(
        FormNoteTextBlock{QStringLiteral("n1"), QStringLiteral("**Bring** a pencil")});
    FormField score;
    score.id = QStringLiteral("1700000000001");
    score.type = FormFieldType::number;
    score.label = QStringLiteral("Score");
    score.moreInfo = QStringLiteral("Out of 100");
    score.setRequiredness(FormFieldRequirementState::required);
    score.defaultValue = Json(5.0);
    score.options = Json::parse(R"({"min":0,"max":100,"noDecimals":true})");
    score.order = 0;
    FormField remark;
    remark.id = QStringLiteral("1700000000002");
    remark.type = FormFieldType::textInput;
    remark.label = QStringLiteral("Catatan");
    remark.setRequiredness(FormFieldRequirementState::optional);
    remark.order = 1;
    // Refers to the score field by its id, so both fields have to be in the template. The value is
    // an array of a text and a number, which a codec that expects a single plain value would lose.
    remark.conditionalFieldId = score.id;
    remark.conditionalValue = Json::parse(R"(["a",1])");
    t.fields = {score, remark};
    t.tags = {QStringLiteral("maths"), QStringLiteral("ujian")};
    t.version = 3;
    t.isPinned = true;
    t.authorDeviceId = QStringLiteral("device-1");
    t.authorName = QStringLiteral("Cikgu Aminah");
    t.revisionHistory.push_back(
        FormTemplateRevision{1, sampleTime(1'700'000'000'000), FormTemplateRevisionKind::created,
                             QStringLiteral("Created form"), t.authorName, t.authorDeviceId, std::nullopt});
    t.headerEnabled = true;
    // The length is given because the seventh byte is zero; without it QByteArray would stop there
    // and keep 6 of the 8 bytes.
    t.headerImage = QByteArray("\x89PNG\r\n\x00\x01", 8);
    t.customHeaderEnabled = true;
    t.customHeaderSettings = sanitizeCustomHeaderSettings(CustomHeaderSettings{});
    t.headerFirstPageOnly = false;
    t.headerDividerEnabled = true;
    t.headerPaddingEnabled = true;
    t.headerPaddingPx = 12;
    t.headerDividerLengthPercent = 80;
    t.headerDividerColorValue = 0xFF000000u;
    t.footerEnabled = true;
    t.footerImagePickEnabled = true;
    t.customFooterSettings = sanitizeCustomFooterSettings(CustomFooterSettings{});
    t.footerDividerLengthPercent = 50;
    t.pageNumbersEnabled = true;
    t.showFormTitleInPdf = true;
    t.backgroundStartColorValue = 0xFFFFFFFFu;
    t.backgroundEndColorValue = 0x00000000u;
    t.headerHeightPt = 72.5;
    t.oneLineExportHeightPt = 40.0;
    t.createdAt = sampleTime(1'700'000'000'000);
    // The odd 123 milliseconds make a store that rounds to whole seconds fail the comparison.
    t.updatedAt = sampleTime(1'700'000'100'123);
    return t;
}

}  // namespace sk::test
