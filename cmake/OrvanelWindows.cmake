# The Windows build's own part of the installation (included by OrvanelPackaging.cmake). The
# installed folder has the layout of the Debian package, so the programs find their templates,
# guide and fonts the same way on both systems:
#   bin/                        the programs with the DLLs of Qt and of the compiler's
#                               runtime, and Qt's plugins (platforms, styles, image formats)
#   share/orvanel-increments/   templates, guide, fonts (loaded by the programs themselves),
#                               licenses of what the programs carry
# scripts/windows/installer installs this build into a folder and makes the NSIS installer
# of it; packaging/windows/ holds the installer script and the programs' Windows resources.
enable_language(RC)

set(windows_packaging ${PROJECT_SOURCE_DIR}/packaging/windows)
set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
set(made ${PROJECT_BINARY_DIR}/packaging)

# The icon of the programs (Explorer, the Start menu, the window's frame), from the PNG sizes.
find_program(ICOTOOL icotool REQUIRED)
set(icon_sizes)
foreach(size 16 24 32 48 64 128)
    list(APPEND icon_sizes ${icons}/org.orvanel.Increments-${size}.png)
endforeach()
add_custom_command(OUTPUT ${made}/orvanel.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${made}
    COMMAND ${ICOTOOL} -c -o ${made}/orvanel.ico ${icon_sizes}
            -r ${icons}/org.orvanel.Increments-256.png
    DEPENDS ${icon_sizes} ${icons}/org.orvanel.Increments-256.png
    VERBATIM)
add_custom_target(windows_icon DEPENDS ${made}/orvanel.ico)

# Each program's icon, version and manifest in its resources.
set(descriptions orvanel "Orvanel Increments"
                 orvanel_cli "Orvanel Increments on the command line"
                 orvanel_xls_read "Reader of older .xls record files for Orvanel Increments")
foreach(program orvanel orvanel_cli orvanel_xls_read)
    if(NOT TARGET ${program})
        continue()
    endif()
    get_target_property(file_name ${program} OUTPUT_NAME)
    if(NOT file_name)
        set(file_name ${program})
    endif()
    list(FIND descriptions ${program} at)
    math(EXPR at "${at} + 1")
    list(GET descriptions ${at} ORVANEL_FILE_DESCRIPTION)
    set(ORVANEL_ICON ${made}/orvanel.ico)
    set(ORVANEL_MANIFEST ${windows_packaging}/orvanel.manifest)
    set(ORVANEL_FILE_NAME ${file_name}.exe)
    configure_file(${windows_packaging}/program.rc.in ${made}/${program}.rc @ONLY)
    target_sources(${program} PRIVATE ${made}/${program}.rc)
    add_dependencies(${program} windows_icon)
endforeach()
# The desktop program opens no console window beside its own.
if(TARGET orvanel)
    set_target_properties(orvanel PROPERTIES WIN32_EXECUTABLE ON)
endif()

# Qt's DLLs and plugins, from the Qt the build uses (its package is lib/cmake/Qt6).
get_filename_component(qt_prefix ${Qt6_DIR}/../../.. ABSOLUTE)
set(qt_dlls)
foreach(module Core Gui Widgets PrintSupport)
    list(APPEND qt_dlls ${qt_prefix}/bin/Qt6${module}.dll)
endforeach()
install(FILES ${qt_dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll
              ${qt_prefix}/plugins/platforms/qoffscreen.dll
        DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(DIRECTORY ${qt_prefix}/plugins/styles ${qt_prefix}/plugins/imageformats
        DESTINATION ${CMAKE_INSTALL_BINDIR} FILES_MATCHING PATTERN "*.dll")

# The compiler's runtime, where Debian's mingw-w64 packages put it.
set(runtime_dlls)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        message(FATAL_ERROR "The compiler does not know where ${dll} is")
    endif()
    list(APPEND runtime_dlls ${found})
endforeach()
install(FILES ${runtime_dlls} DESTINATION ${CMAKE_INSTALL_BINDIR})

# Qt's and the runtime's DLLs come with their debug sections, more than half their size:
# `cmake --install --strip` (as scripts/windows/installer installs) strips them as it strips
# the programs.
install(CODE "set(orvanel_strip \"${CMAKE_STRIP}\")\nset(orvanel_bin ${CMAKE_INSTALL_BINDIR})")
install(CODE [[
if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE orvanel_dlls "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${orvanel_bin}/*.dll")
    foreach(dll IN LISTS orvanel_dlls)
        execute_process(COMMAND "${orvanel_strip}" --strip-unneeded "${dll}"
                        RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "${dll} could not be stripped")
        endif()
    endforeach()
endif()
]])

# The fonts the papers are measured with and the Telugu font, from Debian's font packages.
set(font_files
    /usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf
    /usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf
    /usr/share/fonts/truetype/crosextra/Carlito-Italic.ttf
    /usr/share/fonts/truetype/crosextra/Carlito-BoldItalic.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf
    /usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf
    /usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf
    /usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf
    /usr/share/fonts/opentype/comic-neue/ComicNeue-Italic.otf
    /usr/share/fonts/opentype/comic-neue/ComicNeue-BoldItalic.otf
    /usr/share/fonts/truetype/lohit-telugu/Lohit-Telugu.ttf)
install(FILES ${font_files} DESTINATION ${ORVANEL_SHARE_DIR}/fonts)
# The build's own programs and tests find them beside themselves (copied when one changed).
set(copied_fonts)
foreach(font IN LISTS font_files)
    get_filename_component(name ${font} NAME)
    list(APPEND copied_fonts ${PROJECT_BINARY_DIR}/fonts/${name})
endforeach()
add_custom_command(OUTPUT ${copied_fonts}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${font_files} ${PROJECT_BINARY_DIR}/fonts
    DEPENDS ${font_files}
    VERBATIM)
add_custom_target(font_files ALL DEPENDS ${copied_fonts})

# The licences of what the programs carry: the fonts, Qt, the runtime, zlib (Debian's
# copyright files), and the libraries linked in (from their Debian sources, by build-deps;
# GoogleTest only serves the tests).
foreach(package fonts-crosextra-carlito fonts-liberation2 fonts-comic-neue fonts-lohit-telu
                libqt6core6 gcc-mingw-w64-base mingw-w64-x86-64-dev libz-mingw-w64)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION ${ORVANEL_SHARE_DIR}/licenses
            RENAME ${package}.txt)
endforeach()
install(DIRECTORY ${ORVANEL_WINDOWS_DEPS}/share/licenses/ DESTINATION ${ORVANEL_SHARE_DIR}/licenses
        PATTERN googletest.txt EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${ORVANEL_SHARE_DIR}/licenses
        RENAME orvanel-increments.txt)
