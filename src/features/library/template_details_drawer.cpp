/*
 * Shows a template's details in a shell that lives as long as the drawer, around a content widget
 * that is thrown away and built again. A new template, changed link ids and a language change are
 * first stored or noted and then all end in rebuild, which reads the members and creates every
 * card, button and label afresh. Pointers got from summary() or button() are therefore good only
 * until the next rebuild. The buttons change nothing themselves: they emit triggered with their
 * action, and the owner of the drawer acts on it.
 */
#include "features/library/template_details_drawer.h"

#include "application/templates/form_template_service.h"
#include "domain/text/title_format.h"
#include "features/builder/builder_info_drawer.h"
#include "features/builder/form_info_texts.h"
#include "features/library/form_template_detail_texts.h"
#include "ui/drawers/form_info_cards.h"
#include "ui/drawers/form_info_drawer_shell.h"
#include "ui/tags/link_id_tag_list.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {

// A stored code made only of spaces counts as missing. For example, " ab1 " shows as "AB1", while
// "  " falls through to the code generated from the title, which is returned as generated.
QString displayTemplateCode(const FormTemplate& formTemplate) {
    const QString code = formTemplate.code.value_or(QString()).trimmed();
    if (!code.isEmpty()) return code.toUpper();
    return FormTemplateService::generateFormCode(formTemplate.title);
}

TemplateDetailsDrawer::TemplateDetailsDrawer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The shell starts without texts; rebuild sets the title and subtitle, so that they follow the
    // language too.
    shell_ = new FormInfoDrawerShell({}, this);
    layout->addWidget(shell_);
    connect(shell_, &FormInfoDrawerShell::closeRequested, this, &TemplateDetailsDrawer::closeRequested);
}

// Rebuilds even for an equal template, since the preview flag may be the only thing that changed.
void TemplateDetailsDrawer::showTemplate(const FormTemplate& formTemplate, bool previewActionsEnabled) {
    template_ = formTemplate;
    previewEnabled_ = previewActionsEnabled;
    rebuild();
}

void TemplateDetailsDrawer::setLinkIds(const QStringList& linkIds) {
    if (linkIds == linkIds_) return;
    linkIds_ = linkIds;
    // Link ids that arrive before the first showTemplate are only kept; the first rebuild then
    // shows them.
    if (content_) rebuild();
}

// Gives null before the first showTemplate, because the list is still empty and value() returns a
// default for an index out of range.
QPushButton* TemplateDetailsDrawer::button(Action action) const { return buttons_.value(static_cast<int>(action)); }

QString TemplateDetailsDrawer::descriptionText() const { return description_; }

