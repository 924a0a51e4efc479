/*
 * Builds a text field around a line edit or a plain text edit and paints the label and the outline
 * or underline itself. Focus changes, caught by an event filter on the input, as well as text
 * edits, validation and palette changes lead to refresh(), which updates the hint, the spoken name
 * and the lines below the box and asks for a repaint. The painting code derives the label's place,
 * the border and the colours from the current focus, text and error, so no separate visual state
 * has to be kept in step.
 */
#include "ui/widgets/text/app_text_field.h"
#include "ui/theme/widget_palette.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kInputTextInset = 2;  // where the input draws its first character
constexpr QSize kDefaultSuffixIconSize(20, 20);

// One condition is enough: a minimum above one line, no maximum, or a maximum above one line. The
// choice is made once, when the input is built.
bool isMultiLine(const AppTextField::Options& options) {
    return options.minLines > 1 || !options.maxLines || *options.maxLines > 1;
}

QLabel* smallLabel() {
    auto* label = new QLabel;
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    label->setFont(font);
    return label;
}

void setLabelColour(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

// The order matters. The decoration supplies the padding, and the input must exist before it goes
// into the row and before fitLabelSpace() reads its font and focus. fitLabelSpace() also needs the
// outer layout installed, and refresh() comes last because it may add labels to the bottom row.
AppTextField::AppTextField(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      box_(new QWidget),
      bottom_(new QHBoxLayout) {
    theme_ = AppTextFieldTheme::of(this);
    decoration_ = buildAppTextFieldDecoration(theme_, options_.decoration);
    buildInput();

    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(contentPadding());
    if (!decoration_.prefixText.isEmpty()) row->addWidget(new QLabel(decoration_.prefixText));
    row->addWidget(input(), 1);
    if (!decoration_.suffixText.isEmpty()) row->addWidget(new QLabel(decoration_.suffixText));
    if (!decoration_.suffixIcon.isNull()) {
        auto* icon = new QLabel;
        // A size with a width or height of zero or less counts as empty and gives the default.
        const QSize size = decoration_.suffixIconConstraints.isEmpty() ? kDefaultSuffixIconSize
                                                                       : decoration_.suffixIconConstraints;
        icon->setPixmap(decoration_.suffixIcon.pixmap(size));
        row->addWidget(icon);
    }

    // Only the side padding is repeated here, so the helper line and counter line up with the
    // box's content.
    bottom_->setContentsMargins(contentPadding().left(), 0, contentPadding().right(), 0);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(box_);
    layout->addLayout(bottom_);
    fitLabelSpace();
    refresh();
}

void AppTextField::fitLabelSpace() {
    // The floating label sits above the box, or across its top edge when outlined.
    const int labelHeight = QFontMetrics(labelFont(true)).height();
    // The space must match where paintEvent() puts the floating label. For a label 15 high, an
    // outlined field reserves 15 / 2 + 1 = 8 above the box and an underlined one 15 + 2 = 17.
    const int labelSpace = decoration_.labelText.isEmpty() ? 0
                           : currentBorder()               ? labelHeight / 2 + 1
                                                           : labelHeight + 2;
    layout()->setContentsMargins(0, labelSpace, 0, 0);
}

void AppTextField::buildInput() {
    QWidget* field = nullptr;
    if (isMultiLine(options_)) {
        plainTextEdit_ = new QPlainTextEdit;
        plainTextEdit_->setFrameShape(QFrame::NoFrame);
        // Tab moves on to the next field instead of typing a tab character.
        plainTextEdit_->setTabChangesFocus(true);
        // Set before the signal is connected, so the initial value is not announced as a change.
        plainTextEdit_->setPlainText(options_.initialValue);
        plainTextEdit_->setReadOnly(options_.readOnly);
        connect(plainTextEdit_, &QPlainTextEdit::textChanged, this, &AppTextField::onTextChanged);
        // The document's size changes with wrapping as well as with new lines, so the height
        // follows both.
        connect(plainTextEdit_->document()->documentLayout(),
                &QAbstractTextDocumentLayout::documentSizeChanged, this, &AppTextField::fitLines);
        field = plainTextEdit_;
    } else {
        lineEdit_ = new QLineEdit(options_.initialValue);
        lineEdit_->setFrame(false);
        lineEdit_->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        lineEdit_->setReadOnly(options_.readOnly);
        if (options_.maxLength) lineEdit_->setMaxLength(*options_.maxLength);
        if (options_.inputFormatter) lineEdit_->setValidator(options_.inputFormatter);
        connect(lineEdit_, &QLineEdit::textChanged, this, &AppTextField::onTextChanged);
        field = lineEdit_;
    }
    field->setInputMethodHints(options_.inputMethodHints);
    if (options_.textStyle) field->setFont(*options_.textStyle);
    // The field paints its own outline; the input, without a frame of its own, only shows its text.
    setSeeThroughBase(*field);
    // Focus events go to the input, not to this widget, yet the label, hint and border here depend
    // on them.
    field->installEventFilter(this);
    // Runs after the font is set, because the height is computed from the font's line spacing.
    fitLines();
}

QString AppTextField::text() const { return lineEdit_ ? lineEdit_->text() : plainTextEdit_->toPlainText(); }

void AppTextField::setText(const QString& text) {
    if (lineEdit_)
        lineEdit_->setText(text);
    else
        plainTextEdit_->setPlainText(text);
}

QWidget* AppTextField::input() const {
    return lineEdit_ ? static_cast<QWidget*>(lineEdit_) : static_cast<QWidget*>(plainTextEdit_);
}

// The result is stored and stays on show while the text is edited, until the next call. Without a
// validator the stored error is cleared and the result is true, even if the decoration carries an
// error text of its own.
bool AppTextField::validate() {
    validationError_ = options_.validator ? options_.validator(text()) : std::nullopt;
    refresh();
    return !validationError_;
}

QString AppTextField::errorText() const { return validationError_.value_or(decoration_.errorText); }

// A counter text given in the decoration takes precedence over the computed one, which for 3 units
// of a limit of 10 reads "3/10".
QString AppTextField::counterText() const {
    if (!decoration_.counterText.isEmpty()) return decoration_.counterText;
    if (!options_.maxLength) return {};
    return QStringLiteral("%1/%2").arg(text().size()).arg(*options_.maxLength);
}

QString AppTextField::helperLineText() const {
    const QString error = errorText();
    return error.isEmpty() ? decoration_.helperText : error;
}

bool AppTextField::labelFloats() const { return inputHasFocus() || !text().isEmpty(); }

// Being disabled outranks an error, and an error outranks plain focus. An empty result makes
// paintEvent() draw an underline and place a floating label wholly above the box.
std::optional<AppTextFieldBorder> AppTextField::currentBorder() const {
    if (!isEnabled()) return decoration_.border;
    const bool focused = inputHasFocus();
    if (!errorText().isEmpty()) return focused ? decoration_.focusedErrorBorder : decoration_.errorBorder;
    return focused ? decoration_.focusedBorder : decoration_.enabledBorder;
}

QColor AppTextField::accentColor() const {
    if (!errorText().isEmpty()) return theme_.error;
    return inputHasFocus() ? theme_.primary : theme_.onSurfaceVariant;
}

bool AppTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refresh();
    // The event is only observed; passing it on lets the input handle its focus as usual.
    return QWidget::eventFilter(watched, event);
}

// Draws the border first and the label second, both in this widget's coordinates. The floating
// label's rectangle and the gap cut for it use the same font metrics and left edge, so a change to
// one has to be made to the other.
void AppTextField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = boxRect();
    const bool floating = labelFloats();
    const QFont font = labelFont(floating);
    const QFontMetrics metrics(font);
    const QString& label = decoration_.labelText;
    const int labelX = box.left() + contentPadding().left();

    const std::optional<AppTextFieldBorder> border = currentBorder();
    if (border) {
        // A floating label cuts into the top edge, with the gap on either side.
        QRegion clip(rect());
        if (!label.isEmpty() && floating) {
            const int gap = int(border->gapPadding);
            // With the label at x 12, 50 wide and a gap of 4, the cut starts at 8 and is 58 wide.
            clip -= QRect(labelX - gap, box.top() - metrics.height() / 2,
                          metrics.horizontalAdvance(label) + 2 * gap, metrics.height());
        }
        painter.setClipRegion(clip);
        painter.setPen(QPen(border->color, border->width));
        // A pen is centred on its path, so moving the path in by half the width keeps the whole
        // stroke inside the box; a width of 2 moves it by 1.
        const double inset = border->width / 2;
        painter.drawRoundedRect(QRectF(box).adjusted(inset, inset, -inset, -inset), border->cornerRadius,
                                border->cornerRadius);
        painter.setClipping(false);
    } else {
        const bool strong = inputHasFocus() || !errorText().isEmpty();
        const int width = strong ? 2 : 1;
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. For a box from 0 to
        // 39 and a width of 2, rows 38 and 39 are filled.
        painter.fillRect(QRect(box.left(), box.bottom() - width + 1, box.width(), width),
                         strong ? accentColor() : theme_.outlineVariant);
    }

    if (label.isEmpty()) return;
    painter.setFont(font);
    painter.setPen(accentColor());
    QRect labelRect;
    if (floating) {
        const int top = border ? box.top() - metrics.height() / 2 : box.top() - metrics.height() - 2;
        labelRect = QRect(labelX, top, metrics.horizontalAdvance(label), metrics.height());
    } else {
        // The input's geometry is relative to the box, so it is shifted by the box's own position
        // to get this widget's coordinates.
        const QRect inputRect = input()->geometry().translated(box.topLeft());
        const int x = inputRect.left() + kInputTextInset;
        // Aligned with the hint, the label starts on the input's first line, which suits a tall
        // field; otherwise it is centred in the box.
        const int top = decoration_.alignLabelWithHint ? box.top() + contentPadding().top() + kInputTextInset
                                                       : box.center().y() - metrics.height() / 2;
        labelRect = QRect(x, top, box.right() - x, metrics.height());
    }
    painter.drawText(labelRect, Qt::AlignLeading | Qt::AlignVCenter, label);
}

