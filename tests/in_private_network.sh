#!/bin/sh
# Runs a command in a network namespace of its own with only loopback up: nothing it sends
# can leave this machine, and the UDP ports it binds meet no other test's. Works for root
# and, where the system allows user namespaces, for anyone. An X display started outside
# stays reachable through its socket file.
exec unshare -rn sh -c 'ip link set lo up && exec "$@"' sh "$@"
