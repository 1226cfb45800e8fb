#!/usr/bin/env bash
# Runs the default build's tests once more with the temporary folder on a
# file system of its own (a fresh tmpfs), as on machines whose /tmp is a
# tmpfs apart from $HOME: no test may depend on where the two lie. Mounting
# needs root; where it fails, this says so and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."
where="$(mktemp -d)"
if ! mount -t tmpfs -o size=1g,mode=1777 tmpfs "$where" 2>/dev/null; then
    rmdir "$where"
    echo "test-on-tmpfs: cannot mount a tmpfs here; the run with TMPDIR on it is skipped"
    exit 0
fi
trap 'umount "$where" && rmdir "$where"' EXIT
TMPDIR="$where" ctest --preset default