void TemplateDetailsDrawer::rebuild() {
    shell_->setTitle(FormInfoTexts::formInfo());
    shell_->setSubtitle(FormInfoTexts::subtitle());
    const bool hadFocus = content_ && content_->isAncestorOf(focusWidget());
    // The focused button is about to be deleted, so its position is remembered instead. Focus on
    // anything else in the content gives -1 and is not restored.
    const int focused = hadFocus ? static_cast<int>(buttons_.indexOf(qobject_cast<QPushButton*>(focusWidget()))) : -1;
    // Deletes the old buttons along with their parent, which is why the list of pointers is
    // cleared right after. On the first call the pointer is null and the delete does nothing.
    delete content_;
    buttons_.clear();
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    const FormTemplate& form = template_;
    QList<FormInfoDetailRowData> rows{
        {FormInfoTexts::formName(), formatTemplateTitle(form)},
        {FormInfoTexts::code(), displayTemplateCode(form)},
        {FormInfoTexts::version(), QStringLiteral("v%1").arg(form.version)},
        {FormInfoTexts::authorName(), effectiveAuthorName(form), false,
         [this] { Q_EMIT revisionHistoryRequested(); }, QStringLiteral("timeline")},
        {FormInfoTexts::created(), formInfoTimestampText(form.createdAt)},
        {FormInfoTexts::updated(), formInfoTimestampText(form.updatedAt)},
        {FormInfoTexts::fields(), FormInfoTexts::fieldCount(form.fields.size())}};
    summary_ = new FormInfoSummaryCard(FormInfoTexts::basicInformation(), rows);
    column->addWidget(summary_);

    auto* actions = new QWidget;
    auto* flow = new FlowLayout(actions, 8, 8);
    const QColor danger = installedColorScheme().error;
    // The order must match the Action enumeration, because button() uses the action's number as an
    // index into buttons_: duplicate is 4 and has to be the fifth entry. The same order is the one
    // on screen. Pin and archive entries show what a press would do, so a pinned form offers to
    // unpin.
    const struct {
        Action action;
        const char16_t* icon;
        QString label;
    } entries[] = {
        {Action::openPreview, u"picture_as_pdf", FormTemplateDetailTexts::exportLabel()},
        {Action::edit, u"edit", FormTemplateDetailTexts::edit()},
        {Action::exportPackage, u"download", FormTemplateDetailTexts::exportLabel()},
        {Action::togglePin, form.isPinned ? u"push_pin_outlined" : u"push_pin",
         form.isPinned ? FormTemplateDetailTexts::unpin() : FormTemplateDetailTexts::pin()},
        {Action::duplicate, u"content_copy", FormTemplateDetailTexts::duplicate()},
        {Action::toggleArchived, form.archived ? u"unarchive" : u"archive",
         form.archived ? FormTemplateDetailTexts::restore() : FormTemplateDetailTexts::archive()},
        {Action::remove, u"delete_outlined", FormTemplateDetailTexts::deleteLabel()},
    };
    for (const auto& entry : entries) {
        auto* button = new QPushButton(entry.label, actions);
        const bool destructive = entry.action == Action::remove;
        applyButtonRole(*button, destructive ? ButtonRole::dangerText : ButtonRole::text);
        button->setIcon(materialIcon(entry.icon, destructive ? danger : buttonRoleForeground(ButtonRole::text)));
        button->setAutoDefault(true);
        // The preview button alone depends on the flag; the other actions stay enabled whatever it
        // says.
        button->setEnabled(entry.action != Action::openPreview || previewEnabled_);
        // Copied so that the lambda holds its own value; the table is local and is gone when a
        // button is clicked.
        const Action action = entry.action;
        connect(button, &QPushButton::clicked, this, [this, action] { Q_EMIT triggered(action); });
        flow->addWidget(button);
        buttons_ << button;
    }
    column->addWidget(actions);

    const QString description = form.description.value_or(QString()).trimmed();
    // A missing description and a blank one both show the "not filled" text, and descriptionText()
    // returns that same text.
    description_ = description.isEmpty() ? FormInfoTexts::notFilled() : description;
    auto* descriptionBox = new QWidget;
    auto* descriptionColumn = new QVBoxLayout(descriptionBox);
    descriptionColumn->setContentsMargins(0, 0, 0, 0);
    descriptionColumn->setSpacing(12);
    auto* descriptionLabel = new QLabel(description_);
    descriptionLabel->setWordWrap(true);
    descriptionColumn->addWidget(descriptionLabel);
    if (!linkIds_.isEmpty()) descriptionColumn->addWidget(new LinkIdTagList(linkIds_, std::nullopt, false));
    column->addWidget(new FormInfoSection(FormInfoTexts::description(), descriptionBox));

    // The note's text blocks as plain text until the note renderer comes.
    QStringList noteTexts;
    for (const FormNoteBlock& block : form.formNote.blocks)
        if (const auto* text = std::get_if<FormNoteTextBlock>(&block)) noteTexts << text->markdown.trimmed();
    // Blank blocks are dropped before joining, so "A", "" and "B" become two paragraphs with one
    // gap. If nothing is left, the label says that there is no note.
    noteTexts.removeAll(QString());
    auto* note = new QLabel(noteTexts.isEmpty() ? FormTemplateDetailTexts::noFormNote() : noteTexts.join("\n\n"));
    note->setWordWrap(true);
    column->addWidget(new FormInfoSection(FormTemplateDetailTexts::formNote(), note));
    shell_->addChild(content_);
    // Comes after addChild, since until then the new buttons are not part of the drawer and could
    // not take over its focus.
    if (focused >= 0 && buttons_.value(focused)) buttons_.value(focused)->setFocus();
}

void TemplateDetailsDrawer::changeEvent(QEvent* event) {
    // The texts are fixed when the widgets are made, so a new language needs new content. Before
    // the first template there is nothing to translate.
    if (event->type() == QEvent::LanguageChange && content_) rebuild();
    QWidget::changeEvent(event);
}

}  // namespace sk
