/*
 * Shows Markdown as read-only text that is as tall as its content, so that it scrolls with its
 * surroundings and not by itself. restyle() parses the stored Markdown and then goes over the
 * blocks to set line height, colours and list marks, noting in rules_ which blocks are horizontal
 * rules. fitHeight() follows each change of the document's size, and paintEvent() draws the noted
 * rules over the text.
 */
#include "ui/form_note/form_note_markdown_view.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextList>
#include <QWheelEvent>

#include <cmath>

namespace sk {
namespace {

constexpr int kBodyPixelSize = 14;
// A percentage of the natural line height: a line of 20 px takes 29 px.
constexpr qreal kLineHeightPercent = 145;

}  // namespace

// Puts the trimmed alternative text in place of each inline image: "See ![ map ](a.png) here"
// becomes "See map here". An image with nothing between the round brackets does not match and
// stays. The view does not call this itself.
QString stripInlineMarkdownImages(const QString& markdown) {
    static const QRegularExpression inlineImage(QStringLiteral(R"(!\[([^\]]*)\]\(([^)]+)\))"));
    QString result;
    qsizetype last = 0;
    QRegularExpressionMatchIterator matches = inlineImage.globalMatch(markdown);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(markdown).mid(last, match.capturedStart() - last);
        result += match.captured(1).trimmed();
        last = match.capturedEnd();
    }
    // Adds what follows the last match. Without a match `last` is still 0, so the whole text is
    // returned unchanged.
    result += QStringView(markdown).mid(last);
    return result;
}

// Answers each request with an invalid value and does not pass it to the base class, whose version
// can read local files.
QVariant ResourcelessTextDocument::loadResource(int, const QUrl&) { return {}; }

FormNoteMarkdownView::FormNoteMarkdownView(const QString& markdown, QWidget* parent)
    : QTextEdit(parent), markdown_(markdown) {
    // Comes first because the margin and the connection below belong to the document and its
    // layout; set earlier, they would go to the one replaced here.
    setDocument(new ResourcelessTextDocument(this));
    setReadOnly(true);
    // Text can be selected and copied, but without the link flags a link does not react to a
    // click.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    // Another width wraps the text differently and changes its height, so the view has to be
    // fitted again.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &FormNoteMarkdownView::fitHeight);
    restyle();
}

// Parses the Markdown anew each time, which drops the formats of the previous run, so it can be
// called repeatedly.
void FormNoteMarkdownView::restyle() {
    const ColorScheme scheme = installedColorScheme();
    const QColor listMark = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    // The document draws list marks in the view's text colour, whatever their formats say, so the
    // view's text colour is the marks' one and the text itself gets its colour in its formats below.
    setFrameShape(QFrame::NoFrame);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, listMark);
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Link, scheme.primary);
    palette.setColor(QPalette::LinkVisited, scheme.primary);
    setPalette(palette);

    QTextDocument& text = *document();
    text.setDefaultFont(sizedFont(font(), kBodyPixelSize, QFont::Normal));
    // With HTML switched off, tags in the note are not interpreted as markup.
    text.setMarkdown(markdown_, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                                QTextDocument::MarkdownNoHTML));
    // The numbers belong to the text that was just replaced.
    rules_.clear();
    QTextCursor cursor(&text);
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
        // Rules are drawn by the view itself, in the outline-variant colour.
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            format.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
            rules_.push_back(block.blockNumber());
        }
        // Replaces the whole format rather than merging it: a merge would leave the cleared ruler
        // property in place.
        cursor.setBlockFormat(format);
        if (block.textList()) {
            // The list's mark takes its font from the block's own character format.
            QTextCharFormat mark = block.charFormat();
            mark.setFontWeight(QFont::Bold);
            cursor.setBlockCharFormat(mark);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Links are passed over so that they do not take the colour of the plain text.
            if (fragment.charFormat().isAnchor()) continue;
            QTextCharFormat colour;
            colour.setForeground(scheme.onSurface);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // The selection covers exactly this fragment, and merging sets only the foreground, so
            // bold, italic and sizes remain.
            cursor.mergeCharFormat(colour);
        }
    }
    fitHeight();
}

// Rounds up so that the last line is not cut: 100.2 becomes 101. The second test catches a view
// that happens to have the right height but is not fixed to it yet; when both agree nothing is
// set, which ends the cycle of resizing and new layout.
void FormNoteMarkdownView::fitHeight() {
    const int height = int(std::ceil(document()->size().height())) + 2 * frameWidth();
    if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
}

QSize FormNoteMarkdownView::sizeHint() const {
    return {QTextEdit::sizeHint().width(), int(std::ceil(document()->size().height()))};
}

// No minimum width, so a layout can narrow the view and let the text wrap.
QSize FormNoteMarkdownView::minimumSizeHint() const { return {0, sizeHint().height()}; }

void FormNoteMarkdownView::paintEvent(QPaintEvent* event) {
    QTextEdit::paintEvent(event);
    if (rules_.empty()) return;
    QPainter painter(viewport());
    const QColor colour = installedColorScheme().outlineVariant;
    for (const int number : rules_) {
        // The rectangle is in document coordinates and is used directly in the viewport, which
        // fits because the view shows its full height and does not scroll. Rounding the centre
        // keeps the line on one row of pixels.
        const QRectF block = document()->documentLayout()->blockBoundingRect(document()->findBlockByNumber(number));
        painter.fillRect(QRectF(block.left(), std::round(block.center().y()), block.width(), 1), colour);
    }
}

// An ignored wheel event goes on to the parent, so the area around the view scrolls while the
// pointer is over the text.
void FormNoteMarkdownView::wheelEvent(QWheelEvent* event) { event->ignore(); }

// PaletteChange is not used for this because restyle() calls setPalette(), which raises that very
// event and would start restyle() again from within.
bool FormNoteMarkdownView::event(QEvent* event) {
    // A new theme: the colours are set on the view and in its text, so they are set again.
    if (event->type() == QEvent::ApplicationPaletteChange) restyle();
    return QTextEdit::event(event);
}

}  // namespace sk
