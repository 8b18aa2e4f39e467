#!/usr/bin/env bash
# `make bench`: every benchmark of bench/ on SQLite and on PostgreSQL (a private server is
# started and stopped, as for the tests), then one table of the ratios with their goals and
# the CPU time of both sides. A path over its goal is a measurement, never a failure.
# SCALE (1 by default, up to 4) is the generated university's size in multiples of today's;
# BENCHES names the benchmarks to run (e.g. "gradetabs fees"; all of them by default, the
# registration week only when named or when all run). The SQLite university of each scale is
# kept in BUILD/bench-data/scale-N while its generator is unchanged, with the log of the last
# run of that scale (last-run.txt); the PostgreSQL one is generated afresh on each run.
# OGRIS_BENCH_RUNS sets the runs per side.
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
scale=${SCALE:-1}
case "$scale" in 1|2|3|4) ;; *) echo "SCALE must be 1 to 4, not '$scale'" >&2; exit 2 ;; esac
all="core dersnot students grading graduation documents intake relgrade medical fees courseforms courserel gradetabs transcripts diploma supplement courserows courselists"
benches=${BENCHES:-$all regweek}
data="$build/bench-data/scale-$scale"
log="$data/last-run.txt"
mkdir -p "$data" "$data/runtime"
chmod 700 "$data/runtime"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$data/runtime}

stamp=$(cat "$root"/app/demo/*.cpp "$root"/app/demo/*.h "$root"/*/demo_*.cpp "$root"/core/db/schema/*.tables | sha1sum | cut -c1-16)
if [ "$(cat "$data/sqlite.stamp" 2>/dev/null)" != "$stamp" ]; then
  rm -rf "$data/sqlite"
fi
mkdir -p "$data/sqlite"

pgdir="/tmp/ogris-bench-pg-$(echo "$build" | md5sum | cut -c1-10)"
trap 'bash "$root/scripts/pgtest.sh" stop "$pgdir"' EXIT
bash "$root/scripts/pgtest.sh" start "$pgdir" || { echo "PostgreSQL did not start" >&2; exit 1; }
pg=(postgresql 127.0.0.1 "$(cat "$pgdir/port")" postgres postgres)

: > "$log"
echo "== university of scale $scale" | tee -a "$log"
for name in $all; do
  case " $benches " in *" $name "*) ;; *) continue ;; esac
  b="$build/bench/bench_$name"
  [ -x "$b" ] || continue
  echo "== bench_$name" | tee -a "$log"
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$b" --scale "$scale" "$data/sqlite" "${pg[@]}" 2>&1 | tee -a "$log" \
    || echo "bench_$name stopped early" | tee -a "$log"
  [ -f "$data/sqlite/ogr.sqlite" ] && echo "$stamp" > "$data/sqlite.stamp"
done

# The registration week: 32 desks and the unit's stores on a small university of its own on
# each engine; its PASS/FAIL lines are checks, printed with the rest.
if [ -x "$build/bench/bench_regweek" ] && case " $benches " in *" regweek "*) true ;; *) false ;; esac; then
  echo "== bench_regweek" | tee -a "$log"
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_regweek" "$data/sqlite" "${pg[@]}" 2>&1 | tee -a "$log" \
    || echo "bench_regweek: a check FAILED" | tee -a "$log"
fi

echo
echo "Medians of paired runs, each in a fresh process; wall time in ms, CPU in ms (program and database server);"
echo "peak: the largest resident memory of the program's process (ours | bare) in MB; pairs: paired runs (more for short paths);"
echo "last: what the bare side does."
printf '%-11s %-50s %9s %9s %9s %9s %7s %7s %11s %5s  %s\n' engine path ours cpu bare cpu ratio goal peak pairs 'bare side'
grep -P '^RESULT\t' "$log" | sort -s -t$'\t' -k2,2r | while IFS=$'\t' read -r _ engine path ours ocpu bare bcpu ratio goal state opeak bpeak what pairs _; do
  mark="     "; [ "$state" = OVER ] && mark=" OVER"
  printf '%-11s %-50s %9s %9s %9s %9s %7s %7s%s %5s|%-5s %5s  %s\n' "$engine" "$path" "$ours" "$ocpu" "$bare" "$bcpu" "$ratio" "<= $goal" "$mark" "$opeak" "$bpeak" "$pairs" "$what"
done
exit 0
