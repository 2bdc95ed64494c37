# The presenter's and the ghost's recordings are made by the game's own recorders: the game plays each script of
# assets/recordings in the level that the script awaits, and the recording it keeps there becomes the asset.

file(GLOB recording_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/recordings/*.script)
set(folder ${PROJECT_BINARY_DIR}/generated/recordings)
file(MAKE_DIRECTORY ${folder})

foreach(script ${recording_scripts})
    get_filename_component(name ${script} NAME_WE)
    file(STRINGS ${script} level REGEX "^await level ")
    string(REPLACE "await level " "" level "${level}")
    set(scratch ${PROJECT_BINARY_DIR}/recordings/${name})
    add_custom_command(OUTPUT ${folder}/${name}.bytes
        COMMAND ${CMAKE_COMMAND} -E rm -rf data
        COMMAND chromwall --headless --seed 1 --level ${level} --data data --server 127.0.0.1:9 --script ${script}
                > log.txt 2>&1
        COMMAND ${CMAKE_COMMAND} -D FOLDER=data/Saves/${level} -D TARGET=${folder}/${name}.bytes
                -P ${PROJECT_SOURCE_DIR}/cmake/take_recording.cmake
        WORKING_DIRECTORY ${scratch}
        DEPENDS chromwall ${script} ${PROJECT_SOURCE_DIR}/assets/scenes/${level}.yaml
        COMMENT "Recording ${name} in ${level}")
    file(MAKE_DIRECTORY ${scratch})
    list(APPEND recordings ${folder}/${name}.bytes)
endforeach()
add_custom_target(recordings ALL DEPENDS ${recordings})
