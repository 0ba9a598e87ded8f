# The layers see only downwards: a header of each layer compiles against its
# own include root, and cannot be reached from the root of the layer below.
# Run by CTest as: cmake -DCXX=... -DLAYERS=<build>/layers -DOUT=<dir> -P layers.cmake
set(layers platform state gfx sound input screen flight career shell host)
set(headers platform/machine.h state/game.h gfx/gfx.h sound/sound.h input/input.h
            screen/screen.h flight/flight.h career/career.h shell/shell.h host/run.h)
set(failures "")
set(prev "")
foreach(layer header IN ZIP_LISTS layers headers)
  file(WRITE ${OUT}/${layer}.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${LAYERS}/${layer} ${OUT}/${layer}.cpp
                  RESULT_VARIABLE own ERROR_VARIABLE own_err)
  if(NOT own EQUAL 0)
    string(APPEND failures "${header} does not compile in its own layer:\n${own_err}\n")
  endif()
  if(prev)
    execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${LAYERS}/${prev} ${OUT}/${layer}.cpp
                    RESULT_VARIABLE below OUTPUT_QUIET ERROR_QUIET)
    if(below EQUAL 0)
      string(APPEND failures "${header} can be included from the ${prev} layer\n")
    endif()
  endif()
  set(prev ${layer})
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every layer sees only the layers below it")
