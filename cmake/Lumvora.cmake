# The headers most included, precompiled (LV_PCH): support/ sees the standard
# library only, model/ and files/ QtCore only; the test programs add
# GoogleTest and QtTest.
set(LV_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstring> <functional> <memory> <optional> <span>
    <string> <utility> <vector>)
set(LV_PCH_CORE ${LV_PCH_STD} <QString> <QStringList> <QByteArray> <QFile>)
set(LV_PCH_GUI ${LV_PCH_CORE} <QDialog> <QImage> <QPainter> <QWidget> <QLineEdit> <QComboBox> <QCheckBox>
    <QPushButton> <QLabel>)

# lv_precompile(<library> <list>): the library gets the precompiled header of
# LV_PCH_<list>, compiled once for all libraries with that list. GCC uses a
# precompiled header only where every macro defined on the command line when
# it was made is defined alike, so the one that makes it has the fewest: the
# first library given the list, or lv_pch_<list> where it exists. (The test
# programs cannot share theirs: each has its own data folder and QtTest's
# build folder as macros.)
function(lv_precompile target list)
    if(NOT LV_PCH)
        return()
    endif()
    if(TARGET lv_pch_${list})
        set(donor lv_pch_${list})
    else()
        get_property(donor GLOBAL PROPERTY lv_pch_${list})
    endif()
    if(donor)
        target_precompile_headers(${target} REUSE_FROM ${donor})
    else()
        target_precompile_headers(${target} PRIVATE ${LV_PCH_${list}})
        set_property(GLOBAL PROPERTY lv_pch_${list} ${target})
    endif()
endfunction()

