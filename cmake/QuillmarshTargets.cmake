# Targets gather their sources by folder, so a new file needs no edit here.

# qm_add_model_library(name folder...): every .cpp under the folders except their ui/ subfolders.
function(qm_add_model_library name)
  set(sources)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/ui/")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# qm_add_widget_library(name folder...): every .cpp under the folders, built with Qt.
function(qm_add_widget_library name)
  set(sources)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  set(qt_libs qm_model qm_platform_qt Qt6::Widgets Qt6::Network Qt6::PrintSupport Qt6::Charts Qt6::Svg Qt6::TextToSpeech
    Qt6::Help Qt6::Multimedia Qt6::Sql)
  if(sources)
    add_library(${name} STATIC ${sources})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${qt_libs})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${qt_libs})
  endif()
endfunction()

# qm_add_gtest(name FOLDERS folder... LIBS library...): one GoogleTest program from every .cpp
# of the test folders, their ui/ subfolders (the window tests) left out, linked with the
# libraries and the shared test support.
function(qm_add_gtest name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;LIBS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/ui/")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} ${QM_INSTALL_RULES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qm_test_support GTest::gtest GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QM_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
