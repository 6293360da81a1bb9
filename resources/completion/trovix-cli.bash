# bash completion for trovix-cli                               -*- shell-script -*-
#
# Installed as bash-completion/completions/trovix-cli, where bash-completion loads it the
# first time trovix-cli is completed; "source" it to try it by hand. Needs nothing but bash.
#
# One line per command: its name, its options, then what its arguments are, in order.
# A new command of trovix-cli is one new line here, and the same line in the zsh completion
# (_trovix-cli beside this file); tst_completion_bash and tst_completion_zsh fail until both
# match "trovix-cli help".
#
#   Options: aliases joined by commas; one that takes a value has "=" and what it is:
#     FILE        a file name            a|b|c    one of these words (or just a)
#     TEXT        anything (no offers)   a,b,c    a comma-separated list of these words
#   Arguments: vault or file (a file name), command (a trovix-cli command), anything else is
#     free text with nothing offered. Every command also takes -h and --help.
_trovix_cli_table=(
    'ls -R,--recursive vault folder'
    'show --show-password -f,--field=name|login|password|url|custom|period|lastchanged|expires|modified|comment vault item'
    'export --format=json|csv -o,--output=FILE vault'
    'passwd vault'
    'search -f,--fields=name,login,url,custom,comment vault text'
    'convert --format=strong|legacy --kdf-memory=TEXT --kdf-passes=TEXT --force vault file'
    'info vault'
    'add --login=TEXT --url=TEXT --custom=TEXT --comment=TEXT --period=TEXT --generate --password-prompt vault item'
    'edit --login=TEXT --url=TEXT --custom=TEXT --comment=TEXT --period=TEXT --generate --password-prompt --name=TEXT vault item'
    'rm -r,--recursive vault item'
    'mv vault item target'
    'mkdir vault item'
    'generate -l,--length=TEXT --upper --lower --digits --specials --custom=TEXT'
    'clip -t,--timeout=TEXT vault item field'
    'import vault file'
    'analyze --json --breached=FILE vault'
    'merge --base=FILE vault file'
    'help command'
)

# Offers the words of $2 that start with $1.
_trovix_cli_offer()
{
    local IFS=$' \t\n'
    COMPREPLY=($(compgen -W "$2" -- "$1"))
}

_trovix_cli_offer_files()
{
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    COMPREPLY=($(compgen -f -- "$1"))
}

# Offers the value of an option whose value is described by $2 (see the table above).
_trovix_cli_offer_value()
{
    local cur=$1 kind=$2
    case $kind in
        FILE) _trovix_cli_offer_files "$cur" ;;
        TEXT) ;;
        *,*)
            # Only the last item of the list is completed; the ones before it stay and are
            # not offered again.
            local done="" left=" ${kind//,/ } " item
            [[ $cur == *,* ]] && done=${cur%,*},
            for item in ${done//,/ }; do left=${left/ $item / }; done
            _trovix_cli_offer "${cur##*,}" "$left"
            COMPREPLY=("${COMPREPLY[@]/#/$done}")
            compopt -o nospace 2>/dev/null
            ;;
        *) _trovix_cli_offer "$cur" "${kind//|/ }" ;;
    esac
}

# What the option word $1 takes as its value (see the table above); fails for a flag or a
# word that is none of the command's options. Reads the caller's "options".
_trovix_cli_value_of()
{
    local option name IFS=,
    for option in "${options[@]}"; do
        [[ $option == *=* ]] || continue
        for name in ${option%%=*}; do
            [[ $name == "$1" ]] && printf '%s' "${option#*=}" && return 0
        done
    done
    return 1
}

_trovix_cli()
{
    local IFS=$' \t\n'
    COMPREPLY=()
    local -a fields
    local line verbs="" spec=""
    for line in "${_trovix_cli_table[@]}"; do
        read -ra fields <<<"$line"
        verbs+=" ${fields[0]}"
        [[ ${fields[0]} == "${COMP_WORDS[1]}" ]] && spec=$line
    done

    # bash splits "--format=csv" into three words; put such options back together.
    local -a words=()
    local i cword=0
    for ((i = 0; i < ${#COMP_WORDS[@]}; i++)); do
        if [[ ${COMP_WORDS[i]} == = && ${#words[@]} -gt 0 && ${words[-1]} == -* &&
            ${words[-1]} != *=* ]]; then
            words[-1]+="="
            if ((i < COMP_CWORD)); then
                ((i++))
                words[-1]+=${COMP_WORDS[i]}
            fi
        else
            words+=("${COMP_WORDS[i]}")
        fi
        ((i <= COMP_CWORD)) && cword=$((${#words[@]} - 1))
    done
    local cur=${words[cword]}

    if ((cword == 1)); then
        if [[ $cur == -* ]]; then
            _trovix_cli_offer "$cur" "-h --help --version"
        else
            _trovix_cli_offer "$cur" "$verbs"
        fi
        return
    fi
    [[ -n $spec ]] || return

    local -a options=() arguments=()
    read -ra fields <<<"$spec"
    for line in "${fields[@]:1}"; do
        if [[ $line == -* ]]; then options+=("$line"); else arguments+=("$line"); fi
    done

    # Count the arguments before the cursor, skipping options and their values.
    local word kind positional=0 options_end=""
    for ((i = 2; i < cword; i++)); do
        word=${words[i]}
        if [[ -n $options_end || $word != -?* ]]; then
            ((positional++))
        elif [[ $word == -- ]]; then
            options_end=1
        elif [[ $word != *=* ]] && kind=$(_trovix_cli_value_of "$word"); then
            if ((i + 1 == cword)); then
                _trovix_cli_offer_value "$cur" "$kind"
                return
            fi
            ((i++))
        fi
    done

    if [[ -z $options_end && $cur == -* ]]; then
        if [[ $cur == *=* ]]; then
            kind=$(_trovix_cli_value_of "${cur%%=*}") && _trovix_cli_offer_value "${cur#*=}" "$kind"
        else
            local names="-h --help" option
            for option in "${options[@]}"; do names+=" ${option%%=*}"; done
            _trovix_cli_offer "$cur" "${names//,/ }"
        fi
        return
    fi

    case ${arguments[positional]} in
        vault | file) _trovix_cli_offer_files "$cur" ;;
        command) _trovix_cli_offer "$cur" "$verbs" ;;
    esac
}
complete -F _trovix_cli trovix-cli
