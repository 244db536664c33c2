# Checks po/<code>.po and compiles it into a .mo file. Keys and texts stay UTF-8, as the game
# holds its texts. Run as: cmake -DMSGFMT=... -DPO=in.po -DMO=out.mo -P CompileCatalogue.cmake
get_filename_component(dir "${MO}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${MSGFMT}" --check -o "${MO}" "${PO}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "msgfmt --check failed on ${PO}")
endif()
