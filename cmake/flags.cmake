# Every compile flag of the project in one place.
add_library(quovana_flags INTERFACE)
target_compile_features(quovana_flags INTERFACE cxx_std_20)
target_compile_options(quovana_flags INTERFACE -Wall -Wextra -pedantic)
# g++ 12 reports std::string copies as overlapping memcpy at -O2 (a known false alarm of
# that compiler); it would stop the build under -Werror without pointing at a real fault.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quovana_flags INTERFACE -Wno-restrict)
endif()
if(QUOVANA_WERROR)
  target_compile_options(quovana_flags INTERFACE -Werror)
endif()
# Fuzz targets (clang only): the core instrumented for libFuzzer, ASan and UBSan.
if(QUOVANA_FUZZ)
  target_compile_options(quovana_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(quovana_flags INTERFACE -fsanitize=address,undefined)
endif()
if(QUOVANA_SANITIZE)
  target_compile_options(quovana_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(quovana_flags INTERFACE -fsanitize=address,undefined)
endif()

# Qt code never builds a QString from a char* by accident: the core's bytes are Windows-1252.
add_library(quovana_qtflags INTERFACE)
target_link_libraries(quovana_qtflags INTERFACE quovana_flags)
target_compile_definitions(quovana_qtflags INTERFACE QT_NO_CAST_FROM_ASCII)
