# The faces that ship, under Resources/Fonts. src/platform/text/detail/font_library.cpp gives each
# its family and weight.

set(QUENNATH_CJK_FONTS "/usr/share/fonts/opentype/noto"
  CACHE PATH "The folder of the Noto Serif CJK collections")
set(QUENNATH_CJK_LICENCE "/usr/share/doc/fonts-noto-cjk/copyright"
  CACHE FILEPATH "The licence of the Noto Serif CJK collections")

# quennath_typeface(<name> <folder under build/deps/fonts> <cuts>...): the cut "700Bold_Italic"
# ships as "<name>-BoldItalic", and "400Regular_Italic" as "<name>-Italic".
function(quennath_typeface name folder)
  set(package "${QUENNATH_DEPS}/fonts/${folder}")
  foreach(cut IN LISTS ARGN)
    string(REGEX REPLACE "^[0-9]+(Regular_)?|_" "" style "${cut}")
    quennath_asset("Resources/Fonts/${name}-${style}.ttf" "${package}/${cut}/${name}_${cut}.ttf")
  endforeach()
  quennath_asset("Resources/Fonts/${name}-Licence.txt" "${package}/LICENSE_FONT")
endfunction()

quennath_typeface(Cinzel cinzel 400Regular 500Medium 600SemiBold 700Bold)
quennath_typeface(Spectral spectral
  400Regular 400Regular_Italic 500Medium 600SemiBold 700Bold 700Bold_Italic)
quennath_typeface(SairaCondensed saira-condensed 500Medium 600SemiBold 700Bold)
quennath_typeface(SourceSans3 source-sans-3
  400Regular 500Medium 500Medium_Italic 600SemiBold 700Bold 700Bold_Italic)
quennath_typeface(SofiaSansExtraCondensed sofia-sans-extra-condensed 900Black_Italic)
quennath_typeface(NotoSerif noto-serif 700Bold)

foreach(collection NotoSerifCJK-Regular.ttc NotoSerifCJK-Bold.ttc)
  quennath_asset("Resources/Fonts/${collection}" "${QUENNATH_CJK_FONTS}/${collection}")
endforeach()
quennath_asset("Resources/Fonts/NotoSerifCJK-Licence.txt" "${QUENNATH_CJK_LICENCE}")
