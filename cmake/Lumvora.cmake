# The headers most included, precompiled once per target (LV_PCH). support/
# sees the standard library only, model/ and files/ QtCore only; the test
# programs add GoogleTest and QtTest.
set(LV_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <memory> <optional> <span>
    <string> <utility> <vector>)
set(LV_PCH_CORE ${LV_PCH_STD} <QString> <QStringList> <QByteArray> <QFile>)
set(LV_PCH_GUI ${LV_PCH_CORE} <QDialog> <QImage> <QPainter> <QWidget> <QLineEdit> <QComboBox> <QCheckBox>
    <QPushButton> <QLabel>)

# lv_library(<folder> DEPS <targets...> [PRIVATE_DEPS <targets...>])
# One static library per source folder; every .cpp in the folder belongs to it.
# DEPS are what the folder's headers include, PRIVATE_DEPS what only its
# sources include. The folder order says which folders may be linked
# (scripts/check_layers.py, run as the test "layering").
function(lv_library folder)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
        ${CMAKE_SOURCE_DIR}/${folder}/*.h
        ${CMAKE_SOURCE_DIR}/${folder}/*.ui
        ${CMAKE_SOURCE_DIR}/${folder}/*.qrc)
    foreach(ex ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/${ex})
    endforeach()
    add_library(lv_${folder} STATIC ${sources})
    target_include_directories(lv_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(lv_${folder} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    if(LV_PCH)
        if(folder STREQUAL "support")
            target_precompile_headers(lv_${folder} PRIVATE ${LV_PCH_STD})
        elseif(folder MATCHES "^(model|files)$")
            target_precompile_headers(lv_${folder} PRIVATE ${LV_PCH_CORE})
        else()
            target_precompile_headers(lv_${folder} PRIVATE ${LV_PCH_GUI})
        endif()
    endif()
endfunction()

# lv_test(<folder> [GUI] DEPS <targets...> [THREADED <gtest filter>])
# One test program per library, run by CTest on Qt's offscreen platform as
# LV_TEST_SHARDS entries <folder>.1, <folder>.2, ..., each running its share
# of the cases (GoogleTest's sharding), so CTest spreads a long program over
# the cores without starting a process per case.
# GUI programs get a main that creates the QApplication widgets need.
# THREADED names the cases whose code runs on several threads. Built with
# LV_SANITIZE=thread, CTest runs those alone, as <folder>.threads (label
# threads), and the target threaded_tests builds just their programs.
function(lv_test folder)
    cmake_parse_arguments(ARG "GUI" "THREADED" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(tests_${folder} ${sources})
    if(ARG_GUI)
        target_link_libraries(tests_${folder} PRIVATE ${ARG_DEPS} lv_testmain_gui)
        # Qt's font and platform plug-ins keep allocations until exit.
        set(asan "ASAN_OPTIONS=detect_leaks=0")
    else()
        target_link_libraries(tests_${folder} PRIVATE ${ARG_DEPS} lv_testmain)
        set(asan "ASAN_OPTIONS=detect_leaks=1")
    endif()
    target_link_libraries(tests_${folder} PRIVATE GTest::gtest GTest::gmock)
    target_compile_definitions(tests_${folder} PRIVATE LV_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/${folder}/data")
    if(LV_PCH)
        if(ARG_GUI AND Qt6::Test IN_LIST ARG_DEPS)
            target_precompile_headers(tests_${folder} PRIVATE ${LV_PCH_GUI} <QTest> <gtest/gtest.h>)
        elseif(ARG_GUI)
            target_precompile_headers(tests_${folder} PRIVATE ${LV_PCH_GUI} <gtest/gtest.h>)
        elseif(folder STREQUAL "supportlib")
            target_precompile_headers(tests_${folder} PRIVATE ${LV_PCH_STD} <gtest/gtest.h>)
        else()
            target_precompile_headers(tests_${folder} PRIVATE ${LV_PCH_CORE} <gtest/gtest.h>)
        endif()
    endif()
    if(LV_SANITIZE STREQUAL "thread")
        if(ARG_THREADED)
            add_dependencies(threaded_tests tests_${folder})
            add_test(NAME ${folder}.threads COMMAND tests_${folder} --gtest_filter=${ARG_THREADED})
            set_tests_properties(${folder}.threads PROPERTIES
                ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp"
                LABELS threads
                TIMEOUT 1200)
        endif()
        return()
    endif()
    foreach(shard RANGE 1 ${LV_TEST_SHARDS})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${folder}.${shard} COMMAND tests_${folder})
        set_tests_properties(${folder}.${shard} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${asan};GTEST_TOTAL_SHARDS=${LV_TEST_SHARDS};GTEST_SHARD_INDEX=${index}"
            LABELS ${folder}
            TIMEOUT 600)
    endforeach()
endfunction()

# lv_bench(<name> DEPS <targets...>): bench/<name>.cpp as the program bench_<name>.
function(lv_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    add_executable(bench_${name} ${CMAKE_SOURCE_DIR}/bench/${name}.cpp)
    target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
