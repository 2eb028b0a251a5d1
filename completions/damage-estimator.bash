# bash completion for damage-estimator.
#
# The names of saved set-ups and enemies come from the program itself
# (`damage-estimator list` and `damage-estimator enemy list`, with the line's
# --set-ups DIR), so that the folder is found by the program's own rule and
# nowhere else.
#
# The line is read as the shell will read it, and nothing of it is expanded or
# run: quotes and backslashes are taken off, and a leading ~ (alone or before
# a /) is the home folder. A word that the shell would expand further (a $, a
# backquote, a pattern, ~USER) is not known: a --set-ups folder written so
# offers no names. Names are offered as they are and quoted for the shell,
# never expanded.

_damage_estimator_commands="compare sweep race break-even explain allocate save list show remove enemy"
_damage_estimator_enemy_commands="save list show remove"
_damage_estimator_fields_weapon="str min max req-str ac blow pierce"
_damage_estimator_fields_bow="str agi min max req-str req-agi ac blow pierce"
_damage_estimator_formats="text csv json svg markdown"
_damage_estimator_figures="expected p5 p50 p95 zero-chance hits-to-kill hits-50 hits-90 hits-99 kill-within-"
_damage_estimator_versus_figures="expected smallest largest p5 p50 p95 zero-chance hits-to-kill hits-50 hits-90 hits-99"
_damage_estimator_scales="auto linear log"
_damage_estimator_goals="expected p5 p50 p95 zero-chance hits-50 hits-90 hits-99 hits-to-kill kill-within-"

_damage_estimator_options() {
  case $1 in
    "") echo "--exact --histogram --enemy-hp --clock-record --clock-replay --save-as --set-ups --help --version" ;;
    compare) echo "--baseline --enemy --ac --vs --figure --enemy-hp --format --output --set-ups --help" ;;
    sweep) echo "--figure --y-scale --enemy --ac --enemy-hp --format --output --set-ups --help" ;;
    race) echo "--enemy --ac --enemy-hp --format --output --set-ups --help" ;;
    break-even) echo "--range --figure --enemy --ac --enemy-hp --format --output --set-ups --help" ;;
    explain) echo "--enemy --ac --enemy-hp --format --output --set-ups --help" ;;
    allocate) echo "--goal --enemy --ac --enemy-hp --format --output --set-ups --help" ;;
    save | "enemy save") echo "--force --set-ups --help" ;;
    list | show | remove | enemy | "enemy "*) echo "--set-ups --help" ;;
  esac
}

# Splits LINE (the command line up to the cursor) into the words the program
# will get. Sets
#   _de_words   the words; the last is the one being completed ("" after a blank)
#   _de_known   1 for each word known without expanding anything, else 0
#   _de_quote   the quote (' or ") still open at the end, or ""
#   _de_region  how much of the last word comes before the part readline
#               replaces: the text after an opening quote still open, else
#               after the last break character of COMP_WORDBREAKS outside quotes
_damage_estimator_parse() {
  local line=$1 breaks=${COMP_WORDBREAKS//[\"\'[:space:]]/}
  _de_words=() _de_known=() _de_quote="" _de_region=0
  local word="" known=1 started="" quote="" quoteStart=0 lastBreak=0 c next i n=${#line}
  for ((i = 0; i < n; i++)); do
    c=${line:i:1}
    if [[ -n $quote ]]; then
      if [[ $c == "$quote" ]]; then
        quote=""
      elif [[ $quote == '"' && $c == '\' ]] && ((i + 1 < n)); then
        next=${line:i+1:1}
        case $next in
          '$' | '`' | '"' | '\') word+=$next && ((i++)) ;;
          $'\n') ((i++)) ;;
          *) word+=$c ;;
        esac
      else
        [[ $quote == '"' && ($c == '$' || $c == '`') ]] && known=0
        word+=$c
      fi
      continue
    fi
    case $c in
      ' ' | $'\t' | $'\n')
        if [[ -n $started ]]; then
          _de_words+=("$word") && _de_known+=("$known")
          word="" known=1 started="" lastBreak=0
        fi
        ;;
      '\')
        started=1
        if ((i + 1 < n)); then
          ((i++))
          [[ ${line:i:1} == $'\n' ]] || word+=${line:i:1}
        fi
        ;;
      \' | '"') started=1 quote=$c quoteStart=${#word} ;;
      '~')
        next=${line:i+1:1}
        if [[ -z $started && ($next == [/$' \t\n'] || -z $next) ]]; then
          word+=$HOME
        else
          [[ -z $started ]] && known=0
          word+=$c
        fi
        started=1
        ;;
      *)
        [[ $c == ['$`*?['] ]] && known=0
        started=1
        word+=$c
        [[ $breaks == *"$c"* ]] && lastBreak=${#word}
        ;;
    esac
  done
  _de_words+=("$word") && _de_known+=("$known")
  _de_quote=$quote
  if [[ -n $quote ]]; then _de_region=$quoteStart; else _de_region=$lastBreak; fi
}

