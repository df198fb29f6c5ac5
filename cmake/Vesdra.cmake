# Warnings the code is kept free of; CI (scripts/test) turns them into errors.
option(VESDRA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
set(VESDRA_WARNINGS -Wall -Wextra -Wshadow -Wconversion)
if(VESDRA_WARNINGS_AS_ERRORS)
  list(APPEND VESDRA_WARNINGS -Werror)
endif()

# A library made of every .cpp/.h directly inside the given folders (not their sub-folders, which
# are layers of their own), so that adding a window or record never means editing a shared list.
function(vesdra_library target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;LINKS" ${ARGN})
  set(sources)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  target_compile_options(${target} PRIVATE ${VESDRA_WARNINGS})
endfunction()

# Every tst_*.cpp in the calling folder becomes one QtTest executable registered with CTest,
# linked with the given libraries and the test support: the core support (a program folder, the
# scripted services) for tests of records, the window support as well for tests of windows.
function(vesdra_tests)
  cmake_parse_arguments(ARG "RECORDS" "" "LINKS" ${ARGN})
  if(ARG_RECORDS)
    set(support vesdra_test_support_core)
  else()
    set(support vesdra_test_support)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(source ${tests})
    get_filename_component(name ${source} NAME_WE)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" folder "${folder}")
    set(target ${folder}_${name})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${support} ${ARG_LINKS} Qt6::Test)
    target_compile_options(${target} PRIVATE ${VESDRA_WARNINGS})
    target_compile_definitions(${target} PRIVATE VESDRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      VESDRA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    add_test(NAME ${folder}/${name} COMMAND ${target})
    # A test that sets no computer folder of its own keeps this computer's files (the pictures a
    # window shows) in the build tree, never in the home folder of whoever runs the tests.
    set_tests_properties(${folder}/${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tests-data-home"
      TIMEOUT 120)
  endforeach()
endfunction()
