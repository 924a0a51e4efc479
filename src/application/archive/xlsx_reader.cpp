/*
 * Turns the bytes of a workbook's ZIP into sheets of rows and cells. readXlsxWorkbook works in a
 * fixed order: the sheet list, the relations that map ids to part paths, the shared strings if
 * there are any, then the sheet parts, because a sheet is found through its relation and its cells
 * name shared strings by position. Each part is walked forward once by a QXmlStreamReader, and the
 * first failure ends the read with no partial workbook. The row and cell allowances are counters
 * in readXlsxWorkbook, lent by reference to one SheetRows per sheet, so they run down across the
 * workbook.
 */
#include "application/archive/xlsx_reader.h"

#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>

#include <algorithm>

namespace sk {
namespace {

const QString kWorkbookPart = QStringLiteral("xl/workbook.xml");
const QString kWorkbookRelations = QStringLiteral("xl/_rels/workbook.xml.rels");
const QString kSharedStrings = QStringLiteral("xl/sharedStrings.xml");

using XlsxResult = Result<XlsxWorkbook, XlsxReadError>;

// Takes the line and message from the reader's present state, so call it while the reader still
// stands at its error.
XlsxReadError badXml(const QString& part, const QXmlStreamReader& xml) {
    return {XlsxReadError::Kind::badXml, std::nullopt,
            QStringLiteral("%1 line %2: %3").arg(part).arg(xml.lineNumber()).arg(xml.errorString())};
}

// A workbook's parts never declare a DTD; one that does could expand entities of its own without
// bound, so the reader stops there as at malformed XML.
QXmlStreamReader::TokenType readNextRefusingDtd(QXmlStreamReader& xml) {
    // Raising the error makes atEnd() true, so the callers' loops stop and their hasError() check
    // reports badXml. The returned token is still DTD, which no caller takes for an element.
    // readRow and readCell advance without this check because XML allows a DTD only before the
    // root element.
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::DTD) xml.raiseError(QStringLiteral("a DTD is not allowed"));
    return token;
}

// A part's bytes; a missing part is reported as one, other failures as the ZIP's.
Result<QByteArray, XlsxReadError> partBytes(ZipArchive& archive, const QString& part) {
    // The archive is not const here: a read adds to its count of inflated bytes, so the parts of
    // one workbook share one total.
    auto bytes = archive.read(part);
    if (bytes.isSuccess()) return Success(std::move(bytes.value()));
    if (bytes.error().kind == ZipError::Kind::missingEntry)
        return Failure(XlsxReadError{XlsxReadError::Kind::missingPart, std::nullopt, part});
    // Keeps the ZipError beside the part's path; toText dereferences it for this kind.
    return Failure(XlsxReadError{XlsxReadError::Kind::zip, bytes.error(), part});
}

// The detail reads like "xl/sharedStrings.xml: more than 2000000 strings".
XlsxReadError overLimit(const QString& part, const QString& what) {
    return {XlsxReadError::Kind::overLimit, std::nullopt, part + QStringLiteral(": ") + what};
}

XlsxReadError outsideSheet(const QString& part, const QString& what) {
    return {XlsxReadError::Kind::outsideSheet, std::nullopt, part + QStringLiteral(": ") + what};
}

// The text of every <t> below the current element, up to its end; phonetic runs left out. None,
// with the reader's error raised, when it grows past `maxLength`.
std::optional<QString> joinedText(QXmlStreamReader& xml, qsizetype maxLength) {
    // Depth starts at 1 for the element the caller stands on and reaches 0 at its end tag. In
    // <si><r><t>a</t></r><r><t>b</t></r></si> it goes to 2 at each <r> and back to 1 after it, the
    // text grows to "ab", and </si> ends the loop.
    QString text;
    int depth = 1;
    // While this is above 0, a <t> is walked as an ordinary element: its start and end tags move
    // the depth, and its text is dropped.
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = readNextRefusingDtd(xml);
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == QLatin1String("rPh")) ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0) {
                // readElementText also consumes the matching end tag, so the EndElement branch
                // never sees it. The decrement below makes up for that; without it the loop would
                // run on past the caller's element.
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
                // Exactly maxLength code units still pass. The reader's own error state is left
                // untouched here, so a caller must test the optional: hasError() would not show
                // the overrun.
                if (text.size() > maxLength) return std::nullopt;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == QLatin1String("rPh")) --phonetic;
        }
    }
    // Malformed XML also ends the loop, and the text so far is returned as a value. The callers'
    // hasError() check after their own loops turns that into a failure.
    return text;
}

