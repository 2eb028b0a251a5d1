# fish completion for damage-estimator.
#
# The names of saved set-ups and enemies come from the program itself
# (`damage-estimator list`, `damage-estimator enemy list`, with the line's
# --set-ups DIR), so that the folder is found by the program's own rule and
# nowhere else; fish escapes each name for the line.

set -l commands compare sweep race break-even explain allocate save list show remove enemy

# A token of the line as the program will get it, or status 1 when it is not
# known: fish has taken the quotes and backslashes off; a leading ~ (alone or
# before a /) is the home folder unless the token is the part after
# "--set-ups=" (a second argument), and a token that would need more
# expansion ($, parentheses, braces, a pattern, ~USER) is not known.
function __damage_estimator_token
    set -l token $argv[1]
    if set -q argv[2]
    else if test "$token" = '~'; or string match -q -- '~/*' $token
        set token $HOME(string sub -s 2 -- $token)
    else if string match -q -- '~*' $token
        return 1
    end
    string match -q -r -- '[$`(){}*?\[\]]' $token; and return 1
    printf '%s\n' $token
end

# The saved names, as the program lists them (a name holds no tab and no line
# end), from the folder of the line's last --set-ups: the set-ups', or with
# "enemy" the enemies'.
function __damage_estimator_saved
    set -l tokens (commandline -opc)
    set -l program (__damage_estimator_token $tokens[1]); or return
    set -l folder
    set -l i 2
    while test $i -le (count $tokens)
        switch $tokens[$i]
            case --
                break
            case '--set-ups=*'
                set folder --set-ups (__damage_estimator_token (string replace -- '--set-ups=' '' $tokens[$i]) after-equals); or return
            case --set-ups
                set i (math $i + 1)
                test $i -le (count $tokens); or break
                set folder --set-ups (__damage_estimator_token $tokens[$i]); or return
        end
        set i (math $i + 1)
    end
    set -l lister list
    test "$argv[1]" = enemy; and set lister enemy list
    command $program $lister $folder </dev/null 2>/dev/null | string replace -r -- '\t.*' ''
end

# An enemy: a saved name, or ac= to write one inline.
function __damage_estimator_enemy
    __damage_estimator_saved enemy
    echo ac=
end

# The enemies of --vs: after the list's last comma an enemy, the list before
# it kept.
function __damage_estimator_enemies
    set -l word (commandline -ct)
    set -l head (string replace -r -- '[^,]*$' '' $word)
    for enemy in (__damage_estimator_enemy)
        echo $head$enemy
    end
end

# enemy save's ENEMY: the argument after its NAME.
function __damage_estimator_enemy_to_save
    set -l tokens (commandline -opc)
    set -l after 0
    set -l seen 0
    for token in $tokens[2..-1]
        if test $seen -eq 1
            string match -q -- '-*' $token; or set after (math $after + 1)
        else if test "$token" = save
            set seen 1
        end
    end
    test $after -eq 1
end

# A saved name, a mode, or the next field of an inline set-up or of a what-if
# (NAME,FIELD=VALUE: every field, the saved set-up's mode not asked for).
function __damage_estimator_set_up
    set -l word (commandline -ct)
    if not string match -q -- '*:*' $word; and string match -q -- '*,*' $word
        set -l stem (string replace -r '[^,]*$' '' -- $word)
        for field in str agi min max req-str req-agi ac blow pierce
            echo $stem$field=
        end
    else if string match -q -- '*:*' $word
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

# The break-even's field comes first, then its two set-ups.
function __damage_estimator_break_even_field
    set -l tokens (commandline -opc)
    set -l positional 0
    set -l skip 0
    for token in $tokens[3..-1]
        if test $skip -eq 1
            set skip 0
        else if contains -- $token --range --figure --enemy --ac --enemy-hp --format --output --set-ups
            set skip 1
        else if not string match -q -- '-*' $token
            set positional (math $positional + 1)
        end
    end
    test $positional -eq 0
end

# How many of sweep's positional words come before the one completed: a
# range first, then set-ups or a second range (a map).
function __damage_estimator_sweep_positionals
    set -l tokens (commandline -opc)
    set -l positional 0
    for token in $tokens[3..-1]
        string match -q -- '-*' $token; or set positional (math $positional + 1)
    end
    echo $positional
end

function __damage_estimator_sweep_range
    test (__damage_estimator_sweep_positionals) -lt 2
end

function __damage_estimator_sweep_set_ups
    test (__damage_estimator_sweep_positionals) -gt 0
end

