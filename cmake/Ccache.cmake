# Use ccache when it is installed; CI sets CCACHE_BASEDIR so clones in other folders share hits.
# Precompiled headers are cacheable only with these sloppiness settings.
find_program(SK_CCACHE ccache)
if(SK_CCACHE)
  set(launcher "${CMAKE_COMMAND}" -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" "${SK_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
