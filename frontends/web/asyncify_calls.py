#!/usr/bin/env python3
"""The functions of the page's program that can be on the stack while it waits.

The program waits (the game's sleeps and its waits for a key) by unwinding its
stack with Asyncify and winding it again later: every function that can be on
the stack then must be instrumented, the others need not be. Emscripten counts
each `invoke_*` import, through which every call that may throw goes, as one
that may wait, which instruments nearly every function; this script follows
the calls instead, in the linked program (wasm-dis's text of it):

- a direct call, to its function;
- an `invoke_*` call, to the function of the table entry it is given, or to
  every function of the table with its signature when the entry is not a
  constant;
- an indirect call (`call_indirect`), to every function of the table with its
  type (the only ones a call of that type can reach).

A function can be on the stack while the program waits when it can reach one
of the imports that wait: those the build gives (ASYNCIFY_IMPORTS) and the
ones emscripten counts by itself (DEFAULT_ASYNCIFY_IMPORTS of its emcc.py,
EMCC_PY, or the one beside the emcc on the PATH). WASM_DIS names binaryen's
wasm-dis (else the one on the PATH).

  asyncify_calls.py list PROGRAM.wasm PROGRAM.js OUT IMPORT...
      PROGRAM.wasm linked with its functions' names (--profiling-funcs) and
      every function instrumented: writes OUT, the functions' names one to a
      line (emscripten's -sASYNCIFY_ONLY=@OUT).
  asyncify_calls.py check PROGRAM.wasm PROGRAM.js IMPORT...
      PROGRAM.wasm linked with that list: fails unless every function that
      can be on the stack while it waits is instrumented (reads Asyncify's
      state), so that a list that misses one (a function the optimiser made,
      a name that did not match) fails the build instead of the game.

PROGRAM.js is the linker's runtime, which names the program's imports and
exports. Exit code 0, or 1 with the reason.
"""
import ast
import os
import re
import shutil
import subprocess
import sys
import tempfile


def fail(message):
    print(f"asyncify_calls.py: {message}", file=sys.stderr)
    sys.exit(1)


