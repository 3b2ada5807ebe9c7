#!/bin/sh
# Test processes for `make sanitize`: the job count given (by default one per processor, as
# tools/cpu_count.sh counts them), but no more than memory allows. An instrumented interpreter
# grows to about 1.5 GiB, so each process is given 2.5 GiB of the machine's memory, or of its
# container's limit (cgroup v2 memory.max, or v1 memory.limit_in_bytes) where that is lower:
# past it the kernel kills a worker in the middle of a test.
PER_JOB_KIB=$((2560 * 1024))
cpus=${1:-$("$(dirname "$0")/cpu_count.sh")}
memory=$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo)
limit=
if [ -r /sys/fs/cgroup/memory.max ]; then
    limit=$(cat /sys/fs/cgroup/memory.max)
elif [ -r /sys/fs/cgroup/memory/memory.limit_in_bytes ]; then
    limit=$(cat /sys/fs/cgroup/memory/memory.limit_in_bytes)
fi
case "$limit" in
    '' | max) ;;
    *) [ $((limit / 1024)) -lt "$memory" ] && memory=$((limit / 1024)) ;;
esac
jobs=$((memory / PER_JOB_KIB))
[ "$jobs" -lt 1 ] && jobs=1
[ "$jobs" -gt "$cpus" ] && jobs=$cpus
echo "$jobs"
