/*
 * Lays out the top row of the settings card and turns clicks in it into signals, without changing
 * the field or its own expanded state. The card answers those signals and calls setField with the
 * result, which updates the number, type, note and arrow. Texts, icons and menu entries that
 * depend on language or colors are made in retranslate, run once at construction and again when
 * the language, the palette or the arrow changes.
 */
#include "features/builder/field_card/form_field_preview_header.h"

#include "ui/field_settings/field_type_categories.h"
#include "ui/field_settings/settings_text_controller.h"
#include "ui/fields/field_type_icon_widget.h"
#include "ui/fields/form_field_more_info_button.h"
#include "ui/fields/form_field_ordinal.h"
#include "ui/popover/app_anchor_menu_button.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/elided_text_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

namespace sk {
namespace {

constexpr int kHeaderTypeIcon = 16;
constexpr int kHeaderMenuWidth = 220;
constexpr int kDragMarkSize = 20;

// Travels through the menu as an int and comes back in a QVariant.
enum class HeaderAction { duplicate, remove };

}  // namespace

FormFieldPreviewHeader::FormFieldPreviewHeader(const FormField& field, int ordinal, bool expanded,
                                               SettingsTextController& moreInfo, QWidget* dragHandle, QWidget* parent)
    : QWidget(parent),
      expanded_(expanded),
      dragHandle_(dragHandle),
      ordinal_(new FormFieldOrdinalBadge(ordinal, this)),
      typeIcon_(new FieldTypeIconWidget(field.type, kHeaderTypeIcon, {}, this)),
      typeName_(new ElidedTextLabel({}, 1, QPalette::PlaceholderText, this)),
      expand_(new QToolButton(this)),
      moreInfoText_(std::make_unique<QPlainTextEdit>()) {
    if (!dragHandle_) {
        // A plain mark stands in for the builder's drag handle until the builder gives one.
        dragMark_ = new QLabel(this);
        dragMark_->setFixedSize(kDragMarkSize, kDragMarkSize);
        dragHandle_ = dragMark_;
    }
    // Reparenting makes the header the owner of a handle passed in, so it is deleted with the
    // header.
    dragHandle_->setParent(this);
    typeName_->setTextFont(sizedFont(font(), 12, QFont::Medium));
    // Ignored drops the name's own width from the layout: it takes the space the other parts leave
    // and is elided there, so a long name does not widen the card.
    typeName_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    expand_->setFocusPolicy(Qt::StrongFocus);
    expand_->setFixedSize(36, 28);
    expand_->setIconSize(QSize(20, 20));
    applyButtonRole(*expand_, ButtonRole::tonal);

    // The More Info button edits the card's text through an input of its own that never shows.
    bindSettingsTextInput(*moreInfoText_, moreInfo);
    // The button works on the hidden input bound above, so a note changed through it goes to the
    // same moreInfo text that the card commits. The input has no parent and is in no layout; the
    // unique_ptr owns it.
    moreInfoButton_ = new FormFieldMoreInfoButton(field.moreInfo, field.description, moreInfoText_.get(), {}, this);

    auto* trigger = new QToolButton;
    trigger->setAutoRaise(true);
    trigger->setFocusPolicy(Qt::StrongFocus);
    trigger->setIconSize(QSize(20, 20));
    actions_ = new AppAnchorMenuButton(trigger, {}, kHeaderMenuWidth, this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(dragHandle_, 0, Qt::AlignVCenter);
    row->addWidget(ordinal_, 0, Qt::AlignVCenter);
    row->addWidget(typeIcon_, 0, Qt::AlignVCenter);
    // The only item with a stretch, which keeps the arrow, note and menu buttons at the far end.
    row->addWidget(typeName_, 1, Qt::AlignVCenter);
    row->addWidget(expand_, 0, Qt::AlignVCenter);
    row->addWidget(moreInfoButton_, 0, Qt::AlignVCenter);
    row->addWidget(actions_, 0, Qt::AlignVCenter);

    connect(expand_, &QToolButton::clicked, this, &FormFieldPreviewHeader::expandToggled);
    connect(moreInfoButton_, &FormFieldMoreInfoButton::noteSaved, this, &FormFieldPreviewHeader::moreInfoSaved);
    connect(moreInfoButton_, &FormFieldMoreInfoButton::deleteConfirmed, this, &FormFieldPreviewHeader::moreInfoCleared);
    connect(actions_, &AppAnchorMenuButton::selected, this, [this](const QVariant& value) {
        // With two entries, whatever is not duplicate is a deletion. A third action needs its own
        // branch here, or choosing it would emit deleteChosen.
        if (value.toInt() == int(HeaderAction::duplicate)) Q_EMIT duplicateChosen();
        else Q_EMIT deleteChosen();
    });
    setField(field, ordinal, expanded);
    // Needed even after setField: expanded_ was already set from the same argument, so setField
    // sees no change of the arrow and leaves the icons, tooltips and menu unmade.
    retranslate();
}

FormFieldPreviewHeader::~FormFieldPreviewHeader() = default;

void FormFieldPreviewHeader::setField(const FormField& field, int ordinal, bool expanded) {
    ordinal_->setOrdinal(ordinal);
    typeIcon_->setType(field.type);
    // The type's English name, whatever the label and the language.
    typeName_->setText(fieldTypeChipName(field.type));
    moreInfoButton_->setMoreInfo(field.moreInfo);
    moreInfoButton_->setDescription(field.description);
    // Compared before expanded_ is overwritten. The card calls setField at each refresh with the
    // settings shown, and without this test each call would make the icons and menu entries again.
    const bool arrowChanged = expanded != expanded_;
    expanded_ = expanded;
    if (arrowChanged) retranslate();
}

void FormFieldPreviewHeader::changeEvent(QEvent* event) {
    // The icons are drawn in fixed colors of the scheme, so a new palette does not recolor them by
    // itself; they have to be made again, just as the tr() texts do for a new language.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

void FormFieldPreviewHeader::retranslate() {
    const ColorScheme scheme = installedColorScheme();
    typeIcon_->setColor(scheme.onSurfaceVariant);
    if (dragMark_)
        dragMark_->setPixmap(materialIcon(u"drag_indicator", scheme.onSurfaceVariant).pixmap(kDragMarkSize, kDragMarkSize));
    expand_->setIcon(materialIcon(expanded_ ? u"expand_less" : u"expand_more", scheme.onSecondaryContainer));
    const QString expandText = expanded_ ? tr("Hide settings") : tr("Show settings");
    expand_->setToolTip(expandText);
    expand_->setAccessibleName(expandText);

    // The cast holds because the constructor gave the menu button a QToolButton as its trigger;
    // another kind of trigger there would break it.
    auto* trigger = static_cast<QToolButton*>(actions_->trigger());
    trigger->setIcon(materialIcon(u"more_vert", scheme.onSurfaceVariant));
    trigger->setToolTip(tr("More options"));
    trigger->setAccessibleName(tr("More options"));
    AppAnchorMenuEntry duplicate{int(HeaderAction::duplicate), tr("Duplicate"),
                                 materialIcon(u"content_copy", scheme.onSurface)};
    AppAnchorMenuEntry deletion{int(HeaderAction::remove), tr("Delete"), materialIcon(u"delete", scheme.error)};
    deletion.destructive = true;
    // Replaces the whole list, as the entries carry translated texts and colored icons of their
    // own.
    actions_->setEntries({duplicate, AppAnchorMenuEntry::separator(), deletion});
}

}  // namespace sk
