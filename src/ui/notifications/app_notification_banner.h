#pragma once

#include "state/notifications/app_notification_request.h"
#include "ui/notifications/notification_tone.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QToolButton;

namespace sk {

// The card that shows one notification: an icon tile in the kind's accent colour, the title when
// it is not blank, the message, the action button when there is one, and a close button. Pressing
// the action runs its callback and then asks for the dismissal; the close button only asks; only
// the first press of either counts, as the banner may stay a moment while the next one comes. The
// card is drawn inside the widget with room around it for its shadow (`cardRect()`). Colours come
// from the palette and follow it when it changes.
class AppNotificationBanner final : public QWidget {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 20;

    explicit AppNotificationBanner(ActiveAppNotification notification, QWidget* parent = nullptr);

    const ActiveAppNotification& notification() const { return notification_; }
    NotificationTone tone() const;
    // Where the card is drawn inside the widget; the rest is shadow.
    QRect cardRect() const;
    // The widget's margins around the card.
    static QMargins shadowMargins();

    QLabel* titleLabel() const { return title_; }
    QLabel* messageLabel() const { return message_; }
    QToolButton* actionButton() const { return action_; }
    QToolButton* closeButton() const { return close_; }

signals:
    void dismissRequested(std::int64_t id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void retranslate();

    ActiveAppNotification notification_;
    QWidget* iconTile_;
    QLabel* title_;
    QLabel* message_;
    QToolButton* action_ = nullptr;
    QToolButton* close_;
    bool answered_ = false;
};

}  // namespace sk
