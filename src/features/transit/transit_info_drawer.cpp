/*
 * Shows the current transit table in a side drawer and turns button presses and field edits into
 * calls on the controllers. Data comes in through showLatest, which reads sources_ afresh and
 * fills the summary, buttons and export fields; without a table it leaves them as they are.
 * Changes go out through run, commit and showMetadataDialog to info_, whose notices come back to
 * tell and whose routes go to seams_.go. Buttons and fields are found by enum value, so their
 * build order must match the enums. After a modal dialog the drawer may be gone, so that is
 * checked before members are used.
 */
#include "features/transit/transit_info_drawer.h"

#include "core/time/timer_source.h"
#include "features/transit/transit_form_metadata_dialog.h"
#include "features/transit/transit_info_texts.h"
#include "features/transit/transit_table_export_sheet.h"
#include "features/transit/transit_table_pdf_preview_sheet.h"
#include "state/notifications/app_notification_service.h"
#include "state/transit/transit_editor_sources.h"
#include "state/transit/transit_table_editor_controller.h"
#include "ui/colour/color_values.h"
#include "ui/dialogs/question_dialog.h"
#include "ui/drawers/form_info_cards.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace sk {
namespace {

// A card whose content the drawer lays out itself.
class ExportSettingsCard final : public FormInfoCard {
public:
    using FormInfoCard::FormInfoCard;
    using FormInfoCard::body;
};

// The order carries meaning: fields_ is filled in this order, exportField looks a field up by the
// label's enum value, eventFilter maps a field's position back through this array, and retranslate
// names positions 0, 1 and 2 teacher, subject and class. All four have to agree.
constexpr TransitExportLabel kLabels[] = {TransitExportLabel::teacher, TransitExportLabel::subject,
                                          TransitExportLabel::className};

QString rowLabel(TransitInfoRow row) {
    switch (row) {
        case TransitInfoRow::formName: return TransitInfoTexts::formName();
        case TransitInfoRow::code: return TransitInfoTexts::code();
        case TransitInfoRow::description: return TransitInfoTexts::description();
        case TransitInfoRow::formColor: return TransitInfoTexts::formColor();
        case TransitInfoRow::className: return TransitInfoTexts::className();
        case TransitInfoRow::tableType: return TransitInfoTexts::tableType();
        case TransitInfoRow::created: return TransitInfoTexts::created();
        // Leaves the switch for the return below, which also gives the function a value for a
        // number outside the enum.
        case TransitInfoRow::updated: break;
    }
    return TransitInfoTexts::updated();
}

QString rowValue(const TransitInfoSummaryRow& row) {
    // A row with a colour shows it as hex text and its value is ignored; the stored number is read
    // as 32-bit ARGB, alpha included.
    if (row.color) return formatColorHex(QColor::fromRgba(static_cast<QRgb>(*row.color)));
    return row.value.isEmpty() ? TransitInfoTexts::notFilled() : row.value;
}

}  // namespace

TransitInfoDrawer::TransitInfoDrawer(TransitTableInfoController& info, TransitTableEditorController& editor,
                                     TransitEditorSources& sources, TransitInfoDrawerSeams seams, QWidget* parent)
    : QWidget(parent), info_(info), editor_(editor), sources_(sources), seams_(std::move(seams)) {
    setObjectName(QStringLiteral("TransitInfoDrawer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FormInfoDrawerShellOptions options;
    options.onEdit = [this] { startEditMetadata(); };
    options.editTooltip = TransitInfoTexts::edit();
    shell_ = new FormInfoDrawerShell(std::move(options), this);
    layout->addWidget(shell_);
    summary_ = new FormInfoSummaryCard({}, {}, shell_);
    shell_->addChild(summary_);
    shell_->addChild(buildActions());
    shell_->addChild(buildExportSettings());
    connect(shell_, &FormInfoDrawerShell::closeRequested, this, [this] { editor_.setInfoDrawerOpen(false); });
    connect(&info_, &TransitTableInfoController::notice, this, &TransitInfoDrawer::tell);
    connect(&info_, &TransitTableInfoController::leave, this, [this](const QString& route) {
        if (seams_.go) seams_.go(route);
    });
    // Last, because it writes to the cards, fields and buttons built above.
    retranslate();
}

TransitInfoDrawer::~TransitInfoDrawer() = default;

QWidget* TransitInfoDrawer::buildActions() {
    auto* actions = new QWidget(shell_);
    auto* flow = new FlowLayout(actions, 8, 8);
    // Runs up to Action::remove, so that has to stay the last action. Each button lands at its
    // action's number: togglePin is 2, and button(Action::togglePin) reads buttons_ at 2.
    for (int index = 0; index <= static_cast<int>(Action::remove); ++index) {
        auto* button = new QPushButton(actions);
        const auto action = static_cast<Action>(index);
        applyButtonRole(*button, action == Action::remove ? ButtonRole::dangerText : ButtonRole::text);
        // Lets Enter press the focused button, as Space does, outside a dialog too.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, action] { run(action); });
        flow->addWidget(button);
        buttons_ << button;
    }
    return actions;
}

QWidget* TransitInfoDrawer::buildExportSettings() {
    auto* card = new ExportSettingsCard({}, shell_);
    exportCard_ = card;
    for (const TransitExportLabel label : kLabels) {
        AppTextField* field = outlinedTextField(1, 1, {}, nullptr, card);
        field->setObjectName(QStringLiteral("TransitExportField%1").arg(static_cast<int>(label)));
        field->lineEdit()->installEventFilter(this);
        // textEdited reports typing but not setText, so syncExportFields can fill the field
        // without starting an edit.
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, label] { info_.beginExportLabelEdit(label); });
        // Enter commits but keeps the focus, so leaving the field afterwards commits a second time
        // through eventFilter.
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this, label] { commit(label); });
        card->body()->addWidget(field);
        fields_ << field;
    }
    return card;
}

