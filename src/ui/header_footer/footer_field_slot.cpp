/*
 * Shows one footer slot as a body widget chosen by slot type, display mode, record and stored
 * value, with an error line below it. showSlot() keeps the host's arguments and builds the runtime
 * field; refreshValue() then resolves the value, contentFor() chooses the kind of body, rebuild()
 * replaces the body if the kind changed, and showContent() fills it. Edits go back to the host
 * through callbacks, and the slot keeps no value itself. The arguments are held by pointer, here
 * and in those callbacks, so they have to outlive both.
 */
#include "ui/header_footer/footer_field_slot.h"

#include "domain/common/json_reader.h"
#include "domain/entities/footer_runtime_fields.h"
#include "domain/schema/default_attachments.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/header_footer/custom_footer_texts.h"
#include "ui/header_footer/custom_header_texts.h"
#include "ui/header_footer/footer_default_picture.h"
#include "ui/header_footer/footer_outlined_box.h"
#include "ui/header_footer/footer_signature_input.h"
#include "ui/header_footer/header_image_square.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

using SlotType = FooterContentFieldType;
using Content = FooterFieldSlot::Content;

// An empty array counts as no stored value, so an image slot whose list was emptied is treated
// like one that never had a picture.
bool isPresentList(const std::optional<Json>& value) { return value && value->is_array() && !value->empty(); }

QStringList stringList(const std::optional<Json>& value) {
    QStringList list;
    if (!value || !value->is_array()) return list;
    // Entries that are not strings are skipped: ["ab", 7] gives a list with "ab" alone.
    for (const Json& entry : *value) {
        if (entry.is_string()) list << QString::fromStdString(entry.get<std::string>());
    }
    return list;
}

}  // namespace

FooterFieldSlot::FooterFieldSlot(const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent), environment_(environment) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(4);
    error_ = dialogText({}, DialogTextStyle::error, this);
    error_->hide();
    column_->addWidget(error_);
}

void FooterFieldSlot::showSlot(const FooterContentField& slot, int slotIndex, const QString& heading,
                               const CustomFooterSectionArgs& args) {
    args_ = &args;
    // The runtime field is built again only if the slot, its index or the heading changed, or if
    // there is none yet; the heading is compared with the label of the field built last time. The
    // value is refreshed either way, since the arguments may have changed around the same slot.
    if (!built_ || slot != slot_ || slotIndex != slotIndex_ || !runtimeField_ || runtimeField_->label != heading) {
        slot_ = slot;
        slotIndex_ = slotIndex;
        runtimeField_ = buildFooterRuntimeField(slot_, heading);
    }
    refreshValue();
}

// Compares with the id of the built field, not with that of a fieldOverride replacement.
bool FooterFieldSlot::holdsField(const QString& fieldId) const { return runtimeField_ && runtimeField_->id == fieldId; }

// Dereferences runtimeField_ unchecked, so callers test it first or run for a kind of content that
// contentFor() gives only with a field. The override is asked anew at each call.
FormField FooterFieldSlot::shownField() const {
    if (args_->fieldOverride) {
        if (std::optional<FormField> replaced = args_->fieldOverride(*runtimeField_)) return *replaced;
    }
    return *runtimeField_;
}

// Only drawings and images can be forced to locked; a text input keeps the section's mode even
// with attachmentsReadOnly set.
FieldDisplayMode FooterFieldSlot::shownMode() const {
    const bool holdsFiles = slot_.type == SlotType::drawing || slot_.type == SlotType::image;
    return holdsFiles && args_->attachmentsReadOnly ? FieldDisplayMode::locked : args_->mode;
}

Content FooterFieldSlot::contentFor(const std::optional<Json>& value) const {
    const FieldDisplayMode mode = shownMode();
    switch (slot_.type) {
        case SlotType::none:
        case SlotType::emptySpace:
            return Content::nothing;
        case SlotType::label:
            return Content::label;
        case SlotType::textInput:
        case SlotType::dropdown:
            return runtimeField_ ? Content::input : Content::nothing;
        case SlotType::drawing:
            // The pad needs a record to store under, and showContent() dereferences recordId on
            // the strength of this test.
            if (runtimeField_ && mode == FieldDisplayMode::fill && args_->recordId) return Content::signaturePad;
            if (mode == FieldDisplayMode::fill || mode == FieldDisplayMode::builderPreview)
                return Content::drawingPlaceholder;
            return runtimeField_ ? Content::input : Content::nothing;
        case SlotType::image:
            break;
    }
    if (!runtimeField_ || !args_->recordId) return Content::staticImage;
    const FormField field = shownField();
    const bool hasDefault = !defaultAttachmentsForField(field).isEmpty();
    // Only a member equal to false locks the default; true leaves it open to edits.
    const bool locked = jsonMember(field.options, "allowDefaultEdits") == Json(false);
    // The order of these tests matters. A locked default in the fill wins even over a stored
    // value; after that a stored value, or the lack of a default, gives the live input. So an
    // unlocked default with no stored image is static in the builder's preview but live in the
    // fill.
    if (mode == FieldDisplayMode::fill && hasDefault && locked) return Content::staticImage;
    if (isPresentList(value)) return Content::input;
    if (!hasDefault) return Content::input;
    if (mode != FieldDisplayMode::fill) return Content::staticImage;
    return Content::input;
}

