#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace sk {

// A centred column telling why the block shows nothing here: a Material icon at half opacity, a
// title (optional) and a message, in the muted colour.
class ClassSelectorNotice final : public QWidget {
    Q_OBJECT
public:
    explicit ClassSelectorNotice(QString icon, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& message);
    QString title() const;
    QString message() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintIcon();

    QString iconName_;
    QLabel* icon_;
    QLabel* title_;
    QLabel* message_;
};

}  // namespace sk
