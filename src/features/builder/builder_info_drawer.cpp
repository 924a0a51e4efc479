/*
 * Shows a form's details in a side panel and lets the teacher edit its Form Note there. Data comes
 * in through showState, which fills the summary, the description and the note editor from the
 * builder's state. Actions go the other way: note edits are passed to the controller, while
 * closing, choosing an image and opening the revision history leave as the drawer's own signals.
 * Nothing here listens for state changes, so showState has to be called with each new state; only
 * a language change refreshes the drawer by itself.
 */
#include "features/builder/builder_info_drawer.h"

#include "domain/text/date_pattern_format.h"
#include "domain/text/default_formatting_locale.h"
#include "features/builder/builder_save_inputs.h"
#include "features/builder/form_builder_controller.h"
#include "features/builder/form_info_texts.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/form_note/form_note_editor_card.h"

#include <QEvent>
#include <QVBoxLayout>

namespace sk {

QString formInfoTimestampText(const Timestamp& time) {
    // Converted to local time first, so the teacher reads the device's clock time.
    return formatWithLocaleFallback(time.toLocal(), QStringLiteral("d MMM y, h:mm a"), defaultFormattingLocale());
}

QList<FormInfoDetailRowData> builderInfoRows(const FormBuilderState& state,
                                             const std::function<void()>& openRevisionHistory) {
    // Needs both a recorded history and a callback; without either one the author row is plain
    // text.
    const bool hasHistory = !state.revisionHistory.isEmpty() && openRevisionHistory;
    const QString name = state.title.trimmed();
    QString author = state.authorName.trimmed();
    // A missing name reads as anonymous when there is a history to open, and as not filled
    // otherwise.
    if (author.isEmpty()) author = hasHistory ? FormInfoTexts::anonymous() : FormInfoTexts::notFilled();
    QList<FormInfoDetailRowData> rows;
    rows.push_back({FormInfoTexts::formName(), name.isEmpty() ? FormInfoTexts::notFilled() : name});
    // Gets the title untrimmed, unlike the name row above, and the display code is worked out from
    // title and code together.
    rows.push_back({FormInfoTexts::code(), builder_save::displayFormCode(state.title, state.code)});
    rows.push_back({FormInfoTexts::version(), QStringLiteral("v%1").arg(state.version)});
    FormInfoDetailRowData authorRow{FormInfoTexts::authorName(), author};
    if (hasHistory) {
        authorRow.onTap = openRevisionHistory;
        authorRow.trailingIcon = QStringLiteral("timeline");
    }
    rows.push_back(authorRow);
    // A form without this timestamp gets no row at all, not an empty one, so the number of rows
    // varies.
    if (state.createdAt) rows.push_back({FormInfoTexts::created(), formInfoTimestampText(*state.createdAt)});
    if (state.updatedAt) rows.push_back({FormInfoTexts::updated(), formInfoTimestampText(*state.updatedAt)});
    rows.push_back({FormInfoTexts::fields(), FormInfoTexts::fieldCount(state.fields.size())});
    return rows;
}

BuilderInfoDrawer::BuilderInfoDrawer(FormBuilderController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BuilderFormInfoDrawer"));
    const FormBuilderState& state = controller_.state();
    // The shell and cards start without titles or content; retranslate at the end of the
    // constructor supplies them.
    shell_ = new FormInfoDrawerShell({}, this);
    summary_ = new FormInfoSummaryCard({}, {}, shell_);
    description_ = new FormInfoTextCard({}, {}, shell_);
    // Seeded with the current note, so the first showState normally finds it equal and does not
    // set it a second time.
    note_ = new FormNoteEditorCard(state.formNote, controller_.noteImages(), state.isSelectingFormNoteImage, shell_);
    shell_->addChild(summary_);
    shell_->addChild(description_);
    shell_->addChild(note_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shell_);
    setFixedWidth(FormInfoDrawerShell::kWidth);

    // Also the context object of the lambda connections below, so Qt drops them when the
    // controller is destroyed and the captured pointer is not used after that.
    FormBuilderController* builder = &controller_;
    connect(shell_, &FormInfoDrawerShell::closeRequested, this, &BuilderInfoDrawer::closeRequested);
    connect(note_, &FormNoteEditorCard::addTextBlockRequested, builder, &FormBuilderController::addFormNoteTextBlock);
    connect(note_, &FormNoteEditorCard::addImageBlockRequested, builder, &FormBuilderController::addFormNoteImageBlock);
    connect(note_, &FormNoteEditorCard::addDividerBlockRequested, builder,
            &FormBuilderController::addFormNoteDividerBlock);
    connect(note_, &FormNoteEditorCard::addSpacerBlockRequested, builder,
            &FormBuilderController::addFormNoteSpacerBlock);
    connect(note_, &FormNoteEditorCard::reorderBlocksRequested, builder,
            [builder](int oldIndex, int newIndex) { builder->reorderFormNoteBlocks(oldIndex, newIndex); });
    connect(note_, &FormNoteEditorCard::replaceBlockRequested, builder, &FormBuilderController::replaceFormNoteBlock);
    // Only the id is passed on, here and for duplicating and moving, so the controller acts on the
    // block in its own note and not on the editor's copy. Replacing is different: there the edited
    // block itself is the new content.
    connect(note_, &FormNoteEditorCard::deleteBlockRequested, builder,
            [builder](const FormNoteBlock& block) { builder->deleteFormNoteBlock(formNoteBlockId(block)); });
    connect(note_, &FormNoteEditorCard::duplicateBlockRequested, builder,
            [builder](const FormNoteBlock& block) { builder->duplicateFormNoteBlock(formNoteBlockId(block)); });
    connect(note_, &FormNoteEditorCard::moveBlockUpRequested, builder,
            [builder](const FormNoteBlock& block) { builder->moveFormNoteBlockUp(formNoteBlockId(block)); });
    connect(note_, &FormNoteEditorCard::moveBlockDownRequested, builder,
            [builder](const FormNoteBlock& block) { builder->moveFormNoteBlockDown(formNoteBlockId(block)); });
    // Choosing an image is not sent to the controller; whoever owns the drawer must handle this
    // signal.
    connect(note_, &FormNoteEditorCard::selectImageRequested, this, &BuilderInfoDrawer::selectImageRequested);
    // Must come last, since it writes to the shell and each card.
    retranslate();
}

void BuilderInfoDrawer::showState(const FormBuilderState& state) {
    // A callback is always given, so here the author row can be tapped exactly when the revision
    // history is not empty. The lambda may capture `this` because the summary card is a descendant
    // of the drawer.
    summary_->setRows(builderInfoRows(state, [this] { Q_EMIT revisionHistoryRequested(); }));
    const QString description = state.description.trimmed();
    description_->setText(description.isEmpty() ? FormInfoTexts::notFilled() : description);
    // Set only when it differs, so a state change elsewhere, such as a new title, does not reload
    // the editor while the teacher is working in it. An edit that came from the editor and is
    // already shown there is skipped too.
    if (note_->note() != state.formNote) note_->setNote(state.formNote);
    note_->setSelectingImage(state.isSelectingFormNoteImage);
}

void BuilderInfoDrawer::retranslate() {
    shell_->setTitle(FormInfoTexts::formInfo());
    shell_->setSubtitle(FormInfoTexts::subtitle());
    summary_->setTitle(FormInfoTexts::basicInformation());
    description_->setTitle(FormInfoTexts::description());
    // The rows and the not filled texts are translated as well, so they are rebuilt along with the
    // titles, from the controller's current state.
    showState(controller_.state());
}

void BuilderInfoDrawer::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed; the texts were stored in the
    // widgets as plain strings and would otherwise stay in the old language.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
