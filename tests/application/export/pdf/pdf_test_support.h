#pragma once

#include "application/export/pdf/box_element.h"
#include "application/export/pdf/element.h"
#include "application/export/pdf/font_theme.h"
#include "application/export/pdf/group_layout.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSearchModel>
#include <QRegularExpression>
#include <QStringList>

#include <memory>
#include <set>

// Helpers of the PDF tests: the fonts, a layout context and a PDF read back with Qt PDF.
namespace sk::pdf::test {

// The program's fonts, loaded once per test program.
inline std::shared_ptr<const FontTheme> testFonts() {
    static const auto fonts = FontTheme::load(FontFiles::debianNoto());
    return fonts.getOrThrow();
}

inline const LayoutContext& testContext() {
    static const LayoutContext context(testFonts());
    return context;
}

// An empty box of exactly `width` x `height` points.
inline Element fixedBox(qreal width, qreal height) { return box({.width = width, .height = height}); }

// The layout of a container (column, row, wrap), whose children and their places can be read.
inline std::shared_ptr<const GroupLayout> groupLayoutOf(const Element& element, WidthRange range) {
    return std::dynamic_pointer_cast<const GroupLayout>(element->layout(testContext(), range));
}

// `layout` painted at the top-left of a white image of `size` pixels, one pixel per point.
inline QImage paintedOnWhite(const LayoutPtr& layout, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout->paint(painter, QPointF(0, 0));
    return image;
}

// A PDF as Qt PDF (PDFium) reads it.
class PdfReader {
public:
    explicit PdfReader(QByteArray bytes) : bytes_(std::move(bytes)), buffer_(&bytes_) {
        buffer_.open(QIODevice::ReadOnly);
        document_.load(&buffer_);
    }

    bool opened() const { return document_.status() == QPdfDocument::Status::Ready; }
    int pageCount() const { return document_.pageCount(); }
    QSizeF pageSize(int page) const { return document_.pagePointSize(page); }

    // The page's text in reading order, one entry per line, without blank lines.
    QStringList lines(int page) {
        QString text = document_.getAllText(page).text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList result;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty()) result.append(line.trimmed());
        }
        return result;
    }

    // How often a reader's search for `text` finds it on the page.
    qsizetype searchHits(int page, const QString& text) {
        QPdfSearchModel search;
        search.setDocument(&document_);
        search.setSearchString(text);
        return search.resultsOnPage(page).size();
    }

    // The page drawn at `scale` pixels per point on white.
    QImage render(int page, qreal scale = 1) {
        const QSize size = (pageSize(page) * scale).toSize();
        QImage image = document_.render(page, size);
        QImage onWhite(image.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, image);
        return onWhite;
    }

    // The names of the embedded fonts, without their subset tags ("NotoSans-Regular").
    std::set<QString> embeddedFontNames() const {
        static const QRegularExpression fontName(QStringLiteral("/FontName /(?:[A-Z]{6}\\+)?([^\\s/<>\\[\\]]+)"));
        std::set<QString> names;
        auto matches = fontName.globalMatch(QString::fromLatin1(bytes_));
        while (matches.hasNext()) names.insert(matches.next().captured(1));
        return names;
    }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    QPdfDocument document_;
};

}  // namespace sk::pdf::test
