#pragma once

#include <QString>
#include <QTextDocument>
#include <QTextEdit>

#include <vector>

namespace sk {

// The text with every inline Markdown image, "![alternative text](target)", replaced by its
// alternative text trimmed (by nothing when that is blank). Reference-style images and all other
// Markdown stay as they are.
QString stripInlineMarkdownImages(const QString& markdown);

// A document that never loads a resource: an image or style sheet named by a note (a reference
// image, a link) gets nothing, wherever it points, so a note taken from an imported template
// cannot make the program read a file or reach an address.
class ResourcelessTextDocument final : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// Markdown of a note shown read-only: GitHub-flavoured, with raw HTML shown as text, nothing
// loaded from outside, links drawn as links that do nothing. Paragraphs in the body text at line
// height 1.45, bold text at weight 700, list marks bold in the theme's tertiary colour and rules in
// the outline-variant colour. The text can be selected with the mouse and the keyboard; the view is
// as high as its text at its width and leaves the wheel to the page around it.
class FormNoteMarkdownView final : public QTextEdit {
    Q_OBJECT
public:
    explicit FormNoteMarkdownView(const QString& markdown, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    void restyle();
    void fitHeight();

    QString markdown_;
    // The numbers of the blocks that stand for a horizontal rule.
    std::vector<int> rules_;
};

}  // namespace sk
