# Makes MAP2TBL.ZIP, the FreeDOS package, the way FreeDOS documents it:
# 8.3 names, CR LF text, Info-ZIP with DOS names and attributes (-k).
#
#   APPINFO\MAP2TBL.LSM         the package's description
#   BIN\MAP2TBL.COM             the converter
#   BIN\MAPCHECK.COM            the checker
#   BIN\TBL2MAP.COM             shows a table and tells its code page
#   BIN\MAKETBL.BAT             checks, repairs and converts one file
#   DOC\MAP2TBL\MAP2TBL.TXT     the manual for DOS users, LICENSE.TXT
#   DOC\MAP2TBL\CHARTS\*.HTM    the ready tables' charts and their index, INDEX.HTM
#   DOC\MAP2TBL\MAP2TBL.HTM     the web page that runs the programs in a browser
#   NLS\MAP2TBL\*.TBL, *.TXT    the ready tables and their mapping files
#   SOURCE\MAP2TBL\SOURCES.ZIP  the sources, whose names are not 8.3
#
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DTABLES=DIR -DCHARTS=DIR -DZIP=zip -P freedos_package.cmake
set(stage ${BINARY_DIR}/package/freedos)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/APPINFO ${stage}/BIN ${stage}/DOC/MAP2TBL ${stage}/NLS/MAP2TBL ${stage}/SOURCE/MAP2TBL)

include(${CMAKE_CURRENT_LIST_DIR}/dos_text.cmake)

map2tbl_dos_text(${BINARY_DIR}/package/MAP2TBL.LSM ${stage}/APPINFO/MAP2TBL.LSM)
file(COPY_FILE ${BINARY_DIR}/MAP2TBL.COM ${stage}/BIN/MAP2TBL.COM)
file(COPY_FILE ${BINARY_DIR}/MAPCHECK.COM ${stage}/BIN/MAPCHECK.COM)
file(COPY_FILE ${BINARY_DIR}/TBL2MAP.COM ${stage}/BIN/TBL2MAP.COM)
map2tbl_dos_text(${SOURCE_DIR}/packaging/dos/MAKETBL.BAT ${stage}/BIN/MAKETBL.BAT)
map2tbl_dos_text(${BINARY_DIR}/package/MAP2TBL.TXT ${stage}/DOC/MAP2TBL/MAP2TBL.TXT)
map2tbl_dos_text(${SOURCE_DIR}/LICENSE ${stage}/DOC/MAP2TBL/LICENSE.TXT)

if(TABLES AND EXISTS ${TABLES}/CP437.TBL)
  file(GLOB tables ${TABLES}/*.TBL)
  foreach(table ${tables})
    get_filename_component(name ${table} NAME_WE)
    file(COPY_FILE ${table} ${stage}/NLS/MAP2TBL/${name}.TBL)
    map2tbl_dos_text(${TABLES}/${name}.TXT ${stage}/NLS/MAP2TBL/${name}.TXT)
  endforeach()
else()
  message(WARNING "no ready tables in '${TABLES}' (set MAP2TBL_READY_TABLES to a native build's tables): "
    "the package has none")
endif()
if(CHARTS AND EXISTS ${CHARTS}/INDEX.HTM)
  file(MAKE_DIRECTORY ${stage}/DOC/MAP2TBL/CHARTS)
  # With CR LF line ends, as TBL2MAP.COM writes them.
  file(GLOB charts ${CHARTS}/*.HTM)
  foreach(chart ${charts})
    get_filename_component(name ${chart} NAME)
    map2tbl_dos_text(${chart} ${stage}/DOC/MAP2TBL/CHARTS/${name})
  endforeach()
else()
  message(WARNING "no charts in '${CHARTS}', beside the ready tables: the package has none")
endif()
# The web page, for a modern machine's browser, where the native build
# made it beside its tables.
if(EXISTS ${TABLES}/../MAP2TBL.HTM)
  file(COPY ${TABLES}/../MAP2TBL.HTM DESTINATION ${stage}/DOC/MAP2TBL)
else()
  message(WARNING "no MAP2TBL.HTM beside the ready tables in '${TABLES}': the package has none")
endif()

# The sources, as the project holds them.
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} LIST_DIRECTORIES false
  ${SOURCE_DIR}/src/* ${SOURCE_DIR}/tests/* ${SOURCE_DIR}/fuzz/* ${SOURCE_DIR}/cmake/* ${SOURCE_DIR}/doc/*
  ${SOURCE_DIR}/examples/* ${SOURCE_DIR}/packaging/* ${SOURCE_DIR}/tools/* ${SOURCE_DIR}/bench/*.py
  ${SOURCE_DIR}/bench/*.sh ${SOURCE_DIR}/.ci/*)
list(APPEND sources CMakeLists.txt README.md LICENSE CHANGELOG.md .clang-format .clang-tidy)
execute_process(COMMAND ${CMAKE_COMMAND} -E chdir ${SOURCE_DIR} ${ZIP} -9 -q -X ${stage}/SOURCE/MAP2TBL/SOURCES.ZIP
  ${sources} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zip could not pack the sources")
endif()

file(REMOVE ${BINARY_DIR}/MAP2TBL.ZIP)
execute_process(COMMAND ${CMAKE_COMMAND} -E chdir ${stage} ${ZIP} -9 -r -k -q ${BINARY_DIR}/MAP2TBL.ZIP
  APPINFO BIN DOC NLS SOURCE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zip could not make MAP2TBL.ZIP")
endif()
message(STATUS "MAP2TBL.ZIP: the FreeDOS package")
