#pragma once

#include <nlohmann/json.hpp>

// nlohmann::ordered_json (the JSON value of every Qt layer) is compiled once, in
// ordered_json_instance.cpp, instead of in every file that uses it. The Qt layers and their tests
// see this declaration through their precompiled headers (cmake/PrecompiledHeaders.cmake).
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
