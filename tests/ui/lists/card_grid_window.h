#pragma once

#include "ui/cards/content_card.h"
#include "ui/lists/bulk_selection_toolbar.h"
#include "ui/lists/wrapped_card_grid.h"
#include "ui/tags/compact_code_avatar.h"
#include "ui/tags/link_id_tag_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sk::test {

// A form card as the library's grid shows one: code avatar, title, and its Link IDs.
inline QWidget* formCard(const QString& title, const QStringList& linkIds) {
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(12);
    row->addWidget(new CompactCodeAvatar({title, 36, 5}), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto* name = new QLabel(title);
    QFont font = name->font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    name->setFont(font);
    texts->addWidget(name);
    texts->addWidget(new LinkIdTagList(linkIds, 4, true));
    row->addLayout(texts, 1);
    return new ContentCard(body);
}

// The bulk selection toolbar over a grid of three form cards.
inline QList<QWidget*> formCards() {
    return {formCard("Mathematics", {"#A-0", "#A-1"}), formCard("Kelas 4 Amanah", {"#B-4", "#D-2", "#E-7", "#F-1", "#G-3", "#H-0"}),
            formCard("Tahun 4-Bestari", {})};
}

}  // namespace sk::test
