/*
 * Fills the drawer from its own copy of a record and its tables. showRecord stores the copies and
 * calls rebuild, which throws away the old content and makes the summary card, the action buttons,
 * the description and the note anew; a language change runs the same rebuild from the stored
 * copies. The shell stays throughout and only gets new titles and a new child. Button clicks leave
 * through the one `triggered` signal, so the drawer itself changes no record.
 */
#include "features/records/saved_record_details_drawer.h"

#include "application/templates/form_template_service.h"
#include "domain/entities/saved_record_display_title.h"
#include "domain/text/date_pattern_format.h"
#include "features/records/saved_record_detail_texts.h"
#include "ui/drawers/form_info_cards.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/form_note/form_note_renderer.h"
#include "ui/theme/theme_installer.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// Missing, empty and blank texts all count as not filled; " Ann " shows as "Ann".
QString textOrNotFilled(const std::optional<QString>& text) {
    const QString trimmed = text.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? SavedRecordDetailTexts::notFilled() : trimmed;
}

QString timeOrNotFilled(const std::optional<Timestamp>& time) {
    return time ? formatLocalMediumDateTime(*time) : SavedRecordDetailTexts::notFilled();
}

}  // namespace

// A code made only of spaces counts as none and falls through to the generated one; " ab1 " gives
// "AB1".
QString displayTemplateSnapshotCode(const TemplateSnapshot& snapshot) {
    const QString code = snapshot.code.value_or(QString()).trimmed();
    if (!code.isEmpty()) return code.toUpper();
    return FormTemplateService::generateFormCode(snapshot.title);
}

