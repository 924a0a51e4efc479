#pragma once

#include "application/templates/form_template_error.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

// What the builder shows when a stored form could not be loaded: a search-off icon and "Form not
// found" for a missing form, else an error icon and "Storage error. Please try again." with
// "Try Again" below "Back to Forms".
class BuilderLoadErrorView final : public QWidget {
    Q_OBJECT
public:
    explicit BuilderLoadErrorView(QWidget* parent = nullptr);

    void showError(FormTemplateError error);

    QLabel* message() const { return message_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* retryButton() const { return retry_; }

signals:
    void backRequested();
    void retryRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    FormTemplateError error_ = FormTemplateError::storageError;
    QLabel* icon_;
    QLabel* message_;
    QPushButton* back_;
    QPushButton* retry_;
};

}  // namespace sk
