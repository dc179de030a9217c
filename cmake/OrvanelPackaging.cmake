# Installation and the Debian package (CPack): orvanel, orvanel-cli and the .xls reader they
# start in bin, orvanel-cli's modules in lib/orvanel-increments, the templates in
# share/orvanel-increments (where the template lookup of an installed program finds them),
# the desktop entry, the icon, the AppStream metadata, the man pages and the user's guide.
# scripts/package makes orvanel-increments_<version>_amd64.deb from a Release build. A
# Windows build installs the same bin and share folders with what Windows needs besides
# (OrvanelWindows.cmake), for its installer.
include(GNUInstallDirs)

set(ORVANEL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/orvanel-increments)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(app_id org.orvanel.Increments)

if(TARGET orvanel)
    install(TARGETS orvanel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The .xls reader lies beside the programs, where they start it for an earlier DATA.xls.
install(TARGETS orvanel_cli orvanel_xls_read RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# orvanel-cli's modules, where the program looks for them (cli/CMakeLists.txt).
install(TARGETS orvanel_cli_folders LIBRARY DESTINATION ${ORVANEL_CLI_MODULE_DIR})
if(TARGET orvanel_cli_painting)
    install(TARGETS orvanel_cli_painting LIBRARY DESTINATION ${ORVANEL_CLI_MODULE_DIR})
endif()
install(FILES ${PROJECT_BINARY_DIR}/templates/OrvanelWS.xlsx
              ${PROJECT_BINARY_DIR}/templates/paybill.xlsx
              ${PROJECT_BINARY_DIR}/templates/DATA.xlsx
        DESTINATION ${ORVANEL_SHARE_DIR})
# The user's guide of the Help menu: copied beside the programs when a page or picture of
# it changed, where the program looks first, and installed into the shared folder. The pages
# are listed when the build is configured (./test and scripts/windows/build configure each
# time), not checked again at every build.
file(GLOB_RECURSE guide_sources ${PROJECT_SOURCE_DIR}/docs/guide/*)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/CMakeFiles/guide_files.copied
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/docs/guide
            ${PROJECT_BINARY_DIR}/guide
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/CMakeFiles/guide_files.copied
    DEPENDS ${guide_sources}
    VERBATIM)
add_custom_target(guide_files ALL DEPENDS ${PROJECT_BINARY_DIR}/CMakeFiles/guide_files.copied)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/guide/ DESTINATION ${ORVANEL_SHARE_DIR}/guide)

if(WIN32)
    include(OrvanelWindows)
    return()
endif()

install(FILES ${packaging}/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/icons/${app_id}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
    install(FILES ${packaging}/icons/${app_id}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${app_id}.png)
endforeach()

# Debian wants the man pages and the changelog compressed with gzip -9n (no name, no time).
find_program(GZIP gzip)
set(compressed ${PROJECT_BINARY_DIR}/packaging)
set(compressed_files)
foreach(file orvanel.1 orvanel-cli.1 orvanel-xls-read.1 changelog)
    add_custom_command(OUTPUT ${compressed}/${file}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
        COMMAND ${GZIP} -9nc ${packaging}/${file} > ${compressed}/${file}.gz
        DEPENDS ${packaging}/${file}
        VERBATIM)
    list(APPEND compressed_files ${compressed}/${file}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed_files})
install(FILES ${compressed}/orvanel.1.gz ${compressed}/orvanel-cli.1.gz
              ${compressed}/orvanel-xls-read.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${compressed}/changelog.gz ${packaging}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvanel-increments)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanel-increments)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvanel Increments developers")
set(CPACK_PACKAGE_CONTACT "Orvanel Increments developers <maintainers@orvanel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "apprentice increment arrears and arrear pay bills for school pay clerks")
set(CPACK_PACKAGE_DESCRIPTION
"For the pay clerks and drawing and disbursing officers of government, aided
and municipal schools. For a teacher who joined as an apprentice the program
lays out the pay drawn beside the pay due with the two increments of the
apprentice period, prices the arrears from April 2009, writes the request
letter, the proceedings and the arrears worksheet and stores the case; for a
drawing officer it prepares and prints the arrear pay bill with its schedules.
orvanel-cli does the same without windows.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps finds them, and the fonts the papers
# and the Telugu texts are shown in (not linked, so named here).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-lohit-telu, fonts-crosextra-carlito, fonts-liberation2, fonts-comic-neue")
include(CPack)