SavedRecordDetailsDrawer::SavedRecordDetailsDrawer(const FormNoteAssetService& notes, QWidget* parent)
    : QWidget(parent), notes_(notes) {
    setObjectName(QStringLiteral("SavedRecordDetailsDrawer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    shell_ = new FormInfoDrawerShell({}, this);
    layout->addWidget(shell_);
    // Focus given to the drawer goes on to the shell.
    setFocusProxy(shell_);
    connect(shell_, &FormInfoDrawerShell::closeRequested, this, &SavedRecordDetailsDrawer::closeRequested);
}

QSize SavedRecordDetailsDrawer::sizeHint() const { return {FormInfoDrawerShell::kWidth, 600}; }

void SavedRecordDetailsDrawer::showRecord(const SavedRecord& record, const std::vector<TransitTable>& tables) {
    // Copies are kept because a language change can rebuild the content long after the caller's
    // record and tables are gone.
    record_ = record;
    tables_ = tables;
    rebuild();
}

QPushButton* SavedRecordDetailsDrawer::button(Action action) const { return buttons_.value(action); }

void SavedRecordDetailsDrawer::rebuild() {
    using Texts = SavedRecordDetailTexts;
    shell_->setTitle(Texts::recordDetails());
    shell_->setSubtitle(Texts::drawerSubtitle());
    // Read before the content is deleted, since the focused button goes with it. The action is
    // remembered instead of the pointer; a focused widget that is not one of the action buttons
    // counts as edit.
    const bool hadFocus = content_ && content_->isAncestorOf(focusWidget());
    const Action focused = hadFocus ? buttons_.key(qobject_cast<QPushButton*>(focusWidget()), Action::edit) : Action::edit;
    // Deletes the old buttons too, so the map must be cleared with it or button() would hand out
    // dangling pointers. On the first run there is nothing to delete.
    delete content_;
    buttons_.clear();
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    const SavedRecord& record = record_;
    const TemplateSnapshot& snapshot = record.templateSnapshot;
    const QList<TransitTable> tables(tables_.begin(), tables_.end());
    QList<FormInfoDetailRowData> rows{
        {Texts::formTemplate(), buildSavedRecordDisplayTitle(record, tables)},
        {Texts::code(), displayTemplateSnapshotCode(snapshot)},
        {Texts::version(), snapshot.version ? QStringLiteral("v%1").arg(*snapshot.version) : Texts::notFilled()},
        {Texts::authorName(), textOrNotFilled(snapshot.authorName)},
        {Texts::created(), timeOrNotFilled(snapshot.createdAt)},
        {Texts::saved(), formatLocalMediumDateTime(record.savedAt)}};
    // Without a source id there is no row. With an id and a saved time the row gives that date;
    // with an id alone it says "Edited copy".
    if (record.editedFromRecordId)
        rows.append({Texts::editedFrom(), record.editedFromSavedAt
                                              ? Texts::savedRecordFrom() + formatLocalMediumDateTime(*record.editedFromSavedAt)
                                              : Texts::editedCopy()});
    rows.append({Texts::fields(), Texts::fieldCount(snapshot.fields.size())});
    summary_ = new FormInfoSummaryCard(Texts::basicInformation(), rows);
    column->addWidget(summary_);

    auto* actions = new QWidget;
    auto* flow = new FlowLayout(actions, 8, 8);
    const QColor danger = installedColorScheme().error;
    const bool archived = record.status == RecordStatus::archived;
    // The order here is the order on screen. An entry not shown gets neither a button nor a place
    // in buttons_. Archive and Restore share one action, because toggleArchived reads the
    // direction from the record's status.
    const struct {
        Action action;
        const char16_t* icon;
        QString label;
        bool shown;
    } entries[] = {
        {Action::edit, u"edit", Texts::editRecord(), true},
        {Action::reuse, u"refresh", Texts::reuseDataInForm(), true},
        {Action::createForm, u"note_add", Texts::createFormFromRecord(), true},
        {Action::createClass, u"group_add", Texts::createClassFromRecord(), savedRecordHasReusableClassData(record)},
        {Action::pdfPreview, u"picture_as_pdf", Texts::pdfPreview(), true},
        {Action::exportRecord, u"share", Texts::exportLabel(), true},
        {Action::toggleArchived, archived ? u"unarchive" : u"archive", archived ? Texts::restore() : Texts::archive(),
         true},
        {Action::remove, u"delete", Texts::deleteLabel(), true},
    };
    for (const auto& entry : entries) {
        if (!entry.shown) continue;
        auto* button = new QPushButton(entry.label, actions);
        const bool destructive = entry.action == Action::remove;
        applyButtonRole(*button, destructive ? ButtonRole::dangerText : ButtonRole::text);
        // The icon is given its own colour, so it has to be matched to the button's role here.
        button->setIcon(materialIcon(entry.icon, destructive ? danger : buttonRoleForeground(ButtonRole::text)));
        button->setAutoDefault(true);
        // Copied so that the lambda holds a value: `entries` is gone once rebuild returns, long
        // before a click.
        const Action action = entry.action;
        connect(button, &QPushButton::clicked, this, [this, action] { Q_EMIT triggered(action); });
        // The guided tour's Export step points at the drawer's Export.
        flow->addWidget(action == Action::exportRecord ? new GuidedTutorialTarget(button, entry.label)
                                                       : static_cast<QWidget*>(button));
        // Keeps the button itself and not the tutorial wrapper, so button() and the return of
        // focus work for Export too.
        buttons_.insert(action, button);
    }
    column->addWidget(actions);
    column->addWidget(new FormInfoTextCard(Texts::description(), textOrNotFilled(snapshot.description)));
    column->addWidget(new FormInfoSection(Texts::formNotes(),
                                          new FormNoteRenderer(snapshot.formNote, notes_, Texts::noFormNotes())));
    shell_->addChild(content_);
    // Waits until the content is in the shell. If the new record no longer offers the action, such
    // as creating a class, the focus is not put back.
    if (hadFocus && buttons_.value(focused)) buttons_.value(focused)->setFocus();
}

void SavedRecordDetailsDrawer::changeEvent(QEvent* event) {
    // Before the first showRecord there is no content, and the titles are set by rebuild as well,
    // so there is nothing to translate yet.
    if (event->type() == QEvent::LanguageChange && content_) rebuild();
    QWidget::changeEvent(event);
}

}  // namespace sk
