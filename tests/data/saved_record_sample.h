/*
 * Builds one fixed saved record, of which callers can vary only the id and the save time. Its
 * parts are tied together by ids: "s1" and "s2" name the students and key their values and notes,
 * while "f1" and "f2" name the template's fields and key the values and input states within a
 * student. A change to one of these ids has to be made in every part that uses it.
 */
#pragma once

#include "data/form_template_sample.h"
#include "domain/entities/saved_record.h"

namespace sk::test {

// A saved record that uses every stored part, already in the form a read gives back (sanitised
// header and footer, input state times in UTC).
inline SavedRecord sampleSavedRecord(
    const QString& id = QStringLiteral("7c1e2d3f-4a5b-4c6d-8e9f-0a1b2c3d4e5f"),
    std::int64_t savedAtMs = 1'710'000'000'000) {
    TemplateSnapshot t;
    t.title = QStringLiteral("Ujian Bulanan — Matematik");
    t.code = QStringLiteral("UB1");
    t.version = 3;
    t.description = QStringLiteral("Monthly test");
    t.colorValue = 0xFF3366CC;
    t.authorName = QStringLiteral("Cikgu Aminah");
    t.createdAt = sampleTime(1'700'000'000'000);
    // The first field fills every part; the second has no description and an empty settings
    // object, so both forms of each go through storage.
    t.fields = {
        FieldSnapshot{QStringLiteral("f1"), QStringLiteral("Score"), QStringLiteral("Out of 100"),
                      QStringLiteral("number"), Json::parse(R"({"min":0,"max":100,"fieldRequired":true})")},
        FieldSnapshot{QStringLiteral("f2"), QStringLiteral("Catatan"), std::nullopt,
                      QStringLiteral("textarea"), Json::object()},
    };
    t.formNote.blocks.push_back(
        FormNoteTextBlock{QStringLiteral("n1"), QStringLiteral("**Bring** a pencil")});
    t.headerEnabled = true;
    // The length is given because the bytes contain a zero. Without it QByteArray would stop there
    // and keep 6 of the 8 bytes.
    t.headerImage = QByteArray("\x89PNG\r\n\x00\x01", 8);
    t.customHeaderEnabled = true;
    t.headerImagePickEnabled = true;
    t.headerFirstPageOnly = true;
    t.headerDividerEnabled = true;
    t.headerPaddingEnabled = true;
    t.headerPaddingPx = 12;
    t.headerDividerLengthPercent = 80;
    t.headerDividerColorValue = 0xFF000000;
    t.footerEnabled = true;
    t.customFooterEnabled = true;
    t.footerImage = QByteArray("GIF89a", 6);
    t.footerPaddingPx = 35;
    t.footerDividerLengthPercent = 100;
    t.footerDividerColorValue = 0xFF112233;
    t.pageNumbersEnabled = true;
    t.showFormTitleInPdf = true;
    t.backgroundStartColorValue = 0xFFFFFFFF;
    t.backgroundEndColorValue = 0xFFEEEEEE;
    // These three heights are exact in binary floating point, so a round trip can be compared with
    // plain equality.
    t.headerHeightPt = 72.5;
    t.footerHeightPt = 36.0;
    t.oneLineExportHeightPt = 18.25;

    SavedRecord r;
    r.id = id;
    r.savedAt = sampleTime(savedAtMs);
    r.status = RecordStatus::complete;
    r.source = RecordSource::import_;
    r.sourceReference = QStringLiteral("transit_table:tt-1");
    r.editedFromRecordId = QStringLiteral("0d9c8b7a-6f5e-4d3c-2b1a-098765432100");
    // Earlier than the default save time. The input time of "f1" below also falls before it, by
    // 1,000 seconds; a caller that passes a smaller savedAtMs can upset this order.
    r.editedFromSavedAt = sampleTime(1'709'000'000'000);
    r.templateRefId = QStringLiteral("tpl-1");
    r.classRefId = QStringLiteral("class-1");
    r.templateSnapshot = t;
    r.classSnapshot = ClassSnapshot{QStringLiteral("4 Bestari")};
    // "s2" stands before "s1", so a reader that sorted the students by id would not give back an
    // equal list. "s1" also leaves out two optional parts that "s2" fills.
    r.students = {
        StudentSnapshot{QStringLiteral("s2"), QStringLiteral("Siti"), QStringLiteral("A02"), 0xFF00AA00,
                        0xFF0000AA},
        StudentSnapshot{QStringLiteral("s1"), QStringLiteral("Ali"), std::nullopt, std::nullopt, 0xFFAA0000},
    };
    // Covers a fraction, text, a list holding a null, a nested object and a plain null. "f3" and
    // "f4" are not fields of the template snapshot, so values without a matching field have to
    // survive too.
    r.valuesByStudentId = Json::parse(
        R"({"s2":{"f1":87.5,"f2":"Baik","f3":[1,"a",null],"f4":{"x":true}},"s1":{"f1":40,"f2":null}})");
    r.commonValues = Json::parse(R"({"date":"2024-03-09","teacher":"Aminah"})");
    // The empty note of "s2" is an entry of its own, different from a student with no entry.
    r.notesByStudentId = {{QStringLiteral("s1"), QStringLiteral("Absent on Monday")},
                          {QStringLiteral("s2"), QStringLiteral("")}};
    FieldInputStates states;
    states.insert(QStringLiteral("f1"), StudentFieldInputState{true, sampleTime(1'709'999'000'000)});
    states.insert(QStringLiteral("f2"), StudentFieldInputState{false, std::nullopt});
    // Only "s2" gets input states; "s1" has no entry in this map.
    r.inputStatesByStudentId.insert(QStringLiteral("s2"), states);
    r.vasoRecFileSizeBytes = 48'213;
    return r;
}

}  // namespace sk::test
