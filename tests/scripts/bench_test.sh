#!/usr/bin/env bash
# scripts/bench judged on benches of its own making: a build folder whose build.ninja "compiles"
# each bench from a small shell program (or fails to, like a source that no longer compiles).
# Each case names the benches to run, the status scripts/bench must end with, and lines its
# summary must hold or must not hold.
. "$(dirname "$0")/checks.sh"

# A build folder in $1 with these benches: met (its target met), missed (a figure past its
# target), different (a result unlike its baseline's), crash (ends with status 3 having printed
# one figure), broken (its source does not compile; an older program of it is still in the
# folder, and must not be run).
make_build() {
  local dir="$1"
  mkdir -p "$dir/src" "$dir/bench"
  printf 'echo "figure 1 (target <= 2: met)"\n' >"$dir/src/met.sh"
  printf 'echo "figure 3 (target <= 2: MISSED)"\necho "figure 1 (target <= 2: met)"\n' >"$dir/src/missed.sh"
  printf 'echo "rows: DIFFERENT from the baseline"\n' >"$dir/src/different.sh"
  printf 'echo "figure 1 (target <= 2: met)"\nexit 3\n' >"$dir/src/crash.sh"
  printf 'echo "an older build of the broken bench ran"\n' >"$dir/bench/bench_broken"
  chmod +x "$dir/bench/bench_broken"
  touch -d '1 hour ago' "$dir/bench/bench_broken"
  printf 'this does not compile\n' >"$dir/src/broken.sh"
  {
    printf 'rule make\n  command = mkdir -p bench && { printf "#!/bin/sh\\n"; cat $in; } > $out && chmod +x $out\n'
    printf 'rule fail\n  command = echo "$in:1: error: expected a bench"; false\n'
    for b in met missed different crash; do
      printf 'build bench/bench_%s: make src/%s.sh\nbuild bench_%s: phony bench/bench_%s\n' "$b" "$b" "$b" "$b"
    done
    printf 'build bench/bench_broken: fail src/broken.sh\nbuild bench_broken: phony bench/bench_broken\n'
  } >"$dir/build.ninja"
  # What scripts/build and cmake --build read of a configured folder.
  printf 'CMAKE_PROJECT_NAME:STATIC=benches\nCMAKE_GENERATOR:INTERNAL=Ninja\nCMAKE_MAKE_PROGRAM:FILEPATH=%s\nCMAKE_HOME_DIRECTORY:INTERNAL=%s\nESTATE_WERROR:BOOL=ON\n' \
    "$(command -v ninja)" "$dir" >"$dir/CMakeCache.txt"
}

# case NAME STATUS "MUST|LINE" ... "NOT|LINE" ... -- BENCH...
check_case() {
  local name="$1" want_status="$2"
  shift 2
  local expectations=()
  while [ "$1" != "--" ]; do
    expectations+=("$1")
    shift
  done
  shift
  local dir="$work/$name"
  make_build "$dir"
  local out status=0
  out="$(BUILD_DIR="$dir" BENCH_OFFICE="$dir/office" "$root/scripts/bench" "$@" 2>&1)" || status=$?
  expect "$name" "$want_status" "$status" "$out" "${expectations[@]}"
}

check_case every_target_met 0 "MUST|missed: none" -- met
check_case a_figure_missed 1 "MUST|missed: 1" "MUST|bench_missed: figure 3 (target <= 2: MISSED)" \
  "NOT|bench_met:" -- met missed
check_case a_result_different 1 "MUST|bench_different: rows: DIFFERENT from the baseline" -- different met
check_case a_bench_failing 1 "MUST|bench_crash failed: status 3" -- crash met
check_case a_bench_not_compiling 1 "MUST|bench_broken failed: not built (see $work/a_bench_not_compiling/bench-build.log)" \
  "MUST|missed: 2" "MUST|bench_missed: figure 3 (target <= 2: MISSED)" "NOT|an older build of the broken bench ran" \
  "MUST|src/broken.sh:1: error: expected a bench" -- broken missed
check_case no_such_bench 1 "MUST|bench_nosuch failed: not built (see $work/no_such_bench/bench-build.log)" -- nosuch
check_case every_miss_named 1 "MUST|missed: 4" "MUST|bench_missed: figure 3 (target <= 2: MISSED)" \
  "MUST|bench_different: rows: DIFFERENT from the baseline" "MUST|bench_crash failed: status 3" \
  "MUST|bench_broken failed: not built (see $work/every_miss_named/bench-build.log)" -- met missed different crash broken

# Without names: every bench of bench/ (none of them in the made folder, so each is named as not
# built), but bench_office and bench_make_templates.
by_default=()
for src in "$root"/bench/*.cpp; do
  b="$(basename "$src" .cpp)"
  case "$b" in
    office | make_templates) by_default+=("NOT|bench_$b failed") ;;
    *) by_default+=("MUST|bench_$b failed: not built (see $work/every_bench_by_default/bench-build.log)") ;;
  esac
done
check_case every_bench_by_default 1 "${by_default[@]}" --

# Every bench of bench/ is named where a reader looks for it: in the README's Benchmarks section
# and in docs/building.md's Benches section (its table, not the figures of a run below it).
section() {  # FILE HEADING: the lines from the heading to the next heading
  awk -v h="$2" '$0 == h { on = 1; next } on && /^#/ { exit } on' "$1"
}
readme="$(section "$root/README.md" "## Benchmarks")"
building="$(section "$root/docs/building.md" "## Benches")"
unnamed=()
for src in "$root"/bench/*.cpp; do
  b="$(basename "$src" .cpp)"
  grep -qF "\`$b\`" <<<"$readme" || grep -qF "bench_$b" <<<"$readme" || unnamed+=("README.md: $b")
  grep -qF "\`bench_$b\`" <<<"$building" || grep -qF "\`bench_$b " <<<"$building" || unnamed+=("docs/building.md: bench_$b")
done
expect every_bench_named_in_the_docs 0 0 "$(printf '%s\n' "${unnamed[@]}")" "IS|"

finish bench_test
