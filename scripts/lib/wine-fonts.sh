# The font a Wine prefix draws Lumex's Tahoma with. Sourced, not run.
#
# On Windows, Tahoma carries the Persian glyphs of the About box and its
# widths are what the box is laid out for. Without a Tahoma, Wine falls back
# to a face too wide for the box (DejaVu Sans), or to one without Persian
# glyphs; so each prefix maps Tahoma onto a family that has Persian and Latin
# glyphs, in regular and bold, narrow enough that every label keeps clear of
# its neighbours and the OK button's glyph and caption fit inside its frame.
# scripts/deps installs the package that holds it.
#
# Wine applies the mapping only while it has no Tahoma of its own: the one
# of the fonts-wine package is about as wide as DejaVu Sans, and wins.

lumex_tahoma_package=fonts-sil-scheherazade
lumex_tahoma_family=Scheherazade

# Maps Tahoma onto the family in the prefix given (default: Wine's own,
# $WINEPREFIX or ~/.wine), creating the prefix if it is not there yet. Each
# Wine process reads the mapping as it starts, so it holds from the next one on.
wine_fonts_register() {
  local prefix=${1:-${WINEPREFIX:-$HOME/.wine}}
  if ! fc-list -q ":family=$lumex_tahoma_family"; then
    echo "wine-fonts: the font $lumex_tahoma_family is not installed; run scripts/deps" >&2
    return 1
  fi
  if [ -e /usr/share/wine/fonts/tahoma.ttf ] || fc-list -q ':family=Tahoma'; then
    echo "wine-fonts: a Tahoma is installed (fonts-wine?); Wine keeps it and ignores the mapping" >&2
  fi
  if ! WINEPREFIX=$prefix WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\Fonts\Replacements' \
    /v Tahoma /t REG_SZ /d "$lumex_tahoma_family" /f >/dev/null; then
    echo "wine-fonts: could not map Tahoma in the prefix $prefix" >&2
    return 1
  fi
}
