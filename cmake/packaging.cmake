# Installation and the packages, one kind for each system:
#
#   cpack -G DEB   in build      map2tbl_VERSION_amd64.deb
#   cpack -G ZIP   in build-win  map2tbl-VERSION-win64.zip
#   cpack -G ZIP   in build-dos  MAP2TBL.ZIP, a FreeDOS package
#
# The version is the project's, set once in CMakeLists.txt, and written
# into the manual pages and every package.

set(CPACK_PACKAGE_NAME map2tbl)
set(CPACK_PACKAGE_VENDOR "the map2tbl authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert code page mapping files into DOS code tables")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

# Text for DOS and Windows users, with CR LF line ends.
function(map2tbl_dos_text from to)
  file(READ ${from} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()

if(MAP2TBL_DOS)
  # FreeDOS's layout, in upper-case 8.3 names: the package description,
  # the program, and its manual and license as text.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/MAP2TBL.LSM.in ${PROJECT_BINARY_DIR}/package/MAP2TBL.LSM.lf @ONLY)
  map2tbl_dos_text(${PROJECT_BINARY_DIR}/package/MAP2TBL.LSM.lf ${PROJECT_BINARY_DIR}/package/MAP2TBL.LSM)
  map2tbl_dos_text(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/package/LICENSE.TXT)
  configure_file(${PROJECT_SOURCE_DIR}/doc/map2tbl.1 ${PROJECT_BINARY_DIR}/doc/map2tbl.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/package/MAP2TBL.LSM DESTINATION APPINFO)
  install(FILES ${PROJECT_BINARY_DIR}/MAP2TBL.COM DESTINATION BIN)
  install(FILES ${PROJECT_BINARY_DIR}/package/LICENSE.TXT DESTINATION DOC/MAP2TBL)
  find_program(MAP2TBL_MANDOC mandoc)
  if(MAP2TBL_MANDOC)
    # The manual page as plain text: no overstrikes, CR LF.
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package/MAP2TBL.TXT
      COMMAND ${CMAKE_COMMAND} -DMANDOC=${MAP2TBL_MANDOC} -DPAGE=${PROJECT_BINARY_DIR}/doc/map2tbl.1
        -DTEXT=${PROJECT_BINARY_DIR}/package/MAP2TBL.TXT -P ${PROJECT_SOURCE_DIR}/cmake/manual-text.cmake
      DEPENDS ${PROJECT_BINARY_DIR}/doc/map2tbl.1 ${PROJECT_SOURCE_DIR}/cmake/manual-text.cmake
      COMMENT "Writing the manual as text")
    add_custom_target(manual_text ALL DEPENDS ${PROJECT_BINARY_DIR}/package/MAP2TBL.TXT)
    install(FILES ${PROJECT_BINARY_DIR}/package/MAP2TBL.TXT DESTINATION DOC/MAP2TBL)
  else()
    message(WARNING "mandoc not found (Debian: mandoc): the DOS package has no manual")
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME MAP2TBL)
  # FreeDOS names its packages in capitals: MAP2TBL.ZIP.
  set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/upper-case-zip.cmake)
elseif(WIN32)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README-windows.txt ${PROJECT_BINARY_DIR}/package/README.lf @ONLY)
  map2tbl_dos_text(${PROJECT_BINARY_DIR}/package/README.lf ${PROJECT_BINARY_DIR}/package/README.txt)
  map2tbl_dos_text(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/package/LICENSE.txt)
  install(TARGETS map2tbl mapcheck RUNTIME DESTINATION .)
  if(TARGET tbl2map)
    install(TARGETS tbl2map RUNTIME DESTINATION .)
  endif()
  install(FILES ${PROJECT_BINARY_DIR}/package/README.txt ${PROJECT_BINARY_DIR}/package/LICENSE.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME map2tbl-${PROJECT_VERSION}-win64)
else()
  include(GNUInstallDirs)
  set(pages map2tbl mapcheck)
  install(TARGETS map2tbl mapcheck RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(TARGET tbl2map)
    install(TARGETS tbl2map RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND pages tbl2map)
  endif()
  # The manual pages with the version written in, compressed as Debian
  # has them; man reads them either way.
  find_program(MAP2TBL_GZIP gzip)
  foreach(page ${pages})
    configure_file(${PROJECT_SOURCE_DIR}/doc/${page}.1 ${PROJECT_BINARY_DIR}/doc/${page}.1 @ONLY)
    if(MAP2TBL_GZIP)
      add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/${page}.1.gz
        COMMAND ${MAP2TBL_GZIP} -9nkf ${PROJECT_BINARY_DIR}/doc/${page}.1
        DEPENDS ${PROJECT_BINARY_DIR}/doc/${page}.1)
      list(APPEND compressed ${PROJECT_BINARY_DIR}/doc/${page}.1.gz)
      install(FILES ${PROJECT_BINARY_DIR}/doc/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    else()
      install(FILES ${PROJECT_BINARY_DIR}/doc/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
  endforeach()
  if(compressed)
    add_custom_target(manual_pages ALL DEPENDS ${compressed})
  endif()

  # The Debian package: the license as its copyright file, a change log
  # in Debian's form, compressed, and the libraries that the programs need
  # as dependencies.
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the map2tbl authors <map2tbl@packages.debian.invalid>")
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/map2tbl RENAME copyright)
  if(map2tbl_static_link)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
      DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME map2tbl)
  endif()
  if(MAP2TBL_GZIP)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian-changelog.in ${PROJECT_BINARY_DIR}/package/changelog @ONLY)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package/changelog.gz
      COMMAND ${MAP2TBL_GZIP} -9nkf ${PROJECT_BINARY_DIR}/package/changelog
      DEPENDS ${PROJECT_BINARY_DIR}/package/changelog)
    add_custom_target(changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/package/changelog.gz)
    install(FILES ${PROJECT_BINARY_DIR}/package/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/map2tbl)
  endif()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_PACKAGE_DESCRIPTION "map2tbl turns a code page mapping file (a byte value and the Unicode value
it stands for, two hexadecimal numbers to a line) into the binary code table
that DOS software loads, exact to the byte. mapcheck tells beforehand whether
a mapping file gives the table its user wants, and repairs it; tbl2map shows
what a code table holds.")
endif()

include(CPack)
