/*
 * Builds a workbook with libxlsxwriter in a temporary folder and hands back its bytes. A caller
 * asks sheet() for an index, uses it with setText() and setColumnWidth(), and calls finish() once
 * at the end. The first failure is kept in failure_ and returned by finish(), so the calls before
 * it report nothing. When no workbook could be created, sheet() still gives out indexes and
 * setText() does nothing, so callers need no checks of their own.
 */
#include "application/export/xlsx/xlsx_workbook_writer.h"

#include "core/libraries/lazy_library.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <array>

namespace sk {
namespace {

constexpr lxw_color_t kBorderColour = 0x1F2937;
// The most characters a spreadsheet cell holds. libxlsxwriter refuses a longer string with an
// error, which would fail the whole export, so setText cuts the text first.
constexpr int kMaxCellCharacters = 32'767;

// libxlsxwriter is loaded when the first workbook is made, not at start: only the exports write
// workbooks, and every library the program links is mapped and relocated before its first window.
struct XlsxWriterLibrary {
    // decltype only reads the declarations in xlsxwriter.h, so the pointer types follow the header
    // without the program having to link the library.
    decltype(&workbook_new_opt) newWorkbook = nullptr;
    decltype(&workbook_close) closeWorkbook = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&workbook_add_format) addFormat = nullptr;
    decltype(&format_set_bold) setBold = nullptr;
    decltype(&format_set_font_size) setFontSize = nullptr;
    decltype(&format_set_font_color) setFontColour = nullptr;
    decltype(&format_set_pattern) setPattern = nullptr;
    decltype(&format_set_bg_color) setBackgroundColour = nullptr;
    decltype(&format_set_border) setBorder = nullptr;
    decltype(&format_set_border_color) setBorderColour = nullptr;
    decltype(&format_set_bottom) setBottom = nullptr;
    decltype(&format_set_bottom_color) setBottomColour = nullptr;
    decltype(&format_set_text_wrap) setTextWrap = nullptr;
    decltype(&format_set_align) setAlign = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_write_blank) writeBlank = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&lxw_strerror) errorText = nullptr;
    bool complete = false;  // every function above was found
};

const XlsxWriterLibrary& xlsxWriterLibrary() {
    // Filled on the first call and kept for the life of the program, a failed load included, so a
    // later workbook does not try again.
    static const XlsxWriterLibrary functions = [] {
        // The pointers found here are used after this object is gone, so they depend on the
        // library staying mapped when it is destroyed.
        LazyLibrary library(QStringLiteral("xlsxwriter"), 4);
        XlsxWriterLibrary found;
        library.find("workbook_new_opt", found.newWorkbook);
        library.find("workbook_close", found.closeWorkbook);
        library.find("workbook_add_worksheet", found.addWorksheet);
        library.find("workbook_add_format", found.addFormat);
        library.find("format_set_bold", found.setBold);
        library.find("format_set_font_size", found.setFontSize);
        library.find("format_set_font_color", found.setFontColour);
        library.find("format_set_pattern", found.setPattern);
        library.find("format_set_bg_color", found.setBackgroundColour);
        library.find("format_set_border", found.setBorder);
        library.find("format_set_border_color", found.setBorderColour);
        library.find("format_set_bottom", found.setBottom);
        library.find("format_set_bottom_color", found.setBottomColour);
        library.find("format_set_text_wrap", found.setTextWrap);
        library.find("format_set_align", found.setAlign);
        library.find("worksheet_write_string", found.writeString);
        library.find("worksheet_write_blank", found.writeBlank);
        library.find("worksheet_set_column", found.setColumn);
        library.find("lxw_strerror", found.errorText);
        found.complete = library.allFound();
        return found;
    }();
    return functions;
}

// A member left at its default makes makeFormat skip that property, so an empty entry in the table
// is a plain format.
struct CellFormat {
    bool bold = false;
    double fontSize = 0;  // 0: the default
    lxw_color_t fontColour = LXW_COLOR_UNSET;
    lxw_color_t fill = LXW_COLOR_UNSET;
    bool borders = false;
    bool bottomBorderOnly = false;
    bool wrapTop = false;
    bool centred = false;
};

// Every style of an exported workbook, by XlsxCellStyle; each workbook makes its formats of it.
constexpr std::array<CellFormat, 12> kStyles = {{
    {.bold = true, .fontSize = 16},
    {.bold = true, .fontSize = 14},
    {.bold = true, .fontSize = 12, .fill = 0xD9E2F3},
    {.bold = true},
    {},
    {.fontColour = 0x666666},
    {.bold = true, .borders = true},
    {.borders = true},
    {.bold = true, .fill = 0xB4C7E7, .borders = true},
    {.borders = true, .wrapTop = true},
    {.borders = true, .wrapTop = true, .centred = true},
    {.bottomBorderOnly = true},
}};

