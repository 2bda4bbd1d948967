# Turns files into C++ arrays so the program carries its pictures inside itself.
#
# As a function: ostralin_embed_files(<target> <namespace> <files...>) generates
# <namespace>.h/.cpp in the binary folder, declaring for each file `<namespace>::<name>`
# as a std::span<const unsigned char>, where <name> is the file name with every character
# other than a letter or digit replaced by '_'.
# As a script (cmake -P): writes one source from INPUTS, NAMESPACE and OUTPUT.

function(ostralin_embed_name file out)
  get_filename_component(name "${file}" NAME)
  string(MAKE_C_IDENTIFIER "${name}" name)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" files "${INPUTS}")
  set(body "// Generated from the program's art; do not edit.\n#include \"${NAMESPACE}.h\"\n\nnamespace ${NAMESPACE} {\nnamespace {\n")
  set(spans "")
  foreach(file IN LISTS files)
    ostralin_embed_name("${file}" name)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" length)
    math(EXPR size "${length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x..,){32})" "\\1\n" bytes "${bytes}")
    string(APPEND body "const unsigned char ${name}_bytes[${size}] = {\n${bytes}};\n")
    string(APPEND spans "const std::span<const unsigned char> ${name}(${name}_bytes, ${size});\n")
  endforeach()
  string(APPEND body "} // namespace\n\n${spans}} // namespace ${NAMESPACE}\n")
  file(WRITE "${OUTPUT}" "${body}")
  return()
endif()

set(OSTRALIN_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

function(ostralin_embed_files target namespace)
  set(files ${ARGN})
  set(header "${CMAKE_CURRENT_BINARY_DIR}/${namespace}.h")
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${namespace}.cpp")
  set(declarations "")
  foreach(file IN LISTS files)
    ostralin_embed_name("${file}" name)
    string(APPEND declarations "extern const std::span<const unsigned char> ${name};\n")
  endforeach()
  file(GENERATE OUTPUT "${header}" CONTENT "// Generated from the program's art; do not edit.\n#pragma once\n\n#include <span>\n\nnamespace ${namespace} {\n${declarations}} // namespace ${namespace}\n")
  list(JOIN files "|" inputs)
  add_custom_command(
    OUTPUT "${source}"
    COMMAND ${CMAKE_COMMAND} "-DINPUTS=${inputs}" -DNAMESPACE=${namespace} "-DOUTPUT=${source}"
            -P "${OSTRALIN_EMBED_SCRIPT}"
    DEPENDS ${files} "${OSTRALIN_EMBED_SCRIPT}"
    COMMENT "Embedding ${namespace}"
    VERBATIM)
  target_sources(${target} PRIVATE "${source}" "${header}")
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}")
endfunction()
