#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;

namespace sk {

class AppTextField;
class MoreInfoSection;

// The "Details" dialog in which a teacher writes a field's guidance note: 460 px wide, the
// field's description when it has one, a short explanation, and a text box of 5 to 8 lines
// ("Add field guidance") that has the focus when the dialog opens. "Save" (also Ctrl+Enter) is
// enabled only while the text holds more than blanks; "Cancel" and Escape close it without a note.
class MoreInfoEditDialog final : public QDialog {
    Q_OBJECT
public:
    MoreInfoEditDialog(const std::optional<QString>& description, const QString& initialText,
                       QWidget* parent = nullptr);

    // The text as typed.
    QString text() const;
    AppTextField* textField() const { return field_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* title_;
    MoreInfoSection* description_ = nullptr;
    QLabel* note_;
    AppTextField* field_;
    QPushButton* cancel_;
    QPushButton* save_;
};

// Opens the dialog over `parent` and waits: the text as typed on Save, none otherwise.
std::optional<QString> showMoreInfoEditDialog(QWidget* parent, const std::optional<QString>& description,
                                              const QString& initialText);

}  // namespace sk
