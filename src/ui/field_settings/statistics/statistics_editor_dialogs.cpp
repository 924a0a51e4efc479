/*
 * Builds the modal editors of a statistics field and reads their answers. Each constructor creates
 * its inputs and hands them to frame, which stacks them between the title and the foot buttons.
 * The static ask functions keep the dialog on the stack and pass it to saved together with the
 * member function that reads the answer. That function runs after the modal loop has ended but
 * before the dialog is destroyed, so the caller sees nothing of the edits until it receives the
 * returned copy.
 */
#include "ui/field_settings/statistics/statistics_editor_dialogs.h"

#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
#include "ui/field_settings/statistics/statistics_settings_texts.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/colour/app_color_picker_dialog.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/text/app_text_field.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

using DialogTexts = StatisticsSettingsTexts;

// An invalid QColor is how the colour widgets express "none"; fromRgba keeps the stored alpha,
// which the plain QRgb constructor would drop.
QColor shownColor(StatisticsColor color) { return color ? QColor::fromRgba(*color) : QColor(); }

// The inverse of shownColor. Validity has to be tested first, because rgba() of an invalid colour
// still yields a number, and "none" would then be saved as a real colour.
StatisticsColor chosenColor(const AppColorPickerField& field) {
    return field.color().isValid() ? StatisticsColor(field.color().rgba()) : std::nullopt;
}

// The colour row of the three editors: a chip for no colour, "Pick color" that opens the picker
// through the desktop seam, and the colour's "#RRGGBB".
AppColorPickerField* colorRow(StatisticsColor color, const QString& noneLabel, std::function<QString()> title,
                              DesktopSeam& desktop, QWidget* parent) {
    // The title is passed on as a function, so its text is looked up when the picker opens rather
    // than when the row is built. The picker lambda holds the seam by reference, so the seam must
    // outlive the field. A cancelled pick is reported as an invalid colour.
    AppColorPickerField::Options options;
    options.title = std::move(title);
    options.noneLabel = noneLabel;
    options.chooseLabel = DialogTexts::pickColor();
    options.picker = [&desktop](QWidget* owner, const QColor& start, const std::function<QString()>& pickerTitle) {
        AppColorPickerDialog picker(start, pickerTitle(), owner);
        return desktop.runModal(picker) == QDialog::Accepted ? picker.pendingColor() : QColor();
    };
    return new AppColorPickerField(shownColor(color), std::move(options), parent);
}

AppTextField* labelInput(const QString& text, const QString& label, QWidget* parent) {
    AppTextField::Options options;
    options.initialValue = text;
    auto* field = new AppTextField(std::move(options), parent);
    field->setLabelAndHint(label, {});
    return field;
}

// The title, then the dialog's own rows, then Cancel and the confirming button.
DialogFootButtons frame(QDialog& dialog, const QString& title, const QString& confirm,
                        std::initializer_list<QWidget*> rows) {
    dialog.setWindowTitle(title);
    QVBoxLayout* column = dialogColumn(dialog, 16);
    column->addWidget(dialogText(title, DialogTextStyle::title, &dialog));
    for (QWidget* row : rows) column->addWidget(row);
    DialogFootButtons foot = dialogFootButtons(dialog);
    foot.cancel->setText(DialogTexts::cancel());
    foot.confirm->setText(confirm);
    // The confirming button is wired here for all the dialogs, so QDialog::Accepted, which saved
    // tests for, means that this button's accept was reached.
    QObject::connect(foot.confirm, &QPushButton::clicked, &dialog, &QDialog::accept);
    column->addLayout(foot.row);
    return foot;
}

// What the dialog answers when it is saved: `answer` read after it closed; none when cancelled.
template <class Dialog>
auto saved(Dialog& dialog, DesktopSeam& desktop, auto (Dialog::*answer)() const) {
    using Answer = std::decay_t<decltype((dialog.*answer)())>;
    // Answer is a decayed type because chosen() of the breakdown dialog returns a reference into
    // the dialog; the optional holds a copy that outlives it. The explicit std::optional<Answer>
    // matters for the colour dialog, whose answer is itself an optional: saving with no colour
    // gives a filled outer optional around an empty inner one, while cancelling gives an empty
    // outer one.
    return desktop.runModal(dialog) == QDialog::Accepted ? std::optional<Answer>((dialog.*answer)()) : std::nullopt;
}

}  // namespace

// The dropdown options carry the candidate's index as their value, so chosen_ can index
// candidates_ directly. That holds only while the options are built from candidates_ in the same
// order and the list does not change afterwards.
StatisticsAddBreakdownDialog::StatisticsAddBreakdownDialog(QList<StatisticsSourceOption> candidates, QWidget* parent)
    : QDialog(parent), candidates_(std::move(candidates)) {
    std::vector<AppAnchorDropdownOption> choices;
    for (int i = 0; i < candidates_.size(); ++i) choices.push_back({i, candidates_[i].label});
    dropdown_ = new AppAnchorDropdownField(std::move(choices), 0, {}, this);
    dropdown_->setLabelAndHint(DialogTexts::displayLabel(), {});
    // An invalid value leaves the earlier choice in place. Others are clamped to the list, so with
    // three candidates a 5 would become 2, and the dropdown is then set to the index that was
    // really kept.
    dropdown_->setOnChanged([this](const QVariant& chosen) {
        if (!chosen.isValid()) return;
        chosen_ = std::clamp(chosen.toInt(), 0, int(candidates_.size()) - 1);
        dropdown_->setValue(chosen_);
    });
    const DialogFootButtons foot = frame(*this, DialogTexts::addBreakdownItem(), DialogTexts::addField(), {dropdown_});
    cancel_ = foot.cancel;
    add_ = foot.confirm;
    setFixedWidth(kWidth);
}

