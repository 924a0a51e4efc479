#pragma once

#include <QLabel>
#include <QString>

namespace sk {

// A fully rounded pill in the highest surface-container colour: the label, ": " and the value in
// bold ("Forms: 12").
class ArchiveInfoPill final : public QLabel {
    Q_OBJECT
public:
    ArchiveInfoPill(const QString& label, const QString& value, QWidget* parent = nullptr);

    const QString& label() const { return label_; }
    const QString& value() const { return value_; }

private:
    QString label_;
    QString value_;
};

}  // namespace sk
