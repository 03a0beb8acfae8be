#!/usr/bin/env bash
# scripts/check-alone on a small tree of its own: a library whose batch hides a missing include
# (b.cpp calls Name() and compiles only after a.cpp in one batch), a header that compiles only
# after something else included <string>, and headers included through others, to see what a
# change since a base revision selects.
. "$(dirname "$0")/checks.sh"
cxx="$(command -v c++ || command -v g++)"
# The fixture's commits, whatever the machine's git knows of its user.
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@localhost GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@localhost
export GIT_CONFIG_NOSYSTEM=1 HOME="$work"

tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/lib" "$tree/build/lib" "$tree/extra"
cp "$root/scripts/check-alone" "$tree/scripts/"
cd "$tree" || exit 1
printf '#pragma once\n#include <string>\nstd::string Name();\n' >lib/names.h
printf '#pragma once\n#include "lib/names.h"\ninline std::string Wrapped() { return "(" + Name() + ")"; }\n' >lib/wrap.h
printf '#pragma once\nstd::string Twice();\n' >lib/needs_string.h
printf '#include "lib/names.h"\nstd::string Name() { return "a"; }\n' >lib/a.cpp
printf 'std::string Other() { return Name() + "b"; }\n' >lib/b.cpp
printf '#include <string>\nstd::string Plain() { return "c"; }\n' >lib/c.cpp
printf '#include "wrap.h"\nstd::string Shown() { return Wrapped(); }\n' >lib/d.cpp
# A header found only through an include folder the target of f.cpp has, and lib's others lack.
printf '#pragma once\ninline int Extra() { return 1; }\n' >extra/only_here.h
printf '#pragma once\n#include <only_here.h>\ninline int UsesExtra() { return Extra(); }\n' >lib/uses_extra.h
printf '#include "lib/uses_extra.h"\nint F() { return UsesExtra(); }\n' >lib/f.cpp
printf '/build/\n' >.gitignore
# The unity batch of a.cpp and b.cpp (as the build writes it), and c.cpp, d.cpp and f.cpp (its
# target's include folders with extra/) compiled alone.
printf '#include "%s/lib/a.cpp"\n#include "%s/lib/b.cpp"\n' "$tree" "$tree" >build/lib/unity_0.cxx
{
  printf '[\n'
  printf '{"directory": "%s/build", "command": "%s -I%s -std=c++20 -Wall -Werror -o lib/unity_0.o -c %s/build/lib/unity_0.cxx", "file": "%s/build/lib/unity_0.cxx"},\n' \
    "$tree" "$cxx" "$tree" "$tree" "$tree"
  for s in c d f; do
    extra=""
    [ "$s" = f ] && extra="-I$tree/extra"
    printf '{"directory": "%s/build", "command": "%s -I%s %s -std=c++20 -Wall -Werror -o lib/%s.o -c %s/lib/%s.cpp", "file": "%s/lib/%s.cpp"}' \
      "$tree" "$cxx" "$tree" "$extra" "$s" "$tree" "$s" "$tree" "$s"
    [ "$s" = f ] && printf '\n' || printf ',\n'
  done
  printf ']\n'
} >build/compile_commands.json
git init -q -b base-line . && git add -A && git commit -qm base && git branch -q base

# The batch itself compiles: what check-alone finds, the build does not.
if ! "$cxx" -I"$tree" -std=c++20 -Wall -Werror -fsyntax-only build/lib/unity_0.cxx; then
  fail fixture "the batch does not compile"
fi

run() { out="$("$tree/scripts/check-alone" -j 2 "$@" 2>&1)"; status=$?; }

# The whole tree: the source the batch hid and the header needing <string> first fail, by name;
# a header compiles with the flags of a source including it.
run
expect whole_tree 1 "$status" "$out" \
  "MUST|--- lib/b.cpp does not compile alone:" "MUST|--- lib/needs_string.h does not compile alone:" \
  "NOT|--- lib/a.cpp" "NOT|--- lib/c.cpp" "NOT|--- lib/d.cpp" "NOT|--- lib/names.h" "NOT|--- lib/wrap.h" "NOT|--- lib/uses_extra.h" "NOT|--- lib/f.cpp"
grep -q "^check-alone: 5 sources and 4 headers compiled alone, 2 failed: " <<<"$out" || fail whole_tree "no count line"

# Only the named folder or file.
run lib/c.cpp lib/d.cpp
expect named_files 0 "$status" "$out" "NOT|does not compile alone"

# What a change since the base selects (--list): the changed files, and every file including a
# changed header, directly or through another header; nothing else.
list_case() {
  local name="$1" change="$2" want="$3"
  git checkout -q -B "case_$name" base
  eval "$change"
  out="$("$tree/scripts/check-alone" --base base --list 2>&1)"
  status=$?
  local got
  got="$(sort <<<"$out" | grep -v '^$' | tr '\n' ' ')"
  expect "$name" 0 "$status" "$got" "IS|$want"
  git stash -q -u 2>/dev/null; git checkout -q base
}
list_case source_changed 'echo "// x" >>lib/c.cpp' 'lib/c.cpp '
list_case header_changed 'echo "// x" >>lib/names.h' 'lib/a.cpp lib/d.cpp lib/names.h lib/wrap.h '
list_case header_through_another 'echo "// x" >>lib/wrap.h' 'lib/d.cpp lib/wrap.h '
list_case committed_and_new 'echo "// x" >>lib/c.cpp && git commit -qam c && printf "#include \"lib/wrap.h\"\n" >lib/e.h' \
  'lib/c.cpp lib/e.h '
list_case nothing_changed 'true' ''

# A build folder never configured.
out="$("$tree/scripts/check-alone" --build "$work/none" 2>&1)"
expect no_build_folder 1 $? "$out" "NOT|compiled alone,"
grep -q "compile_commands.json not found" <<<"$out" || fail no_build_folder "not told"

finish check_alone_test
