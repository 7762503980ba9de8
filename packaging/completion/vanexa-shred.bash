# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for vanexa-shred                         -*- shell-script -*-
# The options are read from `vanexa-shred --help` when completing, so every option the
# installed program knows completes; the values of options that take a fixed set are listed.

_vanexa_shred()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        -l | --level)
            COMPREPLY=($(compgen -W 'fast professional government 0 1 2' -- "$cur"))
            return
            ;;
        -t | --task)
            _filedir '@(tsk|TSK)'
            return
            ;;
        --traces)
            # A comma-separated list: complete the kind after the last comma.
            local done=""
            [[ $cur == *,* ]] && done=${cur%,*},
            COMPREPLY=($(compgen -P "$done" -W 'history forms cookies cache' -- "${cur##*,}"))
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
