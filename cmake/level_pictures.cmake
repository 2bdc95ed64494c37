# The game itself takes a picture of each level of the level list, for its menus. Where it cannot draw, the build goes
# on and the menus show stand-ins.

set(level_list ${PROJECT_SOURCE_DIR}/assets/templates/ui/level_list.yaml)
set(script ${PROJECT_SOURCE_DIR}/tools/level_picture.script)
set(folder ${PROJECT_BINARY_DIR}/generated/textures/levels)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${level_list})

file(READ ${level_list} entries)
string(REGEX MATCHALL "{ level: [A-Za-z0-9_]+" levels ${entries})
list(TRANSFORM levels REPLACE "{ level: " "")

foreach(level ${levels})
    set(scratch ${PROJECT_BINARY_DIR}/level_pictures/${level})
    file(MAKE_DIRECTORY ${scratch} ${folder})
    # Nothing listens on the discard port, so that the build neither starts a server nor talks to one.
    add_custom_command(OUTPUT ${folder}/${level}.png
        COMMAND chromwall --headless --seed 1 --level ${level} --size 960x560 --data data --server 127.0.0.1:9
                --script ${script} > log.txt 2>&1 && ${CMAKE_COMMAND} -E rename picture.png ${folder}/${level}.png || true
        WORKING_DIRECTORY ${scratch}
        DEPENDS ${PROJECT_SOURCE_DIR}/assets/scenes/${level}.yaml ${script}
        COMMENT "Taking a picture of ${level}")
    list(APPEND level_pictures ${folder}/${level}.png)
endforeach()
add_custom_target(level-pictures ALL DEPENDS ${level_pictures})
