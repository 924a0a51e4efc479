# Every third-party package the build uses, found once.
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Widgets Network DBus Concurrent PrintSupport Svg Charts Pdf PdfWidgets HttpServer WebSockets Test LinguistTools)
# The engine's change notifier has a method named emit, which Qt's keyword macro would erase in
# every file that sees both; Qt code writes Q_EMIT. Defined for every target alike, so that targets
# can share a precompiled header (cmake/PrecompiledHeaders.cmake).
add_compile_definitions(QT_NO_EMIT)
find_package(QCoro6 REQUIRED COMPONENTS Core Network)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Inflates package members whole, about twice as fast as zlib's inflate that libzip uses. Only its
# header is used at build time (in the system's include folder): the library is loaded when the
# first member is inflated (archive/libdeflate_library.h).
pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-16)
find_package(ZLIB REQUIRED)
# SHA-256 of packages, their members and attachments, with the processor's SHA instructions.
find_package(OpenSSL 3 REQUIRED COMPONENTS Crypto)
if(SK_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SK_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
