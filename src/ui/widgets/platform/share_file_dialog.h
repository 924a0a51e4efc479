#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace sk {

// "Share File": names the file waiting in the share folder and offers "Open Folder", "E-mail"
// and "Cancel" (or Escape), which dismisses the share. Answers one of its choices as the result.
class ShareFileDialog final : public QDialog {
    Q_OBJECT
public:
    enum Choice { dismissed = QDialog::Rejected, openFolder = 2, email = 3 };

    explicit ShareFileDialog(const QString& fileName, QWidget* parent = nullptr);

    QPushButton* openFolderButton() const { return openFolder_; }
    QPushButton* emailButton() const { return email_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* name_;
    QLabel* message_;
    QPushButton* openFolder_;
    QPushButton* email_;
    QPushButton* cancel_;
};

}  // namespace sk
