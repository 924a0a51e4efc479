/*
 * Shows one picture in a modal overlay with optional texts and a close button. The static
 * functions check their input, build the dialog on the stack, hand the picture to the view and
 * block in exec until it closes. The child widgets are placed by hand: layOut derives their
 * geometry from stackGeometry, first in the constructor and again on each resize.
 */
#include "ui/dialogs/app_image_viewer_dialog.h"

#include "ui/dialogs/image_viewer_text_box.h"
#include "ui/dialogs/zoomable_image_view.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/line_glyph.h"

#include <QEvent>
#include <QFileInfo>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace sk {
namespace {

const QColor kViewerBarrier(0, 0, 0, 222);  // black at 87 %
constexpr int kTextBoxInset = 16;
// The button takes 12 + 40 = 52 from the right edge, which leaves a gap of 20 beside the title.
constexpr int kTitleRightInset = 72;  // clear of the close button
constexpr int kCloseInset = 12;
constexpr int kCloseSide = 40;

// Null stands for an absent text, so users of title_ and caption_ must check before use.
ImageViewerTextBox* textBoxIfPresent(const QString& text, ImageViewerTextBox::Lines lines, QWidget* parent) {
    if (text.isEmpty()) return nullptr;
    return new ImageViewerTextBox(text, lines, parent);
}

}  // namespace

// seams.memory is dereferenced at once and must not be null.
AppImageViewerDialog::AppImageViewerDialog(Texts texts, const ImageViewerSeams& seams, QWidget* parent)
    : BarrierDialog(kViewerBarrier, parent),
      view_(new ZoomableImageView(*seams.memory, seams.animation, this)) {
    const QString title = texts.title.trimmed();
    const QString caption = texts.caption.trimmed();
    const QString label = texts.semanticsLabel.trimmed();
    view_->setAccessibleName(!label.isEmpty() ? label : !title.isEmpty() ? title : caption);
    title_ = textBoxIfPresent(title, ImageViewerTextBox::Lines::one, this);
    caption_ = textBoxIfPresent(caption, ImageViewerTextBox::Lines::asNeeded, this);

    close_ = new QToolButton(this);
    applyButtonRole(*close_, ButtonRole::tonal);
    close_->setFixedSize(kCloseSide, kCloseSide);
    close_->setIconSize(QSize(24, 24));
    close_->setFocusPolicy(Qt::StrongFocus);
    connect(close_, &QToolButton::clicked, this, &QDialog::reject);

    const auto shortcut = [this](const QKeySequence& keys, void (ZoomableImageView::*zoom)()) {
        auto* key = new QShortcut(keys, this);
        // The keys work while the focus is on the dialog or on one of its children, such as the
        // close button.
        key->setContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QShortcut::activated, view_, zoom);
    };
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::ZoomIn))
        shortcut(keys, &ZoomableImageView::zoomIn);
    // On keyboards where plus is Shift and equals, this zooms in without Shift.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &ZoomableImageView::zoomIn);
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::ZoomOut))
        shortcut(keys, &ZoomableImageView::zoomOut);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &ZoomableImageView::resetZoom);

    setFocusProxy(view_);
    // Needs close_, so it follows the button's creation.
    retranslate();
    layOut();
}

bool AppImageViewerDialog::showMemory(QWidget* parent, const QByteArray& bytes, const QString& title,
                                      const QString& semanticsLabel, const ImageViewerSeams& seams) {
    if (bytes.isEmpty()) return false;
    AppImageViewerDialog dialog({title, {}, semanticsLabel}, seams, parent);
    // The picture must be handed over first, because exec returns only after the viewer has
    // closed.
    dialog.imageView()->showBytes(bytes);
    dialog.exec();
    return true;
}

bool AppImageViewerDialog::showFile(QWidget* parent, const QString& path, const QString& caption,
                                    const ImageViewerSeams& seams) {
    if (!QFileInfo(path).isFile()) return false;
    AppImageViewerDialog dialog({{}, caption, {}}, seams, parent);
    dialog.imageView()->showFile(path);
    dialog.exec();
    return true;
}

QRect AppImageViewerDialog::stackGeometry() const {
    const QRect inset = rect().adjusted(kInset, kInset, -kInset, -kInset);
    // A window narrower or lower than 32 would give a negative size, which is raised to 0. A 1280
    // by 800 window leaves 1248 by 768 inside the inset, so the stack is capped at 960 by 760.
    QRect stack(QPoint(), inset.size().boundedTo(kMaxStack).expandedTo(QSize(0, 0)));
    stack.moveCenter(inset.center());
    return stack;
}

void AppImageViewerDialog::layOut() {
    const QRect stack = stackGeometry();
    view_->setGeometry(stack);
    if (title_) {
        // A 960 wide stack leaves 960 - 16 - 72 = 872 for the title. The height then follows from
        // that width.
        const int width = std::max(0, stack.width() - kTextBoxInset - kTitleRightInset);
        title_->setGeometry(stack.left() + kTextBoxInset, stack.top() + kTextBoxInset, width,
                            title_->heightForWidth(width));
    }
    if (caption_) {
        const int width = std::max(0, stack.width() - 2 * kTextBoxInset);
        // A long caption is limited to the stack's height less both insets, so it cannot grow out
        // over the top.
        const int height =
            std::min(caption_->heightForWidth(width), std::max(0, stack.height() - 2 * kTextBoxInset));
        // QRect::bottom() is top + height - 1, so 1 is added to reach the true edge. The same
        // holds for right() below.
        caption_->setGeometry(stack.left() + kTextBoxInset, stack.bottom() + 1 - kTextBoxInset - height,
                              width, height);
    }
    close_->move(stack.right() + 1 - kCloseInset - kCloseSide, stack.top() + kCloseInset);
    // Keeps the button above the picture and the texts, so that it stays visible and clickable.
    close_->raise();
}

void AppImageViewerDialog::resizeEvent(QResizeEvent* event) {
    BarrierDialog::resizeEvent(event);
    layOut();
}

void AppImageViewerDialog::retranslate() {
    close_->setToolTip(tr("Close"));
    close_->setAccessibleName(tr("Close"));
    close_->setIcon(lineGlyphIcon(LineGlyph::close, 24, installedColorScheme().onSecondaryContainer));
}

void AppImageViewerDialog::changeEvent(QEvent* event) {
    // The icon is drawn in a scheme colour, so a palette change needs it redrawn as much as a new
    // language needs new texts.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    BarrierDialog::changeEvent(event);
}

}  // namespace sk
