# modelo_add_plugin(<name> SOURCES <files...> [LIBS <targets...>])
# One form plug-in: a shared library beside the program that links Modelo
# (and LIBS), exports only what its <name>_global.h marks (the library
# defines <NAME>_LIBRARY), and joins the plug-ins the program loads, in the
# order they are added.
function(modelo_add_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC Modelo ${ARG_LIBS})
  string(TOUPPER ${name} exportador)
  target_compile_definitions(${name} PRIVATE ${exportador}_LIBRARY)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  modelo_use_pch(${name})
  modelo_biblioteca_del_programa(${name})
  set_property(GLOBAL APPEND PROPERTY MODELO_PLUGINS ${name})
endfunction()

# The library files of the plug-ins added, for the loader: the only ones the
# program loads, by that exact name beside it.
function(modelo_dar_plugins_al_cargador)
  get_property(plugins GLOBAL PROPERTY MODELO_PLUGINS)
  list(TRANSFORM plugins REPLACE "^(.+)$" "lib\\1.so" OUTPUT_VARIABLE ficheros)
  list(JOIN ficheros " " ficheros)
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/framework/foundation/cargadormodelos.cpp TARGET_DIRECTORY Modelo
    APPEND PROPERTY COMPILE_DEFINITIONS "MODELO_BIBLIOTECAS_FORMAS=\"${ficheros}\"")
endfunction()
