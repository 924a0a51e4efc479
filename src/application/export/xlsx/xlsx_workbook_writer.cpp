#include "application/export/xlsx/xlsx_workbook_writer.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <array>

namespace sk {
namespace {

constexpr lxw_color_t kBorderColour = 0x1F2937;
constexpr int kMaxCellCharacters = 32'767;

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

lxw_format* makeFormat(lxw_workbook* workbook, const CellFormat& style) {
    lxw_format* format = workbook_add_format(workbook);
    if (style.bold) format_set_bold(format);
    if (style.fontSize > 0) format_set_font_size(format, style.fontSize);
    if (style.fontColour != LXW_COLOR_UNSET) format_set_font_color(format, style.fontColour);
    if (style.fill != LXW_COLOR_UNSET) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, style.fill);
    }
    if (style.borders) {
        format_set_border(format, LXW_BORDER_THIN);
        format_set_border_color(format, kBorderColour);
    }
    if (style.bottomBorderOnly) {
        format_set_bottom(format, LXW_BORDER_THIN);
        format_set_bottom_color(format, kBorderColour);
    }
    if (style.wrapTop) {
        format_set_text_wrap(format);
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    }
    if (style.centred) format_set_align(format, LXW_ALIGN_CENTER);
    return format;
}

}  // namespace

struct XlsxWorkbookWriter::Workbook {
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/sheetkeeper-xlsx-XXXXXX")};
    QString path = folder.filePath(QStringLiteral("workbook.xlsx"));
    QByteArray folderName = QDir::toNativeSeparators(folder.path()).toLocal8Bit();
    lxw_workbook* book = nullptr;
    std::array<lxw_format*, kStyles.size()> formats{};
    QList<lxw_worksheet*> sheets;
    QHash<QString, int> sheetByName;
    QList<QMap<int, double>> widths;  // per sheet: column -> the last width set

    ~Workbook() {
        // A workbook never finished is still closed, so that libxlsxwriter frees it.
        if (book) workbook_close(book);
    }
};

XlsxWorkbookWriter::XlsxWorkbookWriter(bool styled) : workbook_(std::make_unique<Workbook>()), styled_(styled) {
    if (!workbook_->folder.isValid()) {
        failure_ = QStringLiteral("no temporary folder: ") + workbook_->folder.errorString();
        return;
    }
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = workbook_->folderName.data();
    workbook_->book = workbook_new_opt(QFile::encodeName(workbook_->path).constData(), &options);
    if (!workbook_->book) {
        failure_ = QStringLiteral("the workbook could not be created");
        return;
    }
    if (styled_) {
        for (std::size_t index = 0; index < kStyles.size(); ++index)
            workbook_->formats[index] = makeFormat(workbook_->book, kStyles[index]);
    }
}

XlsxWorkbookWriter::~XlsxWorkbookWriter() = default;

int XlsxWorkbookWriter::sheet(const QString& name) {
    if (const auto found = workbook_->sheetByName.constFind(name); found != workbook_->sheetByName.constEnd())
        return *found;
    lxw_worksheet* made = workbook_->book ? workbook_add_worksheet(workbook_->book, name.toUtf8().constData()) : nullptr;
    if (!made && failure_.isEmpty()) failure_ = QStringLiteral("the sheet \"%1\" could not be added").arg(name);
    const int index = static_cast<int>(workbook_->sheets.size());
    workbook_->sheets.append(made);
    workbook_->widths.append(QMap<int, double>());
    workbook_->sheetByName.insert(name, index);
    return index;
}

void XlsxWorkbookWriter::setText(int sheet, int row, int column, const QString& text, XlsxCellStyle style) {
    lxw_worksheet* target = workbook_->sheets.value(sheet);
    if (!target) return;
    lxw_format* format = styled_ ? workbook_->formats[static_cast<std::size_t>(style)] : nullptr;
    const QByteArray utf8 = (text.size() > kMaxCellCharacters ? text.left(kMaxCellCharacters) : text).toUtf8();
    const lxw_error written = utf8.isEmpty()
                                  ? worksheet_write_blank(target, static_cast<lxw_row_t>(row),
                                                          static_cast<lxw_col_t>(column), format)
                                  : worksheet_write_string(target, static_cast<lxw_row_t>(row),
                                                           static_cast<lxw_col_t>(column), utf8.constData(), format);
    if (written != LXW_NO_ERROR && failure_.isEmpty())
        failure_ = QStringLiteral("cell %1:%2: %3").arg(row).arg(column).arg(QString::fromUtf8(lxw_strerror(written)));
}

void XlsxWorkbookWriter::setColumnWidth(int sheet, int column, double width) {
    if (sheet >= 0 && sheet < workbook_->widths.size()) workbook_->widths[sheet].insert(column, width);
}

Result<QByteArray, QString> XlsxWorkbookWriter::finish() {
    if (!failure_.isEmpty()) return Failure(failure_);
    if (!workbook_->book) return Failure(QStringLiteral("the workbook was already written"));
    for (qsizetype index = 0; index < workbook_->sheets.size(); ++index) {
        const auto& widths = workbook_->widths[index];
        for (auto width = widths.constBegin(); width != widths.constEnd(); ++width) {
            const auto column = static_cast<lxw_col_t>(width.key());
            worksheet_set_column(workbook_->sheets[index], column, column, width.value(), nullptr);
        }
    }
    const lxw_error closed = workbook_close(workbook_->book);
    workbook_->book = nullptr;
    if (closed != LXW_NO_ERROR) return Failure(QString::fromUtf8(lxw_strerror(closed)));
    QFile file(workbook_->path);
    if (!file.open(QIODevice::ReadOnly)) return Failure(QStringLiteral("the written workbook could not be read back"));
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return Failure(QStringLiteral("Failed to encode XLSX file"));
    return Success(std::move(bytes));
}

}  // namespace sk
