# Each library is a set of source folders; a file called main.cpp is a folder's
# program entry and stays out of the library. Libraries without sources yet are
# skipped, and so are the links to them.
#
# The foundation is two libraries: the widget-free rooms (text, settings, basic,
# data) that the core may use, and the rooms with widgets (with every unit part
# named "...Gui") that only screens link. The core links only the first, so a
# bare widget header (<QWidget>) is not found when a core file is compiled; one
# named with its module (<QtWidgets/QWidget>) is, and the include test in
# tests/house refuses it.
set(ORTALIN_WIDGET_FREE_ROOMS text settings basic data seams)

# Writes the sources of the library into the list "out".
function(ortalin_library_sources name out)
  set(top "${CMAKE_SOURCE_DIR}")
  if(name STREQUAL "foundation")
    set(srcs "")
    foreach(room IN LISTS ORTALIN_WIDGET_FREE_ROOMS)
      file(GLOB_RECURSE room_srcs CONFIGURE_DEPENDS "${top}/foundation/${room}/*.cpp" "${top}/foundation/${room}/*.h")
      list(APPEND srcs ${room_srcs})
    endforeach()
    list(FILTER srcs EXCLUDE REGEX "Gui\\.(cpp|h)$")
  elseif(name STREQUAL "foundation_gui")
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${top}/foundation/*.cpp" "${top}/foundation/*.h" "${top}/foundation/*.qrc")
    ortalin_library_sources(foundation widget_free)
    if(widget_free)
      list(REMOVE_ITEM srcs ${widget_free})
    endif()
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${top}/${name}/*.cpp" "${top}/${name}/*.h" "${top}/${name}/*.qrc")
  endif()
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

function(ortalin_existing_links out)
  set(result "")
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "::" OR TARGET ${dep} OR dep MATCHES "^(PUBLIC|PRIVATE)$")
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# ortalin_folder_library(name [PUBLIC|PRIVATE] links...): links are public
# unless a PRIVATE comes before them.
function(ortalin_folder_library name)
  ortalin_library_sources(${name} srcs)
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${s}")
    set_property(GLOBAL APPEND PROPERTY ORTALIN_LIBRARY_FILES "${name} ${rel}")
  endforeach()
  if(NOT has_cpp)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  ortalin_existing_links(links PUBLIC ${ARGN})
  target_link_libraries(${name} ${links})
endfunction()

# The program whose entry is <folder>/main.cpp, linked with its folder's
# library first, then what it builds on.
function(ortalin_program prog folder)
  set(entry "${CMAKE_SOURCE_DIR}/${folder}/main.cpp")
  if(NOT EXISTS "${entry}")
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY ORTALIN_LIBRARY_FILES "${folder} ${folder}/main.cpp")
  add_executable(${prog} "${entry}")
  ortalin_existing_links(links ${folder} ${ARGN})
  target_link_libraries(${prog} PRIVATE ${links})
  target_include_directories(${prog} PRIVATE "${CMAKE_SOURCE_DIR}")
  set_target_properties(${prog} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
endfunction()

# Writes which library every source belongs to, one "library path" a line,
# for the test that checks the direction of includes.
function(ortalin_write_library_map file)
  get_property(rows GLOBAL PROPERTY ORTALIN_LIBRARY_FILES)
  list(SORT rows)
  list(JOIN rows "\n" text)
  file(WRITE "${file}.new" "${text}\n")
  file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${file}.new")
endfunction()
