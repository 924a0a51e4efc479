#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;

namespace sk {

class FormBuilderController;
class ToggleTextButton;
struct FormBuilderState;

// The block under the basic info card: "Style" (the form's background colours, which the screen
// asks for on styleRequested), "Preview" (which shows every card as a filler sees it; not an
// unsaved change) and "Pinned"; the Header, Footer, Page Numbers and Show Form Title switches
// in a row that wraps; and the one-line PDF height, a slider from 35 to 55 pt in whole points.
class BuilderLayoutOptions final : public QWidget {
    Q_OBJECT
public:
    explicit BuilderLayoutOptions(FormBuilderController& controller, QWidget* parent = nullptr);

    void showState(const FormBuilderState& state);

    QToolButton* styleButton() const { return style_; }
    QToolButton* previewButton() const { return preview_; }
    QToolButton* pinnedButton() const { return pinned_; }
    ToggleTextButton* headerButton() const { return header_; }
    ToggleTextButton* footerButton() const { return footer_; }
    ToggleTextButton* pageNumbersButton() const { return pageNumbers_; }
    ToggleTextButton* showTitleButton() const { return showTitle_; }
    QSlider* heightSlider() const { return height_; }
    QLabel* heightValue() const { return heightValue_; }

signals:
    void styleRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void restyle();

    FormBuilderController& controller_;
    QToolButton* style_;
    QToolButton* preview_;
    QToolButton* pinned_;
    ToggleTextButton* header_;
    ToggleTextButton* footer_;
    ToggleTextButton* pageNumbers_;
    ToggleTextButton* showTitle_;
    QLabel* heightTitle_;
    QLabel* heightNote_;
    QSlider* height_;
    QLabel* heightValue_;
    bool previewing_ = false;
    bool isPinned_ = false;
    bool styled_ = false;
};

}  // namespace sk