void FooterFieldSlot::refreshValue() {
    if (!args_) return;
    const std::optional<Json> value =
        runtimeField_ && args_->valueResolver ? args_->valueResolver(shownField()) : std::nullopt;
    const Content content = contentFor(value);
    // An unchanged kind keeps its body, so a refresh does not replace an input that is in use.
    // built_ forces the first build, as content_ starts out as nothing.
    if (!built_ || content != content_) rebuild(content);
    setVisible(content_ != Content::nothing);
    showContent();
}

void FooterFieldSlot::rebuild(Content content) {
    // Deleting the body deletes its child widgets, so the pointers into it are cleared before the
    // next kind is built; the getters then return null for parts the current kind lacks.
    delete body_;
    body_ = nullptr;
    text_ = nullptr;
    input_ = nullptr;
    square_ = nullptr;
    addImage_ = nullptr;
    signature_ = nullptr;
    placeholder_ = nullptr;
    content_ = content;
    built_ = true;
    if (content == Content::nothing) return;
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    switch (content) {
        case Content::nothing:
            break;
        case Content::label:
            text_ = dialogText({}, DialogTextStyle::body, body_);
            column->addWidget(text_);
            break;
        case Content::input:
            input_ = new FormFieldRenderer(environment_, body_);
            column->addWidget(input_);
            break;
        case Content::staticImage:
            square_ = new HeaderImageSquare(kStaticImageSide, body_);
            column->addWidget(square_, 0, Qt::AlignLeft);
            addImage_ = new QPushButton(body_);
            applyButtonRole(*addImage_, ButtonRole::outlined);
            addImage_->setIcon(materialIcon(u"add_photo_alternate", palette().color(QPalette::PlaceholderText)));
            addImage_->setEnabled(false);
            column->addWidget(addImage_, 0, Qt::AlignLeft);
            break;
        case Content::drawingPlaceholder:
            placeholder_ = new FooterOutlinedBox(kDrawingPlaceholderHeight, body_);
            placeholder_->setObjectName(QStringLiteral("footer-drawing-placeholder"));
            column->addWidget(placeholder_);
            break;
        case Content::signaturePad:
            signature_ = new FooterSignatureInput(environment_, body_);
            column->addWidget(signature_);
            break;
    }
    // Index 0 keeps the body above the error line, which stays in column_ throughout.
    column_->insertWidget(0, body_);
}

void FooterFieldSlot::showContent() {
    QString error;
    switch (content_) {
        case Content::nothing:
            break;
        case Content::label: {
            const QString label = footerLabelText(slot_);
            text_->setText(label.isEmpty() ? CustomFooterTexts::displayedText() : label);
            text_->setForegroundRole(label.isEmpty() ? QPalette::PlaceholderText : QPalette::WindowText);
            break;
        }
        case Content::input: {
            const CustomFooterSectionArgs* args = args_;
            const FormField field = shownField();
            FormFieldRendererArgs shown;
            shown.input.field = field;
            shown.input.value = args->valueResolver ? args->valueResolver(field) : std::nullopt;
            shown.input.mode = shownMode();
            // The callback captures the arguments pointer and a copy of the field, not the slot,
            // so a reported value carries the field as it was when shown.
            shown.input.onChanged = [args, field](const std::optional<Json>& value) {
                if (args->onValueChanged) args->onValueChanged(field, value);
            };
            if (args->onSuggestionSourceSelected) {
                shown.input.onSuggestionSourceSelected = [args, field](const TextInputSuggestionSourceSelection& chosen) {
                    args->onSuggestionSourceSelected(field, chosen);
                };
            }
            shown.recordEntryId = args->recordId;
            shown.templateId = args->templateId;
            input_->showField(std::move(shown));
            break;
        }
        case Content::staticImage: {
            const QList<FormFieldDefaultAttachment> defaults =
                runtimeField_ ? defaultAttachmentsForField(shownField()) : QList<FormFieldDefaultAttachment>{};
            square_->setPlaceholderText(CustomHeaderTexts::addSquareImage());
            // Only the first default is shown, with 4 * 117 = 468 passed as its maxEdge.
            square_->showPicture(defaults.isEmpty() ? QImage()
                                                    : footerDefaultPicture(defaults.first(), 4 * kStaticImageSide));
            addImage_->setText(CustomHeaderTexts::addImage());
            addImage_->setVisible(defaults.isEmpty() && (shownMode() == FieldDisplayMode::fill ||
                                                         shownMode() == FieldDisplayMode::builderPreview));
            break;
        }
        case Content::drawingPlaceholder:
            placeholder_->setText(CustomFooterTexts::drawSignatureHere());
            break;
        case Content::signaturePad: {
            const CustomFooterSectionArgs* args = args_;
            const FormField field = shownField();
            const std::optional<Json> value = args->valueResolver ? args->valueResolver(field) : std::nullopt;
            signature_->showInputs(*args->recordId, field.id, stringList(value), [args, field](const QStringList& list) {
                if (!args->onValueChanged) return;
                // An emptied drawing is reported as an empty array, not as an unset value.
                Json values = Json::array();
                for (const QString& sha : list) values.push_back(sha.toStdString());
                args->onValueChanged(field, values);
            });
            break;
        }
    }
    // For the excluded kinds error stays empty, which clears and hides a message left by an
    // earlier kind.
    if (content_ != Content::label && content_ != Content::nothing && runtimeField_ && args_->errorTextResolver)
        error = args_->errorTextResolver(shownField());
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
}

void FooterFieldSlot::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange && args_) refreshValue();
    QWidget::changeEvent(event);
}

}  // namespace sk
