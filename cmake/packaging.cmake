# Installation and the packages, one kind for each system:
#
#   cpack -G DEB                          in build      map2tbl_VERSION_amd64.deb, tbl2map_VERSION_amd64.deb
#   cpack -G ZIP                          in build-win  map2tbl-VERSION-win64.zip, one folder
#   cmake --build . --target freedos_package  in build-dos  MAP2TBL.ZIP, the FreeDOS package
#
# The version is the project's, set once in CMakeLists.txt, and written
# into the manual pages and every package.

set(CPACK_PACKAGE_NAME map2tbl)
set(CPACK_PACKAGE_VENDOR "the map2tbl authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# (The Debian packages give each its own summary, as their descriptions'
# first lines.)
if(MAP2TBL_DOS OR WIN32)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert code page mapping files into DOS code tables")
endif()
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

include(${CMAKE_CURRENT_LIST_DIR}/dos_text.cmake)

# The number of known code pages that the descriptions tell, from the data.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/codepages/generated/code_page_count.hpp page_count_line
  REGEX "known_code_pages = [0-9]+")
if(NOT page_count_line MATCHES "known_code_pages = ([0-9]+)")
  message(FATAL_ERROR "code_page_count.hpp does not give the number of known code pages")
endif()
set(MAP2TBL_CODE_PAGES ${CMAKE_MATCH_1})

# The ready tables come from a native build, where tbl2map is made. A
# cross build that is not given them makes its own native build for them,
# in native/ beside it, when it is configured.
set(MAP2TBL_READY_TABLES "" CACHE PATH "The ready tables to package, for a cross build: a native build's tables/")
if((MAP2TBL_DOS OR WIN32) AND NOT MAP2TBL_READY_TABLES AND CMAKE_CROSSCOMPILING)
  set(native ${PROJECT_BINARY_DIR}/native)
  message(STATUS "Making the ready tables in a native build: ${native}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=CXXFLAGS --unset=LDFLAGS
      ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${native} -DBUILD_TESTING=OFF -DMAP2TBL_LTO=OFF
    RESULT_VARIABLE status OUTPUT_QUIET)
  if(status EQUAL 0)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${native} --target ready_tables RESULT_VARIABLE status OUTPUT_QUIET)
  endif()
  # The web page too, where that build makes it (it found emscripten).
  load_cache(${native} READ_WITH_PREFIX native_ MAP2TBL_WEBPAGE_FILE)
  if(status EQUAL 0 AND native_MAP2TBL_WEBPAGE_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${native} --target webpage RESULT_VARIABLE page_status OUTPUT_QUIET)
    if(NOT page_status EQUAL 0)
      message(WARNING "The native build in ${native} could not make MAP2TBL.HTM: the package has none")
    endif()
  endif()
  if(status EQUAL 0 AND EXISTS ${native}/tables/CP437.TBL)
    set(MAP2TBL_READY_TABLES ${native}/tables)
  else()
    message(WARNING "The native build in ${native} could not make the ready tables (it needs a host C++ compiler, "
      "Debian: g++): the package has none. Set MAP2TBL_READY_TABLES to a native build's tables/.")
  endif()
endif()

if(MAP2TBL_DOS)
  # The FreeDOS package, MAP2TBL.ZIP: cmake --build build-dos --target freedos_package
  # (it needs Info-ZIP's zip, and mandoc is not needed).
  configure_file(${PROJECT_SOURCE_DIR}/packaging/MAP2TBL.LSM.in ${PROJECT_BINARY_DIR}/package/MAP2TBL.LSM @ONLY)
  # The manual shows MAKETBL.BAT as the package holds it.
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/dos/MAKETBL.BAT maketbl_lines)
  list(TRANSFORM maketbl_lines PREPEND "    ")
  list(JOIN maketbl_lines "\n" MAP2TBL_MAKETBL)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/MAP2TBL.TXT.in ${PROJECT_BINARY_DIR}/package/MAP2TBL.TXT @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/dos/MAKETBL.BAT)
  find_program(MAP2TBL_ZIP zip)
  if(MAP2TBL_ZIP)
    add_custom_target(freedos_package
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${PROJECT_BINARY_DIR}
        -DTABLES=${MAP2TBL_READY_TABLES} -DCHARTS=${MAP2TBL_READY_TABLES}/../charts -DZIP=${MAP2TBL_ZIP} -P ${PROJECT_SOURCE_DIR}/cmake/freedos_package.cmake
      DEPENDS map2tbl mapcheck tbl2map
      BYPRODUCTS ${PROJECT_BINARY_DIR}/MAP2TBL.ZIP
      COMMENT "Making the FreeDOS package")
  else()
    message(WARNING "zip is not found (Debian: zip): the FreeDOS package, freedos_package, cannot be made")
  endif()
