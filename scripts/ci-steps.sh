# Sourced by scripts/test: runs CI as timed steps, each against a budget scaled to the machine.
#
#   step NAME SERIAL WORK COMMAND...
# runs COMMAND (a program or a function of the calling script) as the step NAME. Its budget is
# SERIAL seconds that no number of cores shortens plus WORK core-seconds spread over the cores
# (nproc, or NAVAL_CI_CORES). A step over its budget is reported loudly and the run goes on: the
# budgets assume a machine to ourselves, and a shared one can take several times longer with
# nothing wrong. The hard limit is the run's: a step still running 90 minutes (NAVAL_CI_MINUTES)
# after the run began is stopped and the run fails, so no run outlasts that, however few the cores.
#
#   lane NAME FUNCTION ... / join_lanes
# runs FUNCTION (steps of its own) beside the steps that follow; its output goes to
# build/ci/NAME.log and is printed whole when join_lanes waits for it.
#
# Every step writes a line to build/ci/steps.tsv; `summary STATUS` prints them as one table (the
# caller's exit trap: trap 'summary $? || exit $?' EXIT).

ci_dir=build/ci
mkdir -p "$ci_dir"
: >"$ci_dir/steps.tsv"
ci_cores=${NAVAL_CI_CORES:-$(nproc)}
ci_started=$(date +%s)
ci_deadline=$((ci_started + ${NAVAL_CI_MINUTES:-90} * 60))
ci_lanes=()
ci_scaled=""  # what the caller scaled to the cores, for the summary
export ci_dir ci_cores

ci_budget() { echo $(($1 + ($2 + ci_cores - 1) / ci_cores)); }

step() {
  local name=$1 serial=$2 work=$3
  shift 3
  local budget limit started status=0 took cpu
  budget=$(ci_budget "$serial" "$work")
  limit=$((ci_deadline - $(date +%s)))
  if [ "$limit" -le 0 ]; then
    echo "#### step $name NOT RUN: the run has used its ${NAVAL_CI_MINUTES:-90} minutes" >&2
    printf '%s\t-\t%s\t-\tSTOPPED\n' "$name" "$budget" >>"$ci_dir/steps.tsv"
    return 124
  fi
  echo "==== step $name: budget ${budget} s on $ci_cores cores"
  started=$(date +%s.%N)
  # `timeout` signals the step's whole process group (its own: a Ctrl-C at the terminal reaches
  # only this script, which passes it on). The step runs in a shell of its own (a function of the
  # caller reaches it exported), which notes the core time its children used.
  declare -F "$1" >/dev/null && export -f "$1"
  timeout -k 20 "$limit" bash -c 'set -euo pipefail; note=$1; shift; trap "times >\"\$note\"" EXIT; "$@"' \
    step "$ci_dir/$name.cpu" "$@" &
  local pid=$! stopped=0
  trap 'stopped=1; kill -TERM '"$pid"' 2>/dev/null' INT TERM
  while :; do
    status=0
    wait "$pid" || status=$?
    # A signal ends the wait early; the step is then still on its way out.
    kill -0 "$pid" 2>/dev/null || break
  done
  trap - INT TERM
  if [ "$stopped" -eq 1 ]; then
    echo "==== step $name interrupted" >&2
    printf '%s\t-\t%s\t-\tINTERRUPTED\n' "$name" "$budget" >>"$ci_dir/steps.tsv"
    return 130
  fi
  took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.0f", b - a }')
  # `times`: the shell's own user and system time, then its children's ("1m2.500s 0m3.100s").
  cpu=$(awk 'NR == 2 { n = 0; for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); n += t[1] * 60 + t[2] } printf "%.0f", n }' \
    "$ci_dir/$name.cpu" 2>/dev/null)
  local verdict=ok
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    verdict=STOPPED
  elif [ "$status" -ne 0 ]; then
    verdict=FAILED
  elif [ "$took" -gt "$budget" ]; then
    verdict=OVER
  fi
  printf '%s\t%s\t%s\t%s\t%s\n' "$name" "$took" "$budget" "${cpu:-?}" "$verdict" >>"$ci_dir/steps.tsv"
  case $verdict in
    ok) echo "==== step $name: ${took} s of its ${budget} s (${cpu:-?} core-seconds)" ;;
    OVER)
      echo "####################################################################################" >&2
      echo "#### step $name took ${took} s, OVER its budget of ${budget} s on $ci_cores cores" >&2
      echo "#### (${cpu:-?} core-seconds): a busy machine, or find what grew" >&2
      echo "####################################################################################" >&2 ;;
    STOPPED)
      echo "####################################################################################" >&2
      echo "#### step $name STOPPED after ${took} s (its budget: ${budget} s): the run has used its" >&2
      echo "#### ${NAVAL_CI_MINUTES:-90} minutes" >&2
      echo "####################################################################################" >&2 ;;
    FAILED) echo "==== step $name FAILED (status $status) after ${took} s" >&2 ;;
  esac
  return "$status"
}

lane() {
  local name=$1
  shift
  echo "==== lane $name starts beside the steps that follow (its output: $ci_dir/$name.log)"
  (trap - EXIT; "$@") >"$ci_dir/$name.log" 2>&1 &
  ci_lanes+=("$name:$!")
}

join_lanes() {
  local entry name pid failed=0
  for entry in "${ci_lanes[@]}"; do
    name=${entry%%:*}
    pid=${entry##*:}
    local status=0
    wait "$pid" || status=$?
    echo "==== lane $name (status $status):"
    cat "$ci_dir/$name.log"
    [ "$status" -eq 0 ] || failed=1
  done
  ci_lanes=()
  return "$failed"
}

summary() {
  local status=$1 total
  # A lane still running when the run fails beside it is stopped.
  if [ ${#ci_lanes[@]} -gt 0 ]; then
    local entry
    [ "$status" -eq 0 ] || for entry in "${ci_lanes[@]}"; do kill -TERM "${entry##*:}" 2>/dev/null || true; done
    join_lanes || status=1
  fi
  total=$(($(date +%s) - ci_started))
  echo
  echo "CI steps on $ci_cores cores ($ci_scaled):"
  awk -F'\t' 'BEGIN { printf "  %-16s %8s %8s %12s  %s\n", "step", "seconds", "budget", "core-seconds", "" }
              { printf "  %-16s %8s %8s %12s  %s\n", $1, $2, $3, $4, ($5 == "ok" ? "" : $5) }' "$ci_dir/steps.tsv"
  echo "  whole run: ${total} s (steps side by side overlap)"
  if grep -q $'\t''OVER$' "$ci_dir/steps.tsv"; then
    echo "CI: steps OVER their budget: $(awk -F'\t' '$5 == "OVER" { printf "%s ", $1 }' "$ci_dir/steps.tsv")" >&2
  fi
  if [ "$status" -eq 0 ]; then echo "CI: passed"; else echo "CI: FAILED" >&2; fi
  return "$status"
}
