/*
 * Shows one header block: a heading that stays for the widget's life and a body that is replaced
 * when the kind of content changes. showBlock() stores the block, makes its runtime fields if
 * needed, picks the content with contentFor(), rebuilds the body if that differs and fills it with
 * showContent(). refreshValues() repeats the last steps without touching the fields. The arguments
 * are held by pointer, also in the input callbacks, so they must outlive the block's use of them.
 * Default pictures are read in a worker and their answers checked against loadedAsset_ before they
 * are shown.
 */
#include "ui/header_footer/custom_header_preview_block.h"

#include "application/assets/image_asset_store.h"
#include "application/images/picture_reader.h"
#include "domain/common/json_reader.h"
#include "domain/entities/custom_header_settings_json.h"
#include "domain/entities/header_runtime_fields.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/fields/form_field_renderer.h"
#include "ui/header_footer/custom_header_texts.h"
#include "ui/header_footer/header_image_square.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

using Position = HeaderContentBlockPosition;
using FieldType = HeaderContentFieldType;

constexpr int kSubtitleGap = 8;

// Qt mirrors left and right alignment in a right-to-left layout, so left here means the start of
// the line. The return after the switch is for a value outside the enum.
Qt::Alignment alignmentOf(Position position) {
    switch (position) {
        case Position::left:
            return Qt::AlignLeft;
        case Position::center:
            return Qt::AlignHCenter;
        case Position::right:
            return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

// An option that holds no text gives an empty string, the same as one of blanks only, so callers
// need a single isEmpty() test.
QString trimmedOption(const Json& options, const char* key) {
    const std::optional<QString> text = jsonString(jsonMember(options, key));
    return text ? text->trimmed() : QString();
}

// An image value is a list: an unset value, a value of another kind and an empty list all count as
// no image.
bool isPresentImageValue(const std::optional<Json>& value) { return value && value->is_array() && !value->empty(); }

}  // namespace

CustomHeaderPreviewBlock::CustomHeaderPreviewBlock(const FieldInputEnvironment& environment,
                                                   const ImageAssetStore& images, QWidget* parent)
    : QWidget(parent), environment_(environment), images_(images) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(6);
    heading_ = dialogText({}, DialogTextStyle::small, this);
    column_->addWidget(heading_);
}

QString CustomHeaderPreviewBlock::headingText() const {
    const QString label = block_.label.trimmed();
    return label.isEmpty() ? CustomHeaderTexts::positionLabel(block_.position) : label;
}

void CustomHeaderPreviewBlock::showBlock(const HeaderContentBlock& block, const CustomHeaderSectionArgs& args) {
    args_ = &args;
    // Compared before block_ is overwritten. shown_ forces the first build even when the block
    // equals a default one. On a language change the block is the same, so the fields are made
    // again only if the heading differs: an unlabelled block's "Left" may change, a typed label
    // does not.
    const bool changed = !shown_ || block != block_;
    block_ = block;
    const QString heading = headingText();
    if (changed || heading != lastHeading_) {
        runtimeField_ = buildHeaderRuntimeField(block_, heading);
        subtitleField_ = buildHeaderSubtitleRuntimeField(block_);
        ++runtimeFieldBuilds_;
    }
    lastHeading_ = heading;
    shown_ = true;
    setObjectName(QStringLiteral("custom-header-preview-") + block_.id);
    heading_->setText(heading);
    heading_->setAlignment(alignmentOf(block_.position));
    const Content content = contentFor();
    if (!built_ || content != content_) rebuildContent(content);
    showContent();
}

// Compares with the ids of the fields as built, before any fieldOverride replaces them.
bool CustomHeaderPreviewBlock::holdsField(const QString& fieldId) const {
    return (runtimeField_ && runtimeField_->id == fieldId) || (subtitleField_ && subtitleField_->id == fieldId);
}

// The content is chosen again because a value can change it: a static default picture becomes a
// live input once the record holds an image of its own.
void CustomHeaderPreviewBlock::refreshValues() {
    if (!args_) return;
    const Content content = contentFor();
    if (content != content_) rebuildContent(content);
    showContent();
}

FieldDisplayMode CustomHeaderPreviewBlock::shownMode() const {
    return block_.field.type == FieldType::image && args_->attachmentsReadOnly ? FieldDisplayMode::locked : args_->mode;
}

CustomHeaderPreviewBlock::Content CustomHeaderPreviewBlock::contentFor() const {
    switch (block_.field.type) {
        case FieldType::none:
            return Content::none;
        case FieldType::label:
            return Content::label;
        case FieldType::textInput:
            return Content::textInput;
        case FieldType::image:
            break;
    }
    // An image is live only with a record and a runtime field, which showContent() relies on when
    // it dereferences the field. Without a default asset the input is then always live. With one,
    // fill mode asks whether the default may be edited, and the other modes show the input only if
    // an image is stored. For example, in locked mode a list of one hash gives the live input and
    // an empty list the static default.
    if (!args_->recordId || !runtimeField_) return Content::staticImage;
    const bool hasDefault = headerImageAssetFromJson(jsonMember(block_.field.options, "asset")).has_value();
    if (!hasDefault) return Content::liveImage;
    if (shownMode() == FieldDisplayMode::fill)
        return block_.field.allowDefaultEdits() ? Content::liveImage : Content::staticImage;
    return isPresentImageValue(args_->valueResolver(*runtimeField_)) ? Content::liveImage : Content::staticImage;
}