// The texts are stored in the options because the decoration is rebuilt from them on a palette
// change; written only to the built decoration, they would be lost then.
void AppTextField::setLabelAndHint(const QString& labelText, const QString& hintText) {
    options_.decoration.labelText = labelText;
    options_.decoration.hintText = hintText;
    decoration_ = buildAppTextFieldDecoration(theme_, options_.decoration);
    fitLabelSpace();
    refresh();
}

// A new palette means new theme colours, so the theme and the decoration made from it are both
// rebuilt. Enabling or disabling changes only which border is drawn, and a repaint is enough.
void AppTextField::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        theme_ = AppTextFieldTheme::of(this);
        decoration_ = buildAppTextFieldDecoration(theme_, options_.decoration);
        refresh();
    } else if (event->type() == QEvent::EnabledChange) {
        update();
    }
}

void AppTextField::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Done once only, so a field that is hidden and shown again does not pull the focus back.
    if (options_.autofocus && !autofocusDone_) {
        autofocusDone_ = true;
        input()->setFocus();
    }
}

// QPlainTextEdit has no length limit of its own, so text that is too long is cut here after the
// edit. The cut drops the end of the document, wherever the typing took place.
void AppTextField::onTextChanged() {
    if (plainTextEdit_ && options_.maxLength && plainTextEdit_->toPlainText().size() > *options_.maxLength) {
        // Typing or pasting past the limit keeps what fits, as a single-line input does.
        int keep = *options_.maxLength;
        // A character outside the basic plane takes two units and must not be split. With a limit
        // of 5, "abcd" plus such a character has 6 units; unit 4 is a high surrogate, so only
        // "abcd" stays.
        if (keep > 0 && plainTextEdit_->toPlainText().at(keep - 1).isHighSurrogate()) --keep;
        QTextCursor cursor(plainTextEdit_->document());
        cursor.setPosition(keep);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        // Removing text fires textChanged again, and that nested call refreshes and emits.
        // Returning afterwards keeps listeners from being told twice.
        cursor.removeSelectedText();
        return;  // the removal reports the text that stays
    }
    refresh();
    Q_EMIT textChanged(text());
}

