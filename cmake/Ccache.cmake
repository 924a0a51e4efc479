# Use ccache when it is installed; CI sets CCACHE_BASEDIR so clones in other folders share hits.
find_program(SK_CCACHE ccache)
if(SK_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${SK_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${SK_CCACHE}")
endif()
