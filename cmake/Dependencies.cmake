# Third-party packages, all from Debian (tools/setup.sh installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Protobuf REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# The chat filter's patterns: linear-time matching whatever a player types.
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)

# Boost.Stacktrace's backtrace backend includes <backtrace.h>, which ships with GCC only: a clang
# build (the fuzz preset) looks for it in GCC's folder, after every folder of its own.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  execute_process(COMMAND gcc -print-file-name=include OUTPUT_VARIABLE gcc_include
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(gcc_include AND EXISTS ${gcc_include}/backtrace.h)
    add_compile_options(-idirafter ${gcc_include})
  endif()
endif()

# liblzf ships neither a CMake package nor a pkg-config file.
find_path(LZF_INCLUDE_DIR lzf.h PATH_SUFFIXES liblzf)
find_library(LZF_LIBRARY lzf)
if(NOT LZF_INCLUDE_DIR OR NOT LZF_LIBRARY)
  message(FATAL_ERROR "liblzf not found: run tools/setup.sh")
endif()
add_library(velocare_lzf INTERFACE)
target_include_directories(velocare_lzf SYSTEM INTERFACE ${LZF_INCLUDE_DIR})
target_link_libraries(velocare_lzf INTERFACE ${LZF_LIBRARY})

# The benchmarks share the tests' support library, which uses GoogleTest.
if(VELOCARE_BUILD_TESTS OR VELOCARE_BUILD_BENCH)
  find_package(GTest REQUIRED)
endif()
if(VELOCARE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