void CustomHeaderPreviewBlock::rebuildContent(Content content) {
    // Deleting the body deletes the widgets inside it, so the pointers to them are cleared at
    // once; showContent() and the accessors take null as not shown. Forgetting the loaded asset
    // makes a new square read its picture again.
    delete body_;
    text_ = subtitle_ = error_ = subtitleError_ = nullptr;
    input_ = subtitleInput_ = nullptr;
    square_ = nullptr;
    addImage_ = nullptr;
    loadedAsset_.reset();
    content_ = content;
    built_ = true;
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const Qt::Alignment align = alignmentOf(block_.position);
    const bool center = block_.position == Position::center;
    // Error labels start hidden and take no room until showContent() has a message for them.
    auto errorLabel = [&] {
        QLabel* label = dialogText({}, DialogTextStyle::error, body_);
        label->setAlignment(align);
        label->hide();
        column->addWidget(label);
        return label;
    };
    // A centre label is styled as a title and has a subtitle below it, a side label is body text,
    // and the hidden note is small.
    switch (content) {
        case Content::none:
        case Content::label:
            text_ = dialogText({}, content == Content::label && center ? DialogTextStyle::title
                                   : content == Content::none          ? DialogTextStyle::small
                                                                       : DialogTextStyle::body,
                               body_);
            text_->setAlignment(align);
            column->addWidget(text_);
            if (content == Content::label && center) {
                subtitle_ = dialogText({}, DialogTextStyle::small, body_);
                subtitle_->setAlignment(align);
                column->addWidget(subtitle_);
            }
            break;
        case Content::textInput:
            input_ = new FormFieldRenderer(environment_, body_);
            column->addWidget(input_);
            error_ = errorLabel();
            if (center) {
                column->addSpacing(kSubtitleGap);
                // Only a centre text block has a second input, with an error label of its own.
                subtitleInput_ = new FormFieldRenderer(environment_, body_);
                column->addWidget(subtitleInput_);
                subtitleError_ = errorLabel();
            }
            break;
        case Content::liveImage:
            input_ = new FormFieldRenderer(environment_, body_);
            column->addWidget(input_);
            error_ = errorLabel();
            break;
        case Content::staticImage:
            square_ = new HeaderImageSquare(kStaticImageSide, body_);
            column->addWidget(square_, 0, align);
            addImage_ = new QPushButton(body_);
            applyButtonRole(*addImage_, ButtonRole::outlined);
            addImage_->setEnabled(false);
            column->addWidget(addImage_, 0, align);
            error_ = errorLabel();
            break;
    }
    column_->addWidget(body_);
}

// Without an override, or when it returns nothing, the field is shown as built.
FormField CustomHeaderPreviewBlock::shownField(const FormField& field) const {
    if (args_->fieldOverride) {
        if (std::optional<FormField> replaced = args_->fieldOverride(field)) return *replaced;
    }
    return field;
}

// The callbacks outlive this call, so they copy the field, which may be a local of showContent(),
// and hold the arguments by pointer. onValueChanged is looked up when a change comes, so a missing
// handler drops the value.
void CustomHeaderPreviewBlock::showInput(FormFieldRenderer* renderer, const FormField& field) {
    const CustomHeaderSectionArgs* args = args_;
    FormFieldRendererArgs shown;
    shown.input.field = field;
    shown.input.value = args->valueResolver(field);
    shown.input.mode = shownMode();
    shown.input.onChanged = [args, field](const std::optional<Json>& value) {
        if (args->onValueChanged) args->onValueChanged(field, value);
    };
    // Left unset when the host has no handler, unlike onChanged, which is set in either case.
    if (args->onSuggestionSourceSelected) {
        shown.input.onSuggestionSourceSelected = [args, field](const TextInputSuggestionSourceSelection& selection) {
            args->onSuggestionSourceSelected(field, selection);
        };
    }
    shown.recordEntryId = args->recordId;
    renderer->showField(std::move(shown));
}