lxw_format* makeFormat(const XlsxWriterLibrary& xlsx, lxw_workbook* workbook, const CellFormat& style) {
    // The format belongs to the workbook and is freed when that is closed, so it must not be used
    // with another workbook or after finish().
    lxw_format* format = xlsx.addFormat(workbook);
    if (style.bold) xlsx.setBold(format);
    if (style.fontSize > 0) xlsx.setFontSize(format, style.fontSize);
    if (style.fontColour != LXW_COLOR_UNSET) xlsx.setFontColour(format, style.fontColour);
    if (style.fill != LXW_COLOR_UNSET) {
        // A background colour shows only with a pattern, and the solid one fills the cell evenly.
        xlsx.setPattern(format, LXW_PATTERN_SOLID);
        xlsx.setBackgroundColour(format, style.fill);
    }
    if (style.borders) {
        xlsx.setBorder(format, LXW_BORDER_THIN);
        xlsx.setBorderColour(format, kBorderColour);
    }
    if (style.bottomBorderOnly) {
        xlsx.setBottom(format, LXW_BORDER_THIN);
        xlsx.setBottomColour(format, kBorderColour);
    }
    if (style.wrapTop) {
        xlsx.setTextWrap(format);
        xlsx.setAlign(format, LXW_ALIGN_VERTICAL_TOP);
    }
    // libxlsxwriter keeps horizontal and vertical alignment apart, so centring does not undo the
    // top alignment set above.
    if (style.centred) xlsx.setAlign(format, LXW_ALIGN_CENTER);
    return format;
}

}  // namespace

// `folder` comes first because `path` and `folderName` are initialised from it. The destructor
// body runs before the members are destroyed, so an open workbook is closed while its folder still
// exists.
struct XlsxWorkbookWriter::Workbook {
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/sheetkeeper-xlsx-XXXXXX")};
    QString path = folder.filePath(QStringLiteral("workbook.xlsx"));
    // A member rather than a local, so that the bytes handed over as `tmpdir` last as long as the
    // workbook.
    QByteArray folderName = QDir::toNativeSeparators(folder.path()).toLocal8Bit();
    lxw_workbook* book = nullptr;
    std::array<lxw_format*, kStyles.size()> formats{};
    // Indexed by the number sheet() answers, as `widths` is; an entry is null when the sheet could
    // not be added.
    QList<lxw_worksheet*> sheets;
    QHash<QString, int> sheetByName;
    QList<QMap<int, double>> widths;  // per sheet: column -> the last width set

    ~Workbook() {
        // A workbook never finished is still closed, so that libxlsxwriter frees it.
        if (book) xlsxWriterLibrary().closeWorkbook(book);
    }
};

// A failure here is noted instead of thrown: `book` stays null and the object can still be called
// until finish() gives the reason.
XlsxWorkbookWriter::XlsxWorkbookWriter(bool styled) : workbook_(std::make_unique<Workbook>()), styled_(styled) {
    const XlsxWriterLibrary& xlsx = xlsxWriterLibrary();
    if (!xlsx.complete) {
        failure_ = QStringLiteral("libxlsxwriter could not be loaded");
        return;
    }
    if (!workbook_->folder.isValid()) {
        failure_ = QStringLiteral("no temporary folder: ") + workbook_->folder.errorString();
        return;
    }
    lxw_workbook_options options{};
    // All cells stay in memory until the workbook is closed, so they can be written in any row
    // order; the constant memory mode drops a row once a later one is begun.
    options.constant_memory = LXW_FALSE;
    // Puts the library's own temporary files in the folder that is removed together with this
    // object.
    options.tmpdir = workbook_->folderName.data();
    workbook_->book = xlsx.newWorkbook(QFile::encodeName(workbook_->path).constData(), &options);
    if (!workbook_->book) {
        failure_ = QStringLiteral("the workbook could not be created");
        return;
    }
    // Unstyled, the formats stay null and no cell gets one.
    if (styled_) {
        for (std::size_t index = 0; index < kStyles.size(); ++index)
            workbook_->formats[index] = makeFormat(xlsx, workbook_->book, kStyles[index]);
    }
}

XlsxWorkbookWriter::~XlsxWorkbookWriter() = default;

