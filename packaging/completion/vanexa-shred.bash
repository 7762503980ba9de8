# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for vanexa-shred                         -*- shell-script -*-
# The options are read from `vanexa-shred --help` when completing, so every option the
# installed program knows completes; so are the levels, browsers and trace kinds, from its "is one of" lines.

# _vanexa_shred_words PROGRAM LINE: the words the program's --help lists after "LINE: ".
_vanexa_shred_words()
{
    "$1" --help 2>/dev/null | sed -n "s/^$2: //p"
}

_vanexa_shred()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -l | --level)
            COMPREPLY=($(compgen -W "$(_vanexa_shred_words "$1" 'LEVEL is one of')" -- "$cur"))
            return
            ;;
        -t | --task)
            _filedir '@(tsk|TSK)'
            return
            ;;
        --traces | --browser)
            # A comma-separated list: complete the word after the last comma.
            local done="" line='LIST is a comma-separated list of'
            [[ $prev == --browser ]] && line='NAME is one of'
            [[ $cur == *,* ]] && done=${cur%,*},
            COMPREPLY=($(compgen -P "$done" -W "$(_vanexa_shred_words "$1" "$line")" -- "${cur##*,}"))
            compopt -o nospace
            return
            ;;
        --free-space)
            _filedir -d
            return
            ;;
        -j | --jobs | -h | --help | --version)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '$(_parse_help "$1")' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi
    _filedir
} &&
    complete -F _vanexa_shred vanexa-shred

# ex: filetype=sh
