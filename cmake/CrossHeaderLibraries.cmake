# The header-only libraries of the command, for a cross build. Their Debian packages install
# into /usr/include, which must not reach a cross compiler (the host's C library lives there
# too); their headers are copied into the build folder and offered as the same targets the
# host build finds.
function(ostralin_stage_headers target folder)
  set(staged ${CMAKE_BINARY_DIR}/cross-include)
  file(COPY /usr/include/${folder} DESTINATION ${staged})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staged})
endfunction()

ostralin_stage_headers(CLI11::CLI11 CLI)
ostralin_stage_headers(nlohmann_json::nlohmann_json nlohmann)

# GoogleTest from its Debian source package, built by the cross compiler.
if(OSTRALIN_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
