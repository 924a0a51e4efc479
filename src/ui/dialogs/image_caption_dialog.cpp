/*
 * Shows a picture above a caption input in a centred card and returns the edited caption as an
 * optional. The constructor builds the card once, with the picture and the input inside a scroll
 * area and the title and buttons outside it, so those stay in view when the content scrolls.
 * layOut() then derives the sizes from the dialog's own size, at the end of construction and again
 * on each resize. Confirming stores the trimmed input as the answer before closing, and ask()
 * reads it after the modal run.
 */
#include "ui/dialogs/image_caption_dialog.h"

#include "ui/dialogs/covered_picture_box.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace sk {
namespace {

const QColor kCaptionBarrier(0, 0, 0, 138);  // black at 54 %
constexpr int kCardCorner = 28;
constexpr QMargins kCardPadding(24, 24, 24, 20);
constexpr QMargins kCardInset(40, 24, 40, 24);  // the least room around the card
constexpr int kMinContentWidth = 280;
constexpr int kMaxCaptionContentWidth = 560;
// Both shares are taken of the dialog's height: when it is 1000 high, the scrolled content gets at
// most 620 and the picture at most 280.
constexpr double kMaxContentHeightShare = 0.62;
constexpr double kMaxPictureHeightShare = 0.28;

}  // namespace

ImageCaptionDialog::ImageCaptionDialog(const QByteArray& imageBytes,
                                       const std::optional<QString>& initialCaption, bool isNew,
                                       QWidget* parent)
    : BarrierDialog(kCaptionBarrier, parent), isNew_(isNew), panel_(new DialogPanel(kCardCorner, this)) {
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(kCardPadding);
    layout->setSpacing(0);
    // Ties the card's size to its layout's size hint, so the fixed size that layOut() gives the
    // scroll area decides how large the card becomes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    title_ = dialogText({}, DialogTextStyle::title, panel_);
    layout->addWidget(title_);
    layout->addSpacing(16);

    // Created without a parent, because it is handed to the scroll view below.
    body_ = new QWidget;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    picture_ = new CoveredPictureBox(imageBytes, body_);
    column->addWidget(picture_, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    AppTextField::Options options;
    // A missing caption and an empty one both start as an empty input.
    options.initialValue = initialCaption.value_or(QString());
    options.decoration.outlined = true;
    options.decoration.labelText = tr("Image Caption");
    options.decoration.hintText = tr("Add a description or caption for this image...");
    options.minLines = 3;
    options.maxLines = 3;
    options.maxLength = kMaxCaptionLength;
    options.inputMethodHints = Qt::ImhNoAutoUppercase;
    field_ = new AppTextField(std::move(options), body_);
    column->addWidget(field_);
    auto* scroll = new AppSilkySingleChildScrollView(body_, {}, panel_);
    // Keeps Tab from stopping at the scroll area on its way to the input.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll_ = scroll;
    layout->addWidget(scroll_);
    layout->addSpacing(24);

    const DialogFootButtons foot = dialogFootButtons(*this);
    cancel_ = foot.cancel;
    confirm_ = foot.confirm;
    connect(confirm_, &QPushButton::clicked, this, &ImageCaptionDialog::confirm);
    layout->addLayout(foot.row);
    connect(picture_, &CoveredPictureBox::decoded, this, [this] { update(); });

    // Nothing visible has the focus at first, so typing does not start in the input unasked;
    // Enter confirms, Tab goes to the input.
    panel_->setFocusPolicy(Qt::ClickFocus);
    panel_->setFocus();
    retranslate();
    // Comes after the texts are set, because the card's size depends on the title and buttons too.
    layOut();
}

std::optional<QString> ImageCaptionDialog::ask(QWidget* parent, const QByteArray& imageBytes,
                                               const std::optional<QString>& initialCaption, bool isNew) {
    ImageCaptionDialog dialog(imageBytes, initialCaption, isNew, parent);
    dialog.exec();
    return dialog.answer();
}

QRect ImageCaptionDialog::panelGeometry() const { return panel_->geometry(); }

void ImageCaptionDialog::confirm() {
    // A blank input gives an answer that holds an empty string, which callers must tell apart from
    // the nullopt of a cancelled dialog.
    answer_ = field_->text().trimmed();
    accept();
}

// Works from the outside in: content width, picture, scroll area, then the card around them. In a
// dialog of 800 by 600 the width is 800 - 80 - 48 = 672, cut to 560. The picture's height is the
// smaller of 420 and 168, so it is 168 high and 224 wide, and the scroll area is at most 372 high.
void ImageCaptionDialog::layOut() {
    const QRect room = rect().marginsRemoved(kCardInset);
    const int width = std::clamp(room.width() - kCardPadding.left() - kCardPadding.right(), kMinContentWidth,
                                 kMaxCaptionContentWidth);
    // The picture is 4:3, as wide as the content unless that is higher than its share of the
    // window; then it is narrower, centred.
    const int pictureHeight = std::min(width * 3 / 4, int(height() * kMaxPictureHeightShare));
    picture_->setFixedSize(std::min(width, qRound(pictureHeight * 4.0 / 3.0)), pictureHeight);
    // Read only after the picture has its new fixed size, which is part of this hint. Content
    // higher than its share of the dialog scrolls.
    const int contentHeight = body_->layout()->sizeHint().height();
    scroll_->setFixedSize(width, std::min(contentHeight, int(height() * kMaxContentHeightShare)));
    // The card has to take its new size before it can be centred by that size.
    panel_->adjustSize();
    QRect card(QPoint(), panel_->size());
    card.moveCenter(rect().center());
    panel_->move(card.topLeft());
}

void ImageCaptionDialog::resizeEvent(QResizeEvent* event) {
    BarrierDialog::resizeEvent(event);
    layOut();
}

void ImageCaptionDialog::retranslate() {
    setWindowTitle(isNew_ ? tr("Add Image Caption") : tr("Edit Image Caption"));
    title_->setText(windowTitle());
    cancel_->setText(tr("Cancel"));
    confirm_->setText(tr("Confirm"));
}

void ImageCaptionDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    BarrierDialog::changeEvent(event);
}

}  // namespace sk
