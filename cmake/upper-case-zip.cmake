# Run by CPack after the DOS package is made: FreeDOS names its packages in
# capitals, so the package is also left as MAP2TBL.ZIP.
foreach(package ${CPACK_PACKAGE_FILES})
  get_filename_component(name ${package} NAME_WE)
  file(COPY_FILE ${package} ${CPACK_PACKAGE_DIRECTORY}/${name}.ZIP)
endforeach()
