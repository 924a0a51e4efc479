/*
 * Loads a Markdown document and shows it as selectable, themed text. After construction the
 * loading page is current until load runs from the event loop; it then switches to the document or
 * to a message. legalDocumentRichText turns the Markdown into HTML with the theme's colours
 * written into it, so the source is kept in markdown_ and converted again when the palette
 * changes. Activated links come to openLink, which passes them to the desktop.
 */
#include "features/settings/legal_document_screen.h"

#include "features/settings/settings_page_parts.h"
#include "ui/form_note/form_note_markdown_view.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"

#include <QEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace sk {
namespace {

struct HeadingStyle {
    int pixelSize;
    // Percent of the font's normal line height: 116 means 1.16 times.
    qreal lineHeightPercent;
};

// Headings 1 to 3; deeper ones read as the third.
HeadingStyle headingStyle(int level) {
    if (level == 1) return {28, 116};
    if (level == 2) return {22, 124};
    return {16, 130};
}

constexpr int kBodyPixelSize = 14;
constexpr qreal kBodyLineHeightPercent = 158;

// Restyles a block one fragment at a time, a fragment being a run of text in a single format. Only
// the properties set in format are merged in, so italics, bold body text and link targets from the
// Markdown survive.
void styleFragments(QTextCursor& cursor, const QTextBlock& block, const ColorScheme& scheme, int pixelSize,
                    bool heading, const QColor& text) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QTextCharFormat format;
        const QTextCharFormat own = fragment.charFormat();
        // Code keeps its 12 pixels wherever it stands, even within a 28 pixel heading.
        if (own.fontFixedPitch()) {
            format.setFontFamilies({QStringLiteral("monospace")});
            format.setProperty(QTextFormat::FontPixelSize, 12);
        } else {
            format.setProperty(QTextFormat::FontPixelSize, pixelSize);
        }
        // Set for headings only; giving body text a normal weight here would wipe out its bold
        // words.
        if (heading) format.setFontWeight(QFont::Bold);
        if (own.isAnchor()) {
            format.setForeground(scheme.primary);
            format.setFontUnderline(true);
            format.setUnderlineColor(scheme.primary);
        } else {
            format.setForeground(text);
        }
        cursor.setPosition(fragment.position());
        // The first setPosition drops the old selection; this one extends from there to the
        // fragment's end, and the merge applies to that selection.
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}

}  // namespace

QString legalDocumentRichText(const QString& markdown) {
    const ColorScheme scheme = installedColorScheme();
    ResourcelessTextDocument document;
    // NoHTML keeps tags in the source from being taken as markup.
    document.setMarkdown(stripInlineMarkdownImages(markdown),
                         QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                         QTextDocument::MarkdownNoHTML));
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        // Starts from the block's own format because setBlockFormat replaces everything: a fresh
        // one would lose the heading level and the quote level.
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        const bool quote = format.property(QTextFormat::BlockQuoteLevel).toInt() > 0;
        const bool code = format.nonBreakableLines();
        int pixelSize = kBodyPixelSize;
        qreal lineHeight = kBodyLineHeightPercent;
        if (level > 0) {
            const HeadingStyle style = headingStyle(level);
            pixelSize = style.pixelSize;
            lineHeight = style.lineHeightPercent;
        }
        format.setLineHeight(lineHeight, QTextBlockFormat::ProportionalHeight);
        if (quote) {
            format.setBackground(scheme.surfaceContainerLow);
            format.setLeftMargin(14);
            format.setRightMargin(14);
            format.setTopMargin(12);
            format.setBottomMargin(12);
        }
        // Comes after the quote's settings on purpose of effect: code inside a quote keeps the
        // quote's margins but gets the code background.
        if (code) format.setBackground(scheme.surfaceContainerHigh);
        cursor.setBlockFormat(format);
        styleFragments(cursor, block, scheme, pixelSize, level > 0,
                       quote ? scheme.onSurfaceVariant : scheme.onSurface);
    }
    // A picture named in a reference or a stray image format: its place stays empty.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat()) continue;
            cursor.setPosition(it.fragment().position());
            cursor.setPosition(it.fragment().position() + it.fragment().length(), QTextCursor::KeepAnchor);
            // setCharFormat replaces the whole format. Merging an empty format would change
            // nothing and leave the picture in place.
            cursor.setCharFormat(QTextCharFormat());
        }
    }
    return document.toHtml();
}

