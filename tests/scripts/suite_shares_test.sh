#!/usr/bin/env bash
# cmake/GTestSuites.cmake judged on a test program of its own making (a shell script that lists
# suites as GoogleTest lists them) and a file of seconds: which ctest entries it writes, the
# cases each share's filter names, and what each share costs.
. "$(dirname "$0")/checks.sh"

# Long: ten cases, three of them with figures of their own; Even: six alike; Bounded: six cases, at
# most two a share; Short: under a share's seconds; Off: a disabled case among others.
cat >"$work/program" <<'EOF'
#!/bin/sh
printf 'Long.\n'
for c in A B C D E F G H I J; do printf '  %s\n' "$c"; done
printf 'Even.\n'
for c in E0 E1 E2 E3 E4 E5; do printf '  %s\n' "$c"; done
printf 'Bounded.\n'
for c in B0 B1 B2 B3 B4 B5; do printf '  %s\n' "$c"; done
printf 'Short.\n  One\n  Two\n'
printf 'Off.\n  O1\n  DISABLED_O2\n  O3\n  O4\n'
printf 'Typed/Kind/0.  # TypeParam = int\n  T1\n  T2\n'
EOF
chmod +x "$work/program"
cat >"$work/times.txt" <<'EOF'
Long 100
Even 60
Bounded 30 2
Short 10
Off 60
Typed/Kind/0 55
Long.C 30
Long.G 25
Long.I 20
EOF
if ! cmake -D "TEST_EXECUTABLE=$work/program" -D "TEST_WORKING_DIR=$work" -D "TEST_ENVIRONMENT=X=1" \
  -D "CTEST_FILE=$work/suites.cmake" -D "DISCOVERY_TIMEOUT=30" -D "SUITE_TIMES=$work/times.txt" \
  -P "$root/cmake/GTestSuites.cmake" >"$work/cmake.log" 2>&1; then
  cat "$work/cmake.log"
  fail cmake "cmake/GTestSuites.cmake failed"
  finish suite_shares_test
  exit
fi

# "entry filter cost" a line, in the file's order.
awk '
  /^add_test\(/ {
    match($0, /^add_test\(\[==\[[^]]*\]==\]/); name = substr($0, 14, RLENGTH - 17)
    match($0, /--gtest_filter=[^]]*/); filter[name] = substr($0, RSTART + 15, RLENGTH - 15); order[++n] = name
  }
  /^set_tests_properties\(/ {
    match($0, /^set_tests_properties\(\[==\[[^]]*\]==\]/); name = substr($0, 26, RLENGTH - 29)
    match($0, /COST [0-9]+/); cost[name] = substr($0, RSTART + 5, RLENGTH - 5)
  }
  END { for (i = 1; i <= n; ++i) print order[i], filter[order[i]], cost[order[i]] }
' "$work/suites.cmake" >"$work/entries"

check() { expect "$1" 0 0 "$2" "IS|$3"; }
# The entries of a suite, "name=filter=cost" each, space-separated.
entries_of() { awk -v s="$1" '$1 == s || index($1, s "/") == 1 { printf "%s%s=%s=%s", (n++ ? " " : ""), $1, $2, $3 }' "$work/entries"; }
# Each case of `suite` named by the filters of its shares, sorted, with the times it is named.
named_cases() {
  awk -v s="$1" 'index($1, s "/") == 1 { n = split($2, c, ":"); for (i = 1; i <= n; ++i) print c[i] }' "$work/entries" |
    sort | uniq -c | awk '{ printf "%s%s×%s", (n++ ? " " : ""), $2, $1 }'
}
# The share of `suite` whose filter names `case`.
share_of() { awk -v s="$1" -v c="$1.$2" 'index($1, s "/") == 1 && index(":" $2 ":", ":" c ":") { print $1 }' "$work/entries"; }

# Every case of a split suite in exactly one share, a disabled one in none.
check "Long: each case in one share" "$(named_cases Long)" \
  "Long.A×1 Long.B×1 Long.C×1 Long.D×1 Long.E×1 Long.F×1 Long.G×1 Long.H×1 Long.I×1 Long.J×1"
check "Off: each enabled case in one share" "$(named_cases Off)" "Off.O1×1 Off.O3×1 Off.O4×1"
check "Typed/Kind/0: its cases by their suite's whole name" "$(named_cases Typed/Kind/0)" \
  "Typed/Kind/0.T1×1 Typed/Kind/0.T2×1"
# The long cases each in a share of its own, and the short cases (the 25 s left of the suite's 100,
# 3.571 s each) to the share that costs least: the share of the 20 s case takes one, the empty
# share six.
check "Long: the long cases in shares of their own" \
  "$(share_of Long C) $(share_of Long G) $(share_of Long I)" "Long/1-of-4 Long/2-of-4 Long/3-of-4"
check "Long: its shares" "$(entries_of Long)" \
  "Long/1-of-4=Long.C=30 Long/2-of-4=Long.G=25 Long/3-of-4=Long.I:Long.J=24 Long/4-of-4=Long.A:Long.B:Long.D:Long.E:Long.F:Long.H=22"
# Cases of equal cost go round the shares in the program's order.
check "Even: round the shares" "$(entries_of Even)" \
  "Even/1-of-3=Even.E0:Even.E3=20 Even/2-of-3=Even.E1:Even.E4=20 Even/3-of-3=Even.E2:Even.E5=20"
# At most two a share: three shares where the seconds alone would make two.
check "Bounded: at most two a share" "$(entries_of Bounded)" \
  "Bounded/1-of-3=Bounded.B0:Bounded.B3=10 Bounded/2-of-3=Bounded.B1:Bounded.B4=10 Bounded/3-of-3=Bounded.B2:Bounded.B5=10"
# A suite of under a share's seconds is one entry for the whole suite.
check "Short: one entry" "$(entries_of Short)" "Short=Short.*=10"
# Every share runs with the program's environment and no sharding of gtest's own.
check "no gtest sharding" "$(grep -c 'GTEST_TOTAL_SHARDS' "$work/suites.cmake")" "0"
check "the environment given" "$(grep -c 'ENVIRONMENT \[==\[X=1\]==\]' "$work/suites.cmake")" \
  "$(grep -c '^set_tests_properties' "$work/suites.cmake")"

finish suite_shares_test
