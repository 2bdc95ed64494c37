# Copies the one recording kept in FOLDER to TARGET.
file(GLOB kept ${FOLDER}/*.bytes)
list(LENGTH kept count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one recording in ${FOLDER}, found ${count}")
endif()
file(COPY_FILE ${kept} ${TARGET})