def leb(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def function_names(wasm):
    """The names of the name section, by function index (raw, as the linker wrote them)."""
    data = open(wasm, "rb").read()
    at, names = 8, {}
    while at < len(data):
        section = data[at]
        size, at = leb(data, at + 1)
        end = at + size
        if section == 0:
            length, inner = leb(data, at)
            if data[inner:inner + length] == b"name":
                inner += length
                while inner < end:
                    kind = data[inner]
                    size, inner = leb(data, inner + 1)
                    if kind == 1:
                        count, k = leb(data, inner)
                        for _ in range(count):
                            index, k = leb(data, k)
                            length, k = leb(data, k)
                            names[index] = data[k:k + length].decode("utf-8")
                            k += length
                    inner += size
        at = end
    return names


def default_waiting_imports():
    source = os.environ.get("EMCC_PY")
    if not source:
        emcc = shutil.which("emcc")
        if not emcc:
            fail("no EMCC_PY, and emcc is not on the PATH: cannot read emscripten's own waiting imports")
        source = os.path.join(os.path.dirname(os.path.realpath(emcc)), "emcc.py")
    tree = ast.parse(open(source, encoding="utf-8").read())
    for node in tree.body:
        if isinstance(node, ast.Assign) and any(getattr(t, "id", "") == "DEFAULT_ASYNCIFY_IMPORTS" for t in node.targets):
            return [name.split(".")[-1] for name in ast.literal_eval(node.value)]
    fail(f"{source} has no DEFAULT_ASYNCIFY_IMPORTS")


def signature(text):
    params = " ".join(" ".join(p.split()) for p in re.findall(r"\(param (?:\$\S+ )?([^()]*)\)", text))
    results = " ".join(re.findall(r"\(result ([^()]*)\)", text))
    return params, results


def read_program(wasm, glue):
    with tempfile.TemporaryDirectory() as work:
        text_file = os.path.join(work, "program.wat")
        subprocess.run([os.environ.get("WASM_DIS", "wasm-dis"), wasm, "-o", text_file], check=True)
        wat = open(text_file, encoding="utf-8", errors="replace").read()
    runtime = open(glue, encoding="utf-8").read()
    # The runtime's names of the imports ("G": _syn_js_sleep) and exports.
    library = re.search(r"asmLibraryArg\s*=\s*\{([^}]*)\}", runtime)
    if not library:
        fail(f"{glue} names no imports (asmLibraryArg)")
    import_names = {field: name.lstrip("_") for field, name in re.findall(r'"?([\w$]+)"?\s*:\s*([\w$]+)', library.group(1))}
    export_names = {field: name.lstrip("_") for name, field in
                    re.findall(r'Module\["([\w$]+)"\]\s*=\s*Module\["asm"\]\["([\w$]+)"\]', runtime)}

    imports = []  # the function imports' names, by index
    for field, name in re.findall(r'\(import "[^"]*" "([^"]*)" \(func \$([^\s()]+)', wat):
        imports.append((name, import_names.get(field, field)))
    functions = re.split(r"\n \(func \$", wat)[1:]
    order, bodies, types = [], {}, {}
    for name, _ in imports:
        order.append(name)
    for header_and_body in functions:
        name, rest = header_and_body.split(" ", 1) if " " in header_and_body.split("\n", 1)[0] else (
            header_and_body.split("\n", 1)[0], header_and_body.split("\n", 1)[1])
        header = rest.split("\n", 1)[0]
        order.append(name)
        bodies[name] = rest
        types[name] = signature(re.sub(r"\(type \$\S+\)", "", header))
    for name, text in re.findall(r'\(import "[^"]*" "[^"]*" \(func \$([^\s()]+)((?: \([^()]*\))*)\)\)', wat):
        types[name] = signature(text)
    table = {}
    for offset, entries in re.findall(r"\(elem (?:\$\S+ )?\(i32\.const (\d+)\)((?: \$\S+)+)\)", wat):
        for i, entry in enumerate(entries.split()):
            table[int(offset) + i] = entry[1:]
    if " (elem " in wat and not table:
        fail("the table's entries are not where they were expected")
    type_signatures = {name: signature(text) for name, text in re.findall(r"\n \(type \$(\S+) \(func([^\n]*)\)\)", wat)}
    exports = {field: func for field, func in re.findall(r'\(export "([^"]*)" \(func \$(\S+)\)\)', wat)}
    return wat, imports, order, bodies, types, table, type_signatures, exports, export_names


def waiting_functions(program, waiting):
    _, imports, _, bodies, types, table, type_signatures, _, _ = program
    by_signature = {}
    for entry in table.values():
        by_signature.setdefault(types.get(entry), set()).add(entry)
    letters = {"v": "", "i": "i32", "j": "i64", "f": "f32", "d": "f64"}
    invokes = {name: js for name, js in imports if js.startswith("invoke_")}
    calls = {}
    for name, body in bodies.items():
        called = set(re.findall(r"\((?:call|return_call) \$(\S+?)[\s)]", body))
        for invoke, target in re.findall(r"\(call \$(\S+?)\s+\((i32\.const -?\d+|[^\s)]+)", body):
            if invoke not in invokes:
                continue
            if target.startswith("i32.const"):
                entry = table.get(int(target.split()[1]))
                if entry:
                    called.add(entry)
            else:
                code = invokes[invoke][len("invoke_"):]
                wanted = (" ".join(letters[c] for c in code[1:]), letters[code[0]])
                called |= by_signature.get(wanted, set())
        for kind in re.findall(r"\((?:call_indirect|return_call_indirect) (?:\$\S+ )?\(type \$(\S+)\)", body):
            if kind not in type_signatures:
                fail(f"an indirect call of the unknown type {kind}")
            called |= by_signature.get(type_signatures[kind], set())
        calls[name] = called
    callers = {}
    for name, called in calls.items():
        for callee in called:
            callers.setdefault(callee, set()).add(name)
    targets = [name for name, js in imports if any(re.fullmatch(w.replace("*", ".*"), js) for w in waiting)]
    if not targets:
        fail("the program imports none of the functions that wait")
    found, stack = set(), list(targets)
    while stack:
        for caller in callers.get(stack.pop(), ()):
            if caller not in found:
                found.add(caller)
                stack.append(caller)
    return found


def main():
    if len(sys.argv) < 5 or sys.argv[1] not in ("list", "check"):
        fail(__doc__)
    mode, wasm, glue = sys.argv[1:4]
    rest = sys.argv[4:]
    out = rest.pop(0) if mode == "list" else None
    waiting = rest + default_waiting_imports()
    program = read_program(wasm, glue)
    found = waiting_functions(program, waiting)
    if mode == "list":
        names = function_names(wasm)
        order = program[2]
        index = {name: i for i, name in enumerate(order)}
        # emcc reads '.', '#' and '?' of a listed name as ' ', '&' and ',':
        # those are listed as binaryen's wildcard '*' (which may instrument a
        # function more, never one less).
        listed = sorted(re.sub(r"[.#?]", "*", names.get(index[name], name)) for name in found)
        if any("\n" in name for name in listed):
            fail("a function's name cannot be listed")
        with open(out, "w", encoding="utf-8") as file:
            file.write("".join(name + "\n" for name in listed))
        print(f"asyncify_calls.py: {len(listed)} of {len(program[3])} functions can be on the stack while "
              f"{os.path.basename(wasm)} waits")
        return 0
    wat, exports, export_names = program[0], program[7], program[8]
    start_unwind = [field for field, name in export_names.items() if name == "asyncify_start_unwind"]
    if not start_unwind or start_unwind[0] not in exports:
        fail(f"{wasm} is not instrumented by Asyncify (no asyncify_start_unwind)")
    state = re.search(r"\(global\.set \$(\S+)", program[3][exports[start_unwind[0]]])
    if not state:
        fail("Asyncify's state is not where it was expected")
    reads_state = re.compile(r"\(global\.get \$" + re.escape(state.group(1)) + r"\)")
    missing = sorted(name for name in found if not reads_state.search(program[3][name]))
    names = function_names(wasm)
    if missing:
        index = {name: i for i, name in enumerate(program[2])}
        fail(f"{len(missing)} functions that can be on the stack while the program waits are not instrumented: " +
             ", ".join(names.get(index[m], m) for m in missing[:10]))
    instrumented = sum(1 for body in program[3].values() if reads_state.search(body))
    print(f"asyncify_calls.py: {os.path.basename(wasm)}: the {len(found)} functions that can be on the stack while "
          f"it waits are instrumented ({instrumented} read Asyncify's state)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
