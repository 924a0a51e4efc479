/*
 * Shows one field through a slot that holds its input, and offers the newest saved value for
 * re-use beside it. showField() is the way in: it stores the arguments, lets the slot keep or
 * replace the input, then works out the re-use state. That state is worked out again when the
 * followed record reports a change. A press on the button goes out through the callbacks in the
 * arguments, not into the input directly.
 */
#include "ui/fields/form_field_renderer.h"

#include "state/fields/attachment_field_config.h"
#include "ui/fields/attachments/attachment_field_inputs.h"
#include "ui/fields/legacy/legacy_field_input.h"
#include "ui/fields/newest_saved_records.h"
#include "ui/fields/package_backed_field_input.h"
#include "ui/widgets/icons/material_icon.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace sk {

RendererBackend resolveBackend(const FormField& field, FieldDisplayMode mode) {
    if (mode == FieldDisplayMode::readOnly) return RendererBackend::legacy;
    switch (field.type) {
    case FormFieldType::checkboxGroup:
    case FormFieldType::radioGroup:
        return field.option("tagStyle") == Json(true) ? RendererBackend::legacy : RendererBackend::packageBacked;
    case FormFieldType::textInput:
    case FormFieldType::number:
    case FormFieldType::toggle:
    case FormFieldType::checkbox:
    case FormFieldType::date:
    case FormFieldType::time:
    case FormFieldType::dateTime: return RendererBackend::packageBacked;
    default: return RendererBackend::legacy;
    }
}

// `environment` is kept by reference, both in the member and in the slot's builder, so it must
// outlive the renderer.
FormFieldRenderer::FormFieldRenderer(const FieldInputEnvironment& environment, QWidget* parent)
    : QWidget(parent),
      environment_(environment),
      slot_(new FieldInputSlot(
          [this](const FieldInputArgs& args) {
              // The key and the builder below must choose by the same tests in the same order. If
              // they differed, the slot could keep an input of one family under the key of
              // another.
              if (showsAttachments(args)) return attachmentFieldInputKey(args, *args_.recordEntryId);
              return resolveBackend(args.field, args.mode) == RendererBackend::packageBacked
                         ? packageBackedFieldInputKey(args)
                         : legacyFieldInputKey(args);
          },
          [this, &environment](FieldInputArgs args, QWidget* owner) -> FieldInput* {
              // showsAttachments() has checked both the record entry id and the attachment work,
              // which are dereferenced here.
              if (showsAttachments(args))
                  return buildAttachmentFieldInput(std::move(args), *args_.recordEntryId, environment,
                                                   *environment.attachments, owner);
              return resolveBackend(args.field, args.mode) == RendererBackend::packageBacked
                         ? buildPackageBackedFieldInput(std::move(args), environment, owner)
                         : buildLegacyFieldInput(std::move(args), environment, owner);
          },
          this)),
      reuseButton_(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(slot_, 1);
    layout->addWidget(reuseButton_, 0, Qt::AlignVCenter);
    reuseButton_->setObjectName(QStringLiteral("field-reuse-button"));
    reuseButton_->setAutoRaise(true);
    reuseButton_->setIconSize(QSize(20, 20));
    reuseButton_->setIcon(materialIcon(u"replay", palette().color(QPalette::ButtonText)));
    reuseButton_->setToolTip(tr("Re-use last saved value"));
    reuseButton_->setAccessibleName(reuseButton_->toolTip());
    reuseButton_->hide();
    connect(reuseButton_, &QToolButton::clicked, this, &FormFieldRenderer::reuse);
}

FieldInput* FormFieldRenderer::input() const { return slot_->input(); }

bool FormFieldRenderer::showsAttachments(const FieldInputArgs& args) const {
    return attachmentFieldKindOf(args.field.type) && args_.recordEntryId && environment_.attachments;
}

void FormFieldRenderer::showField(FormFieldRendererArgs args) {
    // Stored before the slot is called, because the slot's callbacks read args_.recordEntryId. The
    // re-use steps below also read args_, so refreshReuse() comes last, once the mode and the
    // followed record are set.
    args_ = std::move(args);
    slot_->showInput(args_.input);
    reuseMode_ = fieldReuseFor(args_.input.field, args_.input.mode, args_.templateId);
    // The template id is dereferenced only for live re-use, which relies on fieldReuseFor()
    // answering live only when there is an id.
    followNewestRecord(reuseMode_ == FieldReuse::live
                           ? &environment_.newestSavedRecords.forTemplate(args_.templateId->trimmed())
                           : nullptr);
    refreshReuse();
}

void FormFieldRenderer::followNewestRecord(NewestSavedRecord* newest) {
    // Showing the same template again keeps the one connection. Without this return each
    // showField() would add another, and one change would refresh several times.
    if (newest_ == newest) return;
    if (newest_) disconnect(newest_, nullptr, this, nullptr);
    newest_ = newest;
    if (newest_) connect(newest_, &NewestSavedRecord::changed, this, &FormFieldRenderer::refreshReuse);
}

void FormFieldRenderer::refreshReuse() {
    reuseButton_->setVisible(reuseMode_ != FieldReuse::none);
    // With no record followed, reusable_ is emptied, so a value from an earlier template cannot be
    // reported.
    const SharedSavedRecord record = newest_ ? newest_->record() : nullptr;
    reusable_ = record ? reusableFieldValue(args_.input.field, *record) : std::nullopt;
    // The button may be visible yet disabled: it needs live re-use, a usable saved value, and one
    // that would change the current value. The order of the tests also guards the dereference of
    // reusable_.
    reuseButton_->setEnabled(reuseMode_ == FieldReuse::live && reusable_ &&
                             reuseChangesValue(args_.input.field, *reusable_, args_.input.value));
}

void FormFieldRenderer::reuse() {
    if (!reusable_ || reuseMode_ != FieldReuse::live) return;
    // Copied before the callbacks run: if one of them leads back to showField(), reusable_ is
    // replaced while the copy stays whole.
    const Json copy = cloneReusableValue(*reusable_);
    if (args_.input.onInteraction) args_.input.onInteraction();
    if (args_.input.onChanged) args_.input.onChanged(copy);
}

FormFieldRenderer* buildFormFieldRenderer(FormFieldRendererArgs args, const FieldInputEnvironment& environment,
                                          QWidget* parent) {
    auto* renderer = new FormFieldRenderer(environment, parent);
    renderer->showField(std::move(args));
    return renderer;
}

}  // namespace sk
