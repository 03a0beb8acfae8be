#!/usr/bin/env bash
# scripts/on-x-display: the command runs on a server of its own that a window manager already
# manages, gets its arguments and DISPLAY, and its exit status is the script's; the server is gone
# after it. A server or window manager that does not start ends the script with a message naming
# it (soon, not after the wait's bound), without the command; a missing tool skips it (77).
set -u
root="$(cd "$(dirname "$0")/../.." && pwd)"
script="$root/scripts/on-x-display"
for tool in Xvfb xdotool openbox xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: needs $tool"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# expect NAME WANTED_STATUS STATUS TEXT PATTERN...: each pattern an extended regular expression
# the text must hold, or must not hold when it begins with "NOT|".
expect() {
  local name="$1" want="$2" got="$3" text="$4"
  shift 4
  local bad=""
  [ "$got" = "$want" ] || bad="exit status $got, not $want"
  for pattern in "$@"; do
    if [[ $pattern == NOT\|* ]]; then
      grep -Eq -- "${pattern#NOT|}" <<<"$text" && bad="$bad; holds '${pattern#NOT|}'"
    else
      grep -Eq -- "$pattern" <<<"$text" || bad="$bad; lacks '$pattern'"
    fi
  done
  if [ -n "$bad" ]; then
    echo "$name: ${bad#; }"
    echo "--- its output:"
    echo "$text"
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
}

# A process known by its number and its start (the clock tick it started at, the 22nd field of its
# stat), so that a later process given the same number is not taken for it; and the X server a
# process started (its child of that name). Each stat is read by the shell itself: a program
# started for each of a loaded machine's thousand processes took minutes.
cat >"$work/processes" <<'EOF'
process_identity() {
  local stat fields
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  read -r -a fields <<<"${stat##*) }"
  echo "$1 ${fields[19]}"
}
server_of() {
  local stat line fields
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    [[ $line == *"(Xvfb) "* ]] || continue
    read -r -a fields <<<"${line##*) }"
    [ "${fields[1]}" = "$1" ] && process_identity "${line%% *}"
  done
}
EOF
source "$work/processes"

# The command: what it was given and saw, then the exit status it was told to end with. It notes
# its display, a mark of its own it leaves on the display's root window, and the server there (the
# one the script started: the child of the command's parent).
{
  echo '#!/usr/bin/env bash'
  echo "source '$work/processes'"
  cat <<'EOF'
echo "display [$DISPLAY] platform [$QT_QPA_PLATFORM] args [$1|$2]"
xprop -root _NET_SUPPORTING_WM_CHECK
xprop -root -f _TEST_MARK 8s -set _TEST_MARK "mark $$"
echo "$DISPLAY $$ $(server_of "$PPID")" >"$3"
exit "$4"
EOF
} >"$work/command"
chmod +x "$work/command"

start=$SECONDS
# Into a file, not a pipe: a server left running would hold a pipe open, and the test with it.
"$script" "$work/command" "two words" "" "$work/display" 3 >"$work/out" 2>&1
status=$?
out="$(cat "$work/out")"
expect runs_managed 3 "$status" "$out" '^display \[:[0-9]+\] platform \[xcb\] args \[two words\|\]$' \
  '_NET_SUPPORTING_WM_CHECK\(WINDOW\): window id'
read -r display mark server started <"$work/display" 2>/dev/null
if [ -n "${started:-}" ]; then
  # The server ended with the script: its process is gone, and nobody answers on its display as
  # that server. The number is free for the next server at once: another test's server, started
  # meanwhile, may answer there (without the mark).
  gone="$(xprop -display "$display" -root _TEST_MARK 2>&1)"
  if grep -q "\"mark $mark\"" <<<"$gone"; then
    echo "server_gone: $display still answers as the command's server: $gone"
    failures=$((failures + 1))
  elif [ "$(process_identity "$server")" = "$server $started" ]; then
    echo "server_gone: the server of $display (process $server) still runs"
    failures=$((failures + 1))
  else
    passed=$((passed + 1))
  fi
else
  echo "server_gone: the command named no server ($(cat "$work/display" 2>/dev/null))"
  failures=$((failures + 1))
fi
out="$("$script" "$work/command" a b "$work/display" 0 2>&1)"
expect passes_zero 0 $? "$out" 'args \[a\|b\]'

# A tool that does not start, found first on the PATH: it says why on its standard error and
# exits; the script tells it with what the tool said, soon after the tool ended (counted from
# there: the real server started before the window manager may take long on a loaded machine),
# and does not run the command.
tool_fails() {
  local name="$1" tool="$2" said="$3" told="$4"
  rm -rf "$work/bin"
  mkdir -p "$work/bin"
  printf '#!/usr/bin/env bash\necho "%s" >&2\ndate +%%s >"%s"\nexit 1\n' "$said" "$work/bin/ended" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
  out="$(PATH="$work/bin:$PATH" "$script" "$work/command" a b "$work/display" 0 2>&1)"
  expect "$name" 1 $? "$out" "$told" "$said" 'NOT|^display'
  local ended
  ended="$(cat "$work/bin/ended" 2>/dev/null)"
  if [ -z "$ended" ]; then
    echo "$name: the failing $tool never ran"
    failures=$((failures + 1))
  elif (($(date +%s) - ended >= 20)); then
    echo "$name: told $(($(date +%s) - ended)) s after $tool ended"
    failures=$((failures + 1))
  fi
}
tool_fails server_fails Xvfb "no screens found here" 'Xvfb did not start'
tool_fails manager_fails openbox "cannot manage this screen" 'window manager did not start'

# The real server telling its display number in two writes a second apart (a busy machine may stop
# the script between two bytes of the line as well): the number is read whole.
mkdir -p "$work/slow"
cat >"$work/slow/Xvfb" <<EOF
#!/usr/bin/env bash
args=()
for arg in "\$@"; do
  [ "\${args[-1]:-}" = -displayfd ] && arg=6
  args+=("\$arg")
done
exec 6> >(read -r n; printf '%s' "\${n:0:1}" >&3; sleep 1; printf '%s\n' "\${n:1}" >&3)
exec "$(command -v Xvfb)" "\${args[@]}"
EOF
chmod +x "$work/slow/Xvfb"
out="$(PATH="$work/slow:$PATH" "$script" "$work/command" a b "$work/display" 0 2>&1)"
expect number_in_two_writes 0 $? "$out" '^display \[:[0-9]+\] platform \[xcb\] args \[a\|b\]$'

# A PATH holding every tool the script calls but xdotool.
mkdir -p "$work/some"
for tool in bash env mktemp mkfifo cat rm stdbuf Xvfb openbox xprop; do ln -s "$(command -v "$tool")" "$work/some/$tool"; done
out="$(PATH="$work/some" "$script" "$work/command" a b "$work/display" 0 2>&1)"
expect tool_missing 77 $? "$out" 'skipped case: .*needs xdotool' 'NOT|^display'

echo "on_x_display_test: ${passed} passed, ${failures} failed ($((SECONDS - start)) s)"
[ "$failures" = 0 ]
