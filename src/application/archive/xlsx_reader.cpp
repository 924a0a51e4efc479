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

XlsxReadError badXml(const QString& part, const QXmlStreamReader& xml) {
    return {XlsxReadError::Kind::badXml, std::nullopt,
            QStringLiteral("%1 line %2: %3").arg(part).arg(xml.lineNumber()).arg(xml.errorString())};
}

// A workbook's parts never declare a DTD; one that does could expand entities of its own without
// bound, so the reader stops there as at malformed XML.
QXmlStreamReader::TokenType readNextRefusingDtd(QXmlStreamReader& xml) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::DTD) xml.raiseError(QStringLiteral("a DTD is not allowed"));
    return token;
}

// A part's bytes; a missing part is reported as one, other failures as the ZIP's.
Result<QByteArray, XlsxReadError> partBytes(ZipArchive& archive, const QString& part) {
    auto bytes = archive.read(part);
    if (bytes.isSuccess()) return Success(std::move(bytes.value()));
    if (bytes.error().kind == ZipError::Kind::missingEntry)
        return Failure(XlsxReadError{XlsxReadError::Kind::missingPart, std::nullopt, part});
    return Failure(XlsxReadError{XlsxReadError::Kind::zip, bytes.error(), part});
}

// The text of every <t> below the current element, up to its end; phonetic runs left out.
QString joinedText(QXmlStreamReader& xml) {
    QString text;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == QLatin1String("rPh")) ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0) {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
            if (xml.name() == QLatin1String("rPh")) --phonetic;
        }
    }
    return text;
}

struct SheetReference {
    QString name;
    QString relationId;
};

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
            target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(xml.attributes().value(QStringLiteral("Id")).toString(), target);
        }
    }
    if (xml.hasError()) return Failure(badXml(kWorkbookRelations, xml));
    return Success(std::move(targets));
}

Result<QStringList, XlsxReadError> readSharedStrings(const QByteArray& bytes) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (readNextRefusingDtd(xml) == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings.append(joinedText(xml));
    }
    if (xml.hasError()) return Failure(badXml(kSharedStrings, xml));
    return Success(std::move(strings));
}

// "AB12" → 27 (the column of AB); -1 when the reference names no column.
int columnOf(QStringView reference) {
    int column = 0;
    qsizetype letters = 0;
    for (const QChar c : reference) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) break;
        column = column * 26 + (c.unicode() - 'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

QString numberText(const QString& stored) {
    bool ok = false;
    const double value = stored.toDouble(&ok);
    return ok ? QString::number(value, 'g', QLocale::FloatingPointShortest) : stored;
}

// The cell the reader stands on (<c>), up to its end.
XlsxCell readCell(QXmlStreamReader& xml, int fallbackColumn, const QStringList& shared) {
    const auto attributes = xml.attributes();
    const int column = columnOf(attributes.value(QStringLiteral("r")));
    const QString type = attributes.value(QStringLiteral("t")).toString();
    XlsxCell cell{column < 0 ? fallbackColumn : column, std::nullopt};
    std::optional<QString> stored;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("v")) {
            stored = xml.readElementText();
        } else if (xml.name() == QLatin1String("is")) {
            cell.value = joinedText(xml);
        } else {
            xml.skipCurrentElement();
        }
    }
    if (cell.value || !stored) return cell;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = stored->toInt(&ok);
        if (ok && index >= 0 && index < shared.size()) cell.value = shared[index];
    } else if (type == QLatin1String("b")) {
        cell.value = *stored == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("inlineStr")) {
        cell.value = *stored;
    } else {
        cell.value = numberText(*stored);
    }
    return cell;
}

Result<std::vector<XlsxRow>, XlsxReadError> readRows(const QByteArray& bytes, const QString& part,
                                                     const QStringList& shared) {
    std::vector<XlsxRow> rows;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (readNextRefusingDtd(xml) != QXmlStreamReader::StartElement || xml.name() != QLatin1String("row")) continue;
        bool ok = false;
        const int number = xml.attributes().value(QStringLiteral("r")).toInt(&ok);
        XlsxRow row{ok && number > 0 ? number - 1 : (rows.empty() ? 0 : rows.back().index + 1), {}};
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            const int next = row.cells.empty() ? 0 : row.cells.back().column + 1;
            row.cells.push_back(readCell(xml, next, shared));
        }
        std::stable_sort(row.cells.begin(), row.cells.end(),
                         [](const XlsxCell& a, const XlsxCell& b) { return a.column < b.column; });
        rows.push_back(std::move(row));
    }
    if (xml.hasError()) return Failure(badXml(part, xml));
    return Success(std::move(rows));
}

}  // namespace

const XlsxCell* XlsxRow::cell(int column) const {
    const auto found = std::find_if(cells.cbegin(), cells.cend(), [column](const XlsxCell& c) { return c.column == column; });
    return found == cells.cend() ? nullptr : &*found;
}

QString toText(const XlsxReadError& error) {
    switch (error.kind) {
        case XlsxReadError::Kind::zip: return QStringLiteral("XlsxReadError.zip: ") + toText(*error.zip);
        case XlsxReadError::Kind::missingPart: return QStringLiteral("XlsxReadError.missingPart: ") + error.detail;
        case XlsxReadError::Kind::badXml: return QStringLiteral("XlsxReadError.badXml: ") + error.detail;
    }
    return error.detail;
}

XlsxResult readXlsxWorkbook(QByteArray bytes, ZipLimits limits, int maxSheets) {
    auto opened = ZipArchive::open(std::move(bytes), limits);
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
    if (archive.contains(kSharedStrings)) {
        const auto sharedBytes = partBytes(archive, kSharedStrings);
        if (sharedBytes.isFailure()) return Failure(sharedBytes.error());
        auto strings = readSharedStrings(sharedBytes.value());
        if (strings.isFailure()) return Failure(strings.error());
        shared = std::move(strings.value());
    }

    XlsxWorkbook read;
    for (const SheetReference& reference : sheetList.value()) {
        if (static_cast<int>(read.sheets.size()) >= maxSheets) break;
        const QString part = relations.value().value(reference.relationId);
        if (part.isEmpty()) return Failure(XlsxReadError{XlsxReadError::Kind::missingPart, std::nullopt, reference.name});
        const auto sheetBytes = partBytes(archive, part);
        if (sheetBytes.isFailure()) return Failure(sheetBytes.error());
        auto rows = readRows(sheetBytes.value(), part, shared);
        if (rows.isFailure()) return Failure(rows.error());
        read.sheets.push_back({reference.name, std::move(rows.value())});
    }
    return Success(std::move(read));
}

}  // namespace sk
