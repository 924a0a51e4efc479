// libFuzzer target: arbitrary bytes read as an XLSX workbook, within the reader's own default limits;
// every cell of what it reads is visited. Built and run by scripts/fuzz-readers.sh, not by the tests.
#include "application/archive/xlsx_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto workbook =
        sk::readXlsxWorkbook(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (workbook.isFailure()) {
        (void)sk::toText(workbook.error());
        return 0;
    }
    qsizetype characters = 0;
    for (const sk::XlsxSheet& sheet : workbook.value().sheets) {
        for (const sk::XlsxRow& row : sheet.rows) {
            if (row.index < 0 || row.index >= sk::kXlsxMaxRows) __builtin_trap();
            for (const sk::XlsxCell& cell : row.cells) {
                if (cell.column < 0 || cell.column >= sk::kXlsxMaxColumns) __builtin_trap();
                characters += cell.value ? cell.value->size() : 0;
            }
        }
    }
    return characters < 0 ? 1 : 0;
}
