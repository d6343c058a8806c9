# The fuzz targets built in the main build by its own compiler, each around a
# main that reads its seeds once (replay_main.cpp): the CTest entry
# fuzz_seeds writes the seeds (make_seeds) and replays them. Real fuzzing
# with libFuzzer needs clang: tests/fuzz/run.sh.
set(lv_fuzz_targets fuzz_project_v8 fuzz_project_v7 fuzz_project_v5 fuzz_settings fuzz_calendar_file
    fuzz_schematic_file)
set(lv_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})

add_library(lv_fuzz_replay_main STATIC ${lv_fuzz_dir}/replay_main.cpp)
set_target_properties(lv_fuzz_replay_main PROPERTIES AUTOMOC OFF)
set(lv_fuzz_programs "")
foreach(target ${lv_fuzz_targets})
    add_executable(${target} ${lv_fuzz_dir}/${target}.cpp)
    target_link_libraries(${target} PRIVATE lv_files lv_fuzz_replay_main)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    list(APPEND lv_fuzz_programs $<TARGET_FILE:${target}>)
endforeach()
add_executable(make_seeds ${lv_fuzz_dir}/make_seeds.cpp)
target_link_libraries(make_seeds PRIVATE lv_files)
set_target_properties(make_seeds PROPERTIES AUTOMOC OFF)

add_test(NAME fuzz_seeds
    COMMAND bash ${lv_fuzz_dir}/replay_seeds.sh $<TARGET_FILE:make_seeds> ${CMAKE_CURRENT_BINARY_DIR}/fuzz_seeds
            ${lv_fuzz_programs})
set_tests_properties(fuzz_seeds PROPERTIES LABELS fuzz ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1" TIMEOUT 600)
