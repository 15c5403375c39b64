set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Texts are code page 437 and keys compare byte by byte, so a char is 0 to 255 everywhere.
add_compile_options(-funsigned-char -Wall -Wextra -Wshadow -Wno-missing-field-initializers)
add_link_options(-Wl,--as-needed)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # These versions see an overlap in "text" + std::string (GCC bug 105329).
  add_compile_options(-Wno-restrict)
endif()

if(SW_SANITIZE)
  add_compile_options(-Werror -Og -g1 -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

if(SW_FUZZ)
  # Tracing every comparison would halve the speed, and the seeds hold what it could find.
  add_compile_options(-O2 -fsanitize=fuzzer-no-link -fno-sanitize-coverage=trace-cmp)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

find_package(PkgConfig REQUIRED)
find_package(tomlplusplus REQUIRED)
