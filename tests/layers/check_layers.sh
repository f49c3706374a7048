#!/usr/bin/env bash
# check_layers.sh COMPILER INCLUDES_DIR SOURCE_ROOT
# Fails when a layer can reach what it must not: engine -> game or app, game -> app, a module
# -> one above it, anyone -> another module's internals; or when an include climbs with "../".
set -uo pipefail
cxx=$1 includes=$2 root=$3
failures=0

fail() { echo "layers: $*"; failures=$((failures + 1)); }

# probe TARGET HEADER: compiles one include with TARGET's include folders; status 0 if it compiles.
probe() {
    local flags=() dir out
    while IFS= read -r dir; do [ -n "$dir" ] && flags+=("-I$dir"); done <"$includes/$1.includes"
    out=$(printf '#include "%s"\n' "$2" | "$cxx" -std=c++20 -fsyntax-only "${flags[@]}" -x c++ - 2>&1)
    local status=$?
    if [ $status -ne 0 ] && ! grep -q "No such file" <<<"$out"; then
        fail "$1: including $2 failed for another reason:"; echo "$out" | head -5
    fi
    return $status
}
sees() { probe "$1" "$2" || fail "$1 cannot see $2, which it should"; }
blind() { ! probe "$1" "$2" || fail "$1 can include $2"; }

engine_modules=(core ui tween store net platform physics vehicle spline audio ads_sdk render)
for m in "${engine_modules[@]}"; do
    own=$(cd "$root/engine/$m" && ls *.h | head -1)
    sees "citybus_$m" "engine/$m/$own"        # the control: without it every blind check would pass
    blind "citybus_$m" "game/shell/keys.h"
    blind "citybus_$m" "app/options.h"
    [ "$m" != render ] && blind "citybus_$m" "engine/render/gl_program.h"
    [ "$m" != core ] && [ "$m" != ui ] && continue
    # The bottom of the stack: core sees no other module; ui does not see tween (tween animates ui).
    [ "$m" = core ] && blind citybus_core "engine/ui/rect.h"
    blind "citybus_$m" "engine/tween/tweener.h"
done
sees citybus_game "game/shell/keys.h"
blind citybus_game "app/options.h"
blind citybus_game "engine/render/gl_program.h"
blind citybus_game "engine/physics/physics_detail.h"
blind citybus_game "engine/audio/mixer_backend.h"
sees citybus_app "app/options.h"
blind citybus_app "engine/render/window.h"

# What the compiler cannot refuse: a path that climbs out of its folder, and layer names in
# code that is not built everywhere.
climbing=$(grep -rnE '#include\s*"\.\./' "$root/engine" "$root/game" "$root/app" 2>/dev/null)
[ -z "$climbing" ] || fail "includes that climb with ../:"$'\n'"$climbing"
upward=$(grep -rnE '#include\s*"(game|app)/' "$root/engine" 2>/dev/null)
[ -z "$upward" ] || fail "engine includes game or app:"$'\n'"$upward"
upward=$(grep -rnE '#include\s*"app/' "$root/game" 2>/dev/null)
[ -z "$upward" ] || fail "game includes app:"$'\n'"$upward"

if [ $failures -ne 0 ]; then
    echo "layers: $failures crossing(s)"
    exit 1
fi
echo "layers: every layer sees only what it may"
