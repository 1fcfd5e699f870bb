# The game's sources for the emcc builds (the page and the node simulator),
# globbed from the source tree as the desktop build does; SRC is the tree's src/.
function(dd_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${SRC}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The engine without its SDL back end and the loudness meter.
dd_sources(PLATFORM_SRC platform)
list(FILTER PLATFORM_SRC EXCLUDE REGEX "/backend/sdl/")
list(FILTER PLATFORM_SRC EXCLUDE REGEX "/audio/meter/")  # the loudness meter is for the tools
add_library(dd_platform STATIC ${PLATFORM_SRC})
target_include_directories(dd_platform PUBLIC ${SRC})
