# What zsh's completion offers for a command line typed so far, one match per line, sorted.
#   zsh -f zsh-complete.zsh COMPLETION_FOLDER LINE
# Completion runs only inside the line editor of an interactive shell, so an interactive zsh is
# started in a pseudo-terminal (zsh/zpty) with the completion folder first on its fpath; LINE and a
# Tab are typed, and every match added to the list is written out between markers as it is added.
# The terminal echoes what is typed before the line editor reads it, so no marker is typed as it
# is printed: "vt2-$((1))done" is echoed as typed and printed as vt2-1done.
zmodload zsh/zpty || exit 2
folder=$1 line=$2
zpty vt2 zsh -f -i
zpty -w vt2 "PS1='' RPROMPT=''; unsetopt zle_bracketed_paste 2>/dev/null; setopt no_beep"
zpty -w vt2 "fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
# Every match as it is added; -O, -A and -D only fill arrays, they add nothing to the list.
zpty -w vt2 'compadd() { if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi;
  local -a added; builtin compadd -A added "$@"; (( $#added )) || return 1;
  local one; for one in $added; do print -rn -- "<vt2-m""atch>$one</vt2-m""atch>" >/dev/tty; done;
  builtin compadd "$@"; }'
zpty -w vt2 "zstyle ':completion:*' list-prompt ''; zstyle ':completion:*' select-prompt ''"
zpty -w vt2 'print vt2-$((1))ready'
zpty -r -m vt2 out '*vt2-1ready*' || exit 3
zpty -n -w vt2 "$line"$'\t'
zpty -n -w vt2 $'\C-u''print vt2-$((1))done'$'\n'
output=
while zpty -r vt2 chunk; do
  output+=$chunk
  [[ $output == *vt2-1done* ]] && break
done
zpty -d vt2
print -r -- "$output" | grep -ao '<vt2-match>[^<]*</vt2-match>' | sed -E 's#</?vt2-match>##g' | sort -u