# The widget libraries' header: platform/ defines QT_PRINTSUPPORT_LIB besides,
# which the others lack, so a small target of its own makes it.
if(LV_PCH)
    file(WRITE ${CMAKE_BINARY_DIR}/lv_pch_gui.cpp "// Only the precompiled header of the widget libraries.\n")
    add_library(lv_pch_GUI OBJECT ${CMAKE_BINARY_DIR}/lv_pch_gui.cpp)
    target_link_libraries(lv_pch_GUI PRIVATE Qt6::Widgets)
    set_target_properties(lv_pch_GUI PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    target_precompile_headers(lv_pch_GUI PRIVATE ${LV_PCH_GUI})
endif()

# lv_skip_moc_pch(<target> <sources...>): the unit AUTOMOC compiles for a
# target holds the moc output of its headers; with no Q_OBJECT among them it
# is empty and needs no precompiled header.
function(lv_skip_moc_pch target)
    foreach(src ${ARGN})
        if(src MATCHES "\\.h$")
            file(STRINGS ${src} qobject REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
            if(qobject)
                return()
            endif()
        endif()
    endforeach()
    get_target_property(bin ${target} BINARY_DIR)
    set_source_files_properties(${bin}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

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
    if(folder STREQUAL "support")
        lv_precompile(lv_${folder} STD)
    elseif(folder MATCHES "^(model|files)$")
        lv_precompile(lv_${folder} CORE)
    else()
        lv_precompile(lv_${folder} GUI)
    endif()
    lv_skip_moc_pch(lv_${folder} ${sources})
endfunction()

# lv_test(<folder> [GUI] DEPS <targets...> [THREADED <gtest filter>] [SHARDS_TIMES <factor>])
# The test programs read their own files (data, the offscreen screen, the
# ThreadSanitizer suppressions) through a folder of the build named with a
# space and letters outside ASCII, holding a link to tests/: a clone's path
# such as "…/lv odd Łódź/…" is taken in every run, not only on the machine of
# a planner who has one.
set(LV_ODD_FOLDER "${CMAKE_BINARY_DIR}/lv odd Łódź")
set(LV_TEST_SOURCE_DIR "${LV_ODD_FOLDER}")
file(MAKE_DIRECTORY "${LV_ODD_FOLDER}")
file(CREATE_LINK "${CMAKE_SOURCE_DIR}/tests" "${LV_ODD_FOLDER}/tests" SYMBOLIC)

# One test program per library, run by CTest on Qt's offscreen platform as
# LV_TEST_SHARDS entries <folder>.1, <folder>.2, ..., each running its share
# of the cases (GoogleTest's sharding), so CTest spreads a long program over
# the cores without starting a process per case. SHARDS_TIMES as many entries
# for a program whose cases take much longer than the others', so that each
# entry stays far below its time limit on a slow or busy machine.
# GUI programs get a main that creates the QApplication widgets need.
# THREADED names the cases whose code runs on several threads. Built with
# LV_SANITIZE=thread, only those are built, into one program of their own
# (lv_threaded_program), and CTest runs them as <folder>.threads (label
# threads); the target threaded_tests builds just that program.
function(lv_test folder)
    cmake_parse_arguments(ARG "GUI" "THREADED;SHARDS_TIMES" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    if(LV_SANITIZE STREQUAL "thread")
        if(ARG_THREADED)
            set_property(GLOBAL APPEND PROPERTY lv_threaded_cases "${folder}=${ARG_THREADED}")
        endif()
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
    target_compile_definitions(tests_${folder} PRIVATE LV_TEST_DATA_DIR="${LV_TEST_SOURCE_DIR}/tests/${folder}/data")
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
    # Only the test sources are the program's: their unit of moc output is empty.
    lv_skip_moc_pch(tests_${folder})
    set(shards ${LV_TEST_SHARDS})
    if(ARG_SHARDS_TIMES)
        math(EXPR shards "${LV_TEST_SHARDS} * ${ARG_SHARDS_TIMES}")
    endif()
    foreach(shard RANGE 1 ${shards})
        math(EXPR index "${shard} - 1")
        add_test(NAME ${folder}.${shard} COMMAND tests_${folder})
        set_tests_properties(${folder}.${shard} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${asan};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
            LABELS ${folder}
            TIMEOUT 600)
    endforeach()
endfunction()

# lv_threaded_program(): under ThreadSanitizer, one program of the test
# files that hold the THREADED cases, with each folder's cases run as
# <folder>.threads. It links the libraries up to chart/; what those files use
# from a folder above (app/) is compiled into it, so the build stops at
# chart/ (scripts/threaded_sources.py follows the includes; the build runs
# it again when one of the files it read changes).
function(lv_threaded_program)
    get_property(cases GLOBAL PROPERTY lv_threaded_cases)
    set(linked support model files platform chart)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    execute_process(
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/threaded_sources.py ${CMAKE_SOURCE_DIR}
                --linked ${linked} tests/fakes tests/support --cases ${cases}
        OUTPUT_VARIABLE listing
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "scripts/threaded_sources.py failed")
    endif()
    string(REPLACE "\n" ";" listing "${listing}")
    set(sources "")
    set(watched "")
    foreach(line ${listing})
        if(line MATCHES "^read (.*)$")
            list(APPEND watched ${CMAKE_SOURCE_DIR}/${CMAKE_MATCH_1})
        elseif(line MATCHES "^source (.*)$")
            list(APPEND sources ${CMAKE_SOURCE_DIR}/${CMAKE_MATCH_1})
        elseif(line MATCHES "^test ([^ ]*) (.*)$")
            set(source ${CMAKE_SOURCE_DIR}/${CMAKE_MATCH_2})
            list(APPEND sources ${source})
            set_source_files_properties(${source} PROPERTIES
                COMPILE_DEFINITIONS LV_TEST_DATA_DIR="${LV_TEST_SOURCE_DIR}/tests/${CMAKE_MATCH_1}/data")
        endif()
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${watched})
    add_executable(tests_threads ${sources})
    list(TRANSFORM linked PREPEND lv_)
    target_link_libraries(tests_threads PRIVATE ${linked} lv_fakes lv_testmain_gui Qt6::Test
        GTest::gtest GTest::gmock)
    if(LV_PCH)
        target_precompile_headers(tests_threads PRIVATE ${LV_PCH_GUI} <QTest> <gtest/gtest.h>)
    endif()
    lv_skip_moc_pch(tests_threads)
    add_dependencies(threaded_tests tests_threads)
    foreach(entry ${cases})
        string(REGEX REPLACE "=.*" "" folder "${entry}")
        string(REGEX REPLACE "^[^=]*=" "" filter "${entry}")
        add_test(NAME ${folder}.threads COMMAND tests_threads --gtest_filter=${filter})
        set_tests_properties(${folder}.threads PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TSAN_OPTIONS=suppressions='${LV_TEST_SOURCE_DIR}/tests/tsan.supp'"
            LABELS threads
            TIMEOUT 1200)
    endforeach()
endfunction()

# lv_bench(<name> DEPS <targets...>): bench/<name>.cpp as the program bench_<name>.
# In a sanitizer build the programs are never run (./bench.sh builds its
# own), so there each source is only compiled, warnings included, without the
# sanitizers or debug information: nothing links against the instrumented
# libraries.
function(lv_bench name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    if(LV_SANITIZE)
        add_library(bench_${name} OBJECT ${CMAKE_SOURCE_DIR}/bench/${name}.cpp)
        get_target_property(options bench_${name} COMPILE_OPTIONS)
        list(FILTER options EXCLUDE REGEX "^-f(no-)?sanitize")
        set_target_properties(bench_${name} PROPERTIES COMPILE_OPTIONS "${options};-g0" AUTOMOC OFF)
    else()
        add_executable(bench_${name} ${CMAKE_SOURCE_DIR}/bench/${name}.cpp)
    endif()
    target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
