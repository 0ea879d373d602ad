# The benchmark scripts still play what they are meant to measure: every
# battle script reaches its 600 battle frames and the editor script its fleet
# editor frames. Times are printed, never judged.
execute_process(COMMAND sh ${SOURCE}/bench/run.sh ${BUILD} 0 OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bench/run.sh exited with ${rc}:\n${out}")
endif()
foreach(script heavy two-ships zoom2 zoom4)
  if(NOT out MATCHES "== ${script}\nscreen[^\n]*\nbattle +600 ")
    message(FATAL_ERROR "${script} did not play 600 battle frames:\n${out}")
  endif()
endforeach()
if(NOT out MATCHES "== editor\nscreen[^\n]*\nmenu +(2[5-9][0-9]|[3-9][0-9][0-9]) ")
  message(FATAL_ERROR "the editor script did not reach the fleet editor:\n${out}")
endif()
