/*
 * Shows how an export ended, with one card for the saved file and its warnings and one for a
 * failure. Each card stores what its setter was given and redraws from that copy, so a language
 * change can write the same outcome again without asking the caller. The success card keeps its
 * labels and changes their texts, while the error card drops its inner block and builds a new one.
 */
#include "features/records/widgets/record_export_outcome_cards.h"

#include "features/records/widgets/record_export_texts.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/lists/empty_state.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {

RecordExportSuccessCard::RecordExportSuccessCard(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(10);
    auto* mark = new QLabel(content);
    mark->setPixmap(materialIcon(u"check_circle", installedColorScheme().primary).pixmap(24, 24));
    mark->setFixedSize(24, 24);
    head->addWidget(mark);
    title_ = dialogText({}, DialogTextStyle::entryTitle, content);
    head->addWidget(title_, 1);
    column->addLayout(head);
    path_ = dialogText({}, DialogTextStyle::small, content);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(path_);
    warnings_ = dialogText({}, DialogTextStyle::small, content);
    column->addWidget(warnings_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ContentCard(content, {16, 14, 16, 14}, this));
    retranslate();
}

void RecordExportSuccessCard::setResult(const ExportResult& result) {
    result_ = result;
    retranslate();
}

void RecordExportSuccessCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// Runs first from the constructor, before there is a result: the path is then empty and the
// warnings line hidden. A result with 2 warnings shows the line as "2 warning(s)".
void RecordExportSuccessCard::retranslate() {
    title_->setText(tr("Export Successful"));
    path_->setText(result_ ? RecordExportTexts::savedTo(result_->filePath) : QString());
    const qsizetype warnings = result_ ? result_->warnings.size() : 0;
    warnings_->setVisible(warnings > 0);
    warnings_->setText(RecordExportTexts::warningCount(warnings));
}

RecordExportErrorCard::RecordExportErrorCard(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void RecordExportErrorCard::setMessage(const QString& message) {
    // The sheet passes its message again on each state change while an error stands, so an
    // unchanged one skips the rebuild.
    if (message == message_ && state_) return;
    message_ = message;
    rebuild();
}

void RecordExportErrorCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) rebuild();
    QWidget::changeEvent(event);
}

void RecordExportErrorCard::rebuild() {
    // On the first call state_ is null and the delete does nothing. Later it also takes the old
    // block out of the layout, leaving room for the new one.
    delete state_;
    // With an empty message_ the title also serves as the message.
    const QString title = RecordExportTexts::unexpectedError();
    state_ = new EmptyState({.icon = LineGlyph::errorCircle,
                             .title = title,
                             .message = message_.isEmpty() ? title : message_,
                             .variant = EmptyStateVariant::card},
                            this);
    layout()->addWidget(state_);
}

}  // namespace sk
