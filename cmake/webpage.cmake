# MAP2TBL.HTM, the web page that runs the three programs in a browser:
# their WebAssembly build, made by emscripten, and the page's own HTML and
# script, joined into one file that opens from disk with no network.
#
# In a build with emscripten's toolchain (emcmake cmake), the target
# webpage writes MAP2TBL.HTM beside the programs. A native build makes
# that build of its own in webpage/ and copies MAP2TBL.HTM beside its
# tables, where MAP2TBL_WEBPAGE is ON, or AUTO and emcmake is found.
if(EMSCRIPTEN)
  # emcc is a Python program: where it runs, Python does.
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(page_sources ${PROJECT_SOURCE_DIR}/src/webpage/page.htm ${PROJECT_SOURCE_DIR}/src/webpage/page.css
    ${PROJECT_SOURCE_DIR}/src/webpage/page.js ${PROJECT_SOURCE_DIR}/tools/make_webpage.py)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/MAP2TBL.HTM
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_webpage.py --version ${PROJECT_VERSION}
      --page ${PROJECT_SOURCE_DIR}/src/webpage -o ${PROJECT_BINARY_DIR}/MAP2TBL.HTM
      $<TARGET_FILE:map2tbl> $<TARGET_FILE:mapcheck> $<TARGET_FILE:tbl2map>
    DEPENDS map2tbl mapcheck tbl2map ${page_sources}
    COMMENT "Writing MAP2TBL.HTM")
  add_custom_target(webpage ALL DEPENDS ${PROJECT_BINARY_DIR}/MAP2TBL.HTM)
  return()
endif()
if(CMAKE_CROSSCOMPILING OR MAP2TBL_FUZZ)
  return()
endif()
set(MAP2TBL_WEBPAGE AUTO CACHE STRING "Make MAP2TBL.HTM with emscripten: ON, OFF, or AUTO where emcmake is found")
find_program(MAP2TBL_EMCMAKE emcmake)
# The page that this build makes, if any: the packages carry it, and a
# cross build's packages read it from the cache of its native build.
set(MAP2TBL_WEBPAGE_FILE "" CACHE INTERNAL "")
if(MAP2TBL_WEBPAGE STREQUAL "AUTO" AND NOT MAP2TBL_EMCMAKE)
  message(STATUS "emcmake is not found (Debian: emscripten node-acorn): MAP2TBL.HTM is not made")
elseif(MAP2TBL_WEBPAGE)
  if(NOT MAP2TBL_EMCMAKE)
    message(FATAL_ERROR "MAP2TBL_WEBPAGE is ON, and emcmake is not found (Debian: emscripten node-acorn)")
  endif()
  set(MAP2TBL_WEBPAGE_FILE ${PROJECT_BINARY_DIR}/MAP2TBL.HTM CACHE INTERNAL "")
  # The build is always asked: it knows what changed.
  add_custom_target(webpage ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBUILD_DIR=${PROJECT_BINARY_DIR}/webpage
      -DEMCMAKE=${MAP2TBL_EMCMAKE} -DPAGE=${MAP2TBL_WEBPAGE_FILE} -P ${PROJECT_SOURCE_DIR}/cmake/webpage_build.cmake
    BYPRODUCTS ${MAP2TBL_WEBPAGE_FILE}
    COMMENT "Making MAP2TBL.HTM with emscripten in webpage/")
endif()
