# The web page's build with emscripten, in a folder of its own, and
# MAP2TBL.HTM copied out of it.
#
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DEMCMAKE=... -DPAGE=... -P webpage_build.cmake
#
# The native build's compiler and flags, and its make's jobs, are not
# emscripten's build's; emscripten's own script finds the Node.js modules
# that it needs under NODE_PATH, which Debian's keep in /usr/share/nodejs.
set(env ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=CXXFLAGS --unset=CPPFLAGS --unset=LDFLAGS
  --unset=MAKEFLAGS)
if("$ENV{NODE_PATH}" STREQUAL "" AND EXISTS /usr/share/nodejs)
  list(APPEND env NODE_PATH=/usr/share/nodejs)
endif()
if(NOT EXISTS ${BUILD_DIR}/CMakeCache.txt)
  execute_process(COMMAND ${env} ${EMCMAKE} ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -DBUILD_TESTING=OFF
      -DMAP2TBL_STATIC=OFF -DMAP2TBL_LTO=OFF
    RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    file(REMOVE ${BUILD_DIR}/CMakeCache.txt)
    message(FATAL_ERROR "emcmake cmake could not configure the web page's build in ${BUILD_DIR}")
  endif()
endif()
execute_process(COMMAND ${env} ${CMAKE_COMMAND} --build ${BUILD_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the web page's build in ${BUILD_DIR} failed")
endif()
configure_file(${BUILD_DIR}/MAP2TBL.HTM ${PAGE} COPYONLY)
