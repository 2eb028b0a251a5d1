# fish completion for damage-estimator. Saved set-up names are read from the
# set-ups folder at completion time; the program is never run.

set -l commands compare sweep save list show remove

function __damage_estimator_folder
    set -l tokens (commandline -opc)
    for i in (seq (count $tokens))
        switch $tokens[$i]
            case '--set-ups=*'
                string replace -- '--set-ups=' '' $tokens[$i]
                return
            case --set-ups
                set -l next (math $i + 1)
                if test $next -le (count $tokens)
                    echo $tokens[$next]
                    return
                end
        end
    end
    if set -q DAMAGE_ESTIMATOR_SET_UPS; and test -n "$DAMAGE_ESTIMATOR_SET_UPS"
        echo $DAMAGE_ESTIMATOR_SET_UPS
    else if set -q XDG_CONFIG_HOME; and test -n "$XDG_CONFIG_HOME"
        echo $XDG_CONFIG_HOME/damage-estimator
    else
        echo $HOME/.config/damage-estimator
    end
end

function __damage_estimator_saved
    set -l folder (__damage_estimator_folder)
    for file in $folder/*.toml
        set -l name (string replace -r '\.toml$' '' (basename $file))
        string match -q -- '.*' $name; or echo $name
    end
end

# A saved name, a mode, or the next field of an inline set-up.
function __damage_estimator_set_up
    set -l word (commandline -ct)
    if string match -q -- '*:*' $word
        set -l head (string split -m1 -- ':' $word)[1]
        set -l mode (string split -- '=' $head)[-1]
        set -l fields str min max req-str ac blow pierce
        test "$mode" = bow; and set fields str agi min max req-str req-agi ac blow pierce
        test "$mode" = weapon -o "$mode" = bow; or return
        set -l stem (string replace -r '[^:,]*$' '' -- $word)
        for field in $fields
            echo $stem$field=
        end
    else
        __damage_estimator_saved
        echo weapon:
        echo bow:
    end
end

function __damage_estimator_sweep_range
    set -l tokens (commandline -opc)
    set -l positional 0
    for token in $tokens[3..-1]
        string match -q -- '-*' $token; or set positional (math $positional + 1)
    end
    test $positional -eq 0
end

complete -c damage-estimator -f
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a compare -d 'set-ups side by side'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a sweep -d 'figures over a range of one field'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a save -d 'keep a set-up under a name'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a list -d 'the saved set-ups'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a show -d 'a saved set-up in the inline form'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a remove -d 'forget a saved set-up'

# The dialogue's own options.
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l exact -d 'also the exact figures of one hit'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l histogram -d 'also the hits as a bar chart'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l clock-record -r -F -d 'write the clock readings to FILE'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l clock-replay -r -F -d 'take the clock readings from FILE'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l save-as -x -d 'save the answered set-up as NAME'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l version -d 'show the version'
complete -c damage-estimator -n "not __fish_seen_subcommand_from save list show remove" -l enemy-hp -x -d 'hit points of the enemy'

# Shared by several commands.
complete -c damage-estimator -l help -d 'show the help'
complete -c damage-estimator -l set-ups -x -a '(__fish_complete_directories)' -d 'folder of the saved set-ups'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare sweep' -l format -x -a 'text csv json svg' -d 'output format'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare sweep' -l output -r -F -d 'write to FILE'
complete -c damage-estimator -n '__fish_seen_subcommand_from sweep' -l figure -x -a 'expected p5 p50 p95 zero-chance hits-to-kill kill-within-' -d 'what is tabled and plotted'
complete -c damage-estimator -n '__fish_seen_subcommand_from save' -l force -d 'replace a set-up of the same name'

# Arguments.
complete -c damage-estimator -n '__fish_seen_subcommand_from show remove' -a '(__damage_estimator_saved)'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare save' -a '(__damage_estimator_set_up)'
complete -c damage-estimator -n '__fish_seen_subcommand_from sweep; and __damage_estimator_sweep_range' -a 'str= agi= min= max= req-str= req-agi= ac= blow= pierce='
complete -c damage-estimator -n '__fish_seen_subcommand_from sweep; and not __damage_estimator_sweep_range' -a '(__damage_estimator_set_up)'
