#!/bin/sh
# The processors this process may use: those of its affinity mask (nproc), fewer where a
# container's CPU quota (cgroup v2 cpu.max, or v1 cfs quota and period) allows less.
count=$(nproc)
quota=
if [ -r /sys/fs/cgroup/cpu.max ]; then
    read -r limit period < /sys/fs/cgroup/cpu.max
    [ "$limit" != max ] && quota=$(( (limit + period - 1) / period ))
elif [ -r /sys/fs/cgroup/cpu/cpu.cfs_quota_us ] && [ -r /sys/fs/cgroup/cpu/cpu.cfs_period_us ]; then
    limit=$(cat /sys/fs/cgroup/cpu/cpu.cfs_quota_us)
    period=$(cat /sys/fs/cgroup/cpu/cpu.cfs_period_us)
    [ "$limit" -gt 0 ] && quota=$(( (limit + period - 1) / period ))
fi
if [ -n "$quota" ] && [ "$quota" -ge 1 ] && [ "$quota" -lt "$count" ]; then
    count=$quota
fi
echo "$count"
