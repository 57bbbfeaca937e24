#!/usr/bin/env python3
"""frontends/web/asyncify_calls.py finds every function that can be on the stack while a program waits.

Small programs, assembled with binaryen's wasm-as: `waits` calls the import
that waits, `main` reaches it in one of the ways a call can go (or does not
reach it). The check must fail when `main` can reach the wait and is not
instrumented (does not read Asyncify's state), and pass when it is, or when
it cannot reach the wait; the list must name `main` exactly when it can.

usage: asyncify_calls_test.py SOURCE_DIR    exit 0 pass, 1 fail, 77 skipped (no binaryen)
"""
import os
import shutil
import subprocess
import sys
import tempfile

PROGRAM = """(module
 (type $none (func))
 (type $one (func (param i32)))
 (import "a" "G" (func $sleep (param i32 i32)))
 (import "a" "c" (func $invoke_v (param i32)))
 (global $state (mut i32) (i32.const 0))
 (table $0 4 4 funcref)
 (elem (i32.const 1) $waits $quiet $quiet_one)
 (export "pb" (func $start_unwind))
 (export "m" (func $main))
 (func $start_unwind (param $0 i32) (global.set $state (i32.const 1)))
 (func $waits (drop (global.get $state)) (call $sleep (i32.const 1) (i32.const 0)))
 (func $quiet (nop))
 (func $quiet_one (param $0 i32) (nop))
 (func $main (param $0 i32) %s %s)
)
"""
RUNTIME = 'var asmLibraryArg={"G":_syn_js_sleep,"c":invoke_v};\n' \
          'var _asyncify_start_unwind=Module["_asyncify_start_unwind"]=Module["asm"]["pb"];\n'
INSTRUMENTED = "(drop (global.get $state))"

# How main calls, and whether that can reach the wait.
CASES = [
    ("a direct call", "(call $waits)", True),
    ("an invoke of the waiting function's table entry", "(call $invoke_v (i32.const 1))", True),
    ("an invoke of another entry", "(call $invoke_v (i32.const 2))", False),
    ("an invoke of an entry not known", "(call $invoke_v (local.get $0))", True),
    ("an indirect call of the waiting function's type", "(call_indirect (type $none) (local.get $0))", True),
    ("an indirect call of another type", "(call_indirect (type $one) (i32.const 0) (local.get $0))", False),
    ("no call", "(nop)", False),
]


def main():
    source = sys.argv[1]
    if not shutil.which("wasm-as") or not shutil.which("wasm-dis"):
        print("SKIP: binaryen's wasm-as and wasm-dis are not installed")
        return 77
    script = os.path.join(source, "frontends", "web", "asyncify_calls.py")
    failed = False
    with tempfile.TemporaryDirectory() as work:
        runtime = os.path.join(work, "program.js")
        with open(runtime, "w", encoding="utf-8") as file:
            file.write(RUNTIME)

        def run(*args):
            return subprocess.run([sys.executable, script, *args], capture_output=True, text=True)

        for what, call, reaches in CASES:
            for instrumented in (False, True):
                text = os.path.join(work, "program.wat")
                wasm = os.path.join(work, "program.wasm")
                with open(text, "w", encoding="utf-8") as file:
                    file.write(PROGRAM % (INSTRUMENTED if instrumented else "", call))
                subprocess.run(["wasm-as", "-g", text, "-o", wasm], check=True)
                checked = run("check", wasm, runtime, "syn_js_sleep")
                want_pass = instrumented or not reaches
                if (checked.returncode == 0) != want_pass:
                    failed = True
                    print(f"FAIL: {what}, main {'' if instrumented else 'not '}instrumented: the check "
                          f"{'passed' if checked.returncode == 0 else 'failed'}: {checked.stdout}{checked.stderr}")
                if instrumented:
                    continue
                listing = os.path.join(work, "waits.txt")
                listed = run("list", wasm, runtime, listing, "syn_js_sleep")
                names = open(listing, encoding="utf-8").read().split() if listed.returncode == 0 else []
                if listed.returncode != 0 or ("main" in names) != reaches or "waits" not in names:
                    failed = True
                    print(f"FAIL: {what}: the list is {names}: {listed.stderr}")
    print("FAIL" if failed else f"PASS: {len(CASES)} ways of calling, checked and listed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
