#!/bin/sh
# cmake --install into a temporary DESTDIR and prefix: the game, its tools, data, manual
# page and desktop files land where the desktop looks for them, the installed game finds its
# data there and runs headless, and nothing is written beside the binary. The desktop entry
# and the metainfo go through their validators where those are installed.
# Arguments: the cmake program and the build folder.
set -eu
cmake="$1"
build="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

DESTDIR="$work/dest" "$cmake" --install "$build" --prefix /opt/dipflux >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "cmake --install failed"; exit 1; }
root="$work/dest/opt/dipflux"
id=com.quillet.DipFlux
for f in bin/dipflux bin/dipflux-level bin/dipflux-art bin/dipflux-sound \
         share/dipflux/Levels/chunk-list share/dipflux/Textures/sprites.png share/man/man6/dipflux.6 \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
    [ -e "$root/$f" ] || fail "not installed: $f"
done
for size in 16 32 64 128 256; do
    [ -f "$root/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "no ${size}x$size icon"
done
[ -e "$root/share/dipflux/Audio/.clips-stamp" ] && fail "the build's stamp file was installed"
grep -q '^Categories=Game;ActionGame;$' "$root/share/applications/$id.desktop" || fail "desktop entry categories"
grep -q "<release version=\"$("$root/bin/dipflux" --version | cut -d' ' -f2)\"" \
    "$root/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release is not the game's version"
metainfo="$root/share/metainfo/$id.metainfo.xml"
for tag in '<developer id=' '<developer_name>' '<url type="bugtracker">' '<url type="help">' \
           '<color type="primary"' '<display_length compare="ge">' '<control>gamepad</control>'; do
    grep -qF "$tag" "$metainfo" || fail "the metainfo has no $tag"
done
# Every screenshot the metainfo names is shipped, a PNG made by the build.
shots=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
[ "$(echo "$shots" | wc -w)" -ge 3 ] || fail "the metainfo names fewer than three screenshots: $shots"
for shot in $shots; do
    [ "$(head -c 4 "$root/share/dipflux/screenshots/$shot" 2>/dev/null | tail -c 3)" = PNG ] ||
        fail "the metainfo's screenshot $shot is not installed as a PNG"
done

# The installed game from another folder, with a fresh per-user folder: it finds its data
# through the prefix and starts the game.
before=$(ls -A "$root/bin")
(cd "$work" && XDG_DATA_HOME="$work/user" "$root/bin/dipflux" --headless --frames 5 --stats) \
    >"$work/run.out" 2>"$work/run.log" || { cat "$work/run.log"; fail "the installed game failed"; }
grep -qF "data folder $root/share/dipflux" "$work/run.log" || { cat "$work/run.log"; fail "the data was not found in the prefix"; }
grep -q '"frames":5' "$work/run.out" || fail "the installed game did not run 5 frames: $(cat "$work/run.out")"
[ "$(ls -A "$root/bin")" = "$before" ] || fail "written beside the binary: $(ls -A "$root/bin")"
# A headless run keeps its progress in memory: the per-user folder is not even made.
[ ! -e "$work/user/Quillet" ] || fail "a headless run wrote in the per-user folder: $(ls -AR "$work/user")"

if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$root/share/applications/$id.desktop" || fail "desktop-file-validate"
else
    echo "desktop-file-validate not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
    # Pedantic: all but the upper-case letters of the application id, which the installed
    # desktop entry, icons and window class have always carried.
    appstreamcli validate --no-net --pedantic "$metainfo" 2>&1 | grep '^[PWE]:' |
        grep -v 'cid-contains-uppercase-letter' && fail "appstreamcli validate --pedantic"
else
    echo "appstreamcli not installed: the metainfo is not validated"
fi

# Replays are a file type of their own, known by the first line, and open in the game.
replay_entry="$root/share/applications/$id.Replay.desktop"
grep -qx 'Exec=dipflux --replay %f' "$replay_entry" || fail "the replay entry does not play its file"
grep -qx 'MimeType=application/x-dipflux-replay;' "$replay_entry" || fail "the replay entry names no replay type"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$replay_entry" || fail "desktop-file-validate of the replay entry"
fi
[ -f "$root/share/mime/packages/$id.xml" ] || fail "the replay file type is not installed"
if command -v update-mime-database >/dev/null 2>&1 && command -v gio >/dev/null 2>&1; then
    update-mime-database "$root/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
    printf 'dipflux-replay 1\nseed 3\nend 9\n' >"$work/run one"
    printf 'some notes\n' >"$work/notes"
    type_of() { XDG_DATA_HOME="$root/share" XDG_DATA_DIRS="$root/share" gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }
    [ "$(type_of "$work/run one")" = application/x-dipflux-replay ] || fail "a replay is taken for $(type_of "$work/run one")"
    [ "$(type_of "$work/notes")" != application/x-dipflux-replay ] || fail "any text is taken for a replay"
else
    echo "update-mime-database or gio not installed: the replay type is not tried"
fi

[ "$failed" = 0 ] && echo ok
exit "$failed"
