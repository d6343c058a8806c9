#!/usr/bin/env python3
"""scripts/jobs.sh and the counter it compiles: LV_JOBS when set, else the
cores the process may use, fewer when a cgroup's CPU quota allows fewer.

    jobs_test.py --tool BUILT_COUNTER --script SOURCE/scripts/jobs.sh

The counter built by CMake reads fake cgroup file systems; jobs.sh is run as
test.sh runs it, under a smaller affinity."""

import argparse
import os
import subprocess
import sys
import tempfile


def run(args, env=None, cpus=None):
    return subprocess.run(args, env=env, capture_output=True, text=True,
                          preexec_fn=(lambda: os.sched_setaffinity(0, cpus)) if cpus else None)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--script", required=True)
    opts = parser.parse_args()
    affinity = len(os.sched_getaffinity(0))
    faults = []

    # name, the cgroup list, files under the root, the cores counted
    cases = [
        ("no quota", "0::/job\n", {"job/cpu.max": "max 100000\n"}, affinity),
        ("v2 quota of one core", "0::/job\n", {"job/cpu.max": "100000 100000\n"}, 1),
        ("v2 quota above, a part of a core rounds up", "0::/job/step\n",
         {"job/cpu.max": "50000 100000\n", "job/step/cpu.max": "max 100000\n"}, 1),
        ("v1 quota of one core", "4:cpu,cpuacct:/job\n",
         {"cpu,cpuacct/job/cpu.cfs_quota_us": "100000\n", "cpu,cpuacct/job/cpu.cfs_period_us": "100000\n"}, 1),
        ("quota above the affinity", "0::/\n", {"cpu.max": f"{100000 * (affinity + 2)} 100000\n"}, affinity),
    ]
    for name, listed, files, cores in cases:
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            with open(os.path.join(root, "cgroup"), "w") as f:
                f.write(listed)
            done = run([opts.tool, root, os.path.join(root, "cgroup")])
            if done.returncode or done.stdout.strip() != str(cores):
                faults.append(f"{name}: counted {done.stdout.strip()!r} ({done.stderr.strip()}), not {cores}")

    # An nproc that counts the host's cores, as a container's does: jobs.sh must not ask it.
    host = tempfile.TemporaryDirectory()
    with open(os.path.join(host.name, "nproc"), "w") as f:
        f.write("#!/bin/sh\necho 99\n")
    os.chmod(os.path.join(host.name, "nproc"), 0o755)
    env = {k: v for k, v in os.environ.items() if k != "LV_JOBS"}
    env["PATH"] = host.name + os.pathsep + env.get("PATH", "")
    one_cpu = {min(os.sched_getaffinity(0))}
    # name, LV_JOBS (None: unset), affinity, what jobs.sh prints (None: it fails)
    for name, jobs, cpus, expected in [
        ("the usable cores", None, None, run([opts.tool]).stdout.strip()),
        ("one core of the affinity", None, one_cpu, "1"),
        ("LV_JOBS over the cores", "3", one_cpu, "3"),
        ("LV_JOBS of none", "0", None, None),
        ("LV_JOBS not a number", "four", None, None),
    ]:
        done = run([opts.script], env={**env, **({"LV_JOBS": jobs} if jobs is not None else {})}, cpus=cpus)
        if expected is None:
            if done.returncode == 0:
                faults.append(f"jobs.sh, {name}: printed {done.stdout.strip()!r} and did not fail")
        elif done.returncode or done.stdout.strip() != expected:
            faults.append(f"jobs.sh, {name}: printed {done.stdout.strip()!r} ({done.stderr.strip()}), not {expected}")

    host.cleanup()
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
