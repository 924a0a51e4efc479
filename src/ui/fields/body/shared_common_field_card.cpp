/*
 * Shows a data field as a card that is built once and then updated in place by refresh(). Two
 * versions of the field are kept: args_.field is what the host last gave, runtimeField_ is what
 * the card shows and passes to the input. A suggestion source chosen here changes the second
 * alone, and comparing the host's next field with the first decides whether that choice is
 * dropped. The head row is the one part that gets replaced: when its built-in texts change it is
 * deleted and made anew around the same title widget.
 */
#include "ui/fields/body/shared_common_field_card.h"

#include "domain/entities/form_field_equality.h"
#include "domain/schema/choice_sources.h"
#include "ui/cards/content_card.h"
#include "ui/colour/scheme_colors.h"
#include "ui/fields/body/broken_group_link.h"
#include "ui/fields/body/field_card_text.h"
#include "ui/fields/field_type_icon_widget.h"
#include "ui/fields/form_field_card_meta_row.h"
#include "ui/fields/form_field_ordinal.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/fields/required_badge.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

// The warning of a dropdown that lost its group: Enter opens the repair as Space and a click do.
class BrokenLinkButton final : public QToolButton {
public:
    explicit BrokenLinkButton(QWidget* parent) : QToolButton(parent) {
        setObjectName(QStringLiteral("field-broken-link-button"));
        setAutoRaise(true);
        setFocusPolicy(Qt::StrongFocus);
        setIconSize(QSize(18, 18));
        retranslate();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            // Key events start out accepted, so returning here also keeps the key from travelling
            // on to the parent widgets.
            return;
        }
        QToolButton::keyPressEvent(event);
    }
    void changeEvent(QEvent* event) override {
        QToolButton::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) retranslate();
        // The icon is made with the error colour of the moment, so a new palette needs a new icon.
        if (event->type() == QEvent::PaletteChange) paintIcon();
    }

private:
    void retranslate() {
        // The class has no Q_OBJECT, so its own tr() would look in QToolButton's context; the
        // card's tr() finds the text among the card's translations.
        setToolTip(SharedCommonFieldCard::tr("Broken Link"));
        setAccessibleName(toolTip());
        paintIcon();
    }
    void paintIcon() { setIcon(materialIcon(u"warning", SchemeColors::of(this).error)); }
};

bool offersSuggestionSource(const FormField& field, FieldDisplayMode mode) {
    return (mode == FieldDisplayMode::fill || mode == FieldDisplayMode::builderPreview) &&
           textInputAllowsUseGroup(field);
}

}  // namespace

// Members are initialised in the order the header declares them: args_ before runtimeField_, which
// copies from it, and headTitle_ before the widgets that take it as parent. The host views and the
// environment are kept by reference, so they must stay valid while the card is in use.
SharedCommonFieldCard::SharedCommonFieldCard(SharedFormFieldCardArgs args, const SharedFormFieldHostViews& host,
                                             const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent),
      args_(std::move(args)),
      runtimeField_(args_.field),
      host_(host),
      environment_(environment),
      headTitle_(new QWidget),
      typeIcon_(new FieldTypeIconWidget(runtimeField_.type, 20, {}, headTitle_)),
      brokenLinkButton_(new BrokenLinkButton(headTitle_)),
      title_(new ElidedTextLabel({}, 2, QPalette::WindowText, headTitle_)),
      requiredBadge_(new RequiredBadge(headTitle_)) {
    auto* head = new QHBoxLayout(headTitle_);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(8);
    head->addWidget(typeIcon_, 0, Qt::AlignVCenter);
    head->addWidget(brokenLinkButton_, 0, Qt::AlignVCenter);
    head->addWidget(title_, 1, Qt::AlignVCenter);
    head->addWidget(requiredBadge_, 0, Qt::AlignVCenter);
    connect(brokenLinkButton_, &QToolButton::clicked, this, &SharedCommonFieldCard::repairBrokenLink);

    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 8, 0, 8);
    column_->setSpacing(8);
    // The head row first: Tab reaches the warning before the input.
    rebuildMetaRow();
    // Description, input and error start out empty; the refresh() at the end of the constructor
    // fills them.
    description_ = fieldCardText({}, FieldCardTextStyle::muted, content);
    renderer_ = new FormFieldRenderer(environment_, content);
    error_ = fieldCardText({}, FieldCardTextStyle::error, content);
    column_->addWidget(description_);
    column_->addWidget(renderer_);
    column_->addWidget(error_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content, ContentCard::kDefaultPadding, this));

    // Groups can arrive or change long after the card is built. The warning is the one thing here
    // that depends on them, so the input is left alone.
    connect(&environment_.groups, &ProviderState::changed, this, &SharedCommonFieldCard::refreshBrokenLink);
    refresh();
}

