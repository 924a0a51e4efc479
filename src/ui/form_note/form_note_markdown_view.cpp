#include "ui/form_note/form_note_markdown_view.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QWheelEvent>

#include <cmath>

namespace sk {
namespace {

constexpr int kBodyPixelSize = 14;
constexpr qreal kLineHeightPercent = 145;

}  // namespace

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
    result += QStringView(markdown).mid(last);
    return result;
}

QVariant ResourcelessTextDocument::loadResource(int, const QUrl&) { return {}; }

FormNoteMarkdownView::FormNoteMarkdownView(const QString& markdown, QWidget* parent)
    : QTextEdit(parent), markdown_(markdown) {
    setDocument(new ResourcelessTextDocument(this));
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: none; padding: 0; }"));
    document()->setDocumentMargin(0);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &FormNoteMarkdownView::fitHeight);
    restyle();
}

void FormNoteMarkdownView::restyle() {
    const ColorScheme scheme = installedColorScheme();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, scheme.onSurface);
    palette.setColor(QPalette::Link, scheme.primary);
    palette.setColor(QPalette::LinkVisited, scheme.primary);
    // The document draws its rules in the palette's dark colour.
    palette.setColor(QPalette::Dark, scheme.outlineVariant);
    setPalette(palette);

    QTextDocument& text = *document();
    text.setDefaultFont(sizedFont(font(), kBodyPixelSize, QFont::Normal));
    text.setMarkdown(markdown_, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                                QTextDocument::MarkdownNoHTML));
    const QColor listMark = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    QTextCursor cursor(&text);
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        QTextBlockFormat format = block.blockFormat();
        format.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            format.setForeground(scheme.outlineVariant);
        cursor.setBlockFormat(format);
        if (block.textList()) {
            // The list's mark is drawn in the block's own character format.
            QTextCharFormat mark = block.charFormat();
            mark.setFontWeight(QFont::Bold);
            mark.setForeground(listMark);
            cursor.setBlockCharFormat(mark);
        }
    }
    fitHeight();
}

void FormNoteMarkdownView::fitHeight() {
    const int height = int(std::ceil(document()->size().height())) + 2 * frameWidth();
    if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
}

QSize FormNoteMarkdownView::sizeHint() const {
    return {QTextEdit::sizeHint().width(), int(std::ceil(document()->size().height()))};
}

QSize FormNoteMarkdownView::minimumSizeHint() const { return {0, sizeHint().height()}; }

void FormNoteMarkdownView::wheelEvent(QWheelEvent* event) { event->ignore(); }

bool FormNoteMarkdownView::event(QEvent* event) {
    // A new theme: the colours are set on the view and in its text, so they are set again.
    if (event->type() == QEvent::ApplicationPaletteChange) restyle();
    return QTextEdit::event(event);
}

}  // namespace sk