// A sheet as the workbook lists it; relationId is the key into the map that readRelations builds.
struct SheetReference {
    QString name;
    QString relationId;
};

// The result keeps document order, which is the order maxSheets counts in. <sheet name="Data"
// sheetId="1" r:id="rId1"/> gives {"Data", "rId1"}: the whole local name is compared, so sheetId
// does not match "id".
Result<std::vector<SheetReference>, XlsxReadError> readSheetList(const QByteArray& bytes) {
    std::vector<SheetReference> sheets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (readNextRefusingDtd(xml) != QXmlStreamReader::StartElement || xml.name() != QLatin1String("sheet")) continue;
        const auto attributes = xml.attributes();
        QString relation;
        for (const QXmlStreamAttribute& attribute : attributes) {
            // r:id, whatever prefix the workbook binds to the relationships namespace.
            if (attribute.name() == QLatin1String("id")) relation = attribute.value().toString();
        }
        sheets.push_back({attributes.value(QStringLiteral("name")).toString(), relation});
    }
    if (xml.hasError()) return Failure(badXml(kWorkbookPart, xml));
    return Success(std::move(sheets));
}

// Relation id → part path ("rId1" → "xl/worksheets/sheet1.xml").
Result<QHash<QString, QString>, XlsxReadError> readRelations(const QByteArray& bytes) {
    QHash<QString, QString> targets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (readNextRefusingDtd(xml) == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship")) {
            QString target = xml.attributes().value(QStringLiteral("Target")).toString();
            // Relative targets are resolved against the workbook's folder, and ZIP paths carry no
            // leading slash: "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both become
            // "xl/worksheets/sheet1.xml".
            target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            // A repeated Id replaces the earlier target.
            targets.insert(xml.attributes().value(QStringLiteral("Id")).toString(), target);
        }
    }
    if (xml.hasError()) return Failure(badXml(kWorkbookRelations, xml));
    return Success(std::move(targets));
}

// A string's place in the list is the number cells refer to it by, so an <si> without text must
// still append an empty string, or the later ones would shift.
Result<QStringList, XlsxReadError> readSharedStrings(const QByteArray& bytes, const XlsxReadLimits& limits) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (readNextRefusingDtd(xml) != QXmlStreamReader::StartElement || xml.name() != QLatin1String("si")) continue;
        // Tested before the next string is read, so exactly maxSharedStrings entries are accepted.
        if (strings.size() >= limits.maxSharedStrings)
            return Failure(overLimit(kSharedStrings, QStringLiteral("more than %1 strings").arg(limits.maxSharedStrings)));
        auto text = joinedText(xml, limits.maxValueLength);
        if (!text)
            return Failure(overLimit(kSharedStrings, QStringLiteral("a string longer than %1").arg(limits.maxValueLength)));
        strings.append(std::move(*text));
    }
    if (xml.hasError()) return Failure(badXml(kSharedStrings, xml));
    return Success(std::move(strings));
}

// "AB12" → 27 (the column of AB); -1 when the reference names no column, kXlsxMaxColumns when it
// names one past the sheet's last (counted no further, so no length of letters overflows).
int columnOf(QStringView reference) {
    // Letters are digits 1 to 26 in base 26, made zero-based at the end. "AB" gives 1, then 1 * 26
    // + 2 = 28, so 27; "XFD" gives 24, 630, 16384, so 16383, the last column.
    int column = 0;
    qsizetype letters = 0;
    for (const QChar c : reference) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) break;
        column = column * 26 + (c.unicode() - 'A' + 1);
        ++letters;
        // The returned value is the first index outside the sheet, which readRow's range check
        // refuses.
        if (column > kXlsxMaxColumns) return kXlsxMaxColumns;
    }
    return letters == 0 ? -1 : column - 1;
}

// Gives the shortest text that reads back as the same double, so "2.50" becomes "2.5" and "12.0"
// becomes "12". Both conversions use the C locale, whatever the user's is. Text that is no number
// comes back unchanged.
QString numberText(const QString& stored) {
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? QString::number(value, 'g', QLocale::FloatingPointShortest) : stored;
}

// The rows and cells of one sheet part, kept within what the limits leave.
class SheetRows {
public:
    // Apart from the bytes, the arguments are kept as references and must outlive the object. The
    // two counters are the caller's and are reduced in place.
    SheetRows(const QByteArray& bytes, const QString& part, const QStringList& shared, const XlsxReadLimits& limits,
              qsizetype& rowsLeft, qsizetype& cellsLeft)
        : xml_(bytes), part_(part), shared_(shared), limits_(limits), rowsLeft_(rowsLeft), cellsLeft_(cellsLeft) {}

