# Headers that nearly every file of a target includes, compiled once per target: the standard
# library and nlohmann-json for every target, the Qt headers (and the one shared ordered_json
# instance) for the Qt layers, GoogleTest for the test suites. Only headers that change rarely
# belong here: a change to one rebuilds the whole target.
set(SK_PCH_PLAIN
  <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <utility> <vector>
  <nlohmann/json.hpp>)
set(SK_PCH_QT ${SK_PCH_PLAIN}
  <QtCore/QString> <QtCore/QList> <QtCore/QHash> <QtCore/QObject> <QtCore/QDateTime>
  "${PROJECT_SOURCE_DIR}/src/core/json/ordered_json_instance.h")
set(SK_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)
