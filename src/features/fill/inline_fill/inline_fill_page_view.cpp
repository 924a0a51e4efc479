/*
 * Builds the controller's current page as one column of cards, inputs, navigation and actions, and
 * builds it anew each time showPage is called. Inputs read values and errors through
 * commonFieldView and send changes to writeCommonValue; a change reported by a field's provider
 * refreshes the view that holds it. While building, the methods note which widget stands for which
 * page, section or field id, and reveal scrolls by those notes. They point into the content on
 * show, so they are cleared together with it.
 */
#include "features/fill/inline_fill/inline_fill_page_view.h"

#include "features/fill/inline_fill/inline_fill_texts.h"
#include "features/fill/inline_fill/template_inline_fill_controller.h"
#include "domain/entities/footer_runtime_fields.h"
#include "domain/entities/header_runtime_fields.h"
#include "domain/entities/page_artwork_runtime_fields.h"
#include "domain/schema/field_value_normalization.h"
#include "state/fill/inline_fill_common_field_view.h"
#include "ui/cards/content_card.h"
#include "ui/fields/body/shared_form_body.h"
#include "ui/fields/body/shared_form_field_card.h"
#include "ui/header_footer/custom_footer_section.h"
#include "ui/header_footer/custom_header_section.h"
#include "ui/theme/box_look.h"
#include "ui/theme/theme_installer.h"
#include "ui/theme/widget_palette.h"
#include "ui/tutorials/guided_tutorial_target.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/scroll/scroll_into_view.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kSidePadding = 9;
constexpr double kRevealAlignment = 0.04;

QLabel* boldLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void addGap(QVBoxLayout& column, int gap) { column.addSpacing(gap); }

}  // namespace

