#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace sk {

struct FormTemplateDetailActions;

// The template page's buttons under the last page of the fill: "Cancel", "Export" (tonal) and
// "Save Record" (filled), wrapping 12 apart; while the PDF preview is open only "Save Record", as
// a text button in the preview's header. Enter presses the focused button. Save Record is a
// target of the guided tour.
class TemplateFillActionRow final : public QWidget {
    Q_OBJECT
public:
    struct Handlers {
        std::function<void()> cancel;
        std::function<void()> openPreview;
        std::function<void()> save;
    };

    explicit TemplateFillActionRow(Handlers handlers, QWidget* parent = nullptr);

    void showActions(const FormTemplateDetailActions& actions);

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* saveButton() const { return save_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QPushButton* cancel_;
    QPushButton* export_;
    QPushButton* save_;
    bool compact_ = false;
};

}  // namespace sk
