// The worst file each reader of outside files may be handed, read once per iteration, beside the
// same reader on a small honest file. Run one case at a time under /usr/bin/time -v to read its
// peak memory (see bench/README.md):
//
//   /usr/bin/time -v build/bench/hostile_readers_bench --benchmark_filter='BM_RecordPackageBomb$'
#include "application/archive/vasorec_package_codec.h"
#include "application/archive/zip_archive.h"
#include "application/archive/zip_file_writer.h"
#include "application/documents/pdf_reader.h"
#include "application/export/pdf/pdf_page_rasterizer.h"
#include "application/images/pdf_first_page.h"
#include "application/import/student_import.h"
#include "core/time/system_time_zone.h"
#include "support/hand_made_zip.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace sk {
namespace {

QTemporaryDir& folder() {
    static QTemporaryDir made;
    return made;
}

QString written(const QString& name, const QByteArray& bytes) {
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
    return path;
}

QByteArray workbook(const QByteArray& sheetData, const QByteArray& sharedStrings) {
    ZipWriter zip;
    zip.add("xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\" xmlns:r=\"urn:r\"/></sheets></workbook>");
    zip.add("xl/_rels/workbook.xml.rels",
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    zip.add("xl/sharedStrings.xml", "<sst>" + sharedStrings + "</sst>");
    zip.add("xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>");
    return zip.finish().value();
}

void importEachTime(benchmark::State& state, const QString& path, bool expectNames) {
    for (auto _ : state) {
        const StudentImportResult result = StudentImportUtils::importFromPath(path);
        if (expectNames == result.names.isEmpty()) state.SkipWithError("unexpected outcome");
        benchmark::DoNotOptimize(result);
    }
}

// Yardstick: a class of 40 in a workbook.
void BM_WorkbookOfAClass(benchmark::State& state) {
    QByteArray rows;
    for (int row = 1; row <= 40; ++row)
        rows += "<row r=\"" + QByteArray::number(row) + "\"><c t=\"inlineStr\"><is><t>Pelajar " + QByteArray::number(row) +
                "</t></is></c></row>";
    importEachTime(state, written("class.xlsx", workbook(rows, {})), true);
}

// Every row it may hold points at the longest shared string a cell may hold.
void BM_WorkbookOfOneLongSharedStringInEveryRow(benchmark::State& state) {
    QByteArray rows;
    for (int row = 1; row <= StudentImportUtils::kMaxWorkbookRows; ++row)
        rows += "<row r=\"" + QByteArray::number(row) + "\"><c t=\"s\"><v>0</v></c></row>";
    importEachTime(state, written("long_shared.xlsx", workbook(rows, "<si><t>" + QByteArray(32'767, 'x') + "</t></si>")), true);
}

// A file written a piece at a time, so that the input never counts in the process's peak memory.
QString streamed(const QString& name, const QByteArray& head, qsizetype pieces,
                 const std::function<QByteArray(qsizetype)>& piece, const QByteArray& foot) {
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(head) != head.size()) std::abort();
    for (qsizetype i = 0; i < pieces; ++i)
        if (const QByteArray bytes = piece(i); file.write(bytes) != bytes.size()) std::abort();
    if (file.write(foot) != foot.size()) std::abort();
    return path;
}

// Parts as large as they may be: shared strings of nearly 20 MB, and a sheet of nearly 20 MB in
// as many rows as the import reads, each row naming one of 4,000 students again (so that no cap
// on names ends the read early) and holding cells beside column A, which are passed over. Made
// on disk member by member before anything is measured.
void BM_WorkbookOfTheLargestParts(benchmark::State& state) {
    constexpr std::int64_t kPart = StudentImportUtils::kMaxWorkbookPartBytes - 4096;
    constexpr qsizetype kRows = StudentImportUtils::kMaxWorkbookRows;
    const QByteArray sharedString = "<si><t>" + QByteArray(90, 's') + "</t></si>";
    const qsizetype strings = std::min<qsizetype>(kPart / sharedString.size(), StudentImportUtils::kMaxSharedStrings);
    const QString stringsFile = streamed("largest_strings.xml", "<sst>", strings,
                                         [&](qsizetype i) {
                                             return "<si><t>" + QByteArray::number(i) + QByteArray(80, 's') + "</t></si>";
                                         },
                                         "</sst>");
    const QByteArray cell = "<c><v>1</v></c>";
    const QByteArray cells = cell.repeated((kPart / kRows - 64) / cell.size());
    const QString sheetFile = streamed("largest_sheet.xml", "<worksheet><sheetData>", kRows,
                                       [&](qsizetype i) {
                                           const QByteArray row = QByteArray::number(i + 1);
                                           return "<row r=\"" + row + "\"><c t=\"s\"><v>" + QByteArray::number(i % 4000) +
                                                  "</v></c>" + cells + "</row>";
                                       },
                                       "</sheetData></worksheet>");
    ZipFileWriter zip;
    zip.addMemberBytes("xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" r:id=\"rId1\" xmlns:r=\"urn:r\"/></sheets></workbook>");
    zip.addMemberBytes("xl/_rels/workbook.xml.rels",
                       "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    zip.addMemberFile("xl/sharedStrings.xml", stringsFile);
    zip.addMemberFile("xl/worksheets/sheet1.xml", sheetFile);
    const QString path = folder().filePath("largest_parts.xlsx");
    if (zip.finish(path).isFailure()) std::abort();
    importEachTime(state, path, true);
}

// A CSV file as large as one may be, one quoted field.
void BM_CsvOfOneFieldOfMegabytes(benchmark::State& state) {
    const QByteArray csv = "\"" + QByteArray(StudentImportUtils::kMaxFileBytes - 10, 'y') + "\",4B\n";
    importEachTime(state, written("one_field.csv", csv), true);
}

// A TXT file as large as one may be: the same short name over and over.
void BM_TextOfOneNameRepeated(benchmark::State& state) {
    importEachTime(state, written("repeated.txt", QByteArray("Ab\n").repeated(StudentImportUtils::kMaxFileBytes / 3)), true);
}

void decodeEachTime(benchmark::State& state, const QByteArray& bytes, bool expectSuccess) {
    for (auto _ : state) {
        const auto decoded = VasoRecPackageCodec::decode(bytes);
        if (decoded.isSuccess() != expectSuccess) state.SkipWithError("unexpected outcome");
        benchmark::DoNotOptimize(decoded);
    }
}

// Yardstick: a package of one record with a photo of 1 MB.
void BM_RecordPackageOfOnePhoto(benchmark::State& state) {
    QByteArray photo(1024 * 1024, '\0');
    for (qsizetype i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>((i * 2654435761u) >> 13);
    decodeEachTime(state, VasoRecPackageCodec::encodeArchive(Json::parse(R"({"version":2,"records":[]})"), {{"blobs/a", photo}}).value(), true);
}

// A package of under 2 MB whose member inflates to 1.5 GiB behind a declared size of 1,000 bytes.
void BM_RecordPackageBomb(benchmark::State& state) {
    decodeEachTime(state, test::handMadeZip({{"export.json", "{}"}, {"blobs/a", {}, 1536LL * 1024 * 1024, 1000}}), false);
}

// The same member declaring its 1.5 GiB.
void BM_RecordPackageDeclaringGigabytes(benchmark::State& state) {
    decodeEachTime(state, test::handMadeZip({{"export.json", "{}"}, {"blobs/a", {}, 1536LL * 1024 * 1024}}), false);
}

// As many members as a package may hold, each of a few bytes.
void BM_RecordPackageOfTheMostMembers(benchmark::State& state) {
    std::vector<test::HandMadeMember> members{{"export.json", "{}"}};
    for (int i = 1; i < 65'535; ++i) members.push_back({"blobs/" + QString::number(i), "x"});
    decodeEachTime(state, test::handMadeZip(members), true);
}

QByteArray onePagePdf(QSizeF points) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(points, QPageSize::Point));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
    }
    return bytes;
}

// The thumbnail and the page picture of a PDF, as the attachment and the export make them.
void renderEachTime(benchmark::State& state, QSizeF points) {
    const PdfReader* reader = pdfReader();
    if (!reader) {
        state.SkipWithError("the document module is missing");
        return;
    }
    const QByteArray pdf = onePagePdf(points);
    for (auto _ : state) {
        const auto document = reader->open(pdf);
        const QImage thumbnail = document->render(0, pdfThumbnailPixels(document->pagePointSize(0)));
        const QImage page = document->render(0, pdf::pageRasterPixels(document->pagePointSize(0)));
        if (thumbnail.isNull() || page.isNull()) state.SkipWithError("not rendered");
        benchmark::DoNotOptimize(page);
    }
}

// Yardstick: an A4 page.
void BM_PdfOfAnA4Page(benchmark::State& state) { renderEachTime(state, {595, 842}); }

// A few hundred bytes declaring the largest page a PDF may have.
void BM_PdfOfTheLargestPage(benchmark::State& state) { renderEachTime(state, {14'400, 14'400}); }

BENCHMARK(BM_WorkbookOfAClass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkbookOfOneLongSharedStringInEveryRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkbookOfTheLargestParts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvOfOneFieldOfMegabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextOfOneNameRepeated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordPackageOfOnePhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordPackageBomb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordPackageDeclaringGigabytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordPackageOfTheMostMembers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfOfAnA4Page)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfOfTheLargestPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sk

int main(int argc, char** argv) {
    // As the program does at its start.
    sk::readSystemTimeZoneOnce();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
