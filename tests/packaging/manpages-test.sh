#!/usr/bin/env bash
# The manual pages: groff reads them without a warning, and they describe what the programs
# take: every command of "trovix-cli help" under COMMANDS with each option its help lists,
# and every option of "trovix --help".
#   manpages-test.sh MAN_DIR TROVIX_CLI [TROVIX]
# Exit status: 0 passed, 1 failed, 77 skipped (groff is not installed).
set -uo pipefail
man_dir=$1 cli=$2 gui=${3:-}
if ! command -v groff >/dev/null; then
    echo "SKIP: groff is not installed"
    exit 77
fi
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

pages=("$man_dir/trovix-cli.1")
[[ -n $gui ]] && pages+=("$man_dir/trovix.1")
for page in "${pages[@]}"; do
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1)
    [[ -z $warnings ]] || fail "groff warns about $page:"$'\n'"$warnings"
done

# The page as the terminal shows it, without bold, underline or hyphenation, and each
# paragraph on one line, so no name is broken.
render() { LC_ALL=C.UTF-8 groff -man -Tascii -P-cbou -rHY=0 -rLL=2000n "$1" 2>/dev/null; }
# Option names at the start of help lines: "  -R, --recursive  ..." gives -R and --recursive.
options_in_help() { sed -nE 's/^  +(-[[:alpha:]], )?(--[[:alnum:]-]+).*/\1\2/p' | tr -d ,; }

cli_page=$(render "$man_dir/trovix-cli.1")
verbs=$("$cli" help | awk '/^Commands:/ { on = 1; next } on && NF == 0 { exit } on { print $1 }')
[[ -n $verbs ]] || fail "no commands in \"$cli help\""
for verb in $verbs help; do
    # The subsection: from its heading ("   ls [-R] ...") to the next heading or section.
    section=$(awk -v verb="$verb" '
        /^   [^ ]/ || /^[^ ]/ { on = ($1 == verb && /^   /) }
        on' <<<"$cli_page")
    if [[ -z $section ]]; then
        fail "trovix-cli.1 has no subsection for the command \"$verb\""
        continue
    fi
    [[ $verb == help ]] && continue
    for option in $("$cli" help "$verb" | options_in_help); do
        grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|$)" <<<"$section" ||
            fail "trovix-cli.1 does not describe $option of \"$verb\""
    done
done
for option in --help --version; do
    grep -q -- "$option" <<<"$cli_page" || fail "trovix-cli.1 does not describe $option"
done

if [[ -n $gui ]]; then
    gui_page=$(render "$man_dir/trovix.1")
    gui_options=$(QT_QPA_PLATFORM=offscreen "$gui" --help 2>/dev/null | options_in_help)
    [[ -n $gui_options ]] || fail "no options in \"$gui --help\""
    for option in $gui_options; do
        grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|$)" <<<"$gui_page" ||
            fail "trovix.1 does not describe $option"
    done
fi

if ((failures)); then
    echo "manual pages: $failures failed"
    exit 1
fi
echo "manual pages: groff reads them without a warning; every command and option is there"
