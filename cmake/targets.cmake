# The calls that the folders under src/ make.

# Modules land here at their dotted names; tools/link_host.py adds the Python files around them.
set(KELVRA_SITE ${PROJECT_BINARY_DIR}/site)

function(_kelvra_use_extension target)
  target_link_libraries(${target} PRIVATE extension ${ARGN})
  target_precompile_headers(${target} REUSE_FROM extension)
endfunction()

# kelvra_library(<name> SOURCES <file>... [LIBRARIES <name>...])
# Pure logic that is compiled into several modules. Each gets its own copy, so it holds no state.
function(kelvra_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_library(${name} STATIC ${arg_SOURCES})
  _kelvra_use_extension(${name} ${arg_LIBRARIES})
endfunction()

# kelvra_module(<dotted name> SOURCES <file>... [LIBRARIES <name>...])
# One extension module. Its target is named after the last part of the dotted name.
function(kelvra_module dotted_name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  string(REPLACE "." "/" path ${dotted_name})
  cmake_path(GET path FILENAME name)
  cmake_path(GET path PARENT_PATH package)

  add_library(${name} MODULE ${arg_SOURCES})
  _kelvra_use_extension(${name} ${arg_LIBRARIES})
  nanobind_extension(${name})
  nanobind_link_options(${name})
  # No <name>_EXPORTS macro: the precompiled header needs the same flags everywhere.
  set_target_properties(${name} PROPERTIES
    DEFINE_SYMBOL "" LIBRARY_OUTPUT_DIRECTORY ${KELVRA_SITE}/${package})

  if(SKBUILD)
    install(TARGETS ${name} LIBRARY DESTINATION ${package})
    set_property(GLOBAL APPEND PROPERTY KELVRA_MODULES ${dotted_name})
  endif()
endfunction()

# Imports the built modules and writes their type stubs into the wheel.
function(kelvra_install_stubs)
  get_property(modules GLOBAL PROPERTY KELVRA_MODULES)
  set(tools ${PROJECT_SOURCE_DIR}/tools)
  install(CODE "
    execute_process(COMMAND_ERROR_IS_FATAL ANY
      COMMAND \"${Python_EXECUTABLE}\" \"${tools}/link_host.py\" \"${KELVRA_SITE}\")
    execute_process(COMMAND_ERROR_IS_FATAL ANY
      COMMAND \"${Python_EXECUTABLE}\" -B \"${tools}/write_stubs.py\" \"${KELVRA_SITE}\"
              \"\${CMAKE_INSTALL_PREFIX}\" ${modules})")
endfunction()