complete -c damage-estimator -f
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a compare -d 'set-ups side by side'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a sweep -d 'figures over a range of one field'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a race -d 'who kills an enemy first, and how often'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a break-even -d 'where one set-up\'s figure meets another\'s, over a field'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a explain -d 'how a hit is worked out, step by step'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a allocate -d 'the best split of N points over some fields'
complete -c damage-estimator -n '__fish_seen_subcommand_from explain allocate' -l enemy-hp -x -d 'hit points of the enemy'
complete -c damage-estimator -n '__fish_seen_subcommand_from explain' -l format -x -a 'text json markdown' -d 'output format'
complete -c damage-estimator -n '__fish_seen_subcommand_from allocate' -l format -x -a 'text csv json markdown' -d 'output format'
complete -c damage-estimator -n '__fish_seen_subcommand_from explain allocate' -l output -r -F -d 'write to FILE'
complete -c damage-estimator -n '__fish_seen_subcommand_from allocate' -l goal -x -a 'expected p5 p50 p95 zero-chance hits-50 hits-90 hits-99 hits-to-kill kill-within-' -d 'what the points are spent for'
complete -c damage-estimator -n '__fish_seen_subcommand_from explain' -a '(__damage_estimator_set_up)'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a save -d 'keep a set-up under a name'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a list -d 'the saved set-ups'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a show -d 'a saved set-up in the inline form'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a remove -d 'forget a saved set-up'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -a enemy -d 'saved enemies'
complete -c damage-estimator -n '__fish_seen_subcommand_from enemy; and not __fish_seen_subcommand_from save list show remove' -a 'save list show remove'
complete -c damage-estimator -n '__fish_seen_subcommand_from enemy; and __fish_seen_subcommand_from show remove' -a '(__damage_estimator_saved enemy)'
complete -c damage-estimator -n '__fish_seen_subcommand_from enemy; and __fish_seen_subcommand_from save; and __damage_estimator_enemy_to_save' -a '(__damage_estimator_enemy)'

# The dialogue's own options.
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l exact -d 'also the exact figures of one hit'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l histogram -d 'also the hits as a bar chart'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l clock-record -r -F -d 'write the clock readings to FILE'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l clock-replay -r -F -d 'take the clock readings from FILE'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l save-as -x -d 'save the answered set-up as NAME'
complete -c damage-estimator -n "not __fish_seen_subcommand_from $commands" -l version -d 'show the version'
complete -c damage-estimator -n "not __fish_seen_subcommand_from save list show remove enemy" -l enemy-hp -x -d 'hit points of the enemy'

# Shared by several commands.
complete -c damage-estimator -l help -d 'show the help'
complete -c damage-estimator -l set-ups -x -a '(__fish_complete_directories)' -d 'folder of the saved set-ups'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare sweep' -l format -x -a 'text csv json svg markdown' -d 'output format'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare sweep' -l output -s o -r -F -d 'write to FILE'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare' -l baseline -x -d 'the set-up the others are compared with'
complete -c damage-estimator -n '__fish_seen_subcommand_from sweep' -l figure -x -a 'expected p5 p50 p95 zero-chance hits-to-kill hits-50 hits-90 hits-99 kill-within-' -d 'what is tabled and plotted'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare' -l figure -x -a 'expected smallest largest p5 p50 p95 zero-chance hits-to-kill hits-50 hits-90 hits-99' -d 'the figure of the --vs table'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare sweep race break-even explain allocate' -l enemy -x -a '(__damage_estimator_enemy)' -d 'the figures against this enemy'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare sweep race break-even explain allocate' -l ac -x -d 'against this armour class'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare' -l vs -x -a '(__damage_estimator_enemies)' -d 'a table of the set-ups by these enemies'
complete -c damage-estimator -n '__fish_seen_subcommand_from sweep' -l y-scale -x -a 'auto linear log' -d 'the y axis of the chart'
complete -c damage-estimator -n '__fish_seen_subcommand_from save' -l force -d 'replace a set-up of the same name'

complete -c damage-estimator -n '__fish_seen_subcommand_from race break-even' -l format -x -a 'text csv json markdown' -d 'output format'
complete -c damage-estimator -n '__fish_seen_subcommand_from race break-even' -l output -r -F -d 'write to FILE'
complete -c damage-estimator -n '__fish_seen_subcommand_from break-even' -l range -x -d 'the values the field goes through, FROM..TO'
complete -c damage-estimator -n '__fish_seen_subcommand_from break-even' -l figure -x -a 'expected p5 p50 p95 zero-chance hits-to-kill kill-within-' -d 'what is compared'

# Arguments.
complete -c damage-estimator -n '__fish_seen_subcommand_from show remove; and not __fish_seen_subcommand_from enemy' -a '(__damage_estimator_saved)'
complete -c damage-estimator -n '__fish_seen_subcommand_from compare save race; and not __fish_seen_subcommand_from enemy' -a '(__damage_estimator_set_up)'
complete -c damage-estimator -n '__fish_seen_subcommand_from break-even; and __damage_estimator_break_even_field' -a 'str agi min max req-str req-agi ac blow pierce'
complete -c damage-estimator -n '__fish_seen_subcommand_from break-even; and not __damage_estimator_break_even_field' -a '(__damage_estimator_set_up)'
complete -c damage-estimator -n '__fish_seen_subcommand_from sweep; and __damage_estimator_sweep_range' -a 'str= agi= min= max= req-str= req-agi= ac= blow= pierce='
complete -c damage-estimator -n '__fish_seen_subcommand_from sweep; and __damage_estimator_sweep_set_ups' -a '(__damage_estimator_set_up)'
