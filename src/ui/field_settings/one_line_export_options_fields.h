#pragma once

#include "ui/field_settings/field_settings_section.h"
#include "ui/widgets/layout/on_demand_place.h"

namespace sk {

class AppTextField;
class ToggleTextButton;

// The export options of a field whose "oneLine" option is on, for the sections that offer One
// Line to show while it is:
// - "Fixed Left" / "Kiri Tetap", on while "fixedLeft" is true; a tap sets it true, or removes it
//   when it was on (with rebuild);
// - "In Between" / "Di Antara", single-line and bound to no card controller: it starts with
//   "inBetween" (empty when absent) and every change writes the trimmed text there, or removes the
//   key when the trimmed text is empty (without rebuild). A refresh leaves it alone while it has
//   the focus, and while its trimmed text already is what is stored.
class OneLineExportOptionsFields final : public QWidget {
    Q_OBJECT
public:
    OneLineExportOptionsFields(const Json& options, FieldOptionsUpdate onOptionsChanged, QWidget* parent = nullptr);

    void refresh(const Json& options);

    ToggleTextButton* fixedLeftToggle() const { return fixedLeft_; }
    AppTextField* inBetweenField() const { return inBetween_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    FieldOptionsUpdate onOptionsChanged_;
    ToggleTextButton* fixedLeft_;
    AppTextField* inBetween_;
};

// Where a section keeps its export options: made the first time "oneLine" is on.
using OneLineExportOptionsPlace = OnDemandPlace<OneLineExportOptionsFields>;

// Shows the export options while "oneLine" is on in `options`, and `options` in them.
void showOneLineExportOptions(OneLineExportOptionsPlace& place, const Json& options);

}  // namespace sk
