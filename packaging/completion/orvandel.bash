# bash completion for the programs of Orvandel, installed once under the name
# of every program in share/bash-completion/completions/. The options come
# from each program's --help, so that they are never listed twice; what an
# option takes and zadanie's commands and kinds are here.

# The task kinds zadanie's commands know (the keywords of a task statement).
_orvandel_kinds="rank determinant inverse system orthogonal charpoly jordan eigenvectors"
_orvandel_zadanie_commands="make show check grade generate solve sheet help"

# The long options a --help text lists, in its table or in its usage lines
# ("[--csv]"), read under the C locale.
_orvandel_options() {
  LC_ALL=C LANGUAGE= "$@" --help 2>/dev/null |
    sed -n -e 's/^ \{1,\}\(-h, \)\{0,1\}\(--[a-z0-9-]\{1,\}\).*/\2/p' \
      -e 's/^\(Usage:\|  or:\) .*\[\(--[a-z0-9-]\{1,\}\).*/\2/p'
}

_orvandel() {
  local cur prev words cword
  _init_completion -n = || return
  local program=${words[0]##*/}

  # What an option takes.
  case $prev in
    --printer | --keys-file | --screen-out | --screen-out-ansi)
      _filedir
      return
      ;;
    --records | --seed | --keys)
      return
      ;;
    --set)
      local keys="fast= printer= printer-cp866= records="
      [[ $program == systutor ]] && keys+=" teacher-code= teacher-code-hash="
      compopt -o nospace
      COMPREPLY=($(compgen -W "$keys" -- "$cur"))
      return
      ;;
  esac

  case $program in
    zadanie)
      local i command=""
      for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} != -* ]] && command=${words[i]} && break
      done
      if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$_orvandel_zadanie_commands --help --version" -- "$cur"))
      elif [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_orvandel_options "${words[0]}" "$command") --help" -- "$cur"))
      elif [[ $command == generate && $prev == generate ]]; then
        COMPREPLY=($(compgen -W "$_orvandel_kinds" -- "$cur"))
      elif [[ $command == help ]]; then
        COMPREPLY=($(compgen -W "$_orvandel_zadanie_commands" -- "$cur"))
      else
        _filedir
      fi
      return
      ;;
    mktask)
      if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "--show --help --version" -- "$cur"))
      else
        _filedir
      fi
      return
      ;;
    printfilter)
      if [[ $cur == /* || ($cur == -* && $cur != --*) ]]; then
        local lead=${cur:0:1}
        COMPREPLY=($(compgen -W "${lead}EPSON ${lead}HP ${lead}ASCII ${lead}PS ${lead}L ${lead}T ${lead}O" -- "$cur"))
        [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == ?[LTO] ]] && compopt -o nospace
        return
      fi
      ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(_orvandel_options "${words[0]}")" -- "$cur"))
    [[ ${COMPREPLY[0]-} == *= ]] && compopt -o nospace
  fi
}

complete -F _orvandel linalg systutor tabcalc students gcdarray faculty printfilter blank \
  zadanie mktask tabulon fracdesk
