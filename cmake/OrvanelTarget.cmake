# Common settings for every target of our own: C++20, our warnings (as errors with
# ORVANEL_WERROR, as ./test and CI build).
# Third-party code (Qt, libxlsxwriter, ...) is reached through imported targets,
# so its headers come in as system headers and do not trip our warnings.
function(orvanel_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-qual
        -Wimplicit-fallthrough
        # Designated initializers leave the fields they do not name at their defaults.
        -Wno-missing-field-initializers)
    if(ORVANEL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# A library of one module: orvanel_<name>, alias orvanel::<name>.
# Sources are listed by the module; its headers live beside them and are
# included as "<module>/<header>.h" from the project root.
function(orvanel_library name)
    add_library(orvanel_${name} ${ARGN})
    add_library(orvanel::${name} ALIAS orvanel_${name})
    target_include_directories(orvanel_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    # Position-independent, so that the painting module of orvanel-cli can carry them; yet
    # compiled as for a program: nothing replaces our functions from another library, so
    # a call within a library may be inlined as before.
    set_target_properties(orvanel_${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_compile_options(orvanel_${name} PRIVATE -fno-semantic-interposition)
    orvanel_target_defaults(orvanel_${name})
endfunction()

# A GoogleTest executable registered with ctest, one test per TEST(). Each test runs with
# ORVANEL_TEST_DATA (tests/data) and ORVANEL_BUILD_DIR (the build folder, where the programs
# are) in its environment. They are set through `env` as the launcher: gtest_discover_tests
# of CMake 3.25 keeps only the first entry of a multi-entry ENVIRONMENT property.
function(orvanel_gtest name)
    add_executable(${name} ${ARGN})
    orvanel_target_defaults(${name})
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
    # A cross build's tests run under its emulator (wine for Windows), after `env`.
    set(launcher env ORVANEL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data
                 ORVANEL_BUILD_DIR=${PROJECT_BINARY_DIR} ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${launcher}")
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60)
endfunction()
