#!/bin/bash
# Listens to a trainer with the Orca screen reader, as its users run it, and
# prints what Orca said. Not part of CI: it needs Orca, speech-dispatcher,
# Xvfb, the accessibility bus and xdotool, and installs what is missing.
#
#   tools/orca-check.sh BUILD_DIR [swapflow|pickflow]
#
# On a virtual screen with its own session bus it starts the accessibility
# bus, speech-dispatcher with its dummy voice and Orca with a debug file,
# opens the program beside a data folder that holds only t312.txt (3, 1, 2),
# chooses the set by keys (Tab to Combo1, Down), moves to 次のステップ and
# presses Space once a second until the run has ended, then prints
# what Orca said (its debug file's "SPEECH OUTPUT" lines).
#
# ORCA_CHECK_LOG=FILE keeps Orca's whole debug file.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage: $0 BUILD_DIR [swapflow|pickflow]" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
program=${2:-swapflow}
if [ ! -x "$build/bin/$program" ]; then
    echo "no $build/bin/$program: build it first" >&2
    exit 1
fi

need=
command -v orca >/dev/null || need="$need orca"
command -v speech-dispatcher >/dev/null || need="$need speech-dispatcher"
command -v xdotool >/dev/null || need="$need xdotool"
command -v Xvfb >/dev/null || need="$need xvfb"
command -v dbus-run-session >/dev/null || need="$need dbus-daemon"
[ -x /usr/libexec/at-spi-bus-launcher ] || need="$need at-spi2-core"
if [ -n "$need" ]; then
    sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get install -y $need
fi

if [ -z "${ORCA_CHECK_INNER:-}" ]; then
    export ORCA_CHECK_INNER=1
    exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=
cleanup() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A private home: Orca's and speech-dispatcher's settings go there.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR" "$work/app/Data"
chmod 700 "$XDG_RUNTIME_DIR"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF

# A display nobody else uses.
number=90
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
    number=$((number + 1))
done
display=:$number
Xvfb "$display" -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &
pids="$pids $!"
export DISPLAY=$display
sleep 1

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids="$pids $!"
sleep 1

log="$work/orca.log"
orca --replace --debug-file "$log" >/dev/null 2>&1 &
orca_pid=$!
pids="$pids $orca_pid"
sleep 6

cp "$build/bin/$program" "$work/app/"
printf '3\r\n1\r\n2\r\n' >"$work/app/Data/t312.txt"
# Qt talks to the accessibility bus only when asked to or when a screen
# reader is known to run; ask.
(cd "$work/app" && LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb \
    "./$program" >/dev/null 2>&1) &
pids="$pids $!"
sleep 3

window=$(xdotool search --sync --onlyvisible --class "$program" | head -n 1)
xdotool windowfocus --sync "$window"
sleep 2
keys() {
    for key in "$@"; do
        xdotool key --window "$window" "$key"
        sleep 0.6
    done
}
# The focus starts on リセット: Tab to 既存データのリセット, Tab to Combo1,
# Down chooses t312.txt; Combo1 then locks and the focus moves on, and
# Tab reaches 次のステップ from there.
keys Tab Tab Down
sleep 1
keys Tab
# A press a second, as a learner steps: Orca drops an announcement that a
# newer one replaces before it was spoken.
for _ in $(seq 1 60); do
    xdotool key --window "$window" space
    sleep 1
    # The end disables 次のステップ and the focus moves to リセット, which
    # Orca says (a second time: it was the first focus too).
    if grep -aq "SPEECH OUTPUT: 'notification .*ソートは終了しました" "$log" ||
        [ "$(grep -ac "SPEECH OUTPUT: 'リセット push button" "$log")" -ge 2 ]; then
        break
    fi
done
sleep 2
# Orca writes its debug file through a buffer; stopping it writes the rest.
kill "$orca_pid" 2>/dev/null || true
for _ in $(seq 1 50); do
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done

if [ -n "${ORCA_CHECK_LOG:-}" ]; then
    cp "$log" "$ORCA_CHECK_LOG"
fi
grep -a "SPEECH OUTPUT" "$log" | sed -e 's/^.*SPEECH OUTPUT: //' -e "s/ *{'established': [A-Za-z]*}\$//"
