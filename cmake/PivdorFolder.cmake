# One folder, up to four targets, found by file name so that adding a file
# never means editing a build script:
#   <name>          plain C++ sources (no Qt), static library
#   <name>_qt       *_view.cpp, *_window.cpp, *_qt.cpp: the Qt side, static library
#   <name>_tests    *_test.cpp without Qt, GoogleTest (also run under sanitizers)
#   <name>_qt_tests *_view_test.cpp, *_window_test.cpp, *_qt_test.cpp, offscreen
# DEPS are plain libraries, QT_DEPS the Qt-side ones. ALL_QT puts every file of
# the folder on the Qt side (platform/qt, platform/x11).
set(PIVDOR_QT_REGEX "(_view|_window|_qt)(_test)?\\.cpp$")

function(pivdor_folder name)
  cmake_parse_arguments(F "ALL_QT" "" "DEPS;QT_DEPS;TEST_DEPS;QT_TEST_DEPS" ${ARGN})
  file(GLOB all_cpp CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(plain "")
  set(qt "")
  set(tests "")
  set(qt_tests "")
  foreach(f ${all_cpp})
    get_filename_component(base ${f} NAME)
    set(is_qt FALSE)
    if(F_ALL_QT OR base MATCHES "${PIVDOR_QT_REGEX}")
      set(is_qt TRUE)
    endif()
    if(base MATCHES "_test\\.cpp$")
      if(is_qt)
        list(APPEND qt_tests ${f})
      else()
        list(APPEND tests ${f})
      endif()
    elseif(is_qt)
      list(APPEND qt ${f})
    else()
      list(APPEND plain ${f})
    endif()
  endforeach()

  if(plain)
    add_library(${name} STATIC ${plain})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${F_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${F_DEPS})
  endif()

  if(PIVDOR_TESTS AND tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE ${name} ${F_TEST_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    # Where the tests find the shipped data (never through __FILE__, which a
    # compiler cache may leave relative to another directory).
    target_compile_definitions(${name}_tests PRIVATE PIVDOR_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
    gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "unit")
  endif()

  if(NOT PIVDOR_QT_FREE_ONLY AND qt)
    add_library(${name}_qt STATIC ${qt})
    target_link_libraries(${name}_qt PUBLIC ${name} ${F_QT_DEPS} Qt6::Widgets)
  endif()
  if(PIVDOR_TESTS AND NOT PIVDOR_QT_FREE_ONLY AND qt_tests)
    add_executable(${name}_qt_tests ${qt_tests})
    set(qt_lib "")
    if(TARGET ${name}_qt)
      set(qt_lib ${name}_qt)
    endif()
    target_link_libraries(${name}_qt_tests PRIVATE ${name} ${qt_lib} ${F_QT_TEST_DEPS}
                          pivdor_qt_test_main Qt6::Test GTest::gtest GTest::gmock)
    target_compile_definitions(${name}_qt_tests PRIVATE PIVDOR_SOURCE_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
    gtest_discover_tests(${name}_qt_tests DISCOVERY_TIMEOUT 60
                         PROPERTIES LABELS "window" ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
