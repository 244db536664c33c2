# Writes a C++ source that carries the compiled catalogues (.mo files) as byte arrays, with
# EmbeddedCatalogue(code) to find them. Run as: cmake -DOUTPUT=file.cpp -DCATALOGUES="en=a.mo;..."
# -P EmbedCatalogues.cmake
set(body "// Generated from po/ at build time: do not edit.\n#include \"system/Language.h\"\n\nnamespace mirelock {\nnamespace {\n")
set(lookup "")
foreach(pair IN LISTS CATALOGUES)
    string(REPLACE "=" ";" parts "${pair}")
    list(GET parts 0 code)
    list(GET parts 1 file)
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(APPEND body "const char k_${code}[${size}] = {${bytes}};\n")
    string(APPEND lookup "    if (code == \"${code}\") {\n        return {k_${code}, sizeof k_${code}};\n    }\n")
endforeach()
string(APPEND body "} // namespace\n\nstd::string_view EmbeddedCatalogue(std::string_view code) {\n${lookup}    return {};\n}\n\n} // namespace mirelock\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)
