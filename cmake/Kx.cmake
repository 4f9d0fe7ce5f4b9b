# Shared build helpers: libraries made from every source below a folder,
# tests and benchmarks that find their own sources by folder.

# kx_library(NAME <target> DIR <folder> [SHARED] [LINKS <targets>...])
# A static library of every .cpp below DIR; an interface library while the
# folder has no sources yet. LINKS may name targets that do not exist yet.
function(kx_library)
  cmake_parse_arguments(A "SHARED" "NAME;DIR" "LINKS;PUBLIC_LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.c)
  if(srcs)
    if(A_SHARED)
      add_library(${A_NAME} SHARED ${srcs})
    else()
      add_library(${A_NAME} STATIC ${srcs})
    endif()
    target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    foreach(l ${A_LINKS})
      target_link_libraries(${A_NAME} PUBLIC $<TARGET_NAME_IF_EXISTS:${l}>)
    endforeach()
    foreach(l ${A_PUBLIC_LINKS})
      target_link_libraries(${A_NAME} PUBLIC ${l})
    endforeach()
  else()
    add_library(${A_NAME} INTERFACE)
    target_include_directories(${A_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    foreach(l ${A_LINKS})
      target_link_libraries(${A_NAME} INTERFACE $<TARGET_NAME_IF_EXISTS:${l}>)
    endforeach()
    foreach(l ${A_PUBLIC_LINKS})
      target_link_libraries(${A_NAME} INTERFACE ${l})
    endforeach()
  endif()
endfunction()

# kx_fuzz(NAME <exe> SOURCES <files>... [LINKS <targets>...] [SEEDS <paths>...])
# A libFuzzer program, built only with KX_FUZZ into <build>/fuzz/ and part of
# the fuzz_all target. SEEDS are files, folders or wildcard patterns of the
# data build whose files start its corpus; scripts/fuzz.sh runs every program.
function(kx_fuzz)
  if(NOT KX_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "NAME" "SOURCES;LINKS;SEEDS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS})
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(${A_NAME} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${A_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(NOT TARGET fuzz_all)
    add_custom_target(fuzz_all)
  endif()
  add_dependencies(fuzz_all ${A_NAME})
  list(JOIN A_SEEDS " " seeds)
  set_property(GLOBAL APPEND PROPERTY KX_FUZZ_TARGETS "${A_NAME} ${seeds}")
endfunction()

# kx_test(NAME <exe> SOURCES <files>... [LINKS <targets>...] [GL] [AUDIO]
#         [ENV <VAR=value>...] [SERIAL] [POINTER])
# A GoogleTest program whose cases CTest lists one by one. GL tests get a
# small software-rasteriser thread count so that ctest -j does not starve;
# AUDIO tests always use SDL's dummy driver. SERIAL cases run alone: they
# drive real windows by synthetic input, which other tests' windows disturb.
# POINTER cases move the X pointer and take turns with each other.
function(kx_test)
  cmake_parse_arguments(A "GL;AUDIO;SERIAL;POINTER" "NAME" "SOURCES;LINKS;ENV" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  set(env ${A_ENV} "KX_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
  if(A_GL)
    list(APPEND env LP_NUM_THREADS=2)
    if(KX_SANITIZE)
      list(APPEND env ASAN_OPTIONS=detect_leaks=0)
    endif()
  endif()
  if(A_AUDIO)
    list(APPEND env SDL_AUDIODRIVER=dummy)
  endif()
  # SDL's start-up leaves D-Bus allocations that live until exit.
  if(KX_SANITIZE AND NOT "${A_ENV}" MATCHES "LSAN_OPTIONS")
    list(APPEND env LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/port/win/sdl_leaks.supp)
  endif()
  # ENVIRONMENT must reach the discovered tests as one list: its separators
  # pass through three expansions (here, the generated include file and the
  # per-test script), each taking one level of escaping. Unescaped, every
  # variable after the first would silently become a property name.
  string(REPLACE ";" "\\\\\\\\\\\\\\;" env "${env}")
  set(serial FALSE)
  if(A_SERIAL)
    set(serial TRUE)
  endif()
  # Tests that move the X pointer share one display: they take turns.
  set(lock "")
  if(A_POINTER)
    set(lock RESOURCE_LOCK x_pointer)
  endif()
  gtest_discover_tests(${A_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${env}" RUN_SERIAL ${serial} ${lock})
endfunction()

# kx_bench(NAME <exe> SOURCES <files>... [LINKS <targets>...])
function(kx_bench)
  cmake_parse_arguments(A "" "NAME" "SOURCES;LINKS" ${ARGN})
  add_executable(${A_NAME} ${A_SOURCES})
  target_link_libraries(${A_NAME} PRIVATE ${A_LINKS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Adds every folder below DIR that has a CMakeLists.txt of its own.
function(kx_add_subfolders dir)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(f ${lists})
    get_filename_component(d ${f} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()
