# bash completion for damage-estimator.
#
# Saved set-up names are read from the set-ups folder at completion time (the
# program is never run): --set-ups DIR on the line, else
# $DAMAGE_ESTIMATOR_SET_UPS, else $XDG_CONFIG_HOME/damage-estimator, else
# ~/.config/damage-estimator.

_damage_estimator_commands="compare sweep save list show remove"
_damage_estimator_fields_weapon="str min max req-str ac blow pierce"
_damage_estimator_fields_bow="str agi min max req-str req-agi ac blow pierce"
_damage_estimator_formats="text csv json svg"
_damage_estimator_figures="expected p5 p50 p95 zero-chance hits-to-kill kill-within-"

_damage_estimator_options() {
  case $1 in
    "") echo "--exact --histogram --enemy-hp --clock-record --clock-replay --save-as --set-ups --help --version" ;;
    compare) echo "--enemy-hp --format --output --set-ups --help" ;;
    sweep) echo "--figure --enemy-hp --format --output --set-ups --help" ;;
    save) echo "--force --set-ups --help" ;;
    list | show | remove) echo "--set-ups --help" ;;
  esac
}

_damage_estimator_folder() {
  local i
  for ((i = 1; i < ${#_de_words[@]}; i++)); do
    case ${_de_words[i]} in
      --set-ups=*) echo "${_de_words[i]#--set-ups=}"; return ;;
      --set-ups) echo "${_de_words[i + 1]}"; return ;;
    esac
  done
  if [[ -n ${DAMAGE_ESTIMATOR_SET_UPS-} ]]; then
    echo "$DAMAGE_ESTIMATOR_SET_UPS"
  elif [[ -n ${XDG_CONFIG_HOME-} ]]; then
    echo "$XDG_CONFIG_HOME/damage-estimator"
  else
    echo "$HOME/.config/damage-estimator"
  fi
}

_damage_estimator_saved() {
  local folder file name
  folder=$(_damage_estimator_folder)
  [[ -d $folder ]] || return
  for file in "$folder"/*.toml; do
    [[ -f $file ]] || continue
    name=${file##*/}
    name=${name%.toml}
    [[ $name == .* ]] && continue
    printf '%s\n' "$name"
  done
}

# Candidates for a set-up argument: a saved name, a mode, or the next field of
# an inline set-up (LABEL=MODE:FIELD=VALUE,...).
_damage_estimator_set_up() {
  local word=$1 body mode head last field
  if [[ $word == *:* ]]; then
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

_damage_estimator() {
  local line=${COMP_LINE:0:COMP_POINT}
  # The word being completed as the program will see it: bash splits at ':'
  # and '=' too, which the inline set-ups are full of.
  local -a _de_words
  read -r -a _de_words <<<"$line"
  local cur=""
  [[ $line != *[[:space:]] ]] && cur=${_de_words[${#_de_words[@]} - 1]} && unset '_de_words[${#_de_words[@]}-1]'
  local prev=${_de_words[${#_de_words[@]} - 1]}
  local position=${#_de_words[@]}
  local command=""
  if ((position > 1)); then
    case " $_damage_estimator_commands " in
      *" ${_de_words[1]} "*) command=${_de_words[1]} ;;
    esac
  fi

  local -a candidates=()
  local nospace=""
  case $prev in
    --format) mapfile -t candidates < <(compgen -W "$_damage_estimator_formats" -- "$cur") ;;
    --figure)
      mapfile -t candidates < <(compgen -W "$_damage_estimator_figures" -- "$cur")
      [[ ${candidates[*]} == kill-within- ]] && nospace=1
      ;;
    --output | --clock-record | --clock-replay) mapfile -t candidates < <(compgen -f -- "$cur") ;;
    --set-ups) mapfile -t candidates < <(compgen -d -- "$cur") ;;
    --enemy-hp | --save-as) ;;
    *)
      if [[ $cur == -* ]]; then
        mapfile -t candidates < <(compgen -W "$(_damage_estimator_options "$command")" -- "$cur")
      elif ((position == 1)); then
        mapfile -t candidates < <(compgen -W "$_damage_estimator_commands" -- "$cur")
      else
        local -a positional=()
        local i
        for ((i = 2; i < position; i++)); do
          case ${_de_words[i]} in
            --set-ups | --format | --figure | --output | --enemy-hp) ((i++)) ;;
            -*) ;;
            *) positional+=("${_de_words[i]}") ;;
          esac
        done
        case $command in
          show | remove)
            ((${#positional[@]} == 0)) && mapfile -t candidates < <(compgen -W "$(_damage_estimator_saved)" -- "$cur")
            ;;
          save)
            ((${#positional[@]} == 1)) && mapfile -t candidates < <(_damage_estimator_set_up "$cur" | grep -F -- "$cur" | grep -v '^$')
            ;;
          compare)
            mapfile -t candidates < <(_damage_estimator_set_up "$cur")
            ;;
          sweep)
            if ((${#positional[@]} == 0)); then
              local field
              for field in $_damage_estimator_fields_bow; do
                [[ $field == "$cur"* ]] && candidates+=("$field=")
              done
            else
              mapfile -t candidates < <(_damage_estimator_set_up "$cur")
            fi
            ;;
        esac
      fi
      ;;
  esac

  # Keep only what starts with the word, then hand bash the part after its
  # own last word break.
  local -a matches=()
  local c
  for c in "${candidates[@]}"; do
    [[ -n $c && $c == "$cur"* ]] && matches+=("$c")
  done
  local breaks=${COMP_WORDBREAKS//[\"\'[:space:]]/}
  local cut=$cur
  cut=${cut%"${cut##*[$breaks]}"}
  [[ $cur == *[$breaks]* ]] || cut=""
  COMPREPLY=()
  for c in "${matches[@]}"; do
    COMPREPLY+=("${c#"$cut"}")
    [[ $c == *[:=] || $c == *, ]] && nospace=1
  done
  if [[ -n $nospace ]] && type compopt &>/dev/null; then
    compopt -o nospace 2>/dev/null
  fi
  return 0
}

complete -o default -F _damage_estimator damage-estimator