// Runs at construction and on a language change. It ends with showLatest because the row labels,
// the not-filled text and the button labels are looked up there.
void TransitInfoDrawer::retranslate() {
    shell_->setTitle(TransitInfoTexts::formInfo());
    shell_->setSubtitle(TransitInfoTexts::subtitle());
    shell_->setEditTooltip(TransitInfoTexts::edit());
    summary_->setTitle(TransitInfoTexts::basicInformation());
    exportCard_->setTitle(TransitInfoTexts::exportSettings());
    fields_[0]->setLabelAndHint(TransitInfoTexts::teacherName(), {});
    fields_[1]->setLabelAndHint(TransitInfoTexts::subject(), {});
    fields_[2]->setLabelAndHint(TransitInfoTexts::className(), {});
    showLatest();
}

QString TransitInfoDrawer::className() const {
    return sources_.classGroup() ? sources_.classGroup()->name : QString();
}

void TransitInfoDrawer::showLatest() {
    const AsyncValue<std::optional<TransitTable>> table = sources_.table();
    if (!table.hasData() || !table.data()) return;
    const TransitTable& shown = *table.data();
    QList<FormInfoDetailRowData> rows;
    for (const TransitInfoSummaryRow& row : transitInfoSummaryRows(shown, className(), TransitTexts::transitForm()))
        rows.push_back({rowLabel(row.row), rowValue(row)});
    summary_->setRows(rows);

    // Needs an export service as well as students that allow it; run relies on this before it
    // dereferences seams_.exports.
    const bool exportable = seams_.exports && transitExportActionsEnabled(sources_.students());
    const QColor plain = buttonRoleForeground(ButtonRole::text);
    // One face per Action, in the enum's order, since the loop below pairs them by index. Pin and
    // archive offer the opposite of the present state: a pinned table gets Unpin at index 2, an
    // archived one Restore at index 4.
    const struct {
        const char16_t* icon;
        QString label;
        bool enabled;
    } faces[] = {
        {u"download", TransitInfoTexts::exportAction(), exportable},
        {u"picture_as_pdf", TransitInfoTexts::pdfPreview(), exportable},
        {shown.isPinned ? u"push_pin_outlined" : u"push_pin",
         shown.isPinned ? TransitInfoTexts::unpin() : TransitInfoTexts::pin(), true},
        {u"content_copy", TransitInfoTexts::duplicate(), true},
        {shown.archived ? u"unarchive" : u"archive",
         shown.archived ? TransitInfoTexts::restore() : TransitInfoTexts::archive(), true},
        {u"delete_outlined", TransitInfoTexts::deleteAction(), true},
    };
    for (int index = 0; index < buttons_.size(); ++index) {
        QPushButton* button = buttons_[index];
        const bool danger = index == static_cast<int>(Action::remove);
        button->setText(faces[index].label);
        button->setIcon(materialIcon(faces[index].icon, danger ? installedColorScheme().error : plain));
        button->setEnabled(faces[index].enabled);
    }
    syncExportFields();
}

void TransitInfoDrawer::syncExportFields() {
    const AsyncValue<std::optional<TransitTable>> table = sources_.table();
    if (!table.hasData() || !table.data()) return;
    const TransitExportFieldTexts texts = transitExportFieldTexts(*table.data(), className());
    for (const TransitExportLabel label : kLabels) {
        AppTextField* field = exportField(label);
        // What is being typed is never overwritten.
        if (field->lineEdit()->hasFocus() || field->text() == texts.of(label)) continue;
        field->setText(texts.of(label));
    }
}

void TransitInfoDrawer::commit(TransitExportLabel label) {
    const AsyncValue<std::optional<TransitTable>> table = sources_.table();
    if (!table.hasData() || !table.data()) return;
    info_.commitExportLabel(*table.data(), className(), label, exportField(label)->text());
}

