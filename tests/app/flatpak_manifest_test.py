#!/usr/bin/env python3
"""Lints the Flatpak manifest against the fields Flathub's games carry, since it cannot be
built here (flatpak-builder downloads its runtime): the application id, runtime and SDK,
the command the install provides, the sandbox's sockets and devices, and modules whose
sources are pinned archives or this source tree.
Arguments: the manifest, the desktop entry and the metainfo."""
import json
import re
import sys

WANTED_FINISH_ARGS = ["--socket=wayland", "--socket=fallback-x11", "--share=ipc",
                      "--socket=pulseaudio", "--device=all"]
BUILD_SYSTEMS = {"cmake", "cmake-ninja", "meson", "autotools", "simple"}


def problems(manifest_path, desktop_path, metainfo_path):
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    app_id = manifest.get("id", "")
    found = []
    if not re.fullmatch(r"[A-Za-z][\w-]*(\.[A-Za-z][\w-]*){2,}", app_id):
        found.append(f"id {app_id!r} is not a reverse-DNS application id")
    if not desktop_path.endswith(f"{app_id}.desktop"):
        found.append(f"the desktop entry {desktop_path} is not named after {app_id}")
    with open(metainfo_path, encoding="utf-8") as f:
        if f"<id>{app_id}</id>" not in f.read():
            found.append(f"the metainfo's id is not {app_id}")
    if manifest.get("runtime") != "org.freedesktop.Platform":
        found.append("the runtime is not org.freedesktop.Platform")
    if manifest.get("sdk") != "org.freedesktop.Sdk":
        found.append("the sdk is not org.freedesktop.Sdk")
    if not re.fullmatch(r"\d\d\.\d\d", str(manifest.get("runtime-version", ""))):
        found.append("runtime-version is not a YY.MM branch")
    if manifest.get("command") != "dipflux":
        found.append("the command is not dipflux")
    args = manifest.get("finish-args", [])
    found += [f"finish-args lacks {a}" for a in WANTED_FINISH_ARGS if a not in args]
    found += [f"finish-args asks for {a}: the game's data is in /app/share" for a in args
              if a.startswith("--filesystem=")]
    modules = manifest.get("modules", [])
    if not modules or modules[-1].get("name") != "dipflux":
        found.append("the last module is not the game")
    for module in modules:
        name = module.get("name", "?")
        if module.get("buildsystem") not in BUILD_SYSTEMS:
            found.append(f"module {name}: buildsystem {module.get('buildsystem')!r}")
        if module.get("buildsystem") == "simple" and not module.get("build-commands"):
            found.append(f"module {name}: a simple module without build-commands")
        sources = module.get("sources", [])
        if not sources:
            found.append(f"module {name}: no sources")
        for source in sources:
            kind = source.get("type")
            if kind == "dir":
                continue
            if kind not in ("archive", "file", "git"):
                found.append(f"module {name}: source type {kind!r}")
            if not str(source.get("url", "")).startswith("https://"):
                found.append(f"module {name}: a source not fetched over https")
            if kind != "git" and not re.fullmatch(r"[0-9a-f]{64}", source.get("sha256", "")):
                found.append(f"module {name}: a source without its sha256")
    game = modules[-1] if modules else {}
    opts = game.get("config-opts", [])
    for opt in ("-DDIPFLUX_TESTS=OFF", "-DDIPFLUX_BENCH=OFF", "-DCMAKE_BUILD_TYPE=Release"):
        if opt not in opts:
            found.append(f"the game's module lacks {opt}")
    return found


if __name__ == "__main__":
    found = problems(*sys.argv[1:4])
    for line in found:
        print(line)
    print("ok" if not found else f"{len(found)} problems")
    sys.exit(1 if found else 0)
