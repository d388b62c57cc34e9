# What the bench scripts share (sourced): a work folder that goes at exit
# with every process started into `pids`, a free loopback port, and the
# fake web service with its sample records.

work=$(mktemp -d)
pids=()
bench_cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap bench_cleanup EXIT

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

# The fake web service on a core: sets fake_port and fake_pid.
start_fake() {  # core
  fake_port=$(free_port)
  taskset -c "$1" build/release/tests/fakes/tovrin-fake-service "$fake_port" >"$work/fake.out" 2>&1 &
  fake_pid=$!
  pids+=("$fake_pid")
  for _ in $(seq 50); do grep -q "sample records" "$work/fake.out" && break; sleep 0.1; done
}