// Watches the line edits for gaining and losing the focus, which begin and commit an edit. It
// takes no event for itself, so the fields go on working as usual.
bool TransitInfoDrawer::eventFilter(QObject* watched, QEvent* event) {
    for (qsizetype index = 0; index < fields_.size(); ++index) {
        if (watched != fields_[index]->lineEdit()) continue;
        const TransitExportLabel label = kLabels[index];
        if (event->type() == QEvent::FocusIn) info_.beginExportLabelEdit(label);
        // The filter runs before the line edit handles the event, so the refresh is queued to come
        // after that and after the commit call.
        if (event->type() == QEvent::FocusOut) {
            commit(label);
            // The field shows what is stored once the teacher has left it.
            QMetaObject::invokeMethod(this, &TransitInfoDrawer::syncExportFields, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TransitInfoDrawer::run(Action action) {
    const AsyncValue<std::optional<TransitTable>> shown = sources_.table();
    if (!shown.hasData() || !shown.data()) return;
    // Taken before a dialog opens, because its event loop can let sources_ change; the action then
    // applies to the table it was started on.
    const TransitTable table = *shown.data();
    const std::optional<TransitSheet> sheet = sources_.sheet();
    // Turns null if the drawer is destroyed while a modal dialog runs; no member may be touched
    // after that.
    QPointer<TransitInfoDrawer> self(this);
    switch (action) {
        case Action::exportTable:
        case Action::pdfPreview: {
            // run can be called without a click, so the disabled state is tested here too. A false
            // from prepareExport also ends the action before a sheet opens.
            if (!button(action)->isEnabled() || !info_.prepareExport(table, sheet)) return;
            TransitTableExportInput input = transitTableExportInput(
                table, className(), editor_.state().localHeaderOverrides, sheet, sources_.students().data());
            if (action == Action::pdfPreview)
                return TransitTablePdfPreviewSheet::show(window(), *seams_.exports, std::move(input), seams_.desktop);
            const auto result = TransitTableExportSheet::show(window(), *seams_.exports, std::move(input), seams_.desktop);
            if (self) info_.exportFinished(result);
            return;
        }
        case Action::togglePin: return info_.togglePin(table, sheet);
        case Action::duplicate: return info_.duplicate(table, sheet);
        case Action::toggleArchived: return info_.setArchived(table, sheet, !table.archived);
        case Action::remove: {
            auto question = std::make_unique<QuestionDialog>(
                QuestionDialogTexts{TransitInfoTexts::deleteTitle(), TransitInfoTexts::deleteMessage(),
                                    TransitInfoTexts::cancel(), TransitInfoTexts::deleteAction()},
                window());
            // The dialog comes first in the test, so self is read after it has closed. Cancel and
            // a destroyed drawer both end here without removing the table.
            if (seams_.desktop.runModal(*question) != QDialog::Accepted || !self) return;
            return info_.remove(table, sheet);
        }
    }
}

void TransitInfoDrawer::startEditMetadata() {
    editor_.setInfoDrawerOpen(false);
    // The planned call's handle is held in a member so that it outlives this function; a second
    // start replaces it.
    metadataDialog_ = seams_.timers.callAfter(std::chrono::milliseconds(kMetadataDialogDelayMs), [this] {
        metadataDialog_.reset();
        showMetadataDialog();
    });
}

void TransitInfoDrawer::showMetadataDialog() {
    // Reads the table again instead of carrying it over the delay, so the dialog opens with the
    // values as they are now.
    const AsyncValue<std::optional<TransitTable>> shown = sources_.table();
    if (!shown.hasData() || !shown.data()) return;
    TransitFormMetadataDialog dialog(*shown.data(), seams_.pickColor, window());
    QPointer<TransitInfoDrawer> self(this);
    if (seams_.desktop.runModal(dialog) != QDialog::Accepted || !self) return;
    info_.saveFormMetadata(dialog.metadata());
}

// Turns each notice into one notification: an error for somethingWentWrong, a success for the
// rest. A new Notice value needs its own case, as there is no default and it would pass silently.
void TransitInfoDrawer::tell(TransitTableInfoController::Notice notice) {
    AppNotificationService notices(seams_.notifications);
    using Notice = TransitTableInfoController::Notice;
    switch (notice) {
        case Notice::somethingWentWrong: return notices.showError(TransitInfoTexts::somethingWentWrong());
        case Notice::tablePinned: return notices.showSuccess(TransitInfoTexts::tablePinned());
        case Notice::tableUnpinned: return notices.showSuccess(TransitInfoTexts::tableUnpinned());
        case Notice::tableDuplicated: return notices.showSuccess(TransitInfoTexts::tableDuplicated());
        case Notice::tableArchived: return notices.showSuccess(TransitInfoTexts::tableArchived());
        case Notice::tableRestored: return notices.showSuccess(TransitInfoTexts::tableRestored());
        case Notice::tableDeleted: return notices.showSuccess(TransitInfoTexts::tableDeleted());
        case Notice::changesSaved: return notices.showSuccess(TransitInfoTexts::changesSaved());
        case Notice::exportSuccessful: return notices.showSuccess(TransitInfoTexts::exportSuccessful());
    }
}

void TransitInfoDrawer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && shell_) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