std::optional<StatisticsSourceOption> StatisticsAddBreakdownDialog::ask(QWidget* parent,
                                                                        QList<StatisticsSourceOption> candidates,
                                                                        DesktopSeam& desktop) {
    // chosen_ starts at 0 and chosen() indexes without a check, so a dialog over an empty list
    // would have no element to answer with. The constructor relies on this test.
    if (candidates.isEmpty()) return std::nullopt;
    StatisticsAddBreakdownDialog dialog(std::move(candidates), parent);
    return saved(dialog, desktop, &StatisticsAddBreakdownDialog::chosen);
}

// A missing label override is shown as an empty input, and edited() turns an empty input back into
// a missing override, so opening and saving without a change keeps it missing.
StatisticsMetricEditorDialog::StatisticsMetricEditorDialog(StatisticsSummaryMetricConfig metric, DesktopSeam& desktop,
                                                           QWidget* parent)
    : QDialog(parent), metric_(std::move(metric)) {
    label_ = labelInput(metric_.labelOverride.value_or(QString()), DialogTexts::customMetricLabel(), this);
    color_ = colorRow(metric_.colorValue, DialogTexts::clear(), &DialogTexts::pickMetricColor, desktop, this);
    const DialogFootButtons foot = frame(*this, DialogTexts::customMetricLabel(), DialogTexts::save(), {label_, color_});
    cancel_ = foot.cancel;
    save_ = foot.confirm;
}

std::optional<StatisticsSummaryMetricConfig> StatisticsMetricEditorDialog::ask(
    QWidget* parent, const StatisticsSummaryMetricConfig& metric, DesktopSeam& desktop) {
    StatisticsMetricEditorDialog dialog(metric, desktop, parent);
    return saved(dialog, desktop, &StatisticsMetricEditorDialog::edited);
}

StatisticsSummaryMetricConfig StatisticsMetricEditorDialog::edited() const {
    // Starting from the stored copy carries over whatever the dialog has no input for. A label of
    // "  Late " is saved as "Late", while one of spaces only trims to nothing and removes the
    // override.
    StatisticsSummaryMetricConfig edited = metric_;
    const QString label = label_->text().trimmed();
    edited.labelOverride = label.isEmpty() ? std::nullopt : std::optional(label);
    edited.colorValue = chosenColor(*color_);
    return edited;
}

StatisticsBreakdownEditorDialog::StatisticsBreakdownEditorDialog(StatisticsBreakdownItemConfig item,
                                                                 DesktopSeam& desktop, QWidget* parent)
    : QDialog(parent), item_(std::move(item)), visibleOn_(item_.enabled) {
    label_ = labelInput(item_.label, DialogTexts::displayLabel(), this);
    // visibleOn_ is the state that edited() reads; the button only displays it. A click flips the
    // flag and redraws the button from the new value in one step. The lambda reaches visible_
    // through this, so it works although the member is assigned only once makeSettingsToggle
    // returns.
    visible_ = makeSettingsToggle(u"visibility", [this] { showSettingsToggle(*visible_, visibleOn_ = !visibleOn_); }, this);
    visible_->setText(DialogTexts::showThisBreakdownItem());
    showSettingsToggle(*visible_, visibleOn_);
    color_ = colorRow(item_.colorValue, DialogTexts::clear(), &DialogTexts::pickBreakdownColor, desktop, this);
    // The wrapper and its trailing stretch keep the toggle at its own width on the left; added to
    // the column directly, it could be stretched across the dialog.
    auto* toggleRow = new QWidget(this);
    auto* row = new QHBoxLayout(toggleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(visible_);
    row->addStretch(1);
    const DialogFootButtons foot = frame(*this, DialogTexts::displayLabel(), DialogTexts::save(), {label_, toggleRow, color_});
    cancel_ = foot.cancel;
    save_ = foot.confirm;
}

std::optional<StatisticsBreakdownItemConfig> StatisticsBreakdownEditorDialog::ask(
    QWidget* parent, const StatisticsBreakdownItemConfig& item, DesktopSeam& desktop) {
    StatisticsBreakdownEditorDialog dialog(item, desktop, parent);
    return saved(dialog, desktop, &StatisticsBreakdownEditorDialog::edited);
}

StatisticsBreakdownItemConfig StatisticsBreakdownEditorDialog::edited() const {
    StatisticsBreakdownItemConfig edited = item_;
    // Unlike the metric's override, the label here is a plain string, so blank input is stored as
    // an empty label and not as "none".
    edited.label = label_->text().trimmed();
    edited.enabled = visibleOn_;
    edited.colorValue = chosenColor(*color_);
    return edited;
}

StatisticsVisualColorDialog::StatisticsVisualColorDialog(const QString& title, StatisticsColor color,
                                                         DesktopSeam& desktop, QWidget* parent)
    : QDialog(parent) {
    // The title is captured by value because the parameter is a reference and the picker asks for
    // the text later, when the constructor's argument may be gone.
    color_ = colorRow(color, DialogTexts::useBreakdownColor(), [title] { return title; }, desktop, this);
    const DialogFootButtons foot = frame(*this, title, DialogTexts::save(), {color_});
    cancel_ = foot.cancel;
    save_ = foot.confirm;
    setFixedWidth(kWidth);
}

std::optional<StatisticsColor> StatisticsVisualColorDialog::ask(QWidget* parent, const QString& title,
                                                                StatisticsColor color, DesktopSeam& desktop) {
    StatisticsVisualColorDialog dialog(title, color, desktop, parent);
    return saved(dialog, desktop, &StatisticsVisualColorDialog::chosen);
}

StatisticsColor StatisticsVisualColorDialog::chosen() const { return chosenColor(*color_); }

}  // namespace sk
