#pragma once

#include "state/shell/shell_layout.h"
#include "ui/shell/shell_layout_frame.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace sk {

// What the shell follows, from the provider graph.
struct ShellServices {
    AppRouter& router;
    ShellAppBarActionsRegistry& actions;
    RecordFolderNotifier& folder;
    const ValueNotifier<OnlineSyncBadgeInputs>& syncInputs;
    const ValueNotifier<SchoolLogoPicture>& schoolLogo;
    AppNotificationHostController& notifications;
    // The entity title of a page; none: the fixed table's title stands.
    ShellHeaderFeed::TitleSource titles;
};

// The frame around the eight sections: by the width it is laid out in, the mobile, tablet or
// desktop layout (below 600, below 900, from 900), replaced live as the window is resized, each
// with the sections' pages inside. The header, the selected section and the panels follow the
// router, the records folder and the buttons the screens register. Main thread only.
class ShellScreen final : public QWidget {
    Q_OBJECT
public:
    // Takes `pages` over (the branch navigators); the services must outlive the screen.
    ShellScreen(ShellServices services, ShellCollaborators collaborators, QWidget* pages, QWidget* parent = nullptr);
    ~ShellScreen() override;

    // Null until the screen is first resized (before it is first shown).
    ShellLayoutFrame* currentLayout() const { return layout_; }
    // Works the app bar's title out again after its entity changed, keeping it meanwhile.
    void refreshTitle() { feed_.refreshTitle(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void useLayout(ShellLayout layout);

    ShellCollaborators collaborators_;
    ShellHeaderFeed feed_;
    ShellContext context_;
    QWidget* pages_;
    QPointer<ShellLayoutFrame> layout_;
};

}  // namespace sk
