# Project-wide compile options and the helper that turns a folder into a library.

option(VELOCARE_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
# Each library compiles its sources in batches of eight, each batch one compiler run, so the heavy
# headers they share are read once a batch instead of once a source; every source keeps its
# file-local names unique in its library (docs/engine.md). OFF compiles every source alone, as a
# check that each still stands on its own includes.
option(VELOCARE_UNITY_BUILD "Compile the libraries' sources in batches (unity build)" ON)

add_library(velocare_options INTERFACE)
target_compile_options(velocare_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(velocare_options INTERFACE
  # Asio and Beast are compiled once, in engine/boost_net.cpp, instead of in every source that
  # includes them.
  BOOST_ASIO_SEPARATE_COMPILATION BOOST_BEAST_SEPARATE_COMPILATION
  VELOCARE_VERSION="${PROJECT_VERSION}"
  VELOCARE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_include_directories(velocare_options INTERFACE ${CMAKE_SOURCE_DIR})
if(VELOCARE_WERROR)
  target_compile_options(velocare_options INTERFACE -Werror)
endif()
# GCC 12's optimiser warns falsely about std::string concatenation (-Wrestrict, GCC bug 105329)
# and about std::optional values read after their check (-Wmaybe-uninitialized). The optimised
# builds leave these two out; the debug builds, which treat warnings as errors, keep them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(velocare_options INTERFACE
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-restrict;-Wno-maybe-uninitialized>")
endif()
if(VELOCARE_SANITIZE)
  target_compile_options(velocare_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(velocare_options INTERFACE -fsanitize=address,undefined)
endif()
if(VELOCARE_FUZZ)
  # Every library a fuzz target links reports its coverage to the fuzzer and runs under both
  # sanitizers, so a fault deep in a parser stops the run where it happens. The function-type
  # check (clang's alone, not in the GCC builds) is left out: clang 14 cannot assemble its
  # prologue beside the coverage counters in some inline functions ("Cannot represent a
  # difference across sections").
  target_compile_options(velocare_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(velocare_options INTERFACE -fsanitize=address,undefined)
endif()
if(VELOCARE_SANITIZE OR VELOCARE_SANITIZE_THREAD)
  # Every test program links most of the client, and the sanitizers make each large: their debug
  # sections are compressed, which saves about a fifth of the build folder.
  target_link_options(velocare_options INTERFACE -Wl,--compress-debug-sections=zlib)
endif()
if(VELOCARE_SANITIZE_THREAD)
  # Asio's handler fences are not modelled by the sanitizer; GCC warns about each of them.
  target_compile_options(velocare_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer
    -Wno-tsan)
  target_link_options(velocare_options INTERFACE -fsanitize=thread)
endif()

# velocare_write_if_changed(<path> <content>)
# Writes a generated file only when its content differs from what is there, so that configuring
# again does not touch it and the build rebuilds nothing.
function(velocare_write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

# velocare_add_library(<folder> [DEPS <targets>...])
# Builds every .cpp of the folder (recursively) into the static library velocare_<folder>.
# Headers sit beside their sources and are included from the repository root.
function(velocare_add_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.cc)
  set(target velocare_${folder})
  if(NOT sources)
    # Always a static library, so that folders may depend on each other in a cycle.
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/velocare_${folder}_empty.cpp)
    velocare_write_if_changed(${placeholder} "// velocare_${folder} has no sources yet.\n")
    set(sources ${placeholder})
  endif()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC velocare_options ${ARG_DEPS})
  # The race physics compiles source by source: its numbers must stay the same bit for bit, and a
  # batch could change what the optimiser inlines and folds across its sources.
  if(NOT folder STREQUAL "race")
    velocare_unity(${target})
  endif()
endfunction()

# velocare_unity(<target>)
# Compiles the target's sources in batches when VELOCARE_UNITY_BUILD is on.
function(velocare_unity target)
  if(NOT VELOCARE_UNITY_BUILD)
    return()
  endif()
  # GCC names a coroutine's frame as a local type of the coroutine; in a source included by a
  # batch it takes that type for one declared in a header and warns that a field of it (an
  # awaited object from the source's anonymous namespace) has internal linkage
  # (-Wsubobject-linkage; engine/web_request.cpp's exchanges, for one). Compiled alone the same
  # source does not warn, so the batches alone leave that warning out.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8
    UNITY_BUILD_CODE_BEFORE_INCLUDE "#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"")
endfunction()

# velocare_add_tests(<folder> [DEPS <targets>...] [SOURCES <files>...])
# One GoogleTest executable per test folder; each test case runs in its own process under ctest,
# and starts from a fresh process state when the program runs whole (tools/test-programs.sh).
function(velocare_add_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(target velocare_tests_${folder})
  add_executable(${target} ${sources}
    ${CMAKE_SOURCE_DIR}/tests/support/process/default_data_folder.cpp
    ${CMAKE_SOURCE_DIR}/tests/support/process/fresh_state_per_test.cpp)
  target_link_libraries(${target} PRIVATE velocare_${folder} velocare_test_support
    GTest::gtest GTest::gmock GTest::gtest_main ${ARG_DEPS})
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${folder} TIMEOUT 300
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
