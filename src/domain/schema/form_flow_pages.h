#pragma once

#include "domain/entities/form_field.h"

#include <QList>
#include <QString>

#include <optional>

namespace sk {

// One section of a page of the fill screen: the fields between two markers.
struct FormFlowSection {
    QString id;  // the page id, "-section-" and the section's position in the page
    std::optional<QString> title;
    std::optional<QString> description;
    // A section marker gave the section its place; false for the section every page opens with.
    bool isExplicit = false;
    QList<FormField> fields;  // in template order; markers are never among them

    // A title or description with text after trimming.
    bool hasHeading() const;

    bool operator==(const FormFlowSection&) const = default;
};

// One page of the fill screen.
struct FormFlowPage {
    QString id;  // "page-" and the page's position, from "page-0"
    std::optional<QString> title;
    std::optional<QString> description;
    QList<FormFlowSection> sections;  // never empty

    bool operator==(const FormFlowPage&) const = default;
};

// Cuts a template's fields into pages at each page break and into sections at each section
// marker; the markers give their page or section its title and description (trimmed, absent
// when blank). A break before anything was put on the first page titles the first page
// instead of adding one, so a template that opens with a break has no empty first page. Every
// section is returned, empty ones included. Always at least one page.
QList<FormFlowPage> buildFormFlowPages(const QList<FormField>& fields);

}  // namespace sk
