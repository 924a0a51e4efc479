#pragma once

#include <QPointer>
#include <QWidget>

namespace sk {

// Holds a page and, on demand, a panel over its leading side with a scrim over the rest (black
// at about a quarter): the tablet's secondary panel and the narrow window's drawer. A press on
// the scrim or Escape asks for it to close; the owner decides. The panel is shown and removed at
// once, without a slide.
class ShellOverlayHost final : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `page`.
    explicit ShellOverlayHost(QWidget* page, QWidget* parent = nullptr);

    // Shows `panel` (taken over) `width` wide over the page's leading side, on the raised surface
    // of the installed theme; a panel already shown is closed first.
    void showPanel(QWidget* panel, int width);
    // Hides the scrim and the panel, which is deleted once the event loop has it.
    void closePanel();
    bool panelShown() const { return panel_ != nullptr; }
    QWidget* panel() const { return panel_; }
    QWidget* scrim() const { return scrim_; }

signals:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* page_;
    QWidget* scrim_;
    QWidget* surface_;
    QPointer<QWidget> panel_;
    int panelWidth_ = 0;
};

}  // namespace sk
