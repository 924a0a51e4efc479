#pragma once

#include "application/support/problem_report.h"

#include <QAbstractButton>
#include <QWidget>

class QPushButton;

namespace sk {

class PictureDecode;

// The picture of a draft, 132 by 132, cropped to fill with rounded corners and a zoom badge; a
// click (or Space) asks to view it. Decoded in the background under the picture limits; a draft
// that holds no readable picture shows the image glyph.
class EvidenceThumbnail final : public QAbstractButton {
    Q_OBJECT
public:
    explicit EvidenceThumbnail(const QByteArray& bytes, QWidget* parent = nullptr);

    bool hasPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureDecode* decode_;
};

// One draft of the form: its picture, its file name (two lines at most) and "Remove".
class ProblemReportAttachmentTile final : public QWidget {
    Q_OBJECT
public:
    ProblemReportAttachmentTile(const ProblemReportAttachmentDraft& draft, bool picking,
                                QWidget* parent = nullptr);

    EvidenceThumbnail* thumbnail() const { return thumbnail_; }
    QPushButton* removeButton() const { return remove_; }

signals:
    void viewRequested();
    void removeRequested();

private:
    EvidenceThumbnail* thumbnail_;
    QPushButton* remove_;
};

}  // namespace sk