void AppTextField::refresh() {
    // While the label rests inside the field it takes the hint's place, so the hint appears only
    // once the label floats or when there is none.
    const QString hint = labelFloats() || decoration_.labelText.isEmpty() ? decoration_.hintText : QString();
    if (lineEdit_)
        lineEdit_->setPlaceholderText(hint);
    else
        plainTextEdit_->setPlaceholderText(hint);
    // The label is painted, so screen readers are told it (the hint where there is none), unless
    // the field's owner named the input itself.
    QString spoken = decoration_.labelText.isEmpty() ? decoration_.hintText : decoration_.labelText;
    if (spoken.isEmpty()) spoken = decoration_.spokenNameText;
    // Comparing with the name set last time tells the field's own name from one given by its
    // owner, and lets a changed label update it.
    if (input()->accessibleName().isEmpty() || input()->accessibleName() == spokenName_) {
        input()->setAccessibleName(spoken);
        spokenName_ = spoken;
    }

    showBottomLine(helperLine_, helperLineText(), errorText().isEmpty() ? theme_.onSurfaceVariant : theme_.error,
                   true);
    showBottomLine(counter_, counterText(), theme_.onSurfaceVariant, false);
    update();
}

void AppTextField::showBottomLine(QLabel*& line, const QString& text, const QColor& colour, bool wraps) {
    // The reference is to the member itself, so a label made here is kept for later calls. An
    // empty text then hides it instead of deleting it.
    if (!line) {
        if (text.isEmpty()) return;
        line = smallLabel();
        if (wraps) {
            line->setWordWrap(true);
            bottom_->insertWidget(0, line, 1);
        } else {
            bottom_->addWidget(line, 0, Qt::AlignTop);
        }
    }
    line->setText(text);
    line->setVisible(!text.isEmpty());
    // Applied on every call because the same line shows helper text and errors in different
    // colours.
    setLabelColour(line, colour);
}