// Asking again for a name answers the sheet already made for it. The match is exact, so telling
// apart names that differ only in case is left to XlsxSheetNames.
int XlsxWorkbookWriter::sheet(const QString& name) {
    if (const auto found = workbook_->sheetByName.constFind(name); found != workbook_->sheetByName.constEnd())
        return *found;
    lxw_worksheet* made = workbook_->book
                              ? xlsxWriterLibrary().addWorksheet(workbook_->book, name.toUtf8().constData())
                              : nullptr;
    // An earlier failure is not overwritten: if the library was not loaded, that stays the reason
    // given, not the sheet that could not be added because of it.
    if (!made && failure_.isEmpty()) failure_ = QStringLiteral("the sheet \"%1\" could not be added").arg(name);
    // The size before the appends is the new index. Both lists must grow together, even for a null
    // sheet, or later indexes would point at the wrong widths.
    const int index = static_cast<int>(workbook_->sheets.size());
    workbook_->sheets.append(made);
    workbook_->widths.append(QMap<int, double>());
    workbook_->sheetByName.insert(name, index);
    return index;
}

void XlsxWorkbookWriter::setText(int sheet, int row, int column, const QString& text, XlsxCellStyle style) {
    // value() answers null for an index out of range, so an unknown sheet and one that could not
    // be added are both passed over.
    lxw_worksheet* target = workbook_->sheets.value(sheet);
    if (!target) return;
    const XlsxWriterLibrary& xlsx = xlsxWriterLibrary();
    // The enum's number is the position in kStyles, so the order of XlsxCellStyle and of that
    // table must stay the same.
    lxw_format* format = styled_ ? workbook_->formats[static_cast<std::size_t>(style)] : nullptr;
    const QByteArray utf8 = (text.size() > kMaxCellCharacters ? text.left(kMaxCellCharacters) : text).toUtf8();
    const auto cellRow = static_cast<lxw_row_t>(row);
    const auto cellColumn = static_cast<lxw_col_t>(column);
    // An empty text is written as a blank cell, which keeps its format, so an empty table value
    // still has its borders.
    const lxw_error written = utf8.isEmpty()
                                  ? xlsx.writeBlank(target, cellRow, cellColumn, format)
                                  : xlsx.writeString(target, cellRow, cellColumn, utf8.constData(), format);
    // Only the first failed cell is reported, with row and column counted from 0: "cell 6:0" is
    // the seventh row of the first column.
    if (written != LXW_NO_ERROR && failure_.isEmpty())
        failure_ = QStringLiteral("cell %1:%2: %3")
                       .arg(row)
                       .arg(column)
                       .arg(QString::fromUtf8(xlsx.errorText(written)));
}

// Only noted here and applied in finish(). Setting 18 and then 60 for the same column leaves 60.
void XlsxWorkbookWriter::setColumnWidth(int sheet, int column, double width) {
    if (sheet >= 0 && sheet < workbook_->widths.size()) workbook_->widths[sheet].insert(column, width);
}

Result<QByteArray, QString> XlsxWorkbookWriter::finish() {
    // Nothing is written after a failure; a workbook still open is then closed by the destructor
    // of Workbook.
    if (!failure_.isEmpty()) return Failure(failure_);
    if (!workbook_->book) return Failure(QStringLiteral("the workbook was already written"));
    const XlsxWriterLibrary& xlsx = xlsxWriterLibrary();
    // No sheet is null here, because sheet() leaves failure_ set whenever it stores a null one.
    for (qsizetype index = 0; index < workbook_->sheets.size(); ++index) {
        const auto& widths = workbook_->widths[index];
        for (auto width = widths.constBegin(); width != widths.constEnd(); ++width) {
            const auto column = static_cast<lxw_col_t>(width.key());
            xlsx.setColumn(workbook_->sheets[index], column, column, width.value(), nullptr);
        }
    }
    const lxw_error closed = xlsx.closeWorkbook(workbook_->book);
    // Closing frees the workbook even when it answers an error, so the pointer is cleared before
    // the result is looked at. Otherwise the destructor would close it a second time. The null
    // also makes another finish() fail with "already written".
    workbook_->book = nullptr;
    if (closed != LXW_NO_ERROR) return Failure(QString::fromUtf8(xlsx.errorText(closed)));
    QFile file(workbook_->path);
    if (!file.open(QIODevice::ReadOnly)) return Failure(QStringLiteral("the written workbook could not be read back"));
    QByteArray bytes = file.readAll();
    // A written workbook is never empty, so no bytes means that reading it back failed.
    if (bytes.isEmpty()) return Failure(QStringLiteral("Failed to encode XLSX file"));
    return Success(std::move(bytes));
}

}  // namespace sk