LegalDocumentScreen::LegalDocumentScreen(LegalDocumentSeams seams, QWidget* parent)
    : QWidget(parent), seams_(std::move(seams)) {
    setObjectName(QStringLiteral("LegalDocumentScreen"));
    pages_ = new QStackedLayout(this);
    loading_ = new QWidget(this);
    auto* centre = new QVBoxLayout(loading_);
    centre->addWidget(new MediaProcessingLoadingIndicator(32, {}, {}, loading_), 0, Qt::AlignCenter);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("LegalDocumentMessage"));
    message_->setFont(sizedFont(message_->font(), 16, QFont::Normal));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setMargin(24);
    document_ = new QLabel;
    document_->setObjectName(QStringLiteral("LegalDocumentText"));
    document_->setTextFormat(Qt::RichText);
    document_->setWordWrap(true);
    document_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // With Qt's own opening switched off, the label emits linkActivated instead, and openLink can
    // report a failure.
    document_->setOpenExternalLinks(false);
    document_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                       Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    document_->setFocusPolicy(Qt::StrongFocus);
    auto* scroll = new AppSilkySingleChildScrollView(document_, QMargins(16, 16, 16, 16), this);
    // The text itself takes the focus, for selecting and for moving between links by keyboard, so
    // the scroll view is no extra Tab stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    // load shows the document as page 2, so the scroll view has to stay the third page added.
    pages_->addWidget(loading_);
    pages_->addWidget(message_);
    pages_->addWidget(scroll);
    connect(document_, &QLabel::linkActivated, this, &LegalDocumentScreen::openLink);
    // Runs once the event loop is back, so the constructor returns with the loading page current.
    // As the context object is the screen, nothing runs if it is destroyed first.
    QTimer::singleShot(0, this, &LegalDocumentScreen::load);
}

void LegalDocumentScreen::load() {
    // A missing loader and a loader without an answer both end in the message. Bytes that are
    // present but empty do not: they show an empty document.
    const std::optional<QByteArray> bytes = seams_.loadDocument ? seams_.loadDocument() : std::nullopt;
    if (!bytes) {
        message_->setText(QStringLiteral("Unable to load this document right now."));
        pages_->setCurrentWidget(message_);
        return;
    }
    markdown_ = QString::fromUtf8(*bytes);
    document_->setText(legalDocumentRichText(markdown_));
    pages_->setCurrentIndex(2);
}

void LegalDocumentScreen::openLink(const QString& target) {
    // StrictMode makes a malformed address invalid instead of repairing it; such a target, or a
    // blank one, is ignored without a warning.
    const QUrl address(target.trimmed(), QUrl::StrictMode);
    if (target.trimmed().isEmpty() || !address.isValid()) return;
    bool opened = false;
    try {
        opened = seams_.desktop.openUrl(address);
    } catch (...) {
        opened = false;
    }
    // No warning once the screen is out of sight, where it would refer to a page the user has
    // left.
    if (!opened && isVisible()) seams_.notifications.showWarning(tr("Unable to open this link right now."));
}

void LegalDocumentScreen::handleBackRequest() {
    goBackFromSettingsPage(seams_.router, QStringLiteral("/settings/app-info"));
}

// markdown_ is empty until a document has loaded, so an earlier palette change needs no new
// layout. The event goes on to QWidget either way.
bool LegalDocumentScreen::event(QEvent* event) {
    // A new theme: the document's colours are those of the theme it was laid out in.
    if (event->type() == QEvent::ApplicationPaletteChange && !markdown_.isEmpty())
        document_->setText(legalDocumentRichText(markdown_));
    return QWidget::event(event);
}

}  // namespace sk
