# What the scripts' tests share (sourced, not run): the tree's root, a scratch folder removed at
# the end, the counts of passed and failed cases, and the check of one case's status and output.
set -u
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# expect NAME WANTED_STATUS STATUS OUTPUT "MUST|LINE"... "NOT|TEXT"... "IS|TEXT"
# LINE: a whole line of the output; NOT: no line holds TEXT; IS: the whole output is TEXT.
# Counts the case as passed or failed; a failed one prints why and the output.
expect() {
  local name="$1" want_status="$2" status="$3" out="$4" ok=1 e
  shift 4
  [ "$status" = "$want_status" ] || { echo "$name: status $status, expected $want_status"; ok=0; }
  for e in "$@"; do
    case "$e" in
      MUST\|*) grep -qxF -- "${e#*|}" <<<"$out" || { echo "$name: no line \"${e#*|}\""; ok=0; } ;;
      NOT\|*) ! grep -qF -- "${e#*|}" <<<"$out" || { echo "$name: the output holds \"${e#*|}\""; ok=0; } ;;
      IS\|*) [ "$out" = "${e#*|}" ] || { printf '%s:\n  wanted: %s\n  found:  %s\n' "$name" "${e#*|}" "$out"; ok=0; } ;;
      *) echo "$name: no kind of check in \"$e\""; ok=0 ;;
    esac
  done
  if [ "$ok" = 1 ]; then
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
    printf -- '---- %s: the output\n%s\n----\n' "$name" "$out"
  fi
}

# fail NAME WHY: a case that failed before its output could be checked.
fail() {
  echo "$1: $2"
  failures=$((failures + 1))
}

# finish TEST: the summary line; the status is 0 when no case failed.
finish() {
  echo "$1: $passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
