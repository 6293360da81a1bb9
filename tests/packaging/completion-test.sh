#!/usr/bin/env bash
# The shell completion of trovix-cli against the program itself:
#   completion-test.sh bash|zsh TROVIX_CLI COMPLETION_DIR
# Every command that "trovix-cli help" lists, and every option that "trovix-cli help COMMAND"
# lists, must be offered; a command whose first argument is a vault must offer files there.
# So a new command or option without its line in the completion fails here.
# Exit status: 0 passed, 1 failed, 77 skipped (the shell is not installed).
set -uo pipefail
shell=$1 cli=$2 completion_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
if [[ $shell == zsh ]] && ! command -v zsh >/dev/null; then
    echo "SKIP: zsh is not installed"
    exit 77
fi

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
cd "$workdir" || exit 1
mkdir sub && touch vault.trv notes.txt
files="notes.txt sub vault.trv"

# The commands, from the list that "trovix-cli help" prints, and "help" itself.
verbs=$("$cli" help | awk '/^Commands:/ { on = 1; next } on && NF == 0 { exit } on { print $1 }')
[[ -n $verbs ]] || { echo "FAIL: no commands in \"$cli help\""; exit 1; }
verbs=$(echo $verbs help)

# A command's options, from the lines of "trovix-cli help COMMAND" that begin with one.
options_of() {
    "$cli" help "$1" | sed -nE 's/^  +(-[[:alpha:]], )?(--[[:alnum:]-]+).*/\1\2/p' | tr -d ,
    echo -h --help
}

# A command's first argument, from its usage line without the options: "<vault>" for ls.
first_argument_of() {
    "$cli" help "$1" | head -n 1 | sed -E 's/\[-[^]]*\]//g' | grep -oE '<[^>]+>' | head -n 1
}

# Each check: the line typed before Tab, how its offers are compared, and the words.
requests=() modes=() expected=()
check() { requests+=("$1"); modes+=("$2"); expected+=("$3"); }

check "trovix-cli " exact "$verbs"
check "trovix-cli -" exact "-h --help --version"
check "trovix-cli help " exact "$verbs"
for verb in $verbs; do
    [[ $verb == help ]] && continue
    check "trovix-cli $verb -" exact "$(options_of "$verb")"
    case $(first_argument_of "$verb") in
        *vault* | *file*) check "trovix-cli $verb " has vault.trv ;;
    esac
done
check "trovix-cli ls -R " exact "$files"
check "trovix-cli ls vault.trv " exact ""
check "trovix-cli export --format " exact "json csv"
check "trovix-cli export --format=" exact "--format=json --format=csv"
check "trovix-cli export -o " exact "$files"
check "trovix-cli export -o out.json " exact "$files"
check "trovix-cli show -f pa" exact "password"
check "trovix-cli show --field lo vault.trv " exact ""
check "trovix-cli search --fields=name,u" exact "--fields=name,url"
check "trovix-cli search -f url vault.trv " exact ""
check "trovix-cli passwd " exact "$files"
check "trovix-cli nosuchcommand " exact ""

# Completes every request, printing each one's offers followed by a line "--".
complete_bash() {
    source "$completion_dir/trovix-cli.bash" || return 1
    local request word
    local -a words
    for request in "${requests[@]}"; do
        # Split as readline does: at blanks, and around "=".
        words=()
        for word in $request; do
            if [[ $word == -*=* ]]; then words+=("${word%%=*}" "=" ); [[ -n ${word#*=} ]] && words+=("${word#*=}")
            else words+=("$word"); fi
        done
        [[ $request == *' ' ]] && words+=("")
        COMP_WORDS=("${words[@]}") COMP_CWORD=$((${#words[@]} - 1))
        COMP_LINE=$request COMP_POINT=${#request}
        COMPREPLY=()
        _trovix_cli
        # Readline puts the offer after the "=", as zsh shows it with the option.
        local last=${request##* }
        [[ $last == -*=* ]] && COMPREPLY=("${COMPREPLY[@]/#/${last%=*}=}")
        printf '%s\n' "${COMPREPLY[@]}" --
    done
}

complete_zsh() {
    timeout 60 zsh -f "$here/zsh-complete.zsh" "$completion_dir" "${requests[@]}"
}

mapfile -t offers < <(complete_$shell)
failures=0 n=0
current=()
for line in "${offers[@]}"; do
    if [[ $line != -- ]]; then current+=("$line"); continue; fi
    got=$(printf '%s\n' "${current[@]}" | sed '/^$/d' | sort -u | xargs)
    want=$(printf '%s\n' ${expected[n]} | sed '/^$/d' | sort -u | xargs)
    case ${modes[n]} in
        exact) [[ $got == "$want" ]] ;;
        has) [[ " $got " == *" $want "* ]] ;;
    esac || {
        echo "FAIL: $shell, \"${requests[n]}<Tab>\" offers [$got], expected ${modes[n]} [$want]"
        failures=$((failures + 1))
    }
    current=()
    n=$((n + 1))
done
if ((n != ${#requests[@]})); then
    echo "FAIL: $shell completed $n of ${#requests[@]} lines"
    exit 1
fi
echo "$shell completion: $((n - failures)) passed, $failures failed"
((failures == 0))