void CustomHeaderPreviewBlock::showContent() {
    const Json& options = block_.field.options;
    const bool center = block_.position == Position::center;
    // Both the label and the resolver may be missing. An empty message hides the label, so an old
    // error goes away on the next refresh.
    auto showError = [this](QLabel* label, const std::optional<FormField>& field) {
        if (!label) return;
        const QString error = field && args_->errorTextResolver ? args_->errorTextResolver(*field) : QString();
        label->setText(error);
        label->setVisible(!error.isEmpty());
    };
    switch (content_) {
        case Content::none:
            text_->setText(CustomHeaderTexts::hiddenNote());
            break;
        case Content::label: {
            // The centre block keeps its main text under "title", the side blocks under "text". If
            // it is blank, the prompt to add header text stands in.
            const QString main = trimmedOption(options, center ? "title" : "text");
            text_->setText(main.isEmpty() ? CustomHeaderTexts::addHeaderText() : main);
            if (subtitle_) {
                const QString sub = trimmedOption(options, "subtitle");
                subtitle_->setText(sub);
                // Only a stored false hides a subtitle that has text; an option that was never set
                // leaves it visible.
                subtitle_->setVisible(!sub.isEmpty() && jsonMember(options, "displayDescriptionInExport") != Json(false));
            }
            break;
        }
        case Content::textInput:
            if (runtimeField_) {
                const FormField field = shownField(*runtimeField_);
                showInput(input_, field);
                showError(error_, field);
            }
            input_->setVisible(runtimeField_.has_value());
            if (subtitleInput_) {
                subtitleInput_->setVisible(subtitleField_.has_value());
                if (subtitleField_) {
                    const FormField field = shownField(*subtitleField_);
                    showInput(subtitleInput_, field);
                    showError(subtitleError_, field);
                } else {
                    subtitleError_->hide();
                }
            }
            break;
        case Content::liveImage:
            showInput(input_, *runtimeField_);
            showError(error_, runtimeField_);
            break;
        case Content::staticImage:
            // Must run before the button is set up: it updates loadedAsset_, which decides whether
            // "Add Image" shows. With a default asset the button stays hidden in all modes.
            loadPicture();
            addImage_->setText(CustomHeaderTexts::addImage());
            addImage_->setVisible(!loadedAsset_ &&
                                  (shownMode() == FieldDisplayMode::fill ||
                                   shownMode() == FieldDisplayMode::builderPreview));
            showError(error_, runtimeField_);
            break;
    }
}

void CustomHeaderPreviewBlock::loadPicture() {
    // Set before the early returns, so the placeholder follows a language change even when the
    // picture is kept.
    square_->setPlaceholderText(CustomHeaderTexts::addSquareImage());
    const std::optional<HeaderImageAsset> asset = headerImageAssetFromJson(jsonMember(block_.field.options, "asset"));
    if (!asset) {
        // Clearing the key also makes a read still under way miss its match, so its picture cannot
        // replace the empty square.
        loadedAsset_.reset();
        square_->showPicture({});
        return;
    }
    const std::pair<QString, QString> key{asset->sha256, asset->thumbnailSha256.value_or(QString())};
    // The key is stored before the read starts, so a refresh in the meantime returns here instead
    // of starting a second read. A read that failed is not tried again for the same asset until
    // the body is rebuilt or the asset changes.
    if (loadedAsset_ == key) return;
    loadedAsset_ = key;
    square_->showLoading(CustomHeaderTexts::processing());
    // Read and decoded in a worker, by a store of its own over the same folder; the answer is
    // shown only when the square still stands for that asset.
    auto* reading = new QFutureWatcher<QImage>(this);
    // The square can be deleted by rebuildContent() during the read, which the QPointer notices.
    // If the asset changes from A to B meanwhile, the answer for A no longer equals loadedAsset_
    // and is dropped.
    const QPointer<HeaderImageSquare> square(square_);
    connect(reading, &QFutureWatcher<QImage>::finished, this, [this, reading, square, key] {
        reading->deleteLater();
        if (square && square == square_ && loadedAsset_ == key) square->showPicture(reading->result());
    });
    // Started after connect(), so that the finished signal is not missed. The worker gets copies
    // of the root and the hashes and uses no member of the block, which may be gone before it
    // ends.
    reading->setFuture(QtConcurrent::run([root = images_.root(), key] {
        const ImageAssetStore images(root);
        QByteArray bytes;
        // The thumbnail is tried first. If there is none, or it fails or is empty, the display
        // image is read; if that fails too, readPicture() gets empty bytes.
        if (!key.second.isEmpty()) {
            const auto thumbnail = images.readThumbnailBytes(key.second);
            if (thumbnail.isSuccess() && !thumbnail.value().isEmpty()) bytes = thumbnail.value();
        }
        if (bytes.isEmpty()) {
            const auto display = images.readDisplayBytes(key.first);
            if (display.isSuccess()) bytes = display.value();
        }
        // Decoded small: the square shows it at most a few times its side.
        return readPicture(bytes, 4 * kStaticImageSide);
    }));
}

bool CustomHeaderPreviewBlock::isLoadingPicture() const { return square_ && square_->isLoading(); }

void CustomHeaderPreviewBlock::changeEvent(QEvent* event) {
    // Before the first showBlock() there are no arguments to show with. Afterwards the whole block
    // is shown again, since its heading, notes and button texts were set as plain strings.
    if (event->type() == QEvent::LanguageChange && args_) {
        showBlock(block_, *args_);
    }
    QWidget::changeEvent(event);
}

}  // namespace sk