    // Good for one call, since the rows are moved out. A recorded limit failure is reported ahead
    // of an XML error, because it stops the loops with the XML half read.
    Result<std::vector<XlsxRow>, XlsxReadError> read() {
        while (!failure_ && !xml_.atEnd()) {
            if (readNextRefusingDtd(xml_) == QXmlStreamReader::StartElement && xml_.name() == QLatin1String("row"))
                readRow();
        }
        if (failure_) return Failure(*failure_);
        if (xml_.hasError()) return Failure(badXml(part_, xml_));
        return Success(std::move(rows_));
    }

private:
    void readRow() {
        // A row without a number follows the one before it.
        const QXmlStreamAttributes attributes = xml_.attributes();
        // A view into the local attributes above, which therefore has to stay alive while the row
        // number is checked and reported.
        const QStringView written = attributes.value(QStringLiteral("r"));
        bool ok = false;
        const qint64 number = written.toLongLong(&ok);
        // r="5" gives index 4. Without r, the first row is 0 and a later one follows the last row
        // kept. A number that does not parse is refused below rather than counted on, as are r="0"
        // (index -1) and r="1048577" (index 1048576).
        const qint64 index = ok ? number - 1 : (rows_.empty() ? 0 : rows_.back().index + 1);
        if ((!ok && !written.isEmpty()) || index < 0 || index >= kXlsxMaxRows) {
            const QString shown = written.isEmpty() ? QString::number(index + 1) : written.left(20).toString();
            failure_ = outsideSheet(part_, QStringLiteral("row %1").arg(shown));
            return;
        }
        // Tested before the row is kept, so exactly maxRows rows pass. A row without cells uses up
        // one as well.
        if (rowsLeft_ == 0) {
            failure_ = overLimit(part_, QStringLiteral("more than %1 rows").arg(limits_.maxRows));
            return;
        }
        --rowsLeft_;
        XlsxRow row{static_cast<int>(index), {}};
        // Starting at -1 puts a first cell without a reference in column 0.
        int lastColumn = -1;
        // Ends at </row>, which holds only because each child element is consumed up to its end,
        // by skipCurrentElement or by readCell.
        while (!failure_ && xml_.readNextStartElement()) {
            if (xml_.name() != QLatin1String("c")) {
                xml_.skipCurrentElement();
                continue;
            }
            const int given = columnOf(xml_.attributes().value(QStringLiteral("r")));
            const int column = given < 0 ? lastColumn + 1 : given;
            if (column >= kXlsxMaxColumns) {
                failure_ = outsideSheet(part_, QStringLiteral("a column past XFD in row %1").arg(index + 1));
                return;
            }
            // Set before the columnsRead test, so passed-over cells still move the position on:
            // after a cell in D, one without a reference lands in E.
            lastColumn = column;
            if (column >= limits_.columnsRead) {
                xml_.skipCurrentElement();
                continue;
            }
            // Cells passed over above do not use up this allowance.
            if (cellsLeft_ == 0) {
                failure_ = overLimit(part_, QStringLiteral("more than %1 cells").arg(limits_.maxCells));
                return;
            }
            --cellsLeft_;
            auto cell = readCell(column);
            // An empty result means readCell has already set failure_, which stops read() too.
            if (!cell) return;
            row.cells.push_back(std::move(*cell));
        }
        // The file may list cells in any order. The stable sort keeps two cells of one column in
        // file order, so XlsxRow::cell finds the first of them.
        std::stable_sort(row.cells.begin(), row.cells.end(),
                         [](const XlsxCell& a, const XlsxCell& b) { return a.column < b.column; });
        rows_.push_back(std::move(row));
    }

