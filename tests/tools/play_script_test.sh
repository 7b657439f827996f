#!/bin/sh
# ./play builds every program the README names under build/release. The script runs in a
# copy of the source tree whose package installer does nothing and whose cmake configures
# for real but only records what it is asked to build; the targets that build reaches are
# read from the generated makefiles (everything in "all" when no --target is given).
# Argument: the source folder.
set -u
source_dir="$1"
real_cmake=$(command -v cmake)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/tools" "$work/bin"
for entry in "$source_dir"/* "$source_dir"/.[!.]*; do
    [ -e "$entry" ] || continue
    case "$(basename "$entry")" in build|tools|play|.git) continue ;; esac
    ln -s "$entry" "$work/tree/$(basename "$entry")"
done
for entry in "$source_dir"/tools/*; do
    [ "$(basename "$entry")" = install-packages ] || ln -s "$entry" "$work/tree/tools/$(basename "$entry")"
done
printf '#!/bin/sh\nexit 0\n' > "$work/tree/tools/install-packages"
cp "$source_dir/play" "$work/tree/play"
cat > "$work/bin/cmake" <<STUB
#!/bin/sh
case " \$* " in
    *" --build "*) printf '%s\n' "\$@" > "$work/build-args"; exit 0 ;;
    *) exec "$real_cmake" -G "Unix Makefiles" "\$@" ;;
esac
STUB
chmod +x "$work/tree/tools/install-packages" "$work/bin/cmake" "$work/tree/play"

(cd "$work" && PATH="$work/bin:$PATH" bash tree/play --version > "$work/play.log" 2>&1)
makefile="$work/tree/build/release/CMakeFiles/Makefile2"
[ -s "$work/build-args" ] && [ -f "$makefile" ] || { echo "./play configured or built nothing:"; cat "$work/play.log"; exit 1; }

# The starting points: "all", or each --target's own rule.
awk -v makefile="$makefile" '
    prev == "--target" || prev == "-t" { targets[$0] = 1; named = 1 }
    { prev = $0 }
    END {
        while ((getline line < makefile) > 0) {
            if (line ~ /^[^#\t][^:]*: [^ ]+\/all$/ || line ~ /^[^#\t][^:]*\.dir\/all: [^ ]+\/all$/ || line ~ /^all: /) {
                split(line, side, ": ")
                edges[++n] = side[1] " " side[2]
            }
        }
        if (!named) reached["all"] = 1
        for (t in targets) for (i = 1; i <= n; ++i) {
            split(edges[i], e, " ")
            if (e[1] ~ ("/CMakeFiles/" t "\\.dir/all$")) reached[e[1]] = 1
        }
        do {
            grew = 0
            for (i = 1; i <= n; ++i) {
                split(edges[i], e, " ")
                if ((e[1] in reached) && !(e[2] in reached)) { reached[e[2]] = 1; grew = 1 }
            }
        } while (grew)
        for (r in reached) print r
    }' "$work/build-args" > "$work/reached"

failed=0
for program in $(cat "$source_dir/README.md" "$source_dir"/docs/*.md | grep -o 'build/release/[A-Za-z0-9_/.-]*' | sort -u); do
    # Folders (a trailing slash, the data folder) are not programs.
    case "$program" in */|build/release/data|build/release/data/*) continue ;; esac
    target=$(basename "$program")
    grep -q "/CMakeFiles/$target\.dir/all$" "$work/reached" || {
        echo "./play does not build $program (README.md or docs/ names it)"
        failed=1
    }
done
[ "$failed" = 0 ] && echo ok
exit "$failed"