void SharedCommonFieldCard::setArgs(SharedFormFieldCardArgs args) {
    // A source chosen here lasts while the host gives the same field. A field that only moved is
    // the same to its input: the input keeps its controls.
    if (!sameFieldApartFromOrder(args.field, args_.field)) runtimeField_ = args.field;
    // Has to follow the comparison, which needs the old args_.field and the new field before it is
    // moved away.
    args_ = std::move(args);
    refresh();
}

// The number is stored as well as shown, so a later rebuild of the head row starts with it.
void SharedCommonFieldCard::setOrdinal(int ordinal) {
    args_.ordinal = ordinal;
    metaRow_->ordinalBadge()->setOrdinal(ordinal);
}

// Brings all parts in line with args_ and runtimeField_; whoever changes either of them calls this
// afterwards.
void SharedCommonFieldCard::refresh() {
    refreshHead();
    const QString description = runtimeField_.description.value_or(QString()).trimmed();
    description_->setText(description);
    description_->setVisible(!description.isEmpty());
    refreshInput();
    error_->setText(args_.errorText.value_or(QString()));
    // An empty error text is treated like none, so it leaves no blank line under the input.
    error_->setVisible(args_.errorText.has_value() && !args_.errorText->isEmpty());
}

void SharedCommonFieldCard::refreshHead() {
    typeIcon_->setType(runtimeField_.type);
    showFieldCardTitle(*title_, runtimeField_);
    requiredBadge_->setVisible(runtimeField_.required());
    refreshBrokenLink();

    // These two texts are fixed when the row is built. If both are unchanged, the badge number is
    // all the row needs; type, title and required mark were updated in place above.
    if (builtMoreInfo_ == runtimeField_.moreInfo && builtDescription_ == runtimeField_.description) {
        metaRow_->ordinalBadge()->setOrdinal(args_.ordinal);
        return;
    }
    rebuildMetaRow();
}

void SharedCommonFieldCard::rebuildMetaRow() {
    // The row owns its title: take the title out before the old row goes.
    headTitle_->setParent(nullptr);
    // Null on the first call, from the constructor, where delete does nothing.
    delete metaRow_;
    metaRow_ = new FormFieldCardMetaRow(
        headTitle_, nullptr,
        {.ordinal = args_.ordinal, .moreInfo = runtimeField_.moreInfo, .description = runtimeField_.description});
    headTitle_->show();  // taking it out hid it
    builtMoreInfo_ = runtimeField_.moreInfo;
    builtDescription_ = runtimeField_.description;
    // Index 0 keeps the row on top, as on later calls the column already holds the description,
    // the input and the error.
    column_->insertWidget(0, metaRow_);
}

void SharedCommonFieldCard::refreshBrokenLink() {
    // Tests the runtime field, the same one repairBrokenLink() hands to the host.
    brokenLinkButton_->setVisible(args_.mode == FieldDisplayMode::fill &&
                                  hasBrokenGroupLink(runtimeField_, environment_.groups.value()));
}

void SharedCommonFieldCard::refreshInput() {
    FormFieldRendererArgs input;
    // The input gets the runtime field, so it works with a suggestion source chosen here even
    // though the host's field lacks it.
    input.input.field = runtimeField_;
    input.input.value = args_.value;
    input.input.mode = args_.mode;
    input.input.onChanged = args_.onChanged;
    input.input.onInteraction = args_.onInteraction;
    if (offersSuggestionSource(runtimeField_, args_.mode)) {
        // The choice comes from inside the input, which a new field may rebuild: take it after the frame.
        input.input.onSuggestionSourceSelected = [this](const TextInputSuggestionSourceSelection& selection) {
            environment_.frames.afterFrame(this, [this, selection] { chooseSuggestionSource(selection); });
        };
    }
    input.recordEntryId = args_.recordEntryId;
    input.templateId = args_.templateId;
    renderer_->showField(std::move(input));
}

// The choice goes into runtimeField_ and args_.field stays as given. If the host then sends that
// same field again, setArgs() finds no change and the choice survives. The card is refreshed
// first, so it already shows the new source when the host is told.
void SharedCommonFieldCard::chooseSuggestionSource(const TextInputSuggestionSourceSelection& selection) {
    runtimeField_ = fieldWithTextInputSuggestionSourceSelection(runtimeField_, selection);
    refresh();
    if (args_.onTextInputSuggestionSourceSelected) args_.onTextInputSuggestionSourceSelected(selection);
}

void SharedCommonFieldCard::repairBrokenLink() {
    // Without a template id, a template list or a repair handler, a click does nothing.
    if (!args_.templateId || !host_.templates || !host_.repairBrokenGroupSource) return;
    // While no templates have been delivered the list is empty and the search below finds nothing.
    // The local vector also keeps the found template alive during the host's call.
    const std::vector<FormTemplate> templates = host_.templates->value().dataOr({});
    const auto found = std::find_if(templates.begin(), templates.end(),
                                    [this](const FormTemplate& item) { return item.id == *args_.templateId; });
    if (found == templates.end()) return;
    host_.repairBrokenGroupSource(runtimeField_, *found);
}

}  // namespace sk
