#pragma once

namespace sk {

// What an XLSX export of saved records holds besides each record's report.
struct XlsxExportOptions {
    bool includeMetadata = false;       // Saved At, Class, Status and Source under each title
    bool includeHeaderStyling = true;   // cells get their styles; off: no style on any cell
    bool sheetPerTemplate = true;       // one sheet per template title when there are several
    bool includeSummarySheet = true;    // a "Summary" sheet when more than one record is exported

    bool operator==(const XlsxExportOptions&) const = default;
};

}  // namespace sk
