# mold (Debian's mold package, installed by scripts/setup.sh) links the test binaries several
# times faster than GNU ld; without it, or with SK_USE_MOLD=OFF, the default linker is used.
option(SK_USE_MOLD "Link with mold when it is installed" ON)
if(SK_USE_MOLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=mold" SK_LINKER_MOLD)
  if(SK_LINKER_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()