# TEXT as shell text that goes on inside QUOTE (' or ", or "" for none) and
# closes it at its end, in _de_quoted. readline takes a replacement that
# starts with the open quote as a replacement of that quote too: then the
# quote is put before it once more.
_damage_estimator_quote() {
  local text=$1 quote=$2 safe='a-zA-Z0-9_.+@%,=:/-' c j
  case $quote in
    \') _de_quoted="${text//\'/\'\\\'\'}'" ;;
    '"')
      _de_quoted=""
      for ((j = 0; j < ${#text}; j++)); do
        c=${text:j:1}
        case $c in
          '"' | '\' | '$' | '`') _de_quoted+="\\$c" ;;
          '!') _de_quoted+="\"'!'\"" ;;
          *) _de_quoted+=$c ;;
        esac
      done
      _de_quoted+='"'
      ;;
    *)
      if [[ $text == *[!$safe]* ]]; then
        _de_quoted="'${text//\'/\'\\\'\'}'"
      else
        _de_quoted=$text
      fi
      ;;
  esac
  [[ -n $quote && $_de_quoted == "$quote"* ]] && _de_quoted=$quote$_de_quoted
}

# The folder of the line's last --set-ups before "--": 0 and nothing when
# there is none, 1 and the folder, or 2 when it is not known.
_damage_estimator_folder() {
  local i
  _de_folder="" _de_folder_given=0
  for ((i = 2; i < ${#_de_words[@]} - 1; i++)); do
    case ${_de_words[i]} in
      --) break ;;
      --set-ups=*) _de_folder=${_de_words[i]#--set-ups=} _de_folder_given=$((_de_known[i] ? 1 : 2)) ;;
      --set-ups)
        ((i + 1 < ${#_de_words[@]} - 1)) || break
        ((i++))
        _de_folder=${_de_words[i]} _de_folder_given=$((_de_known[i] ? 1 : 2))
        ;;
    esac
  done
}

# The saved names, one a line, as the program lists them (a name holds no tab
# and no line end): the set-ups', or with "enemy" the enemies'.
_damage_estimator_saved() {
  _damage_estimator_folder
  ((_de_folder_given == 2 || ! _de_known[0])) && return
  local -a folder=() lister=(list)
  ((_de_folder_given)) && folder=(--set-ups "$_de_folder")
  [[ $1 == enemy ]] && lister=(enemy list)
  local name mode
  command -- "${_de_words[0]}" "${lister[@]}" "${folder[@]}" </dev/null 2>/dev/null |
    while IFS=$'\t' read -r name mode; do
      [[ -n $name ]] && printf '%s\n' "$name"
    done
}

# Candidates for a set-up argument: a saved name, a mode, or the next field of
# an inline set-up (LABEL=MODE:FIELD=VALUE,...) or of a what-if
# (NAME,FIELD=VALUE,...: every field, the saved set-up's mode not asked for).
_damage_estimator_set_up() {
  local word=$1 body mode head last field fields
  if [[ $word != *:* && $word == *,* ]]; then
    last=${word##*,}
    [[ $last == *=* ]] && return
    for field in $_damage_estimator_fields_bow; do
      [[ $field == "$last"* ]] && printf '%s\n' "${word%"$last"}$field="
    done
  elif [[ $word == *:* ]]; then
    body=${word#*:}
    head=${word%%:*}
    mode=${head##*=}
    case $mode in
      weapon) fields=$_damage_estimator_fields_weapon ;;
      bow) fields=$_damage_estimator_fields_bow ;;
      *) return ;;
    esac
    last=${body##*,}
    [[ $last == *=* ]] && return
    for field in $fields; do
      [[ $field == "$last"* ]] && printf '%s\n' "${word%"$last"}$field="
    done
  else
    _damage_estimator_saved
    printf '%s\n' weapon: bow:
  fi
}

# Candidates for an enemy (--enemy, enemy save): a saved name, or ac= to
# write one inline.
_damage_estimator_enemy() {
  _damage_estimator_saved enemy
  printf '%s\n' ac=
}

# Candidates for the enemies of --vs: after the list's last comma, an enemy
# (the list before it kept); the list may end there or go on.
_damage_estimator_enemies() {
  local word=$1 head="" name
  [[ $word == *,* ]] && head=${word%,*},
  while IFS= read -r name; do
    printf '%s\n' "$head$name"
  done < <(_damage_estimator_enemy)
}

# The words of a list that start with WORD, one a line.
_damage_estimator_starting() {
  local word=$1 item
  local -a items
  read -r -a items <<<"$2"
  for item in "${items[@]}"; do
    [[ $item == "$word"* ]] && printf '%s\n' "$item"
  done
}

_damage_estimator() {
  local -a _de_words _de_known
  local _de_quote _de_region _de_quoted _de_folder _de_folder_given
  _damage_estimator_parse "${COMP_LINE:0:COMP_POINT}"
  local position=$((${#_de_words[@]} - 1))
  local cur=${_de_words[position]} prev=${_de_words[position - 1]}
  local command=""
  if ((position > 1)); then
    case " $_damage_estimator_commands " in
      *" ${_de_words[1]} "*) command=${_de_words[1]} ;;
    esac
  fi
  # enemy's own commands: "enemy save", ...
  if [[ $command == enemy ]] && ((position > 2)); then
    case " $_damage_estimator_enemy_commands " in
      *" ${_de_words[2]} "*) command="enemy ${_de_words[2]}" ;;
    esac
  fi

  COMPREPLY=()
  # A word the shell would expand is not completed here.
  ((_de_known[position])) || return 0
  local -a candidates=()
  local nospace=""
  case $prev in
    --y-scale) mapfile -t candidates < <(_damage_estimator_starting "$cur" "$_damage_estimator_scales") ;;
    --format)
      local formats=$_damage_estimator_formats
      case $command in
        explain) formats="text json markdown" ;;
        allocate) formats="text csv json markdown" ;;
        race | break-even) formats="text csv json markdown" ;;
      esac
      mapfile -t candidates < <(_damage_estimator_starting "$cur" "$formats")
      ;;
    --goal)
      mapfile -t candidates < <(_damage_estimator_starting "$cur" "$_damage_estimator_goals")
      [[ ${candidates[*]} == kill-within- ]] && nospace=1
      ;;
    --figure)
      local figures=$_damage_estimator_figures
      [[ $command == compare ]] && figures=$_damage_estimator_versus_figures
      mapfile -t candidates < <(_damage_estimator_starting "$cur" "$figures")
      [[ ${candidates[*]} == kill-within- ]] && nospace=1
      ;;
    --enemy) mapfile -t candidates < <(_damage_estimator_enemy) ;;
    --vs)
      mapfile -t candidates < <(_damage_estimator_enemies "$cur")
      nospace=1
      ;;
    # Files and folders as bash completes them for any command.
    --output | -o | --clock-record | --clock-replay)
      compopt -o default 2>/dev/null
      return 0
      ;;
    --set-ups)
      compopt -o dirnames 2>/dev/null
      return 0
      ;;
    --enemy-hp | --ac | --save-as | --baseline | --range) return 0 ;;
    *)
      if [[ $cur == -* ]]; then
        mapfile -t candidates < <(_damage_estimator_starting "$cur" "$(_damage_estimator_options "$command")")
      elif ((position == 1)); then
        mapfile -t candidates < <(_damage_estimator_starting "$cur" "$_damage_estimator_commands")
      elif [[ $command == enemy ]] && ((position == 2)); then
        mapfile -t candidates < <(_damage_estimator_starting "$cur" "$_damage_estimator_enemy_commands")
      else
        local -a positional=()
        local i
        for ((i = 2; i < position; i++)); do
          case ${_de_words[i]} in
            --set-ups | --format | --figure | --y-scale | --goal | --output | -o | --enemy-hp | --baseline | --enemy | --ac | --vs | --range) ((i++)) ;;
            -*) ;;
            *) positional+=("${_de_words[i]}") ;;
          esac
        done
        # enemy's commands count their arguments after their own name.
        [[ $command == "enemy "* ]] && positional=("${positional[@]:1}")
        case $command in
          "enemy show" | "enemy remove")
            ((${#positional[@]} == 0)) && mapfile -t candidates < <(_damage_estimator_saved enemy)
            ;;
          "enemy save")
            ((${#positional[@]} == 1)) && mapfile -t candidates < <(_damage_estimator_enemy)
            ;;
          show | remove)
            ((${#positional[@]} == 0)) && mapfile -t candidates < <(_damage_estimator_saved)
            ;;
          save)
            ((${#positional[@]} == 1)) && mapfile -t candidates < <(_damage_estimator_set_up "$cur")
            ;;
          compare | race)
            mapfile -t candidates < <(_damage_estimator_set_up "$cur")
            ;;
          break-even)
            # The field, then the two set-ups.
            if ((${#positional[@]} == 0)); then
              mapfile -t candidates < <(_damage_estimator_starting "$cur" "$_damage_estimator_fields_bow")
            elif ((${#positional[@]} <= 2)); then
              mapfile -t candidates < <(_damage_estimator_set_up "$cur")
            fi
            ;;
          explain)
            ((${#positional[@]} == 0)) && mapfile -t candidates < <(_damage_estimator_set_up "$cur")
            ;;
          allocate)
            # N, then the fields (each one after a comma), then the set-up.
            if ((${#positional[@]} == 1)); then
              local field head=""
              [[ $cur == *,* ]] && head=${cur%,*},
              for field in $_damage_estimator_fields_bow; do
                [[ $head$field == "$cur"* ]] && candidates+=("$head$field")
              done
            elif ((${#positional[@]} == 2)); then
              mapfile -t candidates < <(_damage_estimator_set_up "$cur")
            fi
            ;;
          sweep)
            # A field for the range, and after it the set-ups or a second
            # range (a map).
            if ((${#positional[@]} > 0)); then
              mapfile -t candidates < <(_damage_estimator_set_up "$cur")
            fi
            if ((${#positional[@]} < 2)); then
              local field
              for field in $_damage_estimator_fields_bow; do
                [[ $field == "$cur"* ]] && candidates+=("$field=")
              done
            fi
            ;;
        esac
      fi
      ;;
  esac

  # Each candidate that starts with the word, as the shell text that replaces
  # readline's part of it.
  local before=${cur:0:_de_region} c
  for c in "${candidates[@]}"; do
    [[ -n $c && $c == "$cur"* ]] || continue
    _damage_estimator_quote "${c:${#before}}" "$_de_quote"
    COMPREPLY+=("$_de_quoted")
    [[ $c == *[:=] || $c == *, ]] && nospace=1
  done
  if [[ -n $nospace ]] && type compopt &>/dev/null; then
    compopt -o nospace 2>/dev/null
  fi
  return 0
}

complete -F _damage_estimator damage-estimator
