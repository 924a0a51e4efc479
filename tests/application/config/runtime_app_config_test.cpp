/*
 * Runs a table of cases through resolveRuntimeAppConfig, which takes the bytes of a config file,
 * or nullopt where there is none, and the keys given at build time. Each row pairs those two
 * inputs with the config they must resolve to, and a single parameterised test compares them.
 */
#include "application/config/runtime_app_config.h"

#include <gtest/gtest.h>

namespace sk {
namespace runtime_app_config_test {
namespace {

struct ConfigCase {
    const char* name;
    std::optional<QByteArray> file;
    RuntimeAppConfig buildKeys;
    RuntimeAppConfig expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConfigCase; a failing row is then shown by its name.
void PrintTo(const ConfigCase& row, std::ostream* out) { *out << row.name; }

class RuntimeAppConfigTest : public ::testing::TestWithParam<ConfigCase> {};

// The choice is made for each key apart: with a built shop address and an empty sync key, the shop
// comes from the build and the sync address from the file.
TEST_P(RuntimeAppConfigTest, ResolvesTheBuildKeysBeforeTheFile) {
    const ConfigCase& c = GetParam();
    EXPECT_EQ(resolveRuntimeAppConfig(c.file, c.buildKeys), c.expected);
}

// The last argument turns a row's name into the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeAppConfigTest,
    ::testing::Values(
        ConfigCase{"BothMembersTrimmed",
                   QByteArray(R"({"professionalShopWorkerUrl":" https://shop.example ","onlineSyncWorkerUrl":"https://sync.example"})"),
                   {},
                   {"https://shop.example", "https://sync.example"}},
        ConfigCase{"OnlySyncGiven", QByteArray(R"({"onlineSyncWorkerUrl":"  https://sync.example  "})"), {},
                   {"", "https://sync.example"}},
        ConfigCase{"ANumberIsItsText", QByteArray(R"({"professionalShopWorkerUrl":5,"onlineSyncWorkerUrl":null})"), {},
                   {"5", ""}},
        ConfigCase{"AnArrayGivesBothEmpty", QByteArray(R"(["https://shop.example"])"), {}, {}},
        ConfigCase{"ABareStringGivesBothEmpty", QByteArray(R"("https://shop.example")"), {}, {}},
        ConfigCase{"NotJsonGivesBothEmpty", QByteArray("{professionalShopWorkerUrl:"), {}, {}},
        ConfigCase{"AMissingFileGivesBothEmpty", std::nullopt, {}, {}},
        ConfigCase{"ABuildKeyWinsOverTheFile",
                   QByteArray(R"({"professionalShopWorkerUrl":"https://shop.example","onlineSyncWorkerUrl":"https://sync.example"})"),
                   {" https://built-shop.example ", ""},
                   {"https://built-shop.example", "https://sync.example"}},
        ConfigCase{"ABlankBuildKeyNeverWins", QByteArray(R"({"onlineSyncWorkerUrl":"https://sync.example"})"),
                   {"   ", "  "},
                   {"", "https://sync.example"}}),
    [](const ::testing::TestParamInfo<ConfigCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace runtime_app_config_test
}  // namespace sk
