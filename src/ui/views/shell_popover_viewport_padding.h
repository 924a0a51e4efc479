#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>

class QWidget;

namespace sk {

// How much of the window the shell's rail and secondary panel cover, for the anchored popovers
// below a widget: they keep clear of it and size themselves to the rest. The shell attaches one to
// its content and updates it as its layout changes; a popover control asks `of` whenever it
// places its popover and follows `changed`.
class ShellPopoverViewportPadding final : public QObject {
    Q_OBJECT
public:
    // Attaches to `scope` (and is destroyed with it): every widget inside `scope`, in the same
    // window, reads these insets.
    explicit ShellPopoverViewportPadding(QWidget* scope, QMargins insets = {});

    QMargins insets() const { return insets_; }
    // Emits changed() only when the insets differ from the current ones.
    void setInsets(QMargins insets);

    // The padding attached to `context` or its nearest ancestor in the same window; null when
    // there is none (a dialog above the shell, a view outside it).
    static ShellPopoverViewportPadding* nearest(const QWidget* context);
    // Its insets; zero insets when there is none.
    static QMargins of(const QWidget* context);

signals:
    void changed();

private:
    QMargins insets_;
};

// The insets the shell gives for its width: none below 600; left 352 from 900; in between, left
// 320 while the tablet's secondary panel is expanded and none while it is closed. The desktop asks
// with the panel not expanded.
QMargins shellPopoverViewportPaddingForWidth(bool secondaryPanelExpanded, int shellWidth);

}  // namespace sk
