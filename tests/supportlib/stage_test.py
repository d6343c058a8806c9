#!/usr/bin/env python3
"""The desktop stage's own rules, without a display: how a step waits for its
marker (tests/desktop/scenarios.py, Program.settle and the steps that type).

    stage_test.py --scenarios SOURCE/tests/desktop/scenarios.py

A fake X server and probe stand in for Xvfb, xdotool and the program: they
count the markers typed and sent, lose a typed one when told to, and say
where the X focus is."""

import argparse
import importlib.util
import sys


def load(path):
    spec = importlib.util.spec_from_file_location("scenarios", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    module.RESEND = 0.2          # seconds: the fake answers at once
    module.HANG = 1
    return module


class FakeDesk:
    """xdotool as the stage calls it. A typed marker arrives unless the focus
    is off the program; a marker sent to a window always does."""

    PROGRAM = 1001              # the program's window
    ELSEWHERE = 2002            # a window that is not the program's

    def __init__(self, focus=PROGRAM, lose_typed_marker=False):
        self.focus = focus
        self.lose_typed_marker = lose_typed_marker
        self.typed = self.sent = 0
        self.calls = []

    def keys_for(self, text):
        """The fake keyboard has a key for every character."""

    def run(self, args, timeout=None):
        self.calls.append(args)
        if args[:2] == ["xdotool", "getwindowfocus"]:
            return f"{self.focus}\n"
        if args == ["xdotool", "key", "Pause"]:
            if not self.lose_typed_marker and self.focus == self.PROGRAM:
                self.typed += 1
        elif args[:3] == ["xdotool", "key", "--window"] and args[-1] == "Pause":
            self.sent += 1
        return ""

    def resent(self):
        return sum(1 for a in self.calls if a[:3] == ["xdotool", "key", "--window"])


def program(scenarios, desk):
    """A Program on the fake desk, without starting anything."""
    prog = object.__new__(scenarios.Program)
    prog.desk = desk
    prog.steps = []
    prog.typed_marks = prog.sent_marks = prog.resent = 0

    def ask(*args, timeout=None):
        if args == ("marks",):
            return f"{desk.typed}\t{desk.sent}\t{desk.PROGRAM}"
        if args == ("windows",):
            return f"Lumvora v8.4\t0 0 800 600\t0\t{desk.PROGRAM}\t1"
        raise AssertionError(f"unexpected probe question {args}")
    prog.ask = ask
    return prog


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--scenarios", required=True)
    opts = parser.parse_args()
    scenarios = load(opts.scenarios)
    faults = []

    # name, the step, the fake's set-up, whether the step passes, markers sent again
    cases = [
        ("keys whose marker arrives", ("keys", "ctrl+a", "Delete"), {}, True, 0),
        ("text whose marker arrives", ("type", "North gate"), {}, True, 0),
        # The focus left the program after the first key: the others may be lost.
        ("keys whose marker is lost", ("keys", "ctrl+a", "Delete"), {"lose_typed_marker": True}, False, 0),
        ("text whose marker is lost", ("type", "x1"), {"lose_typed_marker": True}, False, 0),
        # One key typed with the focus on the program arrived; so did a click.
        ("one key whose marker is lost", ("keys", "Return"), {"lose_typed_marker": True}, True, 1),
        ("a step of the marker alone", ("nomodal",), {"lose_typed_marker": True}, True, 1),
        # Keys are never typed while the focus is on no window of the program.
        ("keys with the focus elsewhere", ("keys", "space"), {"focus": FakeDesk.ELSEWHERE}, False, 0),
    ]
    for name, step, setup, passes, resent in cases:
        desk = FakeDesk(**setup)
        prog = program(scenarios, desk)
        try:
            if step == ("nomodal",):
                # The probe's modal answer is not faked: settle alone, as that step sends it.
                prog.steps.append("nomodal")
                prog.settle()
            else:
                prog.step(*step)
            outcome = True
        except scenarios.Failed as e:
            outcome = False
            message = str(e)
        if outcome != passes:
            faults.append(f"{name}: {'passed' if outcome else 'failed'}"
                          + (f" ({message})" if outcome is False else "") + f", expected it to "
                          + ("pass" if passes else "fail"))
        if desk.resent() != resent:
            faults.append(f"{name}: {desk.resent()} marker(s) sent again, not {resent}")
        if step[0] in ("keys", "type") and setup.get("focus") == FakeDesk.ELSEWHERE:
            typed = [a for a in desk.calls if a[:2] == ["xdotool", step[0]]]
            if typed:
                faults.append(f"{name}: keys typed with the focus elsewhere: {typed}")

    for fault in faults:
        print(f"FAIL  {fault}")
    print(f"stage: {len(faults)} fault(s) in {len(cases)} cases")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