// The parameter is empty once moved from, so the later initialisers read seams_ instead. That
// needs seams_ and holder_ to be declared ahead of scroll_ and scroller_ in the class, since
// members are initialised in the order of their declaration.
InlineFillPageView::InlineFillPageView(InlineFillPageSeams seams, QWidget* parent)
    : QWidget(parent), seams_(std::move(seams)), holder_(new QWidget),
      scroll_(new AppSilkySingleChildScrollView(holder_, {kSidePadding, 0, kSidePadding, 0}, this, seams_.animation)),
      scroller_(new ScrollIntoView(scroll_, seams_.animation)) {
    // The holder stays for the life of the view and only the content inside it is replaced, so the
    // scroll view keeps the same child across page changes.
    auto* holding = new QVBoxLayout(holder_);
    holding->setContentsMargins(0, 0, 0, 0);
    setObjectName(QStringLiteral("InlineFillPageView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
}

InlineFillPageView::~InlineFillPageView() = default;

void InlineFillPageView::setBottomRoom(int room) {
    // The room is a margin of the holder and not of the page content, so it survives a page
    // change.
    if (QLayout* holding = holder_->layout(); holding && holding->contentsMargins().bottom() != room)
        holding->setContentsMargins(0, 0, 0, room);
}

void InlineFillPageView::releaseBottomActions() {
    // While shown, the actions are a child of the page content and would be deleted with it, so
    // they have to be moved out before the content goes.
    if (bottomActions_ && content_ && content_->isAncestorOf(bottomActions_)) {
        // Kept (hidden) until the last page or the preview shows them again.
        bottomActions_->hide();
        bottomActions_->setParent(this);
    }
}

QList<SharedFormBody*> InlineFillPageView::bodies() const {
    // Only the content on show is searched, so the bodies of an old page still waiting for its
    // deletion are not returned. Before the first showPage the list is empty.
    return content_ ? content_->findChildren<SharedFormBody*>() : QList<SharedFormBody*>();
}

CustomHeaderSection* InlineFillPageView::customHeader() const { return customHeader_; }
CustomFooterSection* InlineFillPageView::customFooter() const { return customFooter_; }

// Replaces the content by the controller's current page. `bottomActions` may be null; it is placed
// on the last page alone but remembered on each, so that a rebuild after a language change can
// pass it again.
void InlineFillPageView::showPage(QWidget* bottomActions) {
    releaseBottomActions();
    // The old widgets live on until their deferred deletion, and without this a value change in
    // between would still refresh them.
    for (const QMetaObject::Connection& watch : std::as_const(fieldWatches_)) disconnect(watch);
    fieldWatches_.clear();
    // These maps and the pointers below lead into the old content and would dangle once it is
    // deleted.
    pageViews_.clear();
    sectionViews_.clear();
    fieldViews_.clear();
    back_ = next_ = nullptr;
    customHeader_ = nullptr;
    customFooter_ = nullptr;
    bottomActions_ = bottomActions;

    const TemplateInlineFillController& controller = seams_.controller;
    // The old page goes after the event that turned the page (its Next button may be sending it);
    // the keyboard focus it held moves to the new page, from where Tab reaches its first input.
    const bool hadFocus = content_ && content_->isAncestorOf(QApplication::focusWidget());
    if (content_) {
        holder_->layout()->removeWidget(content_);
        // Hiding the content takes the keyboard focus out of it, which is why the focus was asked
        // for first.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("InlineFillPageContent"));
    // Click focus keeps the content itself out of the Tab order.
    content_->setFocusPolicy(Qt::ClickFocus);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const FormFlowPage& page = controller.page();
    const bool paged = controller.pages().size() > 1;
    const FormTemplate& formTemplate = controller.formTemplate();

    addGap(*column, 9);
    if (paged) column->addWidget(pageIndicator(), 0, Qt::AlignLeft);
    // Either text is enough for a card: a page with a description and a blank title gets the
    // untitled heading above it.
    const bool pageHeading =
        !page.title.value_or(QString()).trimmed().isEmpty() || !page.description.value_or(QString()).trimmed().isEmpty();
    if (pageHeading) {
        addGap(*column, 9);
        QWidget* card = new ContentCard(heading(page.title.value_or(QString()).trimmed().isEmpty()
                                                    ? InlineFillTexts::untitledPage()
                                                    : page.title->trimmed(),
                                                page.description, 6));
        // A page without a card has no entry here, and a jump to it then relies on the field id in
        // the target.
        pageViews_.insert(page.id, card);
        column->addWidget(card);
    }
    // 12 px between sections, and between the custom header and the first one.
    bool placed = false;
    // When both are switched on, the custom header wins over the artwork field; the footer on the
    // last page follows the same rule.
    if (controller.isFirstPage()) {
        // The custom header with its inputs, or the header artwork picked for this record.
        if (formTemplate.customHeaderEnabled) {
            addGap(*column, 12);
            column->addWidget(headerSection(formTemplate.customHeaderSettings));
            placed = true;
        } else if (formTemplate.headerImagePickEnabled) {
            addGap(*column, 12);
            // The artwork is not among the page's own fields. A field with a fixed id is built for
            // it, so that it is read, written and refreshed like the others.
            column->addWidget(body({buildPageArtworkRuntimeField(kPageArtworkHeaderCropAspectRatio,
                                                                 InlineFillTexts::headerImageDescription(),
                                                                 kPageArtworkRuntimeHeaderImageFieldId,
                                                                 InlineFillTexts::headerImage())}));
        }
    }
    bool tutorialTargetPlaced = false;
    for (const FormFlowSection& section : page.sections) {
        // A section with nothing to show is passed over before the gap is added, so an empty one
        // between two others leaves a single gap of 12 px and not two.
        if (!section.hasHeading() && section.fields.isEmpty()) continue;
        if (placed) addGap(*column, 12);
        placed = true;
        if (section.hasHeading()) {
            QWidget* sectionHeading = heading(section.title.value_or(QString()).trimmed().isEmpty()
                                                  ? InlineFillTexts::untitledSection()
                                                  : section.title->trimmed(),
                                              section.description, 4);
            // Only the heading stands for a section; one without a heading can be reached through
            // its fields alone.
            sectionViews_.insert(section.id, sectionHeading);
            column->addWidget(sectionHeading);
        }
        if (!section.fields.isEmpty()) {
            // The guided tour points at the first field of the page.
            column->addWidget(body(section.fields, !tutorialTargetPlaced));
            // Set only after a section with fields, so a leading section that is just a heading
            // does not use up the mark.
            tutorialTargetPlaced = true;
        }
    }
    if (paged) {
        addGap(*column, 9);
        column->addWidget(navigationRow());
    }
    if (controller.isLastPage()) {
        if (bottomActions) {
            addGap(*column, 9);
            // The layout makes the actions a child of the content, which is what
            // releaseBottomActions later checks for.
            column->addWidget(bottomActions);
            // releaseBottomActions hides the actions explicitly, and being put into a layout does
            // not undo that.
            bottomActions->show();
        }
        if (formTemplate.customFooterEnabled) {
            addGap(*column, 12);
            column->addWidget(footerSection(formTemplate.customFooterSettings));
        } else if (formTemplate.footerImagePickEnabled) {
            addGap(*column, 12);
            column->addWidget(body({buildPageArtworkRuntimeField(kPageArtworkFooterCropAspectRatio,
                                                                 InlineFillTexts::footerImageDescription(),
                                                                 kPageArtworkRuntimeFooterImageFieldId,
                                                                 InlineFillTexts::footerImage())}));
        }
    }
    addGap(*column, 24);
    // Takes up the spare height, so the parts of a short page stay together at the top.
    column->addStretch(1);
    holder_->layout()->addWidget(content_);
    content_->show();
    // Comes last because a widget can hold the keyboard focus only while it is visible.
    if (hadFocus) content_->setFocus();
}

QWidget* InlineFillPageView::pageIndicator() {
    const TemplateInlineFillController& controller = seams_.controller;
    // The colours are read once, while the pill is built; a later change of scheme shows with the
    // next showPage.
    const ColorScheme scheme = installedColorScheme();
    auto* pill = new QWidget;
    pill->setObjectName(QStringLiteral("InlineFillPageIndicator"));
    setBoxLook(*pill, {scheme.secondaryContainer, Qt::transparent, 14});
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(12, 5, 14, 5);
    row->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(materialIcon(u"article", scheme.onSecondaryContainer).pixmap(18, 18));
    // The index counts from 0 and the text from 1, so the first of three pages passes 1 and 3.
    auto* text = new QLabel(InlineFillTexts::pageOf(controller.pageIndex() + 1, int(controller.pages().size())));
    text->setObjectName(QStringLiteral("InlineFillPageIndicatorText"));
    setTextColour(*text, scheme.onSecondaryContainer);
    row->addWidget(icon);
    row->addWidget(text);
    return pill;
}

// Stacks a bold title and, when it is not blank, a description. The gap is layout spacing, so it
// takes no room under a title that stands alone.
QWidget* InlineFillPageView::heading(const QString& title, const std::optional<QString>& description, int gap) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    column->addWidget(boldLabel(title));
    const QString text = description.value_or(QString()).trimmed();
    if (!text.isEmpty()) {
        auto* label = new QLabel(text);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    return box;
}

// Makes the inputs for a run of fields and ties each card to its field's provider. `fields` must
// not be empty when `marksTutorialTarget` is set, since the first one is looked up then.
SharedFormBody* InlineFillPageView::body(const QList<FormField>& fields, bool marksTutorialTarget) {
    const TemplateInlineFillController& controller = seams_.controller;
    const auto view = seams_.commonFieldView;
    SharedFormBodyArgs args;
    args.fields = fields;
    args.mode = FieldDisplayMode::fill;
    args.templateId = controller.formTemplate().id;
    args.recordEntryId = controller.attachmentRecordId();
    // The callbacks outlive this call, so they hold their own copy of the accessor. The state
    // keeps "no answer" as a null Json, which is turned into an absent value here and back into
    // null when a change is written.
    args.valueForField = [view](const FormField& field) -> std::optional<Json> {
        const Json& value = view(field.id).state().value;
        if (value.is_null()) return std::nullopt;
        return value;
    };
    args.errorForField = [view](const FormField& field) { return view(field.id).state().errorText; };
    args.onFieldChanged = [write = seams_.writeCommonValue](const FormField& field, const std::optional<Json>& value) {
        // A classes dropdown linked to the class selector follows the class chosen there.
        if (isClassesDropdownLinkedToClassSelector(field)) return;
        write(field, value.value_or(Json()));
    };
    args.hostViews = seams_.hostViews;
    if (marksTutorialTarget) {
        // Only the id is captured, by value, as the decorator may run after `fields` has gone.
        const QString first = fields.first().id;
        args.decorateField = [first](const FormField& field, SharedFormFieldCard* card) -> QWidget* {
            return field.id == first ? new GuidedTutorialTarget(card, QString()) : nullptr;
        };
    }
    auto* made = new SharedFormBody(std::move(args), seams_.environment, nullptr, seams_.animation);
    for (qsizetype index = 0; index < made->cardCount(); ++index) {
        SharedFormFieldCard* card = made->cardAt(index);
        const QString id = card->args().field.id;
        // Lets reveal scroll to the card of a single field.
        fieldViews_.insert(id, card);
        // A change refreshes just the one field. The body is the context of the connection, so Qt
        // drops it when the body is destroyed; keeping the handle lets showPage cut it earlier.
        const QPointer<SharedFormBody> target(made);
        fieldWatches_.append(connect(&view(id), &ProviderState::changed, made, [target, id] {
            if (target) target->refreshFields({id});
        }));
    }
    return made;
}

// Fills the arguments the header and footer sections have in common, so both read and write the
// same field values as the page's own inputs. It works for a type with these five members; the
// caller still has to add the settings.
template <class SectionArgs>
SectionArgs InlineFillPageView::commonValueArgs() const {
    const auto view = seams_.commonFieldView;
    SectionArgs args;
    args.mode = FieldDisplayMode::fill;
    args.recordId = seams_.controller.attachmentRecordId();
    args.valueResolver = [view](const FormField& field) -> std::optional<Json> {
        const Json& value = view(field.id).state().value;
        if (value.is_null()) return std::nullopt;
        return value;
    };
    args.errorTextResolver = [view](const FormField& field) {
        // The sections take plain text here, so an absent error becomes an empty string.
        return view(field.id).state().errorText.value_or(QString());
    };
    args.onValueChanged = [write = seams_.writeCommonValue](const FormField& field, const std::optional<Json>& value) {
        write(field, value.value_or(Json()));
    };
    return args;
}

// Registers the section for each of its fields and refreshes it by field id. Since the map holds
// the section and not the single input, a jump to one of these fields scrolls to the section as a
// whole. The section type needs a refreshField that takes an id.
template <class Section>
void InlineFillPageView::watchSectionFields(Section* section, const QList<FormField>& fields) {
    const auto view = seams_.commonFieldView;
    for (const FormField& field : fields) {
        fieldViews_.insert(field.id, section);
        const QPointer<Section> target(section);
        fieldWatches_.append(connect(&view(field.id), &ProviderState::changed, section, [target, id = field.id] {
            if (target) target->refreshField(id);
        }));
    }
}

CustomHeaderSection* InlineFillPageView::headerSection(const CustomHeaderSettings& settings) {
    auto args = commonValueArgs<CustomHeaderSectionArgs>();
    args.settings = settings;
    auto* section = new CustomHeaderSection(seams_.environment, seams_.headerImages);
    section->showHeader(std::move(args));
    customHeader_ = section;
    // The watched fields are built from the same settings that the section was given; with other
    // settings, changes to some inputs could go unnoticed.
    watchSectionFields(section, buildVisibleHeaderRuntimeFields(settings));
    return section;
}

CustomFooterSection* InlineFillPageView::footerSection(const CustomFooterSettings& settings) {
    auto args = commonValueArgs<CustomFooterSectionArgs>();
    args.settings = settings;
    args.templateId = seams_.controller.formTemplate().id;
    auto* section = new CustomFooterSection(seams_.environment);
    section->showFooter(std::move(args));
    customFooter_ = section;
    watchSectionFields(section, buildVisibleFooterRuntimeFields(settings));
    return section;
}

// Builds the row under a form of several pages. A button exists only where there is a page to turn
// to; otherwise back_ or next_ stays null, as showPage left it.
QWidget* InlineFillPageView::navigationRow() {
    TemplateInlineFillController& controller = seams_.controller;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!controller.isFirstPage()) {
        back_ = new QPushButton(InlineFillTexts::back());
        back_->setObjectName(QStringLiteral("InlineFillBack"));
        applyButtonRole(*back_, ButtonRole::text);
        // Lets Enter press the button while it has the focus, not just Space.
        back_->setAutoDefault(true);
        back_->setIcon(materialIcon(u"chevron_left", buttonRoleForeground(ButtonRole::text)));
        // The controller is captured by reference, so it has to outlive the button.
        connect(back_, &QPushButton::clicked, this, [&controller] { controller.back(); });
        layout->addWidget(back_);
    }
    // Keeps Next at the right edge even when there is no Back button beside it.
    layout->addStretch(1);
    if (!controller.isLastPage()) {
        next_ = new QPushButton(InlineFillTexts::next());
        next_->setObjectName(QStringLiteral("InlineFillNext"));
        applyButtonRole(*next_, ButtonRole::filled);
        next_->setAutoDefault(true);
        next_->setIcon(materialIcon(u"chevron_right", buttonRoleForeground(ButtonRole::filled)));
        // Reversing the direction puts the icon after the text, so the arrow sits on the side it
        // points to.
        next_->setLayoutDirection(Qt::RightToLeft);
        connect(next_, &QPushButton::clicked, this, [&controller] { controller.next(); });
        layout->addWidget(next_);
    }
    return row;
}

// Looks up a page or section by its own id first and falls back on the field id. A section target
// without a heading but with a field id thus ends at that field's view. Null when the content on
// show has nothing for the target.
QWidget* InlineFillPageView::targetView(const FormSubpageJumpTarget& target) const {
    QWidget* found = nullptr;
    if (target.kind == FormSubpageJumpTargetKind::page && target.pageId) found = pageViews_.value(*target.pageId);
    if (target.kind == FormSubpageJumpTargetKind::section && target.sectionId)
        found = sectionViews_.value(*target.sectionId);
    if (!found && target.fieldId) found = fieldViews_.value(*target.fieldId);
    return found;
}

// Knows only the page on show: the controller has to be on the target's page and showPage must
// have run for it. Otherwise it returns false and nothing scrolls.
bool InlineFillPageView::reveal(const FormSubpageJumpTarget& target, int durationMs) {
    QWidget* view = targetView(target);
    if (!view) return false;
    scroller_->start(view, kRevealAlignment, durationMs);
    return true;
}

void InlineFillPageView::scrollToTop(int durationMs) {
    // Without content there is no widget to scroll to, and without a duration nothing to animate,
    // so the bar is set directly.
    if (!content_ || durationMs <= 0) {
        scroll_->verticalScrollBar()->setValue(0);
        return;
    }
    scroller_->start(content_, 0, durationMs, QEasingCurve(QEasingCurve::OutQuad));
}

void InlineFillPageView::changeEvent(QEvent* event) {
    // The texts were fetched when the widgets were made, so the page is built again to show the
    // new language. Field values are not lost by this, as the new inputs read them from the
    // providers. Before the first showPage there is nothing to rebuild.
    if (event->type() == QEvent::LanguageChange && content_) showPage(bottomActions_);
    QWidget::changeEvent(event);
}

}  // namespace sk
