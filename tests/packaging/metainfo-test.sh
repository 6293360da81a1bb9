#!/usr/bin/env bash
# The AppStream metadata: valid, and naming the menu entry that is installed beside it.
#   metainfo-test.sh METAINFO DESKTOP_FILE
# The one accepted remark is that the id is not a reverse domain name: it is the menu entry's
# name, which is also the name the window gives itself.
# Exit status: 0 passed, 1 failed, 77 skipped (appstreamcli is not installed).
set -uo pipefail
metainfo=$1 desktop=$2
if ! command -v appstreamcli >/dev/null; then
    echo "SKIP: appstreamcli is not installed"
    exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

appstreamcli validate --no-net --pedantic --override=cid-desktopapp-is-not-rdns=info \
    "$metainfo" || fail "appstreamcli finds $metainfo invalid"

desktop_id=$(basename "$desktop")
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[[ $id == "${desktop_id%.desktop}" ]] || fail "the id \"$id\" is not the menu entry's \"$desktop_id\""
[[ $launchable == "$desktop_id" ]] || fail "the launchable \"$launchable\" is not \"$desktop_id\""
[[ $(basename "$metainfo") == "$id.metainfo.xml" ]] || fail "$metainfo is not named after its id"

((failures == 0)) && echo "metainfo: valid, id $id, launched by $desktop_id"
((failures == 0))
