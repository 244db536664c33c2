# Writes the page's two files that depend on the others (cmake -P, run by Web.cmake after the
# program is linked):
#   page.js  the shell's page.js with the size of mirelock.data written in (its progress bar)
#   sw.js    the service worker with the lists of the page's files (kept from the start, and
#            kept once fetched) and a version drawn from all of their contents (a new build gets
#            a new cache name)
# Variables: SHELL (platform/web/shell), SITE (build-web/site), FILES and LATER (;-lists, names
# in SITE).

cmake_minimum_required(VERSION 3.21)

file(SIZE ${SITE}/mirelock.data _data_bytes)
file(READ ${SHELL}/page.js _page)
string(REPLACE "@DATA_BYTES@" "${_data_bytes}" _page "${_page}")
file(WRITE ${SITE}/page.js.new "${_page}")
file(COPY_FILE ${SITE}/page.js.new ${SITE}/page.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/page.js.new)

set(_hashes "")
set(_list "'./'")
foreach(_name ${FILES})
    file(SHA256 ${SITE}/${_name} _hash)
    string(APPEND _hashes "${_name} ${_hash}\n")
    string(APPEND _list ", '${_name}'")
endforeach()
set(_later "")
foreach(_name ${LATER})
    file(SHA256 ${SITE}/${_name} _hash)
    string(APPEND _hashes "${_name} ${_hash}\n")
    if(_later)
        string(APPEND _later ", ")
    endif()
    string(APPEND _later "'${_name}'")
endforeach()
file(READ ${SHELL}/sw.js _worker)
string(APPEND _hashes "${_worker}")
string(SHA256 _version "${_hashes}")
string(SUBSTRING "${_version}" 0 16 _version)
string(REPLACE "@VERSION@" "${_version}" _worker "${_worker}")
string(REPLACE "@FILES@" "${_list}" _worker "${_worker}")
string(REPLACE "@LATER@" "${_later}" _worker "${_worker}")
file(WRITE ${SITE}/sw.js.new "${_worker}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)
