#!/usr/bin/env python3
"""No coroutine of the programs keeps the address of a thread's own data
(a thread_local, errno) across a suspension. The runtime resumes a coroutine
on whichever worker is free: an address taken before a co_await and used
after it names the data of the thread the coroutine ran on before, which
that thread goes on using beside it. clang 16 makes such code at -O2 where
the source reads the thread's data anew each time (a loop around a
co_await whose frame Asio's frame cache hands out), so the check reads the
machine code, not the source.

A resume function (clang's "[clone .resume]") keeps only what lives across
a suspension in its coroutine's frame; everything else stays in registers or
on the stack. The check follows each thread-local address the function
takes (%fs:0x0, __tls_get_addr, __errno_location) through the registers it
is copied to, and fails on a store of it anywhere but the stack.

Needs TOVRIN_BINARY_DIR (the release build folder) for the programs, and
TOVRIN_CXX (with TOVRIN_CXX_FLAGS) for the case that shows the fault."""

import os
import re
import subprocess
import tempfile
import unittest

BINARY_DIR = os.environ.get("TOVRIN_BINARY_DIR", "")
CXX = os.environ.get("TOVRIN_CXX", "clang++")
CXX_FLAGS = os.environ.get("TOVRIN_CXX_FLAGS", "-std=c++2b").split()
CASE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "coroutine_thread_state", "loop_read.cpp")

# The programs the package ships, as the release build makes them.
PROGRAMS = ["core/tovrin-page-server", "desktop/tovrin-launcher"]

# Resume functions of coroutines: clang's, and g++'s.
RESUME = re.compile(r"\[clone \.(resume|actor)\]$")
FUNCTION = re.compile(r"^[0-9a-f]+ <(.*)>:$")
INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):\s+(\S+)\s*(.*)$")
# Calls that give the calling thread's data.
THREAD_CALLS = ("__tls_get_addr", "__errno_location")
CALLER_SAVED = {"rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11"}
# How many instructions an address is followed for.
FOLLOWED = 32


def register(operand):
    """The 64-bit register an operand names ('%eax' -> 'rax'), or None."""
    match = re.fullmatch(r"%(?:(r\d+)[dwb]?|[re]([a-z]{2}))", operand)
    if not match:
        return None
    return match.group(1) or "r" + match.group(2)


def operands(text):
    """The operands of an instruction, split at commas outside parentheses."""
    text = text.split("#")[0].split("<")[0].strip()
    return [part.strip() for part in re.split(r",(?![^(]*\))", text) if part.strip()]


def memory_base(operand):
    """The registers a memory operand is addressed by, or None for a register or a constant."""
    match = re.search(r"\(([^)]*)\)", operand)
    if not match or operand.startswith("%fs:"):
        return None
    return {register(part.strip()) for part in match.group(1).split(",") if part.strip().startswith("%")}


def kept_addresses(lines):
    """The instructions that store a thread-local address where it outlives
    the call: [(the instruction that took it, the store)]."""
    found = []
    for start, (_, mnemonic, args) in enumerate(lines):
        ops = operands(args)
        if mnemonic in ("mov", "movq", "add") and ops[:1] == ["%fs:0x0"] and len(ops) == 2 and register(ops[1]):
            held = {register(ops[1])}
        elif mnemonic.startswith("call") and any(name in args for name in THREAD_CALLS):
            held = {"rax"}
        else:
            continue
        for address, op, text in lines[start + 1:start + 1 + FOLLOWED]:
            if not held:
                break
            ops = operands(text)
            if op.startswith("jmp") or op.startswith("ret"):
                break
            if op.startswith("call"):
                held -= CALLER_SAVED
                continue
            if len(ops) != 2:
                continue
            source, target = ops
            if op.startswith("lea"):
                source_held = bool((memory_base(source) or set()) & held)
            else:
                source_held = register(source) in held
            target_register = register(target)
            if target_register is None:
                base = memory_base(target)
                if register(source) in held and base is not None and "rsp" not in base:
                    found.append((lines[start], (address, op, text)))
                continue
            if op.startswith("cmp") or op.startswith("test"):
                continue
            if op in ("add", "sub") and target_register in held:
                continue
            if source_held and (op.startswith("mov") or op.startswith("lea") or op in ("add", "sub")):
                held.add(target_register)
            else:
                held.discard(target_register)
    return found


def coroutine_findings(path):
    """({resume function: [(taken, stored)...]}, how many resume functions)."""
    run = subprocess.run(["objdump", "-d", "--no-show-raw-insn", "-C", path],
                         capture_output=True, text=True, check=True)
    findings = {}
    resumes = 0
    name, lines = None, []

    def close():
        nonlocal resumes
        if name and RESUME.search(name):
            resumes += 1
            kept = kept_addresses(lines)
            if kept:
                findings[name] = kept

    for line in run.stdout.splitlines():
        match = FUNCTION.match(line)
        if match:
            close()
            name, lines = match.group(1), []
            continue
        match = INSTRUCTION.match(line)
        if match:
            lines.append(match.groups())
    close()
    return findings, resumes


def report(findings):
    return "\n".join(f"{name[:160]}: {taken[1]} {taken[2]} at {taken[0]}, kept by {stored[1]} {stored[2]}"
                     for name, kept in sorted(findings.items()) for taken, stored in kept[:2])


class CoroutineThreadState(unittest.TestCase):
    maxDiff = None

    def test_the_check_finds_the_address_of_asio_s_frame_cache_kept_across_a_co_await(self):
        rows = [
            ("with Asio's frame cache", [], 1),
            ("without it, as the build compiles", ["-DBOOST_ASIO_DISABLE_AWAITABLE_FRAME_RECYCLING"], 0),
        ]
        with tempfile.TemporaryDirectory(prefix="tovrin-coroutine-") as folder:
            for name, flags, expected in rows:
                with self.subTest(name):
                    program = os.path.join(folder, "loop_read")
                    subprocess.run([CXX, *CXX_FLAGS, "-O2", "-pthread", *flags, CASE, "-o", program],
                                   check=True, capture_output=True)
                    findings, resumes = coroutine_findings(program)
                    self.assertGreater(resumes, 0, "the check sees the case's coroutines")
                    drains = [n for n in findings if n.startswith("drain(")]
                    self.assertEqual(len(drains), expected, report(findings) or "no finding")

    def test_no_coroutine_of_the_programs_keeps_a_thread_address_across_a_suspension(self):
        checked = 0
        for program in PROGRAMS:
            path = os.path.join(BINARY_DIR, program)
            with self.subTest(program=program):
                if not os.path.exists(path):
                    self.skipTest(f"{program} is not built")
                findings, resumes = coroutine_findings(path)
                checked += 1
                self.assertGreater(resumes, 100, "the check sees the program's coroutines")
                self.assertEqual(report(findings), "", f"{len(findings)} of {resumes} coroutines of {program}")
        self.assertGreater(checked, 0, f"none of {PROGRAMS} is built in {BINARY_DIR!r}")


if __name__ == "__main__":
    unittest.main()