    // The cell the reader stands on (<c>), up to its end.
    std::optional<XlsxCell> readCell(int column) {
        // Copied before the loop moves on, since the attributes belong to the reader's current
        // token.
        const QString type = xml_.attributes().value(QStringLiteral("t")).toString();
        XlsxCell cell{column, std::nullopt};
        std::optional<QString> stored;
        const auto tooLong = [this] {
            failure_ = overLimit(part_, QStringLiteral("a value longer than %1").arg(limits_.maxValueLength));
            return std::nullopt;
        };
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("v")) {
                stored = xml_.readElementText();
                if (stored->size() > limits_.maxValueLength) return tooLong();
            } else if (xml_.name() == QLatin1String("is")) {
                auto text = joinedText(xml_, limits_.maxValueLength);
                if (!text) return tooLong();
                cell.value = std::move(*text);
            } else {
                xml_.skipCurrentElement();
            }
        }
        // Inline text wins over a <v>. A cell with neither is still returned, without a value, so
        // it stays listed in its row.
        if (cell.value || !stored) return cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = stored->toInt(&ok);
            // An index that does not parse or lies outside the list leaves the cell without a
            // value; the read goes on.
            if (ok && index >= 0 && index < shared_.size()) cell.value = shared_[index];
        } else if (type == QLatin1String("b")) {
            cell.value = *stored == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("inlineStr")) {
            cell.value = *stored;
        } else {
            // Takes cells with no type and types not named above. Stored text that is not numeric
            // passes through numberText unchanged.
            cell.value = numberText(*stored);
        }
        return cell;
    }

    QXmlStreamReader xml_;
    const QString& part_;
    const QStringList& shared_;
    const XlsxReadLimits& limits_;
    // What is left for the whole workbook, not for this sheet.
    qsizetype& rowsLeft_;
    qsizetype& cellsLeft_;
    std::vector<XlsxRow> rows_;
    // The first sheet or limit failure met; the loops test it to stop early. XML errors stay in
    // the reader instead.
    std::optional<XlsxReadError> failure_;
};

}  // namespace

// The pointer leads into cells and holds until that vector is changed.
const XlsxCell* XlsxRow::cell(int column) const {
    const auto found = std::find_if(cells.cbegin(), cells.cend(), [column](const XlsxCell& c) { return c.column == column; });
    return found == cells.cend() ? nullptr : &*found;
}

QString toText(const XlsxReadError& error) {
    switch (error.kind) {
        // Both places that build this kind fill in error.zip.
        case XlsxReadError::Kind::zip: return QStringLiteral("XlsxReadError.zip: ") + toText(*error.zip);
        case XlsxReadError::Kind::missingPart: return QStringLiteral("XlsxReadError.missingPart: ") + error.detail;
        case XlsxReadError::Kind::badXml: return QStringLiteral("XlsxReadError.badXml: ") + error.detail;
        case XlsxReadError::Kind::outsideSheet: return QStringLiteral("XlsxReadError.outsideSheet: ") + error.detail;
        case XlsxReadError::Kind::overLimit: return QStringLiteral("XlsxReadError.overLimit: ") + error.detail;
    }
    return error.detail;
}

XlsxResult readXlsxWorkbook(QByteArray bytes, const XlsxReadLimits& limits) {
    auto opened = ZipArchive::open(std::move(bytes), limits.zip);
    if (opened.isFailure()) return Failure(XlsxReadError{XlsxReadError::Kind::zip, opened.error(), {}});
    ZipArchive& archive = opened.value();

    const auto workbook = partBytes(archive, kWorkbookPart);
    if (workbook.isFailure()) return Failure(workbook.error());
    const auto sheetList = readSheetList(workbook.value());
    if (sheetList.isFailure()) return Failure(sheetList.error());
    const auto relationBytes = partBytes(archive, kWorkbookRelations);
    if (relationBytes.isFailure()) return Failure(relationBytes.error());
    const auto relations = readRelations(relationBytes.value());
    if (relations.isFailure()) return Failure(relations.error());
    QStringList shared;
    // The part is optional. Without it the list stays empty, and a cell that refers to a shared
    // string ends up without a value.
    if (archive.contains(kSharedStrings)) {
        const auto sharedBytes = partBytes(archive, kSharedStrings);
        if (sharedBytes.isFailure()) return Failure(sharedBytes.error());
        auto strings = readSharedStrings(sharedBytes.value(), limits);
        if (strings.isFailure()) return Failure(strings.error());
        shared = std::move(strings.value());
    }

    XlsxWorkbook read;
    qsizetype rowsLeft = limits.maxRows;
    qsizetype cellsLeft = limits.maxCells;
    for (const SheetReference& reference : sheetList.value()) {
        // Sheets past the limit are left out without an error, and their parts are never read.
        if (static_cast<int>(read.sheets.size()) >= limits.maxSheets) break;
        // An unknown id gives an empty path. The failure then names the sheet, as there is no part
        // path to name.
        const QString part = relations.value().value(reference.relationId);
        if (part.isEmpty()) return Failure(XlsxReadError{XlsxReadError::Kind::missingPart, std::nullopt, reference.name});
        const auto sheetBytes = partBytes(archive, part);
        if (sheetBytes.isFailure()) return Failure(sheetBytes.error());
        auto rows = SheetRows(sheetBytes.value(), part, shared, limits, rowsLeft, cellsLeft).read();
        if (rows.isFailure()) return Failure(rows.error());
        read.sheets.push_back({reference.name, std::move(rows.value())});
    }
    return Success(std::move(read));
}

}  // namespace sk