void AppTextField::fitLines() {
    if (!plainTextEdit_) return;
    // For a plain text document the layout reports this height in lines, not pixels.
    const int shown = int(plainTextEdit_->document()->documentLayout()->documentSize().height());
    // With a minimum of 2 and a maximum of 4, texts of 1, 3 and 9 lines give heights of 2, 3 and 4
    // lines.
    int lines = std::max(options_.minLines, shown);
    if (options_.maxLines) lines = std::min(lines, *options_.maxLines);
    // The input counts its last line as shown only with a pixel to spare below the bottom margin;
    // without it a field exactly as high as its lines offers to scroll.
    const int margins =
        int(2 * plainTextEdit_->document()->documentMargin()) + 2 * plainTextEdit_->frameWidth() + 1;
    // With a line spacing of 16, a document margin of 4 and no frame, 3 lines take 3 * 16 + 9 = 57
    // pixels.
    plainTextEdit_->setFixedHeight(lines * plainTextEdit_->fontMetrics().lineSpacing() + margins);
}

bool AppTextField::inputHasFocus() const { return input()->hasFocus(); }

// Explicit padding wins over the dense setting, which only halves the space above and below from
// 16 to 8.
QMargins AppTextField::contentPadding() const {
    if (decoration_.contentPadding) return *decoration_.contentPadding;
    return decoration_.dense ? QMargins(12, 8, 12, 8) : QMargins(12, 16, 12, 16);
}

// A resting label uses the input's own font so that it looks like text in the field; a floating
// one is scaled to 0.85, for example from 20 pixels to 17.
QFont AppTextField::labelFont(bool floating) const {
    QFont labelFont = input() ? input()->font() : font();
    if (!floating) return labelFont;
    // A text style given in pixels has no point size to scale.
    if (labelFont.pixelSize() > 0)
        labelFont.setPixelSize(std::max(1, qRound(labelFont.pixelSize() * 0.85)));
    else
        labelFont.setPointSizeF(labelFont.pointSizeF() * 0.85);
    return labelFont;
}

// The box is a direct child, so its geometry is already in the coordinates that paintEvent() uses.
QRect AppTextField::boxRect() const { return box_->geometry(); }

AppTextField* outlinedTextField(std::optional<int> maxLines, int minLines,
                                std::function<std::optional<QString>(const QString&)> validator, QValidator* formatter,
                                QWidget* parent) {
    AppTextField::Options options;
    options.decoration.outlined = true;
    options.maxLines = maxLines;
    options.minLines = minLines;
    options.validator = std::move(validator);
    options.inputFormatter = formatter;
    // The parent owns the new field; without one, that falls to the caller.
    return new AppTextField(std::move(options), parent);
}

}  // namespace sk
