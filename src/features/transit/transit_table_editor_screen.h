#pragma once

#include "state/transit/transit_editor_sources.h"
#include "state/transit/transit_table_editor_controller.h"
#include "ui/router/page_leave_guard.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;

namespace sk {

class AppNotificationHostController;
class Clock;
class DeferredAppBarActions;
class DesktopSeam;
class FormTitleSplash;
class FormTitleSplashSequence;
class PlannedCall;
class ShellAppBarActionsRegistry;
class TimerSource;
class TransitGridPanel;
class TransitInfoDrawer;
class TransitTableExportService;
class TransitTableInfoController;
class TransitTopicTabStrip;
class UuidSource;

// What the transit table editor asks of the program; all outlive it.
struct TransitTableEditorSeams {
    ShellAppBarActionsRegistry& appBar;
    AppNotificationHostController& notifications;
    TimerSource& timers;
    FormTitleSplashSequence& splashes;
    DesktopSeam& desktop;
    AnimationSeams animation;
    const Clock* clock = nullptr;                     // the grid's new columns are dated by it
    std::function<void(const QString& location)> go;  // the column subpages
    // The date dialog; the calendar when none is given.
    std::function<std::optional<QDate>(QWidget* parent, QDate initial)> pickDate;
    // The info drawer's exports and the star-choice settings' editors; Export, PDF Preview and
    // the gear stay off without them.
    const TransitTableExportService* exports = nullptr;
    UuidSource* ids = nullptr;
    AppColorPickerField::Picker pickColor;  // the metadata dialog's; the colour dialog when empty
};

// "/forms/table/<id>": one transit table for life. While the tables load, the splash titled
// "Loading..."; a failed list or a missing table says so; otherwise the splash with the table's
// name stays at least 2.5 s after the page opened, then the editor: the topic tabs over the
// body (the grid's slot, or why there is no grid), with the info drawer (TransitInfoDrawer) at the
// side, which "Info" in the app bar opens and closes from then on. Leaving saves the pending rows first and asks before
// dropping one that cannot be saved. The body is the transit grid (TransitGridPanel). Keyboard: Ctrl+PageUp/PageDown open the page before or
// after, Ctrl+Shift+PageUp/PageDown move the page shown, F2 renames it, Ctrl+T adds one.
class TransitTableEditorScreen final : public QWidget, public PageLeaveGuard {
    Q_OBJECT
public:
    static constexpr int kSplashMinimumMs = 2500;

    TransitTableEditorScreen(std::unique_ptr<TransitEditorSources> sources,
                             std::unique_ptr<TransitTableEditorController> controller, TransitTableEditorSeams seams,
                             QWidget* parent = nullptr);
    ~TransitTableEditorScreen() override;

    static QString routePath(const QString& tableId);

    QCoro::Task<LeaveAnswer> canLeave() override;
    void flushPendingWork() override;

    TransitTableEditorController& controller() const { return *controller_; }
    TransitEditorSources& sources() const { return *sources_; }
    // The splash while one shows, else null.
    FormTitleSplash* splash() const;
    QLabel* message() const { return message_; }
    bool showsEditor() const;
    TransitTopicTabStrip* tabStrip() const { return tabs_; }
    // The slot the grid fills, and the one the info drawer fills.
    QWidget* gridSlot() const { return gridSlot_; }
    TransitGridPanel* gridPanel() const { return gridPanel_; }
    QWidget* drawerSlot() const { return drawerSlot_; }
    TransitInfoDrawer* infoDrawer() const { return drawer_; }
    void toggleInfoDrawer();
    QLabel* bodyMessage() const { return bodyMessage_; }
    QWidget* bodyProgress() const { return bodyProgress_; }

    // What the tabs and shortcuts run.
    void openTopicPage(const QString& pageId);
    void openNeighbourPage(int step);
    void moveShownPage(int step);
    void renameShownPage();
    void addTopicPage();
    void deleteTopicPage(const QString& pageId);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void showSplash(const QString& title);
    void showMessage(const QString& text);
    void showEditor(const TransitTable& table);
    void showBody();
    void showInfoDrawer(bool open);
    void publishSelectedPage();
    void tell(TransitTableEditorController::Notice notice);
    bool leaveNow();

    std::unique_ptr<TransitEditorSources> sources_;
    std::unique_ptr<TransitTableEditorController> controller_;
    TransitTableEditorSeams seams_;
    std::unique_ptr<PlannedCall> splashTimer_;
    bool splashMinimumElapsed_ = false;
    std::optional<TransitTable> lastTable_;
    QStackedWidget* pages_;
    QPointer<FormTitleSplash> splash_;
    QLabel* message_;
    QWidget* editor_;
    TransitTopicTabStrip* tabs_;
    QStackedWidget* body_;
    QLabel* bodyMessage_;
    QWidget* bodyProgress_;
    QWidget* gridSlot_;
    TransitGridPanel* gridPanel_ = nullptr;
    QWidget* drawerSlot_;
    std::unique_ptr<TransitTableInfoController> info_;
    TransitInfoDrawer* drawer_;
    DeferredAppBarActions* appBarActions_ = nullptr;
};

}  // namespace sk
