# sk_name_libraries_in_lookup_order(<executable>)
# At start the dynamic loader looks up every symbol that the program and its libraries import, and
# every function they first call later, in the loaded libraries one after another: in the order the
# program names them, then the libraries those name, breadth first, up to the first that defines
# it. Each lookup costs a step for every library searched before the one that answers it, so the
# program names first, most first, the libraries that answer the most lookups of a start (counted
# with LD_DEBUG=bindings on Debian 12 and Qt 6.4: Qt Core 3,800, the C++ runtime 2,100, the C
# runtime 1,900, Qt Gui 1,900, ICU 700, Qt Widgets 530, D-Bus 460, Qt D-Bus 300, systemd 220,
# HarfBuzz 210, libpng 190, X11 190, FreeType 150, Qt SVG 110, zstd 100, BLAKE2 90, libm 70), those
# that only Qt names among them. All of them are loaded at start either way, and every symbol
# resolves to the same library as when the program named only its own: none of them defines a
# symbol that one it now comes before defines too. Left out for that: libmd (it and libbsd define
# the same MD5 functions). A system library not installed under its name is left out.
function(sk_name_libraries_in_lookup_order target)
  set(libraries)
  foreach(library IN ITEMS Qt6::Core libstdc++.so.6 libc.so.6 Qt6::Gui ICU::uc Qt6::Widgets libdbus-1.so.3
                           Qt6::DBus libsystemd.so.0 libharfbuzz.so.0 libpng16.so.16 libX11.so.6
                           libfreetype.so.6 Qt6::Svg libzstd.so.1 libb2.so.1 libm.so.6)
    if(TARGET ${library})
      list(APPEND libraries "$<TARGET_LINKER_FILE:${library}>")
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "SK_LOOKUP_ORDER_${library}" found)
    find_library(${found} NAMES ${library})
    if(${found})
      list(APPEND libraries "-l:${library}")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE LINKER:--push-state,--no-as-needed ${libraries} LINKER:--pop-state)
endfunction()
