# Checks po/<code>.po and compiles it into a .mo file in the game's text encoding (CP932).
# Run as: cmake -DMSGFMT=... -DMSGCONV=... -DPO=in.po -DMO=out.mo -P CompileCatalogue.cmake
# msgconv warns about every non-ASCII key, which is every key here: its messages are shown only
# when it fails (a text that CP932 cannot spell).
get_filename_component(dir "${MO}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
execute_process(COMMAND "${MSGFMT}" --check -o "${MO}.check" "${PO}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "msgfmt --check failed on ${PO}")
endif()
file(REMOVE "${MO}.check")
execute_process(COMMAND "${MSGCONV}" --to-code=CP932 -o "${MO}.cp932.po" "${PO}"
    RESULT_VARIABLE failed ERROR_VARIABLE messages)
if(failed)
    message(FATAL_ERROR "${messages}\nmsgconv could not spell ${PO} in CP932")
endif()
execute_process(COMMAND "${MSGFMT}" -o "${MO}" "${MO}.cp932.po" RESULT_VARIABLE failed
    ERROR_VARIABLE messages)
if(failed)
    message(FATAL_ERROR "${messages}\nmsgfmt failed on ${MO}.cp932.po")
endif()
