#pragma once

#include "state/forms/form_subpage_outline.h"
#include "state/forms/form_subpage_panel_state.h"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <vector>

namespace sk {

// The colour a row of the outline is marked with, by what its entry is.
enum class FormOutlineAccent {
    preview,  // the theme's error colour
    page,     // primary
    section,  // tertiary
    rule,     // a divider or a spacer: the outline colour
    field,    // every other field: secondary
};

// One row of a form's outline as the panel shows it, every text and mark decided.
struct FormOutlineRow {
    FormSubpageOutlineEntry entry;
    QString label;                          // "03 · Score", "PDF Preview"
    std::optional<QString> supportingText;  // under the label; none when the label says it all
    QString typeLabel;                      // on the pill beside the label: "Rating", "Preview"
    FormOutlineAccent accent = FormOutlineAccent::field;
    bool selected = false;
    bool enabled = true;  // only the preview row is ever disabled

    bool operator==(const FormOutlineRow&) const = default;
};

// The rows of a route's outline. With `narrowToOnePage` (a table form's full-form page) only the
// fields of one page are listed: the selected entry's page, else the first field's page; the
// whole page when it holds no plain field. Ordinals count the rows shown, page breaks and
// sections included, so a narrowed outline starts at "01".
std::vector<FormOutlineRow> buildFormOutlineRows(const FormSubpagePanelState& state, bool narrowToOnePage);

// Where the outline of a form route comes from before its screen registers: the template's id and
// the mode its screen will register with. "/forms/new" gives an empty id; a path that is not a
// template page or its editor gives none.
struct FormOutlineRoute {
    QString templateId;
    FormSubpagePanelMode mode = FormSubpagePanelMode::builder;

    bool operator==(const FormOutlineRoute&) const = default;
};
std::optional<FormOutlineRoute> parseFormOutlineRoute(const QString& path);

// The table id of a table form's full-form path ("/forms/table/<id>/subpage/<type>/<id>/full-form").
std::optional<QString> transitFullFormTableId(const QString& path);

// The outline a route shows from its stored template until its screen registers: no selection,
// no commands, the preview entry (not yet available) on a template page.
FormSubpagePanelState provisionalOutlineState(FormSubpagePanelMode mode, const QList<FormField>& fields);

// The label of a table form's entry in the outline: the trimmed class name with the trimmed
// subject in brackets when there is one ("5 Bestari (Science)"), else the subject, else
// "Transit Form".
QString transitOutlineLabel(const std::optional<QString>& className, const QString& subjectName);

// The texts of the outline, in the installed language.
class FormOutlineTexts {
    Q_DECLARE_TR_FUNCTIONS(FormOutlineTexts)
public:
    static QString heading();
    static QString noFields();
    static QString pdfPreview();
    static QString previewType();
    static QString previewSupportingText();
    static QString untitledPage();
    static QString untitledSection();
    static QString pageOf(int page, int total);
    static QString tableForm();
};

}  // namespace sk
