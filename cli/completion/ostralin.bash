# Bash completion for ostralin: its commands, each command's options, the values --delimiter
# takes, and CSV files for batch.

_ostralin()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local command="" i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        width | impedance | batch)
            command=${COMP_WORDS[i]}
            break
            ;;
        esac
    done

    if [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "width impedance batch --help --version" -- "$cur")
        return
    fi

    local options
    case $command in
    width) options="--z --er --height --t --csv --json --details --refine --thickness --help" ;;
    impedance) options="--er --height --width-mm --width-mil --t --csv --json --details --thickness --help" ;;
    batch) options="--delimiter --details --refine --thickness --help" ;;
    esac

    case $prev in
    --z | --er | --height | --t | --width-mm | --width-mil)
        return # a number, a list or a range: nothing to offer
        ;;
    --delimiter)
        mapfile -t COMPREPLY < <(compgen -W "';' , tab" -- "$cur")
        return
        ;;
    esac

    if [[ $cur == -* || $command != batch ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return
    fi
    compopt -o filenames 2>/dev/null || true
    mapfile -t COMPREPLY < <(compgen -f -X '!*.[cC][sS][vV]' -- "$cur"; compgen -d -- "$cur")
}

complete -F _ostralin ostralin
