# cmake -DSOURCE=<text file> -DOUTPUT=<.cpp> -DHEADER=<include> -DNAMESPACE=<ns> -DFUNCTION=<name>
#   -P EmbedText.cmake
# Writes a source file whose function, declared in HEADER, gives the text file's content.
file(READ "${SOURCE}" text)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${SOURCE} holds the text that would end its raw string, )embedded\"")
endif()
file(WRITE "${OUTPUT}.new"
  "// Made by the build from ${SOURCE}; edit that file instead.\n"
  "#include \"${HEADER}\"\n\n"
  "namespace ${NAMESPACE} {\n\n"
  "std::string_view ${FUNCTION}() {\n"
  "  return R\"embedded(${text})embedded\";\n"
  "}\n\n"
  "}  // namespace ${NAMESPACE}\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
