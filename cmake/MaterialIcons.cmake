# The Material Icons font of Debian's fonts-material-design-icons-iconfont (scripts/setup.sh).
# The program reads the font at run time from where the package puts it; the glyph of each icon
# name comes from the package's own list of names and code points, read here at configure time.
#
# sk_material_icon_codepoints(<out_file>) writes one line `{"<name>", 0x<code point>},` per glyph
# of that list to <out_file>, sorted by name (only when its content changes, so nothing rebuilds for
# nothing).
find_file(SK_MATERIAL_ICONS_FONT MaterialIcons-Regular.ttf
          PATHS /usr/share/fonts/truetype/material-design-icons-iconfont NO_DEFAULT_PATH)
find_file(SK_MATERIAL_ICONS_CODEPOINTS _variables.scss
          PATHS /usr/share/fonts-material-design-icons-iconfont/scss NO_DEFAULT_PATH)
if(NOT SK_MATERIAL_ICONS_FONT OR NOT SK_MATERIAL_ICONS_CODEPOINTS)
  message(FATAL_ERROR "The Material icon font is missing: run scripts/setup.sh "
                      "(Debian package fonts-material-design-icons-iconfont).")
endif()

function(sk_material_icon_codepoints out_file)
  file(STRINGS "${SK_MATERIAL_ICONS_CODEPOINTS}" lines REGEX "^[ \t]*\"[a-z0-9_]+\": [0-9a-f]+,?$")
  set(entries "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*\"([a-z0-9_]+)\": ([0-9a-f]+),?$" "{\"\\1\", 0x\\2},\n" entry "${line}")
    list(APPEND entries "${entry}")
  endforeach()
  # Sorted by name, so that the program looks a name up in the list itself.
  list(SORT entries)
  list(JOIN entries "" joined)
  set(content "// Written by cmake/MaterialIcons.cmake from ${SK_MATERIAL_ICONS_CODEPOINTS}.\n${joined}")
  list(LENGTH lines count)
  if(count LESS 1000)
    message(FATAL_ERROR "${SK_MATERIAL_ICONS_CODEPOINTS} lists only ${count} glyphs.")
  endif()
  file(CONFIGURE OUTPUT "${out_file}" CONTENT "${content}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SK_MATERIAL_ICONS_CODEPOINTS}")
endfunction()
