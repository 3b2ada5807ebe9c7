# The interpreter, nanobind, and the flags that every target shares.

find_package(Python 3.12 EXACT REQUIRED COMPONENTS Interpreter Development.Module)
execute_process(
  COMMAND ${Python_EXECUTABLE} -m nanobind --cmake_dir
  OUTPUT_VARIABLE nanobind_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
find_package(nanobind CONFIG REQUIRED)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# Python rounds after every operation, so a fused multiply-add would change figures.
add_compile_options(-ffp-contract=off)

if(KELVRA_SANITIZE)
  set(CMAKE_CXX_FLAGS_RELEASE "-Og -g1 -D_GLIBCXX_ASSERTIONS")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# With paths relative to the checkout, several checkouts share one cache. Depend mode keeps
# ccache from preprocessing: that reads the outdated precompiled header in place of the edited
# headers, and so finds another checkout's result.
find_program(CCACHE ccache)
if(CCACHE AND NOT SKBUILD)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1 CCACHE_DEPEND=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_ctime,include_file_mtime ${CCACHE})
endif()

nanobind_build_library(nanobind-static AS_SYSINCLUDE)

# Only for our own code, hence after nanobind's. Options structs leave fields out on purpose.
# With reference counting inline, GCC 12 takes an empty std::optional of a handle for an
# uninitialised one, and warns about its destructor.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -Wno-maybe-uninitialized)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${KELVRA_DEVELOPER})
