/*
 * Holds the one explicit instantiation that the header's extern template declaration relies on.
 */
#include "core/json/ordered_json_instance.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
