#pragma once

#include "features/fill/class_selector/cells/class_selector_cell.h"

#include <QPointer>
#include <QWidget>

namespace sk {

// One answer cell as a widget of its own, outside a table (the bulk edit's dialog): it paints the
// cell and works it as the table does, from the keyboard (typing or F2 edits a number or text,
// Space flips a check box, F4, Space or Alt+Down opens a chooser) or a click, and holds the value
// its editor reports last. Enter and Escape are left to the window around it while no editor is
// open.
class ClassSelectorCellWidget final : public QWidget {
    Q_OBJECT
public:
    // `environment` must outlive the widget.
    ClassSelectorCellWidget(SharedClassSelectorCell cell, Json value, const ClassSelectorCellEnvironment& environment,
                            QWidget* parent = nullptr);
    ~ClassSelectorCellWidget() override;

    // The value as the cell reported it.
    const Json& value() const { return value_; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void valueChanged(const Json& value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setValue(Json value);
    // Opens the editor; a key that started typing goes on to it.
    void openEditor(QKeyEvent* typed);
    void closeEditor();
    void activate();

    SharedClassSelectorCell cell_;
    Json value_;
    Json shown_;
    const ClassSelectorCellEnvironment& environment_;
    QPointer<ClassSelectorCellEditor> editor_;
};

}  // namespace sk
