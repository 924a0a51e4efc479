#pragma once

#include "data/models/transit_table_model.h"
#include "domain/entities/transit/transit_table.h"

#include <memory>

namespace sk {

struct TransitTableEntityMapper {
    // A new record of the table: the star-choice settings resolved (the defaults for an empty
    // map) and normalised, the header overrides normalised, types and languages by name. Throws
    // JsonEncodingError when a part has no faithful JSON text.
    static std::shared_ptr<TransitTableModel> toModel(const TransitTable& table);
};

struct TransitTableModelMapper {
    // The table of a record. A stored type named "borangTransit" or matching no type is
    // `studentGrowth`; a language matching none is `bahasaMelayu`; a blank table code takes the
    // topic name. A JSON text that is not JSON or not of its shape throws JsonError.
    static TransitTable toEntity(const TransitTableModel& model);
};

}  // namespace sk
