#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace sk {

// What a dropdown shows once its linked group is gone: "REQUIRE GROUP LINK" and why, ending with
// the group's name as the field keeps it, in brackets, when that is not blank. It offers nothing
// to do: the form has to be edited.
class MissingGroupLinkNotice final : public QWidget {
    Q_OBJECT
public:
    explicit MissingGroupLinkNotice(std::optional<QString> nameSnapshot, QWidget* parent = nullptr);

    QString title() const;
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::optional<QString> nameSnapshot_;
    QLabel* title_;
    QLabel* message_;
};

}  // namespace sk
