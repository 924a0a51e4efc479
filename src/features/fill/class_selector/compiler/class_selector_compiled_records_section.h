#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace sk {

class ClassSelectorBlockController;
class ClassSelectorRecordsCompilerPanel;
class ClassSelectorRecordsCompilerService;
class ClassSelectorSources;
class Clock;
class DesktopSeam;
class ElidedTextLabel;

// The compiled records in a class selector block whose records compiler is on: the line
// "Selected records: n/m" with "Hide" / "Show", and under it, while shown, the records compiler
// panel: editable in the class picker block once the class's students have loaded (a placeholder
// while they load, "Error loading students" when they fail), read-only in the other blocks. It
// follows the block's controller (refresh() after each of its changes) and hides itself where
// the block has no compiled records to show.
class ClassSelectorCompiledRecordsSection final : public QWidget {
    Q_OBJECT
public:
    // Everything given must outlive the section.
    ClassSelectorCompiledRecordsSection(ClassSelectorBlockController& controller, ClassSelectorSources& sources,
                                        DesktopSeam& desktop, const Clock& clock,
                                        const ClassSelectorRecordsCompilerService& service,
                                        QWidget* parent = nullptr);
    ~ClassSelectorCompiledRecordsSection() override;

    void refresh();

    QString headerText() const;
    QPushButton* showHideButton() const { return toggle_; }
    // None until the panel is first shown.
    ClassSelectorRecordsCompilerPanel* panel() const { return panel_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placePanel(bool editable);
    // The height its content takes at its width, fixed: the block's layouts around it ask for
    // sizes, not for heights at a width.
    void fitHeight();

    ClassSelectorBlockController& controller_;
    ClassSelectorSources& sources_;
    DesktopSeam& desktop_;
    const Clock& clock_;
    const ClassSelectorRecordsCompilerService& service_;
    ElidedTextLabel* header_ = nullptr;
    QPushButton* toggle_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QLabel* error_ = nullptr;
    ClassSelectorRecordsCompilerPanel* panel_ = nullptr;
    bool panelEditable_ = false;
};

}  // namespace sk
