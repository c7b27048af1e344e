# Build helpers shared by every module folder.
#
#   brisalo_stage(target)                         put a product binary into the program directory
#   brisalo_test(name SOURCES ... [LIBS ...])     a GoogleTest program (native: one ctest test per case;
#                                                 win32: one ctest test per program, run under Wine)
#   brisalo_fuzz(name SOURCES ... [LIBS ...] SEEDS dir)
#                                                 a fuzz target: native tree replays its seeds,
#                                                 fuzz tree runs libFuzzer for BRISALO_FUZZ_SECONDS
#   brisalo_bench(name SOURCES ... [LIBS ...] [SMOKE_ARGS ...])
#                                                 a Google Benchmark program (native tree only), with a
#                                                 quick smoke run in ctest
#   brisalo_after_all_targets(target)            make target wait for every other target the default
#                                                 build makes (call deferred to the end of the project)
#   brisalo_bench_runner_test()                   after every bench folder: ./bench.sh's runner must
#                                                 run each of those programs to its ratio lines
#
# Portable code is an ordinary static library; platform variants are separate files chosen with
# BRISALO_WIN32 in the module's CMakeLists.txt.

set(BRISALO_STAGE ${CMAKE_BINARY_DIR}/Brisalo6)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

macro(brisalo_compile_options)
    add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
    # At -O3 and -Os, GCC 12 inlines the standard containers deep enough to report copies out of
    # bounds, overflowing or overlapping where none can happen (an insert into a fresh vector,
    # "text" + std::string); every build type must build, so those three analyses are left to the
    # everyday -O2 build, where they hold.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
        add_compile_options("$<$<CONFIG:Release,MinSizeRel>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-restrict>")
    endif()
    if(BRISALO_WIN32)
        # Only our own DLLs may be needed next to the program.
        add_link_options(-static -static-libgcc -static-libstdc++)
        add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601)
    elseif(BRISALO_FUZZ)
        # fuzzer-no-link gives the libraries under test the coverage feedback libFuzzer steers by
        add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined
                            -fno-omit-frame-pointer)
        add_link_options(-fsanitize=address,undefined)
    endif()
    if(NOT BRISALO_WIN32)
        set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    endif()
endmacro()

function(brisalo_stage target)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${BRISALO_STAGE}
        LIBRARY_OUTPUT_DIRECTORY ${BRISALO_STAGE}
        PREFIX "")
endfunction()

function(brisalo_test name)
    if(BRISALO_FUZZ OR (BRISALO_WIN32 AND NOT BRISALO_WINE_TESTS))
        return()
    endif()
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    if(BRISALO_WIN32)
        target_link_libraries(${name} PRIVATE gtest gtest_main)
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES TIMEOUT 300 LABELS win32)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS unit TIMEOUT 120)
    endif()
endfunction()

function(brisalo_fuzz name)
    if(BRISALO_WIN32)
        return()
    endif()
    cmake_parse_arguments(F "" "SEEDS" "SOURCES;LIBS" ${ARGN})
    if(BRISALO_FUZZ)
        add_executable(${name} ${F_SOURCES})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${name} PRIVATE ${F_LIBS})
        set(corpus ${CMAKE_BINARY_DIR}/corpus/${name})
        add_test(NAME ${name}
            COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
                sh -c "mkdir -p '${corpus}' && cp -n '${F_SEEDS}'/* '${corpus}'/ 2>/dev/null; exec \"$0\" -max_total_time=${BRISALO_FUZZ_SECONDS} -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 -print_final_stats=1 '${corpus}'"
                $<TARGET_FILE:${name}>)
        set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
    elseif(NOT BRISALO_FUZZ)
        add_executable(${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
        target_link_libraries(${name} PRIVATE ${F_LIBS})
        add_test(NAME ${name}_replay COMMAND ${name} ${F_SEEDS})
        set_tests_properties(${name}_replay PROPERTIES LABELS unit TIMEOUT 120)
    endif()
endfunction()

function(brisalo_bench name)
    if(BRISALO_WIN32 OR BRISALO_FUZZ)
        return()
    endif()
    cmake_parse_arguments(B "" "" "SOURCES;LIBS;SMOKE_ARGS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
    target_compile_options(${name} PRIVATE -O2)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.001 ${B_SMOKE_ARGS})
    set_tests_properties(${name}_smoke PROPERTIES LABELS bench TIMEOUT 300)
    set_property(GLOBAL APPEND PROPERTY BRISALO_BENCHES ${name})
endfunction()

function(brisalo_bench_runner_test)
    get_property(benches GLOBAL PROPERTY BRISALO_BENCHES)
    if(NOT benches)
        return()
    endif()
    add_test(NAME bench_runner_runs_every_benchmark
             COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/run_benchmarks_test.sh ${CMAKE_BINARY_DIR}/bench ${benches})
    set_tests_properties(bench_runner_runs_every_benchmark PROPERTIES LABELS bench TIMEOUT 600)
endfunction()

# Every target the default build makes in dir and the folders below it.
function(_brisalo_all_targets dir out)
    get_property(excluded DIRECTORY ${dir} PROPERTY EXCLUDE_FROM_ALL)
    set(found)
    if(NOT excluded)
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(t IN LISTS targets)
            get_property(type TARGET ${t} PROPERTY TYPE)
            get_property(skip TARGET ${t} PROPERTY EXCLUDE_FROM_ALL)
            if(NOT skip AND NOT type STREQUAL "INTERFACE_LIBRARY")
                list(APPEND found ${t})
            endif()
        endforeach()
        get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        foreach(d IN LISTS subdirs)
            _brisalo_all_targets(${d} below)
            list(APPEND found ${below})
        endforeach()
    endif()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(brisalo_after_all_targets target)
    _brisalo_all_targets(${PROJECT_SOURCE_DIR} all)
    list(REMOVE_ITEM all ${target})
    if(all)
        add_dependencies(${target} ${all})
    endif()
endfunction()
