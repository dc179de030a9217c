#!/usr/bin/env bash
# orvanel-cli's reference is its man page: every command and subcommand the program's own
# usage lines name, and every option they give, is in the man page's synopsis, and every
# command has its line in the README's short table, so the three cannot drift apart.
# Usage: reference_test.sh ORVANEL_CLI SOURCE_DIR
set -euo pipefail
cli=$1
source=$2
# The synopsis as it reads, roff's \- made plain.
synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH DESCRIPTION/p' "$source/packaging/orvanel-cli.1" |
           sed 's/\\-/-/g')
readme=$(sed -n '/^## orvanel-cli/,/^## [^o]/p' "$source/README.md")
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

commands=$("$cli" 2>&1 </dev/null | sed -n 's/.*commands://p') || true
[[ -n $commands ]] || { echo "FAIL: orvanel-cli named no commands" >&2; exit 1; }
for command in $commands; do
    usage=$("$cli" "$command" 2>&1 </dev/null) || true
    [[ $usage == Usage:* ]] || fail "\"orvanel-cli $command\" printed no usage: $usage"
    grep -q "\`$command[ \`]" <<<"$readme" || fail "the README's table has no line for $command"
    # "store list [...] | store append ..." names the subcommands; a command without any
    # is named alone.
    forms=$(grep -oE "(orvanel-cli |\| )$command( [a-z]+)?" <<<"$usage" | sed 's/^orvanel-cli //; s/^| //')
    while read -r form; do
        [[ -z $form ]] && continue
        grep -qE "^\.B orvanel-cli $form( |$)" <<<"$synopsis" ||
            fail "the man page's synopsis lacks \"orvanel-cli $form\""
    done <<<"$forms"
    for option in $(grep -oE -- "--[a-z-]+" <<<"$usage" | sort -u); do
        grep -q -- "$option" <<<"$synopsis" ||
            fail "the man page's synopsis lacks $option of $command"
    done
done
[[ $failures -eq 0 ]] || exit 1
echo "the man page and the README name every command and option: $commands"
