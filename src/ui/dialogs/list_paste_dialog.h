#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace sk {

class DesktopSeam;

// The frame of the dialogs that take a pasted list of names: a text view (Paste from the
// clipboard, Clear, the list field with its hint and an error line under it) and a preview view
// (a heading over the preview list a subclass gives). Extract hands the text to `extract`; in the
// preview Cancel goes back to the text, unchanged, and "Confirm Import" accepts. Typing clears the
// error. Subclasses keep what the preview shows and drop it in `dropPreview`.
class ListPasteDialog : public QDialog {
    Q_OBJECT
public:
    bool showsPreview() const;

    QPlainTextEdit* textField() const { return text_; }
    QLabel* errorLine() const { return error_; }
    QLabel* heading() const { return heading_; }
    QPushButton* pasteButton() const { return paste_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* confirmButton() const { return confirm_; }

protected:
    // `contentSize` is the room both views take; the hint is the empty field's text.
    ListPasteDialog(const QString& title, const QString& hint, QSize contentSize, DesktopSeam& desktop,
                    QWidget* parent = nullptr);

    // Puts the preview's list under the heading; the dialog owns it.
    void setPreviewList(QWidget* list);
    // Shows the preview with its heading; Confirm Import only while it lists something.
    void showPreview(const QString& heading, bool confirmable);
    // Back to the text view, the preview dropped.
    void showText();
    void setError(const QString& error);

    // The teacher pressed Extract: show the preview, or an error under the text.
    virtual void extract(const QString& text) = 0;
    virtual void dropPreview() = 0;

private:
    void enterTextView();

    DesktopSeam& desktop_;
    QStackedWidget* pages_;
    QPlainTextEdit* text_;
    QLabel* error_;
    QPushButton* paste_;
    QPushButton* clear_;
    QWidget* previewPage_;
    QLabel* heading_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

}  // namespace sk
