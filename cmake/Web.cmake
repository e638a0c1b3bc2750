# The browser build finds no host packages; nlohmann_json is header-only, so its folder
# is offered alone (the rest of /usr/include would shadow Emscripten's C library).
set(VORTANEL_JSON_INCLUDE "/usr/include/nlohmann" CACHE PATH "Folder holding nlohmann/json.hpp's files")
set(json_dir ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_dir})
file(CREATE_LINK ${VORTANEL_JSON_INCLUDE} ${json_dir}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${json_dir})

# Native WebAssembly exceptions: the request checks throw, and the JavaScript-emulated
# kind would slow every call of the search.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
