#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads Zuvar's window through AT-SPI, as a screen reader does.

Run inside a D-Bus session with Zuvar started on an X display (see
scripts/atspi-check.sh). Prints the accessible tree, checks the names and
descriptions that nothing on the screen shows, types a bad mass into the
first field, presses Start through its accessible action and reads the
failure box. Exits non-zero on the first difference.
"""
import sys
import threading
import time

import pyatspi


def find_app(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"FAIL: no application '{name}' on the accessibility bus")


def walk(node, depth=0, out=None):
    out = [] if out is None else out
    out.append((depth, node))
    for child in node:
        if child is not None:
            walk(child, depth + 1, out)
    return out


def dump(nodes):
    for depth, node in nodes:
        description = node.description
        line = f"{'  ' * depth}{node.getRoleName()}: {node.name!r}"
        if description:
            line += f" ({description[:100]!r})"
        print(line)


def find(nodes, role, name):
    for _, node in nodes:
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def expect(condition, message):
    if not condition:
        sys.exit(f"FAIL: {message}")
    print(f"ok: {message}")


def main():
    app = find_app("zuvar")
    window = app[0]
    nodes = walk(window)
    dump(nodes)

    chart = find(nodes, "chart", "Graf")
    expect(chart is not None, "the plot is a chart named 'Graf'")
    expect("Osa t" in chart.description, "the plot describes its axes")
    expect(find(nodes, "image", "Pružina") is not None, "the spring picture is an image named 'Pružina'")
    damped = find(nodes, "image", "Vzorce tlumeného kmitání")
    expect(damped is not None and damped.description.startswith("F = −k·x − B·v;"),
           "the damped formula panel is an image with its formulas as text")
    expect(find(nodes, "text", "Výstup") is not None, "Output is named 'Výstup'")
    expect(all(node.name != "Panel1" for _, node in nodes), "Panel1's caption is not announced")
    omega = find(nodes, "text", "Frekv. budící síly Ω")
    expect(omega is not None and "rad/s" in omega.description,
           "the angular frequency's field says its quantity and unit")

    mass = find(nodes, "text", "Hmotnost m [kg]")
    mass.queryEditableText().setTextContents("abc")
    start = find(nodes, "push button", "Start")
    actions = start.queryAction()
    press = next(i for i in range(actions.nActions) if actions.getName(i) == "Press")
    # The press runs Start, whose failure box waits for OK: the call returns
    # only when the box is closed, so it goes in a thread of its own.
    threading.Thread(target=lambda: actions.doAction(press), daemon=True).start()

    deadline = time.time() + 20
    message = None
    while message is None and time.time() < deadline:
        time.sleep(0.3)
        for box in app:
            if box is None or box.getRoleName() not in ("dialog", "alert"):
                continue
            for _, node in walk(box):
                if node.getRoleName() == "label" and "floating point" in node.name:
                    message = node.name
                    ok = find(walk(box), "push button", "OK")
                    if ok is not None:
                        ok.queryAction().doAction(0)
    expect(message == "'abc' is not a valid floating point value.",
           f"the failure box reads {message!r}")


if __name__ == "__main__":
    main()
