#pragma once

namespace sk {

// Which parts of a template's page artwork go into one PDF export of saved records.
struct TemplateExportSettings {
    bool includeTemplateHeader = true;  // the template's header image (or custom header)
    bool includeTemplateFooter = true;  // the template's footer image
    bool includePageNumbers = true;     // page numbers, where the template enables them

    bool operator==(const TemplateExportSettings&) const = default;
};

// Which of the three settings apply to the records being exported, and so are offered.
struct TemplateExportSettingsOffer {
    bool header = false;       // a record's template has its header on and a header image
    bool footer = false;       // a record's template has its footer on and a footer image
    bool pageNumbers = false;  // a record's template has page numbers on

    bool any() const { return header || footer || pageNumbers; }
    bool operator==(const TemplateExportSettingsOffer&) const = default;
};

}  // namespace sk
