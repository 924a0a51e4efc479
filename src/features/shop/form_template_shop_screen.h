#pragma once

#include "features/shop/template_shop_texts.h"
#include "state/catalog/template_shop_controller.h"
#include "ui/lists/modular_content_view.h"
#include "ui/router/route_page_follower.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace sk {

class ClassSelectorRecordsCompilerService;
class DesktopSeam;
class EmptyState;
class TemplateShopCard;
class TemplateShopPaginationBar;
class TemplateShopStatusCard;
struct FieldInputEnvironment;

// What the shop reads and reaches; all outlive it.
struct FormTemplateShopScreenSeams {
    ModularViewSeams view;
    const Clock& clock;
    TimerSource& timers;
    AppNotificationService notifications;
    const FieldInputEnvironment& fields;              // the preview's inputs
    const ClassSelectorRecordsCompilerService& compiler;  // the preview's class selectors
    std::function<void(const QString& route)> go;
    // The address without its "focus", in place.
    std::function<void()> dropFocusFromAddress;
};

// "/shop/professional": the Pro Shop's templates as cards, searched ("Search starter forms", also
// Ctrl+F) and sorted in the shared list frame, 1,000 a page, under the cache status card. The
// refresh button (also F5) refreshes the catalog unless a refresh runs or a cooldown counts down
// in its tooltip. A card's Preview opens the preview sheet, its install button installs the entry.
// The shop panel's "?focus=<id>" pages to that card, scrolls it into view and drops the query.
// Cards are made as the list scrolls towards them. Decisions are the controller's.
class FormTemplateShopScreen final : public QWidget, public RoutePageFollower {
    Q_OBJECT
public:
    static constexpr int kBatch = 24;
    static constexpr int kRevealMs = 280;
    static constexpr double kRevealAlignment = 0.06;
    static constexpr int kEmptyStateHeight = 360;

    FormTemplateShopScreen(std::unique_ptr<TemplateShopSources> sources, FormTemplateShopScreenSeams seams,
                           std::optional<QString> focus, QWidget* parent = nullptr);
    ~FormTemplateShopScreen() override;

    bool followRoutePage(const RoutePage& page) override;

    TemplateShopController& controller() const { return *controller_; }
    ModularContentView* contentView() const { return view_; }
    QToolButton* refreshButton() const { return refresh_; }
    TemplateShopStatusCard* statusCard() const { return status_; }
    QScrollArea* scrollArea() const { return scroll_; }
    QLabel* loadMessage() const { return message_; }
    EmptyState* emptyState() const { return empty_; }
    TemplateShopPaginationBar* paginationBar() const { return pagination_; }
    // The cards built so far, in order.
    QList<TemplateShopCard*> cards() const { return cards_; }
    // Opens the entry's preview and runs what the teacher chose in it.
    void showPreview(const TemplateCatalogEntry& entry);

protected:
    void changeEvent(QEvent* event) override;

private:
    void showState();
    void showToolbar();
    void rebuildCards();
    void buildMore(int upTo);
    void showEmptyState();
    void revealFocus();
    void retranslate();

    FormTemplateShopScreenSeams seams_;
    TemplateShopScreenTexts texts_;
    std::unique_ptr<TemplateShopController> controller_;
    TemplateShopController::State shown_;
    bool cardsShown_ = false;

    ModularContentView* view_;
    QToolButton* refresh_;
    QStackedWidget* stack_;
    QLabel* message_;
    QScrollArea* scroll_;
    TemplateShopStatusCard* status_;
    QVBoxLayout* cardColumn_;
    EmptyState* empty_ = nullptr;
    QString emptyKey_;  // what the empty state shown says
    QVBoxLayout* emptySlot_;
    TemplateShopPaginationBar* pagination_;
    QList<TemplateShopCard*> cards_;
    QList<TemplateCatalogEntry> pageEntries_;
};

}  // namespace sk
