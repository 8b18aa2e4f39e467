#!/usr/bin/env bash
# `make bench-growth`: how every path grows with the university. Runs the benchmarks
# (scripts/bench.sh) on the generated university of scale 1 and of scale 2, both engines,
# and prints one table: each path's time and peak memory (the program's side: the median
# time and the largest peak of its runs) at both scales, their ratios, the path's growth
# class (bench/benchkit.h, growthOf) and its goal; beside them the growth of its CPU time and of
# the bare side's time (what the same rows took by the most direct means), which tell growth
# from a loaded machine's noise. A path over its goal is marked OVER: a
# finding to explain, never a failure.
#
#   bench-growth.sh [BUILD]                      runs both scales, then the table
#   bench-growth.sh --compare LOG-1 LOG-2        the table of two finished logs of bench.sh
#
# BENCHES restricts the run to some benchmarks (e.g. BENCHES="gradetabs fees"), so that it can
# be run in parts: each benchmark's log of each scale is kept in BUILD/bench-data/scale-N/growth/
# (NAME.txt), and the table covers every benchmark kept there, each by its latest run (remove
# the folders to start afresh).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = --compare ]; then
  [ $# -eq 3 ] || { echo "usage: $0 --compare LOG-1 LOG-2" >&2; exit 2; }
  one=$2 two=$3
else
  build=$(cd "${1:-build}" && pwd)
  export BENCHES=${BENCHES:-core dersnot students grading graduation documents intake relgrade medical fees courseforms courserel gradetabs transcripts diploma supplement courserows courselists}
  for scale in 1 2; do
    SCALE=$scale bash "$root/scripts/bench.sh" "$build" || exit 1
    kept="$build/bench-data/scale-$scale/growth"
    mkdir -p "$kept"
    awk -v kept="$kept" '/^== bench_/ { out = kept "/" substr($2, 7) ".txt" } out != "" { print > out }' \
      "$build/bench-data/scale-$scale/last-run.txt"
  done
  one=$(mktemp) two=$(mktemp)
  trap 'rm -f "$one" "$two"' EXIT
  cat "$build"/bench-data/scale-1/growth/*.txt > "$one"
  cat "$build"/bench-data/scale-2/growth/*.txt > "$two"
fi
for f in "$one" "$two"; do
  [ -r "$f" ] || { echo "no log $f" >&2; exit 1; }
done

echo
echo "Growth from the university of scale 1 to that of scale 2 (twice the students of every unit and department group)."
echo "Time: median wall time of the program's side in ms; peak: its largest resident memory in MB."
echo "Cpu: the ratio of the program's CPU time (its process and the database server's); bare: the ratio of the bare side's time."
echo "Goals: fixed (its rows do not grow) time and peak <= 1.2; scaled (a run over a unit, a group or the university) time <= 2.1, peak <= 1.1."
awk -F'\t' -v one="$one" '
  function goal(class, what) {
    if (class == "fixed") return 1.2
    if (class == "scaled") return what == "time" ? 2.1 : 1.1
    return 0
  }
  function ratio(a, b) { return a > 0 ? b / a : 0 }
  $1 == "RESULT" {
    key = $2 "\t" $3
    if (FILENAME == one) {
      if (!(key in time1)) order[n++] = key
      time1[key] = $4; cpu1[key] = $5; peak1[key] = $11; bare1[key] = $6; class[key] = ($15 == "" ? "-" : $15)
    } else {
      if (!(key in time1) && !(key in time2)) order[n++] = key
      time2[key] = $4; cpu2[key] = $5; peak2[key] = $11; bare2[key] = $6
      if ($15 != "") class[key] = $15
    }
  }
  END {
    printf "%-11s %-52s %9s %9s %6s %5s %7s %7s %6s %-7s %-13s %5s  %s\n", "engine", "path", "time 1x", "time 2x", "ratio", "cpu", "peak 1x", "peak 2x", "ratio", "class", "goal t / peak", "bare", ""
    for (i = 0; i < n; i++) {
      k = order[i]; split(k, f, "\t")
      c = class[k]
      g = c == "fixed" ? "<= 1.2 / 1.2" : c == "scaled" ? "<= 2.1 / 1.1" : "-"
      if (!(k in time1) || !(k in time2)) {
        printf "%-11s %-52s %9s %9s %6s %5s %7s %7s %6s %-7s %-13s %5s  %s\n", f[1], f[2], (k in time1) ? time1[k] : "-", (k in time2) ? time2[k] : "-",
               "-", "-", (k in time1) ? peak1[k] : "-", (k in time2) ? peak2[k] : "-", "-", c, g, "-", (k in time1) ? "not run at 2x" : "not run at 1x"
        continue
      }
      rt = ratio(time1[k], time2[k]); rp = ratio(peak1[k], peak2[k])
      mark = ""
      if (goal(c, "time") > 0 && rt > goal(c, "time")) mark = "OVER time"
      if (goal(c, "peak") > 0 && rp > goal(c, "peak")) mark = mark == "" ? "OVER peak" : "OVER time, peak"
      if (c == "-") mark = "no growth class"
      printf "%-11s %-52s %9s %9s %6.2f %5.2f %7s %7s %6.2f %-7s %-13s %5.2f  %s\n", f[1], f[2], time1[k], time2[k], rt, ratio(cpu1[k], cpu2[k]),
             peak1[k], peak2[k], rp, c, g,
             ratio(bare1[k], bare2[k]), mark
    }
  }' "$one" "$two"
exit 0