elseif(WIN32)
  # README.txt shows MAKETBL.BAT as the zip holds it.
  file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/windows/MAKETBL.BAT maketbl_lines)
  list(TRANSFORM maketbl_lines PREPEND "    ")
  list(JOIN maketbl_lines "\n" MAP2TBL_MAKETBL)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README-windows.txt ${PROJECT_BINARY_DIR}/package/README.lf @ONLY)
  map2tbl_dos_text(${PROJECT_BINARY_DIR}/package/README.lf ${PROJECT_BINARY_DIR}/package/README.txt)
  map2tbl_dos_text(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/package/LICENSE.txt)
  install(TARGETS map2tbl mapcheck RUNTIME DESTINATION .)
  if(TARGET tbl2map)
    install(TARGETS tbl2map RUNTIME DESTINATION .)
  endif()
  map2tbl_dos_text(${PROJECT_SOURCE_DIR}/packaging/windows/MAKETBL.BAT ${PROJECT_BINARY_DIR}/package/MAKETBL.BAT)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/MAKETBL.BAT)
  install(FILES ${PROJECT_BINARY_DIR}/package/README.txt ${PROJECT_BINARY_DIR}/package/LICENSE.txt
    ${PROJECT_BINARY_DIR}/package/MAKETBL.BAT DESTINATION .)
  if(MAP2TBL_READY_TABLES)
    install(DIRECTORY ${MAP2TBL_READY_TABLES}/ DESTINATION tables)
    # The tables' charts, which the native build makes beside them.
    install(DIRECTORY ${MAP2TBL_READY_TABLES}/../charts/ DESTINATION charts)
    # The web page, which the native build makes beside its tables.
    if(EXISTS ${MAP2TBL_READY_TABLES}/../MAP2TBL.HTM)
      install(FILES ${MAP2TBL_READY_TABLES}/../MAP2TBL.HTM DESTINATION .)
    else()
      message(STATUS "${MAP2TBL_READY_TABLES}/../MAP2TBL.HTM is not made: the Windows package has no web page")
    endif()
    # The mapping files and the charts end their lines in CR LF, as
    # tbl2map.exe writes them.
    install(CODE "
      include(\"${PROJECT_SOURCE_DIR}/cmake/dos_text.cmake\")
      file(GLOB texts \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/tables/*.TXT\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/charts/*.HTM\")
      foreach(text \${texts})
        map2tbl_dos_text(\${text} \${text})
      endforeach()")
  else()
    message(STATUS "MAP2TBL_READY_TABLES is not set: the Windows package has no ready tables")
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME map2tbl-${PROJECT_VERSION}-win64)
  # The zip unpacks into a folder of its own, map2tbl-VERSION-win64.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  include(GNUInstallDirs)
  # Two packages: map2tbl (map2tbl, mapcheck and the ready tables) and
  # tbl2map, which shows tables. A source install takes both.
  set(programs map2tbl mapcheck)
  if(TARGET tbl2map)
    list(APPEND programs tbl2map)
  endif()
  # Installs file into destination for component compressed, as Debian
  # has manual pages and change logs, where gzip is found; as it is
  # elsewhere (man reads either).
  find_program(MAP2TBL_GZIP gzip)
  function(map2tbl_install_compressed file destination component)
    if(MAP2TBL_GZIP)
      add_custom_command(OUTPUT ${file}.gz COMMAND ${MAP2TBL_GZIP} -9nkf ${file} DEPENDS ${file})
      set_property(GLOBAL APPEND PROPERTY map2tbl_compressed ${file}.gz)
      install(FILES ${file}.gz DESTINATION ${destination} COMPONENT ${component})
    else()
      install(FILES ${file} DESTINATION ${destination} COMPONENT ${component})
    endif()
  endfunction()
  foreach(program ${programs})
    set(component map2tbl)
    if(program STREQUAL "tbl2map")
      set(component tbl2map)
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT ${component})
    # The manual pages give the version in their footer, read from the
    # tree as installed, and so must give the project's.
    file(STRINGS ${PROJECT_SOURCE_DIR}/doc/${program}.1 page_os REGEX "^\\.Os ")
    if(NOT page_os STREQUAL ".Os map2tbl ${PROJECT_VERSION}")
      message(FATAL_ERROR "doc/${program}.1 says \"${page_os}\": its .Os line must be \".Os map2tbl ${PROJECT_VERSION}\"")
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/doc/${program}.1 ${PROJECT_BINARY_DIR}/doc/${program}.1 COPYONLY)
    map2tbl_install_compressed(${PROJECT_BINARY_DIR}/doc/${program}.1 ${CMAKE_INSTALL_MANDIR}/man1 ${component})
  endforeach()
  if(TARGET ready_tables)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/tables/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/map2tbl
      COMPONENT map2tbl)
    install(DIRECTORY ${PROJECT_BINARY_DIR}/charts/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/map2tbl/charts
      COMPONENT map2tbl)
  endif()
  if(MAP2TBL_WEBPAGE_FILE)
    install(FILES ${MAP2TBL_WEBPAGE_FILE} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/map2tbl COMPONENT map2tbl)
  endif()

  # The Debian packages: the license as each one's copyright file, a change
  # log in Debian's form, compressed, and the libraries that each one's
  # programs need as its dependencies. The maintainer is a setting: the
  # default is a placeholder, to be set by whoever builds the packages.
  set(MAP2TBL_DEB_MAINTAINER "map2tbl maintainers <maintainers@map2tbl.example>"
    CACHE STRING "The Maintainer of the Debian packages: a name and a working mail address")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MAP2TBL_DEB_MAINTAINER}")
  foreach(package map2tbl tbl2map)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
      RENAME copyright COMPONENT ${package})
    set(MAP2TBL_PACKAGE ${package})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/debian-changelog.in ${PROJECT_BINARY_DIR}/package/${package}/changelog
      @ONLY)
    map2tbl_install_compressed(${PROJECT_BINARY_DIR}/package/${package}/changelog
      ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} ${package})
  endforeach()
  get_property(compressed GLOBAL PROPERTY map2tbl_compressed)
  if(compressed)
    add_custom_target(compressed_documents ALL DEPENDS ${compressed})
  endif()
  set(CPACK_GENERATOR DEB)
  # What cpack -G DEB needs beyond the build, said before any build starts.
  foreach(tool dpkg-shlibdeps dpkg-deb file)
    find_program(MAP2TBL_HAVE_${tool} ${tool})
    if(NOT MAP2TBL_HAVE_${tool})
      message(STATUS "${tool} is not found (Debian: dpkg-dev file): cpack -G DEB cannot make the Debian packages")
    endif()
  endforeach()
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL map2tbl)
  if(TARGET tbl2map)
    list(APPEND CPACK_COMPONENTS_ALL tbl2map)
  endif()
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_MAP2TBL_PACKAGE_NAME map2tbl)
  set(CPACK_DEBIAN_TBL2MAP_PACKAGE_NAME tbl2map)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_MAP2TBL_DESCRIPTION "convert code page mapping files into DOS code tables
map2tbl turns a code page mapping file (a byte value and the Unicode value
it stands for, two hexadecimal numbers to a line) into the binary code table
that DOS software loads, exact to the byte. mapcheck tells beforehand whether
a mapping file gives the table its user wants, and repairs it. The package
holds, in /usr/share/map2tbl, ready tables of the ${MAP2TBL_CODE_PAGES} code pages that the
tools know: the DOS pages with Kamenicky, Mazovia and MIK, Windows, ISO 8859,
the KOI8 family with KOI8-F, the Mac OS pages with Mac Thai and Hebrew, the
IBM pages with IBM Thai, HP, DEC, NeXTSTEP, the Atari ST and the national
standards, JIS X 0201 among them.")
  set(CPACK_DEBIAN_TBL2MAP_DESCRIPTION "show what a DOS code table holds
tbl2map lists a code table made by map2tbl as a mapping file or draws it as a
chart with the characters' Unicode names, tells which known code page a
table is, and writes the mapping file of any known code page. The ready
tables that it shows are in the map2tbl package, in /usr/share/map2tbl.")
  # tbl2map shows the tables that map2tbl makes and holds ready.
  set(CPACK_DEBIAN_TBL2MAP_PACKAGE_RECOMMENDS map2tbl)
endif()

include(CPack)
