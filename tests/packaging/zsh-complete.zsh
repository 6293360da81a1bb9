#!/usr/bin/env zsh
# Completes command lines in a real interactive zsh, as a user's Tab does, and prints what
# the completion system offers: one block per line given, each match on a line of its own,
# the block ended by "--".
#   zsh -f zsh-complete.zsh COMPLETION_DIR 'trovix-cli ls ' ['trovix-cli export --format=' ...]
# The shell runs in a pseudo-terminal; Tab runs the completion system between two markers,
# and a wrapped compadd prints every match it is given, which this script picks out of the
# terminal's output. (A compadd that only filters for its caller, with -O, -A or -D, is left
# alone.)
emulate -L zsh
zmodload zsh/zpty || exit 2
local completion_dir=$1
shift

zpty completer zsh -f -i
zpty -w completer "PS1='' PS2='' RPS1=''
unsetopt beep
fpath=(${(q)completion_dir} \$fpath)
autoload -Uz compinit && compinit -u -D
zstyle ':completion:*' insert-tab false
zstyle ':completion:*' list-grouped false
compadd() {
    local -a __found
    if (( \$@[(I)-[OAD]] )); then builtin compadd \"\$@\"; return; fi
    builtin compadd -O __found \"\$@\"
    local m; for m in \$__found; do print -r -- \"MATCH:\$IPREFIX\$m\"; done
    builtin compadd \"\$@\"
}
__capture() { print -r -- MATCHES-BEGIN; _main_complete; print -r -- MATCHES-END; }
zle -C capture-complete complete-word __capture
bindkey '^I' capture-complete
print -r -- READY-\$((6*7))"
local out
zpty -r completer out '*READY-42*' || exit 2

local request line
local -a lines
for request in "$@"; do
    zpty -w -n completer "$request"$'\t'
    zpty -r completer out '*MATCHES-END*' || exit 2
    lines=("${(@f)${${out#*MATCHES-BEGIN}//$'\r'/}}")
    for line in ${(M)lines:#MATCH:*}; do print -r -- ${line#MATCH:}; done
    print -r -- --
    # Empty the line for the next request: the completion may have changed it.
    zpty -w -n completer $'\C-u'
done
zpty -d completer
