#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBoxLayout;

namespace sk {

enum class ButtonRole;

// The small pieces the sync settings page's cards are built of. They hold no state: the page
// sets their texts and flags.

// A fully rounded small bold label: primary-container colours while active, neutral surface
// colours otherwise.
class SyncStatusChip final : public QLabel {
    Q_OBJECT
public:
    explicit SyncStatusChip(QWidget* parent = nullptr);
    void setChip(const QString& text, bool active);
    bool isActive() const { return active_; }

private:
    bool active_ = false;
};

// A fully rounded outlined small bold label of one text.
class SyncInfoPill : public QLabel {
    Q_OBJECT
public:
    explicit SyncInfoPill(const QString& text = {}, QWidget* parent = nullptr);
};

// An error icon and the text in a rounded box tinted with the error colour.
class SyncInlineErrorMessage final : public QWidget {
    Q_OBJECT
public:
    explicit SyncInlineErrorMessage(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

private:
    QLabel* text_;
};

// A small busy indicator and a muted text on one row.
class SyncLoadingRow final : public QWidget {
    Q_OBJECT
public:
    explicit SyncLoadingRow(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;

private:
    QLabel* text_;
};

// A card that says what needs an account: a lock icon and the title in bold on one row, the
// message, and a filled button that runs `open`.
class SyncAccessCard final : public QWidget {
    Q_OBJECT
public:
    explicit SyncAccessCard(std::function<void()> open, QWidget* parent = nullptr);
    void setTexts(const QString& title, const QString& message, const QString& buttonLabel);
    QPushButton* button() const { return button_; }
    QString title() const;

private:
    QLabel* title_;
    QLabel* message_;
    QPushButton* button_;
};

// A card's heading: bold, 16 pixels.
QLabel* syncCardHeading(QWidget* parent);
// Wrapped text of 13 pixels, muted when asked.
QLabel* syncCardText(bool muted, QWidget* parent);

// Wrapped bold text of 13 pixels.
QLabel* syncCardBoldText(QWidget* parent);
// The column of a card with its heading and status chip on the first row.
QVBoxLayout* syncCardColumn(QWidget& card, QLabel** heading, SyncStatusChip** chip);

// A rounded box tinted with the primary container colour.
QWidget* syncTintedBox(QWidget* parent);

// A card's button of the role, pressed by Enter while it has the focus.
QPushButton* syncCardButton(ButtonRole role, QWidget* parent);
// Its label, enabling and icon (in the role's colour), an hourglass in the icon's place while busy.
void showSyncCardButton(QPushButton& button, const QString& label, QStringView iconName, bool busy, bool enabled);

}  // namespace sk
