# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for vanexa-shred
complete -c vanexa-shred -s h -l help -d 'usage'
complete -c vanexa-shred -l version -d 'the version'
complete -c vanexa-shred -s l -l level -x -a '(__vanexa_shred_words "LEVEL is one of")' -d 'the level: passes over each file'
complete -c vanexa-shred -s k -l keep -d 'wipe and empty the files but keep them'
complete -c vanexa-shred -s t -l task -r -F -d 'also run the jobs of a task file'
complete -c vanexa-shred -s q -l quiet -d 'no progress line and no warnings'
complete -c vanexa-shred -s v -l verbose -d 'tell each file shredded'
complete -c vanexa-shred -l json -d 'one JSON object per job, for scripts'
complete -c vanexa-shred -l check -d 'print a storage verdict per PATH, shred nothing'
complete -c vanexa-shred -s j -l jobs -x -d 'jobs in flight at once'
complete -c vanexa-shred -l verify -d 'read the last pass back past the cache and compare'
complete -c vanexa-shred -l free-space -x -a '(__fish_complete_directories)' -d 'wipe the free space of the file system holding DIR'
complete -c vanexa-shred -s r -l recursive -d 'a folder PATH becomes every file of its tree'
complete -c vanexa-shred -l cross-file-systems -d 'with -r, also enter folders on other file systems'
complete -c vanexa-shred -l trash -d "shred everything in the user's Trash"
complete -c vanexa-shred -l keep-traces -d 'leave thumbnails, recent-file entries and trash records'
complete -c vanexa-shred -l browser -x -a '(__vanexa_shred_list --browser "NAME is one of")' -d "clean these browsers' profiles that are not in use"
complete -c vanexa-shred -l firefox -d 'the same as --browser firefox'
# A comma-separated list: the words after the last comma.
complete -c vanexa-shred -l traces -x -a '(__vanexa_shred_list --traces "LIST is a comma-separated list of")' -d 'with --browser, which traces'

# The words the program's --help lists after "LINE: " (the levels, browsers and trace kinds).
function __vanexa_shred_words
    vanexa-shred --help 2>/dev/null | string replace -rf "^$argv[1]: " '' | string split ' '
end

# __vanexa_shred_list OPTION LINE: the words of LINE after what the list holds so far.
function __vanexa_shred_list
    set -l token (commandline -ct | string replace -r "^$argv[1]=" '')
    set -l done (string replace -r '[^,]*$' '' -- $token)
    for word in (__vanexa_shred_words $argv[2])
        printf '%s%s\n' $done $word
    end
end
