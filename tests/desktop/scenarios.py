#!/usr/bin/env python3
"""The program as a planner uses it: a virtual X server (1366x768) with a
window manager, keys and clicks sent through the X server by xdotool, results
judged from the file the program saved (read by lv_dump with the project's
own reader) and from window geometry.

Each scenario starts the program afresh on a project of its own, in the
locale it names (C by default). The probe plug-in loaded into the program
only tells where things are and counts a marker key: every step waits for
its marker, a window or a file, never for a fixed time. A failed row prints
what it typed, what it expected and what it found, and leaves a screenshot
in the output folder. Each row has a time limit of its own, far above what
a loaded machine needs, so that a hang fails that row and the others run.
A row the machine cannot run (a full disk where nothing can be mounted)
prints SKIP and why, and fails nothing.
"""

import argparse
import ctypes
import ctypes.util
import fnmatch
import glob
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import time

SCREEN = (1366, 768)
HANG = 60           # seconds; only a hang waits this long
RESEND = 5          # seconds; a marker not counted by then is sent again
ROW_LIMIT = 180     # seconds for a row; a row takes 10-40 s on a loaded machine
WINDOWS_LIMIT = 900     # seconds for a stage's share of "every window fits" (about 10 windows)
MAIN = "Lumvora v8.4"


class Failed(Exception):
    pass


class OverTime(Failed):
    pass


def over_time(*_):
    raise OverTime("over its time limit")


class Skipped(Exception):
    """A row this machine cannot run (no way to mount a small disk): it is
    said so and counted apart, neither passed nor failed."""


def normal_locale(name):
    """"en_GB.UTF-8" as `locale -a` lists it: "en_GB.utf8"."""
    base, _, charset = name.partition(".")
    return base + ("." + charset.lower().replace("-", "") if charset else "")


def locale_path(opts, env):
    """The LOCPATH a row's locales need, or None when the system has them:
    a missing one is made once with localedef from the installed locale
    sources (no network) into a folder kept between runs."""
    wanted = {v for k, v in env.items() if k.startswith("LC_") or k == "LANG"} - {"C.UTF-8", "C", "POSIX"}
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if all(normal_locale(name) in listed for name in wanted):
        return None
    # LOCPATH hides the system's locales (C.UTF-8 is built in): all of the row's are made.
    for name in sorted(wanted):
        folder = os.path.join(opts.locales, name)
        if os.path.isdir(folder):
            continue
        base, _, charset = name.partition(".")
        if not shutil.which("localedef"):
            raise Failed(f"locale {name} is missing and there is no localedef")
        os.makedirs(opts.locales, exist_ok=True)
        # Stages running side by side may make the same locale: each makes
        # its own and the first to finish puts it in place.
        made = f"{folder}.new{os.getpid()}"
        shutil.rmtree(made, ignore_errors=True)
        done = subprocess.run(["localedef", "-i", base, "-f", charset or "UTF-8", made],
                              capture_output=True, text=True, timeout=HANG)
        if not os.path.isdir(made):
            raise Failed(f"locale {name} is missing and localedef could not make it: {done.stderr.strip()}")
        try:
            os.rename(made, folder)
        except OSError:
            if not os.path.isdir(folder):
                raise
            shutil.rmtree(made, ignore_errors=True)
    return opts.locales


# Characters a box's text never holds: nothing shows them, yet a copy keeps them.
INVISIBLE = {"\u200b", "\u200c", "\u200d", "\u2060", "\u00ad", "\ufeff"}


def wait_for(what, probe, timeout=HANG):
    """Polls probe() until it returns something true; a hang fails."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise Failed(f"waited {timeout} s for {what}")
        time.sleep(0.02)


def spreadsheet_rows(text):
    """Tab-separated text read as spreadsheets read it: a quoted cell runs
    to its closing quote, "" in it is one quote."""
    rows, row, cell, at = [], [], "", 0
    while at <= len(text):
        if at < len(text) and text[at] == '"' and cell == "":
            end = at + 1
            while end < len(text):
                if text[end] == '"':
                    if text[end + 1:end + 2] == '"':
                        cell += '"'
                        end += 2
                        continue
                    break
                cell += text[end]
                end += 1
            at = end + 1
            continue
        ch = text[at] if at < len(text) else "\n"
        if ch == "\t":
            row.append(cell)
            cell = ""
        elif ch in "\r\n":
            row.append(cell)
            rows.append(row)
            row, cell = [], ""
            if text[at:at + 2] == "\r\n":
                at += 1
        else:
            cell += ch
        at += 1
    return rows


def spreadsheet_cell(cell):
    """A cell as a spreadsheet copies it: in quotes only where it must be."""
    if cell.startswith('"') or any(c in cell for c in "\t\r\n"):
        return '"' + cell.replace('"', '""') + '"'
    return cell


def copied_lines(text):
    """The lines of a Copy as spreadsheets split it: a line end inside a
    quoted cell belongs to its line."""
    lines, start, at, n = [], 0, 0, len(text)
    while True:
        if at < n and text[at] == '"':
            at += 1
            while at < n:
                if text[at] == '"':
                    if text[at + 1:at + 2] == '"':
                        at += 2
                        continue
                    at += 1
                    break
                at += 1
        while at < n and text[at] not in "\t\r\n":
            at += 1
        if at < n and text[at] == "\t":
            at += 1
            continue
        lines.append(text[start:at])
        if at >= n:
            return lines
        at += 2 if text[at:at + 2] == "\r\n" else 1
        start = at


def edited_copy(text, edit):
    """A Copy as a planner's text editor leaves it: "editor" puts an empty
    cell (a TAB) after a middle row, a blank line between two rows and LF
    line ends among the CR LF ones; "droplast" leaves the last row out;
    "blankslast" and "blanksmiddle" leave three blanks after the last row or
    after a middle one; "blanksbefore" puts a blank before every opening
    quote of a middle row; "nbspmiddle" leaves a no-break space after a
    middle row's last closing quote."""
    lines = copied_lines(text)
    if "\r\n".join(lines) != text:
        raise Failed(f"the Copy splits into lines that do not make it again: {text!r}")
    middle = len(lines) // 2
    if edit == "droplast":
        return "\r\n".join(lines[:-1])
    if edit == "blankslast":
        return "\r\n".join(lines) + "   "
    if edit == "blanksmiddle":
        return "\r\n".join(line + ("   " if i == middle else "") for i, line in enumerate(lines))
    if edit == "blanksbefore":
        return "\r\n".join(" " + line.replace('\t"', '\t "') if i == middle else line for i, line in enumerate(lines))
    if edit == "nbspmiddle":
        return "\r\n".join(line + ("\u00a0" if i == middle else "") for i, line in enumerate(lines))
    out = ""
    for i, line in enumerate(lines):
        out += line
        if i + 1 < len(lines):
            out += ("\t" if i == middle else "") + ("\n" if i % 2 else "\r\n") + ("\r\n" if i == middle + 1 else "")
    return out


def stop_group(proc):
    if proc is None or proc.poll() is not None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(5)
            return
        except subprocess.TimeoutExpired:
            pass


class Desktop:
    """Xvfb on a free display and openbox; both end with the stage."""

    def __init__(self, out):
        self.out = out
        self.xvfb = self.wm = None
        self.displayfd = None
        self.env = dict(os.environ)
        self.pointer = None
        self.mapped = set()     # the characters given a key of their own (keys_for)

    def mousemove(self, x, y):
        """xdotool arguments that move the pointer to (x, y). --sync waits for
        the pointer to move, so where it is there already (a second box where
        the first was, the same cell again) it is left out: xdotool would
        wait 16 s for a motion that never comes."""
        sync = [] if self.pointer == (x, y) else ["--sync"]
        self.pointer = (x, y)
        return ["mousemove", *sync, str(x), str(y)]

    def __enter__(self):
        read, write = os.pipe()
        log = open(os.path.join(self.out, "xvfb.log"), "w")
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write,), stdout=log, stderr=log, start_new_session=True)
        os.close(write)
        # Xvfb writes the number and the newline apart; the pipe stays open
        # as long as Xvfb runs, so that no late write of it fails.
        self.displayfd = read
        display = b""
        while not display.endswith(b"\n"):
            if not select.select([read], [], [], HANG)[0]:
                raise Failed("Xvfb did not start")
            chunk = os.read(read, 16)
            if not chunk:
                break
            display += chunk
        display = display.decode().strip()
        if not display:
            raise Failed("Xvfb gave no display")
        self.env["DISPLAY"] = ":" + display
        self.env.pop("WAYLAND_DISPLAY", None)
        wm_log = open(os.path.join(self.out, "openbox.log"), "w")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=wm_log, stderr=wm_log,
                                   start_new_session=True)
        wait_for("the window manager", lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]))
        return self

    def __exit__(self, *exc):
        stop_group(self.wm)
        stop_group(self.xvfb)
        os.close(self.displayfd)

    def run(self, args, timeout=HANG):
        try:
            done = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failed(f"{' '.join(args)} hung")
        return done.stdout

    def keys_for(self, text):
        """Gives each character of text that the keyboard lacks a key of its
        own before xdotool types it. Else xdotool maps one spare key to each
        such character in turn as it types, and the program may read a key
        under the mapping of the next: a character lost or doubled."""
        wanted = sorted({c for c in text if ord(c) > 0x7e} - self.mapped)
        if not wanted:
            return
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int)]
        x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XFree.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        if not display:
            raise Failed(f"cannot open the display {self.env['DISPLAY']} to map keys")
        try:
            low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
            x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
            count = high.value - low.value + 1
            table = x11.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per))
            free = [low.value + i for i in range(count)
                    if not any(table[i * per.value + j] for j in range(per.value))]
            x11.XFree(table)
            # Leave xdotool some spare keys of its own.
            if len(free) - 4 < len(wanted):
                raise Failed(f"{len(free)} spare keys for {len(wanted)} characters")
            for keycode, char in zip(free, wanted):
                # Latin-1 has keysyms of the same number; the rest are Unicode's.
                code = ord(char) if ord(char) <= 0xff else 0x01000000 | ord(char)
                syms = (ctypes.c_ulong * 2)(code, code)
                x11.XChangeKeyboardMapping(display, keycode, 2, syms, 1)
                self.mapped.add(char)
            x11.XSync(display, 0)
        finally:
            x11.XCloseDisplay(display)

    def screenshot(self, path):
        if shutil.which("import"):
            self.run(["import", "-window", "root", path + ".png"])
        else:
            self.run(["xwd", "-root", "-silent", "-out", path + ".xwd"])


class SmallDisk:
    """A tmpfs just larger than the project copied onto it, with room for
    its lock file but not for a second copy: a save there runs out of space.
    Mounted where the stage may mount (as root); else in a user and mount
    namespace that the program alone runs in, its files then read through
    /proc/<pid>/root; else the row is skipped."""

    PAGE = 4096

    def __init__(self, folder, source):
        self.folder, self.source = folder, source
        with open(source, "rb") as f:
            self.bytes = f.read()
        pages = -(-len(self.bytes) // self.PAGE)
        # The file, its lock file, and less than half the file again.
        self.size = (pages + 1 + pages // 2) * self.PAGE
        self.mounted = False
        self.pid = None     # the program's, when the disk is in its namespace alone
        if os.path.ismount(folder):     # left by a stage that was killed
            subprocess.run(["umount", "-l", folder], capture_output=True)
        os.makedirs(folder, exist_ok=True)

    def wrapper(self):
        """Mounts the disk and puts the project on it; the command the
        program is started under ([] when the disk is mounted here)."""
        option = f"size={self.size}"
        if not shutil.which("mount"):
            raise Skipped("no small disk can be mounted here: there is no mount")
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", option, "tmpfs", self.folder],
                              capture_output=True, text=True)
        if done.returncode == 0:
            self.mounted = True
            shutil.copyfile(self.source, os.path.join(self.folder, os.path.basename(self.source)))
            return []
        refused = done.stderr.strip() or f"exit {done.returncode}"
        tried = subprocess.run(["unshare", "-rm", "mount", "-t", "tmpfs", "-o", option, "tmpfs", self.folder],
                               capture_output=True, text=True) if shutil.which("unshare") else None
        if tried is None or tried.returncode:
            reason = (tried.stderr.strip() or f"exit {tried.returncode}") if tried else "there is no unshare"
            raise Skipped(f"no small disk can be mounted here: mount says \"{refused}\", "
                          f"a user and mount namespace \"{reason}\"")
        script = 'mount -t tmpfs -o "$1" tmpfs "$2" && cp "$3" "$2/" && shift 3 && exec "$@"'
        return ["unshare", "-rm", "sh", "-c", script, "sh", option, self.folder, self.source]

    def how(self):
        return "mounted" if self.mounted else "mounted in the program's own namespace"

    def path(self, name):
        """A file of the disk as this stage reads it."""
        path = os.path.join(self.folder, name)
        return path if self.mounted else f"/proc/{self.pid}/root{path}"

    def names(self):
        return sorted(os.listdir(self.path("")))

    def close(self):
        if self.mounted:
            subprocess.run(["umount", self.folder], capture_output=True)
            if os.path.ismount(self.folder):
                subprocess.run(["umount", "-l", self.folder], capture_output=True)
            self.mounted = False


class Program:
    """One run of the program under test on its own project and settings."""

    def __init__(self, desk, opts, name, fixture=None, locale=None, project=None, disk=False):
        """project: the file of another run, which this one lists first
        (a second instance of the program on the same project); disk: the
        project lies on a small disk of its own (SmallDisk), folder "disk"."""
        self.desk, self.opts, self.name = desk, opts, name
        self.dir = os.path.join(opts.out, name)
        shutil.rmtree(self.dir, ignore_errors=True)
        self.probe_dir = os.path.join(self.dir, "probe")
        config = os.path.join(self.dir, "config")
        os.makedirs(self.probe_dir, mode=0o700)
        os.makedirs(os.path.join(config, "Lumvora"))
        self.project = project or os.path.join(self.dir, "project.LV8")
        if not project:
            subprocess.run([opts.dump, "make", self.project] + ([fixture] if fixture else []), check=True)
        self.made = os.stat(self.project).st_mtime_ns
        self.disk, self.wrap = None, []
        if disk:
            self.disk = SmallDisk(os.path.join(self.dir, "disk"), self.project)
            self.wrap = self.disk.wrapper()
            self.project = os.path.join(self.disk.folder, os.path.basename(self.project))
        self.other = None       # a second instance the row started
        self.rewritten = None   # the bytes another program wrote over the project
        with open(os.path.join(config, "Lumvora", "LVsettings.ini"), "w") as ini:
            ini.write(f"[Recent Files]\nNr=1\n[MRU List]\nMRU1={self.project}\n")
        self.sanitizer_logs = os.path.join(self.dir, "sanitizer")
        env = dict(desk.env)
        env.update({
            "XDG_CONFIG_HOME": config, "XDG_RUNTIME_DIR": self.probe_dir, "HOME": self.dir, "TMPDIR": self.dir,
            # Dates typed and saved mean one thing: the C locale's short date, "d MMM yyyy".
            "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb", "QT_QPA_PLATFORMTHEME": "", "QT_ACCESSIBILITY": "0", "NO_AT_BRIDGE": "1",
            "QT_PLUGIN_PATH": opts.plugins, "QT_QPA_GENERIC_PLUGINS": "lvprobe", "LV_PROBE_DIR": self.probe_dir,
            # Qt's plug-ins keep allocations until exit; every other report fails the row.
            # No print server answers: a print goes the program's own way, to a PDF file.
            "CUPS_SERVER": os.path.join(self.dir, "no-print-server"), "PRINTER": "", "LPDEST": "",
            # Quoted: the sanitizers split their options at a space, which a clone's folder may hold.
            "ASAN_OPTIONS": f"detect_leaks=0:log_path='{self.sanitizer_logs}'",
            "UBSAN_OPTIONS": f"print_stacktrace=1:halt_on_error=1:log_path='{self.sanitizer_logs}'",
        })
        if locale:
            # A row's locale: LC_ALL, or LC_TIME alone under the C language.
            env.pop("LC_ALL")
            env.update(locale)
            locales = locale_path(opts, locale)
            if locales:
                env["LOCPATH"] = locales
        self.env = env
        self.log = open(os.path.join(self.dir, "program.log"), "w")
        self.holders = []    # the programs that hold a clipboard the row put there
        self.kept = {}       # path: the bytes a file had when the row looked
        self.typed_marks = self.sent_marks = 0    # the markers counted so far, each kind apart
        self.resent = 0
        self.steps = []
        try:
            self.start()
        except BaseException:
            if self.disk:
                self.disk.close()
            raise

    def start(self):
        """Starts the program on the row's settings; it is up when its main window is."""
        self.proc = subprocess.Popen([*self.wrap, self.opts.program], env=self.env, cwd=self.dir, stdout=self.log,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        if self.disk:
            self.disk.pid = self.proc.pid   # unshare and sh give way to the program (exec)
        self.typed_marks = self.sent_marks = 0    # the markers counted so far, each kind apart
        try:
            self.window(MAIN)
        except BaseException:
            stop_group(self.proc)
            self.log.close()
            raise

    # ---- what the probe tells ----
    def ask(self, *args, timeout=HANG):
        request = os.path.join(self.probe_dir, "request")
        answer = os.path.join(self.probe_dir, "answer")
        if os.path.exists(answer):
            os.remove(answer)
        with open(request + ".new", "w") as f:
            f.write("\t".join(str(a) for a in args))
        os.rename(request + ".new", request)

        def answered():
            if self.proc.poll() is not None:
                raise Failed(f"the program ended (exit {self.proc.returncode})")
            return os.path.exists(answer)
        try:
            wait_for(f"the probe to answer {args}", answered, timeout)
        except Failed as e:
            raise Failed(f"{e}: the program is busy or hung") from None
        with open(answer) as f:
            text = f.read()
        os.remove(answer)
        return text

    def rect(self, *args):
        text = self.ask(*args)
        if not text:
            return None
        x, y, w, h = (int(v) for v in text.split("\t")[0].split())
        return x, y, w, h

    def shown(self, title, name):
        text = self.ask("widget", title, name)
        return text.split("\t", 1)[1] if "\t" in text else None

    # ---- acting through the X server ----
    def counted(self):
        """The markers the probe counted, typed and sent, and the X window of
        the program to send one to (the probe's own, never shown)."""
        typed, sent, window = self.ask("marks").split("\t")
        return int(typed), int(sent), window

    def program_windows(self):
        """The X windows of the program's top-level windows."""
        return {int(line.split("\t")[3]) for line in self.ask("windows").splitlines() if line}

    def keyboard_ready(self):
        """Waits until the X focus is on a window of the program, where keys
        typed through the X server's keyboard arrive: a step's keys typed
        while it is on no window of the program (a closed window handing it
        on) would be lost."""
        def on_program():
            focus = self.desk.run(["xdotool", "getwindowfocus"]).strip()
            return focus.isdigit() and int(focus) in self.program_windows()
        try:
            wait_for("the X focus on a window of the program", on_program, RESEND)
        except Failed:
            raise Failed("the X focus is on no window of the program: the keys would be lost") from None

    def settle(self, keys=0):
        """Sends the marker key and waits until the program has handled it,
        and with it every key and click sent before; keys is how many keys
        the step typed before it (after keyboard_ready).

        The marker is typed as the keys were, through the X server's keyboard
        to the window with the X focus. Typed while the focus is on no window
        of the program (between an Alt+F4 and the box it opens, or while a
        closed window hands the focus on) it never arrives. Keys typed before
        it may have been lost the same way, as the focus moved on after the
        first of them: a step that typed more than one key fails when its
        marker is lost, so a row never passes on keys that did not arrive.
        Otherwise (only clicks, or one key typed with the focus on the
        program, which arrived there) a marker not counted within RESEND
        seconds is sent again, straight to a window of the program, where
        only a hung program leaves it uncounted. The probe counts typed and
        sent markers apart, and the program handles its X events in the order
        they came: once the sent one is counted, the typed one was counted
        before it or is lost, so no late marker is left over to be taken for
        a later step's."""
        self.desk.run(["xdotool", "key", "Pause"])
        resend_at = time.monotonic() + RESEND
        while True:
            typed, sent, window = self.counted()
            if typed > self.typed_marks:
                self.typed_marks = typed
                return
            if time.monotonic() > resend_at:
                break
            time.sleep(0.02)
        if keys > 1:
            raise Failed(f"the marker typed after the step's {keys} keys was not counted in {RESEND} s: "
                         f"the X focus left the program, and keys typed before the marker may have been lost "
                         f"with it")
        self.resent += 1
        if self.steps:
            self.steps[-1] += " (marker sent again)"
        self.desk.run(["xdotool", "key", "--window", window, "Pause"])
        self.sent_marks += 1

        def sent_counted():
            typed, sent, _ = self.counted()
            return sent >= self.sent_marks and [typed]     # a list: true with no marker typed yet
        try:
            self.typed_marks = wait_for("the marker sent", sent_counted)[0]
        except Failed:
            raise Failed(f"the program did not handle the keys sent: the marker typed after them was not counted "
                         f"in {RESEND} s, nor the one sent to its window {hex(int(window))} in {HANG} s") from None

    def hold(self, kind, data, seen):
        """Another program copies: xclip holds the clipboard (and the
        selection a middle click pastes) as the X target kind until the row
        ends; the program sees it as the format seen."""
        for selection in ("clipboard", "primary"):
            holder = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-t", kind], env=self.desk.env,
                                      stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                      start_new_session=True)
            holder.stdin.write(data.encode())
            holder.stdin.close()
            self.holders.append(holder)
        wait_for(f"the clipboard to hold {seen}",
                 lambda: all(seen in found.split() for found in self.ask("clipboard").split("\t")))

    def click_at(self, rect, modifiers=(), button=1):
        x, y, w, h = rect
        args = ["xdotool"]
        for m in modifiers:
            args += ["keydown", m]
        args += [*self.desk.mousemove(x + w // 2, y + h // 2), "click", str(button)]
        for m in modifiers:
            args += ["keyup", m]
        self.desk.run(args)
        self.settle()

    def window(self, title):
        """Waits until the window is mapped, framed by the window manager
        and drawn; its X window id."""
        # The title is matched whole and as written ("Print to File (PDF)").
        literal = "".join("\\" + c if c in "\\.^$|?*+()[]{}" else c for c in title)
        # xdotool gives up on an X error, as when a window it looks at goes
        # away (a killed program's) while it searches: it searches again.
        ids = wait_for(f'a window "{title}"', lambda: self.desk.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{literal}$"]).split())
        self.framed(ids[-1])
        wait_for(f'"{title}" to be drawn', lambda: self.ask("widget", title, ""))
        return ids[-1]

    def framed(self, wid):
        wait_for("the window manager's frame", lambda: "=" in self.desk.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"]))

    def modal(self):
        """The modal window as the probe tells it, (window id, title, a box's
        text), or None. The one way every step reads a box: its text is what
        the planner copies from it and a screen reader reads, so it holds no
        invisible character (a break for the eye is the drawing's alone)."""
        found = self.ask("modal")
        if not found:
            return None
        wid, title, text = found.split("\t")
        hidden = [f"U+{ord(c):04X}" for c in text if c in INVISIBLE]
        if hidden:
            raise Failed(f'the box "{title}" holds invisible characters {hidden}: "{text}"')
        return wid, title, text

    def gone(self, title):
        def closed():
            # A message box instead (the window stays open under it) fails at once.
            modal = self.modal()
            if modal and modal[2] and modal[1] != title:
                raise Failed(f'"{title}" stays open: a message box says "{modal[2]}"')
            return not any(line.split("\t")[0] == title for line in self.ask("windows").splitlines())
        wait_for(f'"{title}" to close', closed)

    def step(self, action, *args):
        self.steps.append(" ".join([action] + [repr(a) for a in args]))
        if action == "menu":
            # The menu's title, then each item of the path (a submenu's title opens it).
            top, *items = args
            self.click_at(wait_for(f"menu {top}", lambda: self.rect("menubar", top)))
            for item in items:
                self.click_at(wait_for(f"menu item {item}", lambda: self.rect("menuitem", item)))
        elif action == "clickmenu":
            # The menu bar's title alone: its menu opens, nothing chosen.
            self.click_at(wait_for(f"menu {args[0]}", lambda: self.rect("menubar", args[0])))
        elif action == "window":
            self.window(args[0])
        elif action in ("click", "shiftclick"):
            title, name = args
            self.click_at(wait_for(f'"{name}" in "{title}"', lambda: self.rect("widget", title, name)),
                          ("shift",) if action == "shiftclick" else ())
        elif action == "tab":
            title, text = args
            self.click_at(wait_for(f'the tab "{text}" in "{title}"', lambda: self.rect("tab", title, text)))
        elif action == "middleclick":
            # X11's paste of the selection.
            title, name = args
            self.click_at(wait_for(f'"{name}" in "{title}"', lambda: self.rect("widget", title, name)), button=2)
        elif action in ("rightclick", "middlecell", "rightcell"):
            # A right click (the context menu) on a widget, or a right or a
            # middle click on a table's cell (its editor, while one is open).
            button = 2 if action == "middlecell" else 3
            if action == "rightclick":
                title, name = args
                where = wait_for(f'"{name}" in "{title}"', lambda: self.rect("widget", title, name))
            else:
                title, grid, row, column = args
                where = wait_for(f'{grid} row {row} "{column}"', lambda: self.rect("cell", title, grid, row, column))
            self.click_at(where, button=button)
        elif action == "menuitem":
            # An item of the menu shown (a context menu's), clicked.
            self.click_at(wait_for(f"menu item {args[0]}", lambda: self.rect("menuitem", args[0])))
        elif action == "droplastline":
            # Another program (an editor) takes the clipboard's text and copies it back less its last line.
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desk.env,
                                  capture_output=True, timeout=HANG)
            lines = done.stdout.decode().rstrip("\r\n").split("\r\n")
            if len(lines) < 2:
                raise Failed(f"the clipboard holds no line to drop: {done.stdout!r}")
            for holder in self.holders:
                stop_group(holder)
            self.holders = []
            self.hold("UTF8_STRING", "\r\n".join(lines[:-1]), "text/plain")
        elif action == "noclipboard":
            # Nothing on the clipboard nor on the selection, as after a reboot. Each row's program
            # ends before the next starts, and the X server drops what an ended program owned.
            found = self.ask("clipboard").split("\t")
            if any(found):
                raise Failed(f"the clipboard is not empty: {found}")
        elif action == "hold":
            self.hold(*args)
        elif action == "holdrepeated":
            # A long text another program copies, given as a part and its count so that the step
            # (printed with the row's steps) stays short.
            kind, part, count, seen = args
            self.hold(kind, part * count, seen)
        elif action == "pastedpath":
            # A whole path put on the clipboard by another program and pasted
            # over the field's text (Ctrl+A, Ctrl+V): the field shows it.
            title, name, relative = args
            path = os.path.join(self.dir, relative)
            for holder in self.holders:
                stop_group(holder)
            self.holders = []
            self.hold("UTF8_STRING", path, "text/plain")

            def held():
                done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desk.env,
                                      capture_output=True, timeout=HANG)
                return done.stdout == path.encode()
            wait_for(f"the clipboard to hold {path!r}", held)
            self.keyboard_ready()
            self.desk.run(["xdotool", "key", "--delay", "30", "ctrl+a", "ctrl+v"])
            self.settle(keys=2)
            if self.shown(title, name) != path:
                raise Failed(f'"{name}" shows {self.shown(title, name)!r} after pasting {path!r}')
        elif action in ("cell", "shiftcell"):
            title, grid, row, column = args
            self.click_at(wait_for(f'{grid} row {row} "{column}"', lambda: self.rect("cell", title, grid, row, column)),
                          ("shift",) if action == "shiftcell" else ())
        elif action == "shows":
            # The field shows this text (a file dialog's proposed name; "{dir}"
            # the row's folder).
            title, name, text = args
            text = text.replace("{dir}", self.dir)
            try:
                wait_for(f'"{name}" to show {text!r}', lambda: self.shown(title, name) == text, timeout=10)
            except Failed:
                raise Failed(f'"{name}" in "{title}" shows {self.shown(title, name)!r}, not {text!r}') from None
        elif action == "cellshows":
            # The cell holds this text (its editor's, while one is open).
            title, grid, row, column, text = args
            found = self.ask("cell", title, grid, row, column)
            shown = found.split("\t", 1)[1] if "\t" in found else None
            if shown != text:
                raise Failed(f'{grid} row {row} "{column}" holds {shown!r}, not {text!r}')
        elif action == "dragrow":
            # A row dragged by its heading onto another row, as a planner does with the mouse.
            self.drag_row(*args)
        elif action == "box":
            self.click_at(wait_for(f'a message box with "{args[0]}"', lambda: self.rect("box", args[0])))
        elif action == "close":
            # As the window manager's close button does: one key, typed to the window made active.
            self.desk.run(["xdotool", "windowactivate", "--sync", self.window(args[0]), "key", "alt+F4"])
            self.settle(keys=1)
        elif action == "holdkey":
            # A key held down for a while, as a planner holds it: the X
            # server repeats it until it is let go.
            key, seconds = args
            self.keyboard_ready()
            self.desk.run(["xdotool", "keydown", key])
            time.sleep(seconds)
            self.desk.run(["xdotool", "keyup", key])
            self.settle(keys=1)
        elif action == "keys":
            self.keyboard_ready()
            self.desk.run(["xdotool", "key", "--delay", "30"] + list(args))
            self.settle(keys=len(args))
        elif action == "type":
            # xdotool types a capital as a keyboard does: Shift down, the key, Shift up.
            self.keyboard_ready()
            self.desk.keys_for(args[0])
            self.desk.run(["xdotool", "type", "--delay", "30", "--", args[0]])
            self.settle(keys=len(args[0]))
        elif action == "gone":
            self.gone(args[0])
        elif action == "damagedcalendars":
            # A damaged calendar file in the row's folder; its name is typed into the file dialog.
            with open(os.path.join(self.dir, args[0]), "wb") as f:
                f.write(damaged_calendar_file())
        elif action == "typepath":
            # The whole path of a file in the row's folder, typed as a keyboard does.
            self.desk.keys_for(os.path.join(self.dir, args[0]))
            self.desk.run(["xdotool", "type", "--delay", "30", "--", os.path.join(self.dir, args[0])])
            self.settle()
        elif action == "files":
            # Files of the row's folder matching a pattern, waited for until
            # there are as many; each is kept as it is then, for "unchanged".
            pattern, count = args
            found = wait_for(f"{count} file(s) {pattern}",
                             lambda: len(glob.glob(os.path.join(self.dir, pattern))) == count
                             and glob.glob(os.path.join(self.dir, pattern)))
            for path in found:
                with open(path, "rb") as f:
                    data = f.read()
                if not data.startswith(b"%PDF-") and path.endswith(".pdf"):
                    raise Failed(f"{os.path.basename(path)} is no PDF")
                self.kept.setdefault(path, data)
        elif action == "popup":
            # A popup (a field's list of completions) shown, or none, waited for.
            wait_for(f"a popup {'shown' if args[0] else 'closed'}", lambda: bool(self.ask("popup")) == args[0])
        elif action == "nofiles":
            # No file of the row's folder matches the pattern now.
            found = glob.glob(os.path.join(self.dir, args[0]))
            if found:
                raise Failed(f"written: {', '.join(os.path.basename(p) for p in found)}")
        elif action == "unchanged":
            # Every file kept by "files" is as it was then.
            for path, data in self.kept.items():
                with open(path, "rb") as f:
                    if f.read() != data:
                        raise Failed(f"{os.path.basename(path)} was written over")
        elif action == "mkdir":
            os.makedirs(os.path.join(self.dir, args[0]))
        elif action == "symlink":
            # A symbolic link in the row's folder to a name there, as `ln -s` makes it.
            os.symlink(args[0], os.path.join(self.dir, args[1]))
        elif action == "project":
            # The row's project is now the file saved under this name (Save As): the last save reads it.
            path = os.path.join(self.dir, args[0])
            wait_for(f"{args[0]} to be saved", lambda: os.path.isfile(path))
            self.project = path
            self.made = os.stat(path).st_mtime_ns
        elif action == "typedpath":
            # A whole path typed over the field's text until the field shows
            # it: a key lost on the way is the typing's fault, not the program's.
            title, name, relative = args
            path = os.path.join(self.dir, relative)
            for attempt in range(3):
                self.keyboard_ready()
                self.desk.run(["xdotool", "key", "ctrl+a"])
                self.desk.keys_for(path)
                self.desk.run(["xdotool", "type", "--delay", "30", "--", path])
                self.settle()
                if self.shown(title, name) == path:
                    break
                self.steps[-1] += f" (typed again: the field showed {self.shown(title, name)!r})"
            else:
                raise Failed(f'"{name}" does not show {path!r} after three typings')
        elif action == "focused":
            title, name = args
            found = self.ask("focus").split("\t")
            if found != [name, title]:
                raise Failed(f'the focus is on "{found[0]}" in "{found[-1]}", not on "{name}" in "{title}"')
        elif action == "keyboardin":
            # The keyboard is in the window title, on whichever widget.
            found = self.ask("focus").split("\t")
            if found[-1] != args[0]:
                raise Failed(f'the keyboard is on "{found[0]}" in "{found[-1]}", not in "{args[0]}"')
        elif action == "tabto":
            # Tab, as often as the limit allows, until the keyboard is on the
            # widget name of the window title; it never leaves the window.
            title, name, limit = args
            for _ in range(limit):
                found = self.ask("focus").split("\t")
                if found == [name, title]:
                    break
                if found[-1] != title:
                    raise Failed(f'Tab took the keyboard to "{found[0]}" in "{found[-1]}"')
                self.desk.run(["xdotool", "key", "Tab"])
                self.settle()
            else:
                found = self.ask("focus").split("\t")
                if found != [name, title]:
                    raise Failed(f'{limit} Tabs never reached "{name}": the keyboard is on "{found[0]}"')
        elif action == "ontop":
            self.box_on_top(*args)
        elif action == "modalontop":
            self.modal_on_top(*args)
        elif action == "clickbeside":
            self.click_beside(*args)
        elif action == "above":
            # A window above another in the stacking order: a dialog under the modal one on top.
            upper, title = args
            self.above(self.window(upper), f'"{upper}"', title)
        elif action == "nomodal":
            # Nothing asks: no box and no dialog waits for an answer.
            self.settle()
            found = self.modal()
            if found:
                _, title, text = found
                raise Failed(f'"{title}" asks: "{text}"')
        elif action == "quiet":
            # Nothing asks over the modal window title: no box, no dialog above it.
            self.settle()
            found = self.modal()
            _, title, text = found or ("", "", "")
            if title != args[0] or text:
                raise Failed(f'"{title}" asks: "{text}"' if found else f'"{args[0]}" is not open')
        elif action == "opened":
            wait_for("the project to open", lambda: self.shown(MAIN, "StatusPanel0") == "Desktop")
        elif action == "exit":
            # File > Exit: the program ends, and nothing asks on the way.
            self.click_at(wait_for("menu File", lambda: self.rect("menubar", "File")))
            x, y, w, h = wait_for("menu item Exit", lambda: self.rect("menuitem", "Exit"))
            self.desk.run(["xdotool", *self.desk.mousemove(x + w // 2, y + h // 2), "click", "1"])
            self.exits()
        elif action == "activate":
            # The window made active as its title bar's click makes it: the
            # keyboard goes back where the window had it.
            self.desk.run(["xdotool", "windowactivate", "--sync", self.window(args[0])])
            self.settle()
        elif action == "move":
            # The window moved by the window manager, as a planner drags it aside.
            title, x, y = args
            self.desk.run(["xdotool", "windowmove", "--sync", self.window(title), str(x), str(y)])
            self.settle()
        elif action == "save":
            # File > Save with the windows as they are; the row's last save reads the file.
            self.save()
        elif action == "restart":
            # File > Exit, nothing asking, and the program started again on the same settings.
            self.step("exit")
            self.start()
        elif action == "folder":
            os.makedirs(os.path.join(self.dir, args[0]), exist_ok=True)
        elif action == "removefolder":
            # The folder goes, as a stick pulled out: what the program saved there with it.
            shutil.rmtree(os.path.join(self.dir, args[0]))
        elif action == "written":
            # The file the program wrote, in the row's folder, read by the project's own reader;
            # the names after it are not there.
            name, *absent = args
            done = subprocess.run([self.opts.dump, "show", os.path.join(self.dir, name)], capture_output=True,
                                  text=True, timeout=HANG)
            if done.returncode:
                raise Failed(f'"{name}" does not read as a project: {done.stderr.strip()}')
            for other in absent:
                if os.path.lexists(os.path.join(self.dir, other)):
                    raise Failed(f'"{other}" was written')
        elif action == "projectis":
            # The project open now is this file of the row's folder: the row's last save writes it.
            self.project = os.path.join(self.dir, args[0])
            self.made = os.stat(self.project).st_mtime_ns
        elif action == "failurebox":
            # The box of a failed read or write: its caption, its sentence, and the
            # file of the row's folder it names (a glob pattern) with the reason.
            caption, sentence, name, reason = args
            said = f"{sentence}  {os.path.join(self.dir, name)}: {reason}"
            _, title, text = wait_for(f'a box saying "{said}"', self.modal)
            if title != caption or not fnmatch.fnmatchcase(text, said):
                raise Failed(f'the box "{title}" says "{text}", not "{caption}": "{said}"')
        elif action == "boxcopied":
            # Ctrl+C on the box on top: what another program pastes is the box's text, as it
            # reads, with nothing the eye does not see.
            _, title, text = wait_for("a box", self.modal)
            self.keyboard_ready()
            self.desk.run(["xdotool", "key", "ctrl+c"])
            self.settle(keys=1)

            def pasted():
                done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desk.env,
                                      capture_output=True, timeout=HANG)
                return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else None
            copied = wait_for(f'the box "{title}" to be copied', pasted)
            hidden = [f"U+{ord(c):04X}" for c in copied if c in INVISIBLE]
            if hidden or text not in copied.replace("\n", " "):
                raise Failed(f'Ctrl+C on "{title}" copies {copied!r}{f", with {hidden}" if hidden else ""}, '
                             f'not its text "{text}"')
        elif action == "unsaved":
            if os.stat(self.project).st_mtime_ns != self.made:
                raise Failed("the project file was written")
        elif action == "other":
            # A second instance of the program, on a folder of its own, lists this project first
            # (or the file of this row's folder named).
            listed = os.path.join(self.dir, args[0]) if args else self.project
            self.other = Program(self.desk, self.opts, self.name + "_other", project=listed, locale=None)
        elif action == "inother":
            self.other.step(*args)
        elif action == "front":
            # This instance's main window made active, as a click on its title bar does
            # (the instances' windows share the title and lie over each other).
            wid = next(line.split("\t")[3] for line in self.ask("windows").splitlines()
                       if line.split("\t")[0] == MAIN)
            self.desk.run(["xdotool", "windowactivate", "--sync", wid])
            self.settle()
        elif action == "asks":
            # The box on top has this title and its text holds each of the words.
            title, *words = args
            _, shown, text = wait_for(f'a box "{title}"', self.modal)
            missing = [w for w in words if w not in text]
            if shown != title or missing:
                raise Failed(f'"{shown}" asks "{text}", not "{title}" with {missing}')
        elif action == "rewrite":
            # Another program writes the project file in place while it is open here.
            subprocess.run([self.opts.dump, "make", self.project] + list(args), check=True)
            with open(self.project, "rb") as f:
                self.rewritten = f.read()
        elif action == "ondisk":
            # The project file holds these values, and, after a rewrite, the rewritten bytes alone.
            found = self.read_file()
            wrong = {k: found.get(k) for k, v in args[0].items() if found.get(k) != v}
            if wrong:
                raise Failed(f"the file on disk holds {wrong}, not {args[0]}")
            if len(args) > 1 and args[1] == "rewritten":
                with open(self.project, "rb") as f:
                    if f.read() != self.rewritten:
                        raise Failed("the file on disk is no longer what the other program wrote")
        elif action == "lock":
            # The lock file beside the project: held (True) or gone (False).
            lock = os.path.join(os.path.dirname(self.project), ".~lock." + os.path.basename(self.project) + "#")
            if os.path.exists(lock) != args[0]:
                raise Failed(f"the lock file {'is missing' if args[0] else 'is left behind'}: {lock}")
        elif action == "killed":
            # The program killed, as a crash or a planner's kill ends it: nothing it holds is given back.
            os.killpg(self.proc.pid, signal.SIGKILL)
            self.proc.wait(HANG)
        elif action == "copy":
            # A file of the row's folder copied under another name, as a planner's file manager does.
            shutil.copyfile(os.path.join(self.dir, args[0]), os.path.join(self.dir, args[1]))
        elif action == "metafile":
            # The file of the row's folder is a drawing of this kind, by its header: an EMF has its
            # header record (type 1) with " EMF" at byte 40; a WMF starts with the placeable key or
            # a standard header (type 1 or 2, nine words long).
            name, kind = args
            with open(os.path.join(self.dir, name), "rb") as f:
                head = f.read(44)
            emf = head[:4] == b"\x01\0\0\0" and head[40:44] == b" EMF"
            wmf = not emf and (head[:4] == b"\xd7\xcd\xc6\x9a" or head[:4] in (b"\x01\0\x09\0", b"\x02\0\x09\0"))
            if (emf, wmf) != (kind == "emf", kind == "wmf"):
                raise Failed(f'"{name}" is {"an EMF" if emf else "a WMF" if wmf else "no metafile"}, not a {kind.upper()}'
                             f" (it starts {head[:8].hex(' ')})")
        elif action == "diskkept":
            # The small disk holds the project as it was put there, byte for byte,
            # its lock file, and nothing else: no temporary, no file half-written.
            with open(self.disk.path(os.path.basename(self.project)), "rb") as f:
                if f.read() != self.disk.bytes:
                    raise Failed("the project on the full disk was written over")
            name = os.path.basename(self.project)
            left = [n for n in self.disk.names() if n not in (name, f".~lock.{name}#")]
            if left:
                raise Failed(f"the full disk holds {left} besides the project")
        elif action == "asspreadsheet":
            # What the program put on the clipboard, pasted into a spreadsheet
            # and copied from it again: LF line ends and one after the last
            # row, a cell in quotes only where it must be, the title row as
            # wide as the table.
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desk.env,
                                  capture_output=True, timeout=HANG)
            rows = spreadsheet_rows(done.stdout.decode())
            width = max(len(row) for row in rows)
            text = "".join("\t".join(spreadsheet_cell(c) for c in row + [""] * (width - len(row))) + "\n"
                           for row in rows)
            for holder in self.holders:
                stop_group(holder)
            self.holders = []
            self.hold("UTF8_STRING", text, "text/plain")
        elif action == "clipedit":
            # What the program put on the clipboard, edited in a text editor
            # (edited_copy) and copied from it, as another program holds it.
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desk.env,
                                  capture_output=True, timeout=HANG)
            text = edited_copy(done.stdout.decode(), args[0])
            for holder in self.holders:
                stop_group(holder)
            self.holders = []
            self.hold("UTF8_STRING", text, "text/plain")
        elif action == "clipcell":
            # What the program put on the clipboard, one cell written over in a
            # spreadsheet (the row whose first cell is args[0], the column headed
            # args[1], args[2] its new text, "" to empty it) and copied from it.
            done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.desk.env,
                                  capture_output=True, timeout=HANG)
            rows = spreadsheet_rows(done.stdout.decode())
            heading = next((row for row in rows if row and row[0] == "Ref"), None)
            if heading is None or args[1] not in heading:
                raise Failed(f"the Copy has no column {args[1]!r}")
            found = [row for row in rows if row and row[0] == args[0]]
            if len(found) != 1:
                raise Failed(f"the Copy has {len(found)} rows {args[0]!r}")
            found[0][heading.index(args[1])] = args[2]
            width = max(len(row) for row in rows)
            text = "".join("\t".join(spreadsheet_cell(c) for c in row + [""] * (width - len(row))) + "\n"
                           for row in rows)
            for holder in self.holders:
                stop_group(holder)
            self.holders = []
            self.hold("UTF8_STRING", text, "text/plain")
        elif action == "lastbox":
            # The box's button that ends the program: no marker key can follow.
            self.desk.run(["xdotool", *self.desk.mousemove(*centre(
                wait_for(f'a message box with "{args[0]}"', lambda: self.rect("box", args[0])))), "click", "1"])
            wait_for("the program to end", lambda: self.proc.poll() is not None)
        else:
            raise ValueError(action)

    def drag_row(self, title, grid, source, target):
        """Presses the heading of row source of the grid, moves over each
        row on the way and lets go over row target's heading."""
        def heading(row):
            # The heading is the fixed cell left of the row's first column.
            x, y, w, h = wait_for(f'{grid} row {row}', lambda: self.rect("cell", title, grid, row, "WBS"))
            return x - 12, y + h // 2
        points = [heading(row) for row in range(source, target + (1 if target > source else -1),
                                                 1 if target > source else -1)]
        args = ["xdotool", *self.desk.mousemove(*points[0]), "mousedown", "1"]
        for point in points[1:]:
            args += self.desk.mousemove(*point)
        self.desk.run(args + ["mouseup", "1"])
        self.settle()

    def box_on_top(self, text, title):
        """A message box saying text is shown above the window title in the
        window manager's stacking order, where the planner sees it."""
        # A box, not the window under it: a box a key opens may come a moment after the key.
        wid, box_title, box_text = wait_for(f'a message box saying "{text}"',
                                            lambda: (found := self.modal()) and found[2] and found)
        if text not in box_text:
            raise Failed(f'the box on top says "{box_text}", not "{text}"')
        self.above(wid, f'the box "{box_title}" ({text})', title)

    def modal_on_top(self, modal, title):
        """The modal window titled modal is shown above the window title."""
        def shown():
            found = self.modal()
            return found if found and found[1] == modal else None
        try:
            found = wait_for(f'the modal window "{modal}"', shown)
        except Failed:
            raise Failed(f'the modal window is "{self.ask("modal")}", not "{modal}"') from None
        self.above(found[0], f'"{modal}"', title)

    def click_beside(self, title):
        """A click on the part of the window title that the modal window on
        top and the program's other windows leave uncovered, as a planner
        clicks the window the modal one blocks. The main window lies under
        them all and is no cover."""
        modal = wait_for("a modal window", self.modal)[0]
        windows = [line.split("\t") for line in self.ask("windows").splitlines()]
        target = [parts for parts in windows if parts[0] == title]
        if not target:
            raise Failed(f'no window "{title}"')
        x, y, w, h = (int(v) for v in target[0][1].split())
        # Another window's frame (title bar, borders) covers more than its client area.
        frame = 32
        covers = [tuple(int(v) for v in parts[1].split()) for parts in windows
                  if parts[3] != target[0][3] and parts[0] != MAIN or parts[3] == modal]

        def covered(px, py):
            return any(cx - frame <= px < cx + cw + frame and cy - frame <= py < cy + ch + frame
                       for cx, cy, cw, ch in covers)
        points = [(x + w * i // 10, y + h * j // 10) for j in range(1, 10) for i in range(1, 10)]
        free = [(px, py) for px, py in points
                if 0 <= px < SCREEN[0] and 0 <= py < SCREEN[1] and not covered(px, py)]
        if not free:
            raise Failed(f'"{title}" at {x},{y} {w}x{h} is covered wholly: move it or the modal window first')
        self.steps[-1] += f" at {free[0]}"
        self.desk.run(["xdotool", *self.desk.mousemove(*free[0]), "click", "1"])
        self.settle()

    def above(self, wid, what, title):
        """The window wid is above the window title in the window manager's
        stacking order."""
        under = int(self.window(title))
        self.framed(hex(int(wid)))
        self.settle()

        def stacking():
            listed = self.desk.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).split("#")[-1]
            return [int(v, 16) for v in listed.replace(",", " ").split()]

        # The window manager may raise the box a moment after it frames it.
        try:
            wait_for("the box above", lambda: int(wid) in stacking() and under in stacking()
                     and stacking().index(int(wid)) > stacking().index(under), timeout=5)
        except Failed:
            order = stacking()
            raise Failed(f'{what} is not above "{title}": stacking bottom to top '
                         f'{[hex(v) for v in order]}, {what} {hex(int(wid))}, "{title}" {hex(under)}') from None

    def exits(self):
        """The program ends, and nothing asks on the way."""
        def ended():
            if self.proc.poll() is not None:
                return True
            try:
                found = self.modal()
            except Failed:
                if self.proc.poll() is not None:
                    return True
                raise
            if found:
                _, title, text = found
                raise Failed(f'"{title}" asks before the program ends: "{text}"')
            return False
        wait_for("the program to end", ended)
        if self.proc.returncode:
            raise Failed(f"the program ended with exit {self.proc.returncode}")

    def save(self):
        """File > Save; the saved file as lv_dump reads it."""
        before = os.stat(self.project).st_mtime_ns
        self.step("menu", "File", "Save")
        wait_for("the project to be saved", lambda: os.stat(self.project).st_mtime_ns != before)
        return self.read_file()

    def read_file(self):
        """The project file as lv_dump reads it."""
        done = subprocess.run([self.opts.dump, "show", self.project], capture_output=True, text=True, timeout=HANG)
        if done.returncode:
            raise Failed(f"the saved file does not read: {done.stderr.strip()}")
        return dict(line.split("=", 1) for line in done.stdout.splitlines() if "=" in line)

    def open_project(self):
        self.step("menu", "File", "MRU1")
        wait_for("the project to open", lambda: self.shown(MAIN, "StatusPanel0") == "Desktop")

    def x_window(self, wid):
        """An X window as a failed row names it: its id, its name, and whose."""
        if wid in (0, 1):
            return "none" if wid == 0 else "the pointer's window (PointerRoot)"
        # The window manager names its own windows by _NET_WM_NAME alone.
        props = self.desk.run(["xprop", "-id", str(wid), "_NET_WM_NAME", "WM_NAME", "_NET_WM_PID"], timeout=10)
        name = pid = None
        for line in props.splitlines():
            key, _, value = line.partition(" = ")
            if key.startswith(("_NET_WM_NAME", "WM_NAME")):
                name = name or value
            elif key.startswith("_NET_WM_PID"):
                pid = value.strip()
        whose = "the program's" if pid == str(self.proc.pid) else "not the program's"
        return f"{hex(wid)} {name or '(no name)'}, {whose}"

    def state(self):
        """Which window has the X focus, and what the probe says is up: the
        modal window, the active window and the widget with the keyboard.
        Printed when a row fails; a probe that does not answer soon is said
        to, as the program is then busy or hung."""
        lines = []
        try:
            focus = self.desk.run(["xdotool", "getwindowfocus", "-f"], timeout=10).strip()
            lines.append(f"X focus: {self.x_window(int(focus))}" if focus.isdigit() else "X focus: not known")
        except Failed as e:
            lines.append(f"X focus: not known ({e})")
        if self.proc.poll() is not None:
            return lines + [f"the program has ended (exit {self.proc.returncode})"]
        try:
            told = [line.split("\t") for line in self.ask("state", timeout=RESEND).splitlines()]
        except Failed:
            return lines + [f"the probe does not answer within {RESEND} s: the program is busy or hung"]
        said = {parts[0]: parts[1:] for parts in told}
        if "modal" in said:
            title, shows, text = said["modal"]
            lines.append(f'modal window: "{title}"' + (f' saying "{text}"' if text else "")
                         + ("" if shows == "1" else " (not shown yet)"))
        else:
            lines.append("modal window: none")
        lines.append(f'active window: "{said["active"][0]}"' if "active" in said else "active window: none")
        lines.append(f'keyboard: "{said["keyboard"][0]}" in "{said["keyboard"][1]}"' if "keyboard" in said
                     else "keyboard: none")
        return lines

    def close(self):
        if self.other:
            self.other.close()
        stop_group(self.proc)
        if self.disk:
            self.disk.close()
        # What a row put on the clipboard goes with it: the next finds it empty.
        for holder in self.holders:
            stop_group(holder)
        self.log.close()
        reports = [f for f in glob.glob(self.sanitizer_logs + "*") if os.path.getsize(f)]
        if reports:
            with open(reports[0]) as f:
                raise Failed("sanitizer report:\n" + f.read()[:4000])


def centre(rect):
    x, y, w, h = rect
    return x + w // 2, y + h // 2


# ---- the rows -------------------------------------------------------------

def calendar_image(name, ranges=(), range_count=None, week=(1, 1, 1, 1, 1, 0, 0), days=None):
    """A calendar record image (2520 bytes), written field by field as the
    calendar file holds it; a name of 40 bytes has no end."""
    image = name.ljust(40, b"\0")[:40]
    count = len(ranges) if range_count is None else range_count
    image += struct.pack("<4i", count, sum(1 for f in week if f) if days is None else days, 5, 50)
    entries = [(0.0, 0.0)] + list(ranges)
    entries += [(0.0, 0.0)] * (100 - len(entries))
    for start, end in entries:
        image += struct.pack("<2d2i", start, end, 0, 0)
    image += struct.pack("<8i", *week, sum(week))
    image += struct.pack("<8i", 1, 0, 0, 10, 0, 0, 1, 10)
    assert len(image) == 2520
    return image


def damaged_calendar_file():
    """Five calendars, each damaged as a planner's file was: a range count of
    500 and of -3, a name with no end, range dates NaN, +inf, -inf and 1e300,
    weekday flags 7 and -1 with 99999 working days a week."""
    nan, inf = float("nan"), float("inf")
    calendars = [
        calendar_image(b"Count 500", [(45000.0, 45001.0)], range_count=500),
        calendar_image(b"Count -3", range_count=-3),
        calendar_image(b"L" * 40),
        calendar_image(b"Far dates", [(45000.0, nan), (45100.0, inf), (-inf, 45200.0), (45300.0, 1e300)]),
        calendar_image(b"Odd week", week=(1, 7, 1, 1, 1, 0, -1), days=99999),
    ]
    return struct.pack("<i", len(calendars)) + b"".join(calendars)


def typed_over(title, field, text):
    """Select all and a whole date typed, the typing not ended."""
    return [("click", title, field), ("keys", "ctrl+a"), ("type", text)]


def typed_date(title, field, text="13 Apr 2026"):
    """Select all, a whole date with a capital month, Tab."""
    return [*typed_over(title, field, text), ("keys", "Tab")]


def typed_cells(*texts):
    """Texts typed into a grid's cells from the current one on, Tab between."""
    steps = []
    for i, text in enumerate(texts):
        steps += ([("keys", "Tab")] if i else []) + ([("type", text)] if text else [])
    return steps


PLANNED = "Planned"
ACTUALS = "Actual Progress"
MILESTONES = "Date Milestones"
CHG_MILESTONES = "Chainage Milestones"
FREE_TEXT = "Free Text"
CALENDAR_DETAILS = "Calendar Details"
PLANNED_LABELS = "Planned Annotation Details"
ACTUAL_LABELS = "Actuals Annotation Details"
SCHEMATIC = "Schematic Creator"
OPEN_PLANNED = [("menu", "Data", "Planned..."), ("window", PLANNED)]
OPEN_ACTUALS = [("menu", "Data", "Actuals..."), ("window", ACTUALS), ("cell", ACTUALS, "AGrid", 1, "Description")]
CLOSE_PLANNED = [("click", PLANNED, "CloseFormBtn"), ("gone", PLANNED)]
CLOSE_ACTUALS = [("click", ACTUALS, "CloseForm"), ("gone", ACTUALS)]
OPEN_SCHEMATIC = [("menu", "Tools", "Schematic Creator..."), ("window", SCHEMATIC)]
CLOSE_SCHEMATIC = [("click", SCHEMATIC, "BitBtn1"), ("gone", SCHEMATIC)]
# The current task gets the first constraint type ("Start On or Before"), or
# the third ("Start On or After"), by its box.
CONSTRAINT_TYPE = [("click", PLANNED, "ConstraintType"), ("keys", "Down", "Return")]
START_ON_OR_AFTER = [("click", PLANNED, "ConstraintType"), ("keys", "Down", "Down", "Down", "Return")]
GB = {"locale": {"LC_ALL": "en_GB.UTF-8", "LANG": "en_GB.UTF-8"}}
US = {"locale": {"LC_ALL": "en_US.UTF-8", "LANG": "en_US.UTF-8"}}
DE = {"locale": {"LC_ALL": "de_DE.UTF-8", "LANG": "de_DE.UTF-8"}}
DE_TIME = {"locale": {"LC_TIME": "de_DE.UTF-8"}}     # dates only; the rest C

# Modal windows of the main window's menus, by family: the menu, its title,
# and the windows it opens in turn (a colour chosen in the WBS dialog).
MODALS = {
    "files and settings": [("File", "Save As...", "Save As", []), ("File", "Page Setup...", "Page Setup", []),
                           ("Format", "Chart Setup...", "Chart Setup", [])],
    "data": [("Data", "Project...", "Project", []),
             ("Data", "WBS...", "Work Breakdown Structure", [("pShape", "Select Color")]),
             ("Data", "Activity Code 1...", "Activity Code 1", []),
             ("Annotation", "Date Milestones...", "Date Milestones", [])],
}


def modal_over(modal, title):
    """Opens the modal window from the main window's menu and each window it
    opens by a click, checks each above the window title, and closes them
    again by the window manager (Alt+F4)."""
    top, item, modal_title, inner = modal
    steps = [("menu", top, item), ("modalontop", modal_title, title)]
    for button, inner_title in inner:
        steps += [("click", modal_title, button), ("modalontop", inner_title, title),
                  ("close", inner_title), ("gone", inner_title)]
    return steps + [("close", modal_title), ("gone", modal_title)]


# name, steps (after the project is open), fields expected in the saved file
# (lv_dump show; None for a row that ends the program), and optionally the row's setup: its fixture (lv_dump make)
# and its locale. Actual 1 runs 2..8 April 2026 over chainage 0..100; a
# record keeps the day after its last day of work.
ROWS = [
    ("project start date",
     [("menu", "Data", "Project..."), ("window", "Project"), *typed_date("Project", "SDPicker"),
      ("click", "Project", "OK"), ("gone", "Project")],
     {"start_date": "2026-04-13"}),
    ("data date",
     [("menu", "Annotation", "Data Date..."), ("window", "Data Date"), *typed_date("Data Date", "DataTimePicker"),
      ("click", "Data Date", "OK"), ("gone", "Data Date")],
     {"data_date": "2026-04-13"}),
    ("range tool bar date",
     [*typed_date(MAIN, "StartDatePicker", "6 Apr 2026")],
     {"range_date_from": "2026-04-06"}),
    ("range tool bar chainage typed over",
     [("click", MAIN, "StartChgEdit"), ("keys", "ctrl+a"), ("type", "5000"), ("keys", "Tab"),
      ("click", MAIN, "EndChgEdit"), ("keys", "ctrl+a"), ("type", "3000"), ("keys", "Tab")],
     {"range_chg": "0..600"}),
    ("range tool bar chainage negative and as shown",
     [("click", MAIN, "StartChgEdit"), ("keys", "ctrl+a"), ("type", "-100"), ("keys", "Tab"),
      ("click", MAIN, "EndChgEdit"), ("keys", "ctrl+a"), ("type", "1e9"), ("keys", "Tab")],
     {"range_chg": "-100..1e+09"}),
    ("chart range date",
     [("menu", "View", "Chart Range..."), ("window", "Chart Range"), *typed_date("Chart Range", "DPicker1", "15 Apr 2026"),
      ("click", "Chart Range", "OK"), ("gone", "Chart Range")],
     {"range_date_from": "2026-04-15"}),
    ("actual from and to",
     [("menu", "Data", "Actuals..."), ("window", ACTUALS), ("cell", ACTUALS, "AGrid", 1, "Description"),
      *typed_date(ACTUALS, "DateFromPicker", "15 Apr 2026"), *typed_date(ACTUALS, "DateToPicker", "17 Apr 2026"),
      ("click", ACTUALS, "CloseForm"), ("gone", ACTUALS)],
     # The record keeps the day after the last day of work.
     {"actual.1": "2026-04-15 2026-04-18"}),
    ("constraint date",
     [("menu", "Data", "Planned..."), ("window", PLANNED), ("cell", PLANNED, "PGrid", 1, "Description"),
      ("click", PLANNED, "ConstraintType"), ("keys", "Down", "Return"),
      *typed_date(PLANNED, "ConstraintPicker", "20 Apr 2026"),
      ("click", PLANNED, "CloseFormBtn"), ("gone", PLANNED)],
     {"planned.1.constraint": "1 2026-04-20"}),
    ("statistics date",
     [("menu", "Reports", "Project Statistics..."), ("window", "Project Statistics"),
      *typed_date("Project Statistics", "DatePicker", "6 Apr 2026"),
      ("click", "Project Statistics", "Close"), ("gone", "Project Statistics")],
     {"planned_to_date": "15"}),
    ("planned rows 2 to 4 deleted",
     [("menu", "Data", "Planned..."), ("window", PLANNED), ("cell", PLANNED, "PGrid", 2, "Description"),
      ("shiftcell", PLANNED, "PGrid", 4, "Description"), ("click", PLANNED, "DeleteRowBtn"),
      ("click", PLANNED, "CloseFormBtn"), ("gone", PLANNED)],
     {"planned": "Task 1|Task 5"}),
    ("planned activity codes by Enter",
     [("menu", "Data", "Planned..."), ("window", PLANNED),
      # The production, link, calculated and date columns hidden bring the codes on the screen.
      ("click", PLANNED, "ProdBtn"), ("click", PLANNED, "RelBtn"), ("click", PLANNED, "CalcBtn"),
      ("click", PLANNED, "DateBtn"), ("cell", PLANNED, "PGrid", 1, "Activity Code 1"), ("type", "2"), ("keys", "Return"),
      ("cell", PLANNED, "PGrid", 3, "Activity Code 1"), ("type", "1"), ("keys", "Return"),
      ("click", PLANNED, "CloseFormBtn"), ("gone", PLANNED)],
     {"planned.1.codes": "Paving||", "planned.2.codes": "||", "planned.3.codes": "Earthworks||"}),
    ("date milestone typed into its cell",
     [("menu", "Annotation", "Date Milestones..."), ("window", MILESTONES),
      ("cell", MILESTONES, "Grid", 1, "Date"), ("type", "14 Apr 2026"), ("keys", "Tab"),
      ("click", MILESTONES, "OK"), ("gone", MILESTONES)],
     {"date_milestones": "Handover@2026-04-14"}),
    ("date milestone bad date kept out",
     [("menu", "Annotation", "Date Milestones..."), ("window", MILESTONES),
      ("cell", MILESTONES, "Grid", 1, "Date"), ("type", "31 Foo 2026"), ("keys", "Tab"), ("box", "OK"),
      # The frame's close stores as OK does: the bad date is asked about once,
      # the planner goes back to it, and Escape leaves without storing.
      ("close", MILESTONES), ("box", "No"), ("keys", "Escape", "Escape"), ("gone", MILESTONES)],
     {"date_milestones": "Handover@2026-06-01"}),
    # A holiday date that is no date is refused at its Enter, the keyboard
    # back in the cell with the text, where the correction mends it (a range
    # typed the wrong way round is stored exchanged).
    ("holiday bad date corrected in its cell",
     [("menu", "Data", "Calendars..."), ("window", "Calendars"), ("cell", "Calendars", "CGrid", 2, "Name"),
      ("click", "Calendars", "EditBtn"), ("window", CALENDAR_DETAILS),
      ("cell", CALENDAR_DETAILS, "HGrid", 1, "Date from"), ("type", "31 Foo 2026"), ("keys", "Return"), ("box", "OK"),
      ("keys", "End", *["BackSpace"] * 8), ("type", "Jan 2026"), ("keys", "Return"),
      ("click", CALENDAR_DETAILS, "OK"), ("gone", CALENDAR_DETAILS), ("click", "Calendars", "OK"), ("gone", "Calendars")],
     {"calendar.2.ranges": "2026-01-11..2026-01-31|2026-02-10..2026-02-11|2026-03-10..2026-03-11|"
                           "2026-04-10..2026-04-11|2026-05-10..2026-05-11"}, {"fixture": "rows"}),
    # An alignment cell takes its two words only: another is refused at its
    # Enter, the keyboard left in the window's cell; Escape gives it up.
    ("planned label alignment refused at its Enter",
     [("menu", "Annotation", "Planned..."), ("window", PLANNED_LABELS),
      ("cell", PLANNED_LABELS, "TGrid", 1, "End alignment"), ("type", "abc"), ("keys", "Return"), ("box", "OK"),
      ("keyboardin", PLANNED_LABELS), ("keys", "Escape"),
      ("click", PLANNED_LABELS, "OK"), ("gone", PLANNED_LABELS)],
     {"planned.1.label_offsets": "0 0 0 0"}),
    ("date milestone Escape in a cell",
     [("menu", "Annotation", "Date Milestones..."), ("window", MILESTONES),
      ("cell", MILESTONES, "Grid", 1, "Description"), ("type", "Qq"), ("keys", "Escape"),
      ("click", MILESTONES, "OK"), ("gone", MILESTONES)],
     {"date_milestones": "Handover@2026-06-01"}),

    # ---- The keys after a row command go into the new row.
    ("planned typing after Add row",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), ("click", PLANNED, "AddRowBtn"),
      *typed_cells("1", "Mobilise site"), ("keys", "Return"), *CLOSE_PLANNED],
     {"planned": "Mobilise site|Task 1|Task 2|Task 3|Task 4|Task 5"}),
    ("actual typing after Add row",
     [*OPEN_ACTUALS, ("click", ACTUALS, "AddRow"),
      *typed_cells("1", "10 Apr 2026", "15 Apr 2026", "100", "250", "Kerbs"), ("keys", "Return"), *CLOSE_ACTUALS],
     {"actuals": "2", "actual.1": "2026-04-02 2026-04-09", "actual.1.description": "Progress 1",
      "actual.2": "2026-04-10 2026-04-16", "actual.2.chg": "100..250", "actual.2.description": "Kerbs",
      # Length, days, chainage and dates of the two records.
      "element.1.actual_rollup": "250 13 0..250 2026-04-02 2026-04-16"}),
    ("actual Add rolled up, saved with the editor open",
     [*OPEN_ACTUALS, ("click", ACTUALS, "AddRow")],
     # The new record follows actual 1: one day, one chainage unit.
     {"actuals": "2", "actual.2": "2026-04-09 2026-04-10", "actual.2.chg": "100..101",
      "element.1.actual_rollup": "101 8 0..101 2026-04-02 2026-04-10"}),

    # ---- Typing ended by the window manager's close (Alt+F4), then File > Save.
    ("actual dates then Alt+F4",
     [*OPEN_ACTUALS, *typed_date(ACTUALS, "DateFromPicker", "3 Apr 2026"),
      *typed_over(ACTUALS, "DateToPicker", "17 Apr 2026"), ("close", ACTUALS), ("gone", ACTUALS)],
     {"actual.1": "2026-04-03 2026-04-18", "element.1.actual_rollup": "100 15 0..100 2026-04-03 2026-04-18"}),
    ("constraint date then Alt+F4",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), *CONSTRAINT_TYPE,
      *typed_over(PLANNED, "ConstraintPicker", "20 Apr 2026"), ("close", PLANNED), ("gone", PLANNED)],
     {"planned.1.constraint": "1 2026-04-20"}),
    ("planned cell then Alt+F4",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 2, "Description"), ("type", "Road base"),
      ("close", PLANNED), ("gone", PLANNED)],
     {"planned": "Task 1|Road base|Task 3|Task 4|Task 5"}),
    ("date milestone picker then Alt+F4",
     [("menu", "Annotation", "Date Milestones..."), ("window", MILESTONES),
      ("cell", MILESTONES, "Grid", 1, "Description"), *typed_over(MILESTONES, "DateBox", "14 Apr 2026"),
      ("close", MILESTONES), ("gone", MILESTONES)],
     {"date_milestones": "Handover@2026-04-14"}),

    # ---- A date typed, then another tool button: the date goes to the row it was typed for.
    ("actual date then Add row",
     [*OPEN_ACTUALS, *typed_over(ACTUALS, "DateToPicker", "17 Apr 2026"), ("click", ACTUALS, "AddRow"),
      *CLOSE_ACTUALS],
     {"actual.1": "2026-04-02 2026-04-18", "actual.2": "2026-04-18 2026-04-19"}),
    ("actual date then Schedule, saved with the editor open",
     [*OPEN_ACTUALS, *typed_over(ACTUALS, "DateToPicker", "17 Apr 2026"), ("click", ACTUALS, "Schedule")],
     {"actual.1": "2026-04-02 2026-04-18", "element.1.actual_rollup": "100 16 0..100 2026-04-02 2026-04-18"}),
    ("constraint date then Add row",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 2, "Description"), *CONSTRAINT_TYPE,
      *typed_over(PLANNED, "ConstraintPicker", "20 Apr 2026"), ("click", PLANNED, "AddRowBtn"), *CLOSE_PLANNED],
     {"planned": "Task 1|Task 2||Task 3|Task 4|Task 5", "planned.2.constraint": "1 2026-04-20",
      "planned.3.constraint": "0"}),
    ("constraint date then Schedule, saved with the editor open",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), *START_ON_OR_AFTER,
      *typed_over(PLANNED, "ConstraintPicker", "20 Apr 2026"), ("click", PLANNED, "ScheduleBtn")],
     # 100 units at 10 a day from Monday 20 April: ten working days, to Friday 1 May.
     {"planned.1.constraint": "3 2026-04-20", "planned.1.dates": "2026-04-20 2026-05-02"}),

    # ---- Dates as planners of other locales type them.
    ("en_GB project start date with one-digit day and month",
     [("menu", "Data", "Project..."), ("window", "Project"), *typed_date("Project", "SDPicker", "3/5/2026"),
      ("click", "Project", "OK"), ("gone", "Project")],
     {"start_date": "2026-05-03"}, GB),
    ("de_DE (LC_TIME) project start date with one-digit day and month",
     [("menu", "Data", "Project..."), ("window", "Project"), *typed_date("Project", "SDPicker", "3.5.2026"),
      ("click", "Project", "OK"), ("gone", "Project")],
     {"start_date": "2026-05-03"}, DE_TIME),
    ("en_GB project start date typed after Tab",
     [("menu", "Data", "Project..."), ("window", "Project"), ("click", "Project", "PlannerEdit"), ("keys", "Tab"),
      ("focused", "Project", "SDPicker"), ("type", "01/02/2027"), ("keys", "Tab"),
      ("click", "Project", "OK"), ("gone", "Project")],
     {"start_date": "2027-02-01"}, GB),
    ("en_US project start date typed after Tab",
     [("menu", "Data", "Project..."), ("window", "Project"), ("click", "Project", "PlannerEdit"), ("keys", "Tab"),
      ("focused", "Project", "SDPicker"), ("type", "02/01/2027"), ("keys", "Tab"),
      ("click", "Project", "OK"), ("gone", "Project")],
     {"start_date": "2027-02-01"}, US),
    *[(f"{name} actual dates with one-digit parts and after Tab",
       [*OPEN_ACTUALS, *typed_date(ACTUALS, "DateFromPicker", from_date), ("click", ACTUALS, "ChgFrom2Edit"),
        ("keys", "Tab"), ("focused", ACTUALS, "DateToPicker"), ("type", to_date), ("keys", "Tab"), *CLOSE_ACTUALS],
       {"actual.1": "2026-04-03 2026-04-11"}, setup)
      for name, from_date, to_date, setup in [("en_GB", "3/4/2026", "10/04/2026", GB),
                                              ("en_US", "4/3/2026", "04/10/2026", US),
                                              ("de_DE", "3.4.2026", "10.04.2026", DE)]],

    # ---- A bad date: the message shows on top of the editor it speaks for.
    ("actual bad date, the message on top",
     [*OPEN_ACTUALS, *typed_date(ACTUALS, "DateFromPicker", "31 Foo 2026"), ("ontop", "Date entry error", ACTUALS),
      # Kept for its correction: Escape gives the stored date back.
      ("box", "OK"), ("focused", ACTUALS, "DateFromPicker"), ("keys", "Escape"), *CLOSE_ACTUALS],
     {"actual.1": "2026-04-02 2026-04-09"}),

    # ---- A paste of two lines into a date field is refused at the paste, the date as it was.
    ("actual date field, two lines pasted, refused at the paste",
     [*OPEN_ACTUALS, ("hold", "UTF8_STRING", "3 Apr 2026\n4 Apr 2026", "text/plain"),
      ("click", ACTUALS, "DateFromPicker"), ("keys", "ctrl+a", "ctrl+v"), ("ontop", "Date entry error", ACTUALS),
      ("box", "OK"), ("focused", ACTUALS, "DateFromPicker"), ("keys", "Tab"), *CLOSE_ACTUALS],
     {"actual.1": "2026-04-02 2026-04-09"}),

    # ---- Nothing changed, nothing asked: the project just opened or closed holds nothing to save.
    ("close project, then a recent file: no question",
     [("menu", "File", "Close Project"), ("menu", "File", "MRU1"), ("nomodal",), ("opened",)],
     # The project of the file is what File > Save then writes.
     {"planned": "Task 1|Task 2|Task 3|Task 4|Task 5"}),
    *[(f"{name}, then Exit: no question", [*steps, ("exit",)], None)
      for name, steps in [
          ("a recent file", []),
          ("a recent file saved and opened again", [("save",), ("menu", "File", "MRU1"), ("opened",)]),
      ]],

    # ---- A modal window opened while a window stays on top shows above it,
    # from the main window's menus and from the dialogs they open.
    # The window is moved aside first, as it covers the main window's menus.
    *[(f"{window} up, {modals}: each on top", [*opening, ("move", title, 420, 160),
                                               *[step for modal in MODALS[modals] for step in modal_over(modal, title)]],
       {})
      for window, title, opening, modals in [
          ("actual editor", ACTUALS, OPEN_ACTUALS, "files and settings"),
          ("actual editor", ACTUALS, OPEN_ACTUALS, "data"),
          ("actual label details", "Actuals Annotation Details",
           [("menu", "Annotation", "Actual..."), ("window", "Actuals Annotation Details")], "files and settings"),
          ("planned label details", "Planned Annotation Details",
           [("menu", "Annotation", "Planned..."), ("window", "Planned Annotation Details")], "data"),
      ]],

    # ---- A modal window stays above the windows that stay on top for as long
    # as it is up: a click on one of them, which the modal window blocks, may
    # raise it, and the modal window still shows above it, answers and goes.
    *[(f"{window} up, {modal}, a click on {clicked}: still on top",
       [*opening, *asking, *[step for title in clicks for step in
                             (("clickbeside", title), ("modalontop", on_top[0], title),
                              *[("above", m, title) for m in on_top[1:]])],
        *answering, ("nomodal",), *closing],
       {})
      for window, clicked, opening, closing, clicks in [
          ("actual editor", "it", [*OPEN_ACTUALS, ("move", ACTUALS, 420, 160)], CLOSE_ACTUALS, [ACTUALS]),
          ("actual label details", "it", [("menu", "Annotation", "Actual..."), ("window", ACTUAL_LABELS),
                                    ("move", ACTUAL_LABELS, 595, 200)],
           [("close", ACTUAL_LABELS), ("gone", ACTUAL_LABELS)], [ACTUAL_LABELS]),
          # Two windows that stay on top: the modal window stays above each.
          ("actual editor and label details", "each",
           [*OPEN_ACTUALS, ("move", ACTUALS, 0, 300), ("menu", "Annotation", "Actual..."),
            ("window", ACTUAL_LABELS), ("move", ACTUAL_LABELS, 700, 300)],
           [("close", ACTUAL_LABELS), ("gone", ACTUAL_LABELS), *CLOSE_ACTUALS], [ACTUALS, ACTUAL_LABELS, ACTUALS]),
      ]
      for modal, asking, on_top, answering in [
          ("Save As", [("menu", "File", "Save As..."), ("window", "Save As")], ["Save As"],
           [("close", "Save As"), ("gone", "Save As")]),
          ("a form", [("menu", "Data", "Project..."), ("window", "Project")], ["Project"],
           [("click", "Project", "Cancel"), ("gone", "Project")]),
          # A colour dialog over the WBS dialog: each above the clicked window
          # (the colour dialog is above the WBS dialog as the modal window on top).
          ("a dialog over a form",
           [("menu", "Data", "WBS..."), ("window", "Work Breakdown Structure"),
            ("click", "Work Breakdown Structure", "pShape"), ("window", "Select Color")],
           ["Select Color", "Work Breakdown Structure"],
           [("close", "Select Color"), ("gone", "Select Color"), ("close", "Work Breakdown Structure"),
            ("gone", "Work Breakdown Structure")]),
          # The main window's box: no layout to save.
          ("a message box", [("click", MAIN, "SaveLayoutBtn"), ("window", "Warning")], ["Warning"],
           [("box", "OK"), ("gone", "Warning")]),
      ]],
    # The box the editor asks, over the editor.
    ("actual bad date, the message on top, a click on the editor: still on top",
     [*OPEN_ACTUALS, ("move", ACTUALS, 420, 160), *typed_date(ACTUALS, "DateFromPicker", "31 Foo 2026"),
      ("ontop", "Date entry error", ACTUALS), ("clickbeside", ACTUALS), ("ontop", "Date entry error", ACTUALS),
      # Kept for its correction: Escape gives the stored date back.
      ("box", "OK"), ("nomodal",), ("keys", "Escape"), *CLOSE_ACTUALS],
     {"actual.1": "2026-04-02 2026-04-09"}),

    # ---- A damaged calendar file imported: the repairs are said once, in the
    # project reader's words, over the Calendars window; what is imported and
    # saved holds only dates, weekdays and counts the reader takes as they are.
    ("calendar import of a damaged file says what it repaired",
     [("menu", "Data", "Calendars..."), ("window", "Calendars"), ("damagedcalendars", "damaged.LVC"),
      ("click", "Calendars", "ImportBtn"), ("window", "Import calendars"), ("typepath", "damaged.LVC"),
      ("keys", "Return"), ("ontop", "The file needed repairs before it could be used safely", "Calendars"),
      ("box", "OK"), ("window", "Calendar Import Options"), ("click", "Calendar Import Options", "AllBtn"),
      ("gone", "Calendar Import Options"), ("click", "Calendars", "OK"), ("gone", "Calendars")],
     {"repairs": "0",
      "calendar.2.name": "Count 500",
      "calendar.2.ranges": "|".join(["2023-03-15..2023-03-16"] + ["1899-12-30..1899-12-30"] * 98),
      "calendar.3.ranges": "",
      "calendar.4.name": "L" * 39,
      "calendar.5.ranges": "2023-06-23..9999-12-31|0001-01-01..2023-10-01|2024-01-09..9999-12-31",
      "calendar.6.week": "1 1 1 1 1 0 1 6"}),

    # ---- The planned grid typed from nothing and scheduled (F9) on the five-day week.
    ("planned grid typed from nothing and scheduled",
     # A click into the empty grid makes the first task, Down on the last row the next.
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"),
      *typed_cells("Clear site", "0", "100", "20"), ("keys", "Return", "Down"),
      ("cell", PLANNED, "PGrid", 2, "Description"),
      *typed_cells("Sub-base", "0", "100", "25", "", "", "1", "FS", "0"), ("keys", "Return", "Down"),
      ("cell", PLANNED, "PGrid", 3, "Description"),
      *typed_cells("Drainage", "200", "300", "50"), ("keys", "Return", "F9"), *CLOSE_PLANNED],
     # From Wednesday 1 April 2026: Clear site 5 working days (1-7 April, over a
     # weekend), Sub-base after it 4 days (8-13 April, over the next), Drainage
     # unlinked 2 days (1-2 April).
     {"planned": "Clear site|Sub-base|Drainage", "planned.2.links": "1 FS 0",
      "planned.1.dates": "2026-04-01 2026-04-08", "planned.2.dates": "2026-04-08 2026-04-14",
      "planned.3.dates": "2026-04-01 2026-04-03"},
     {"fixture": "empty"}),

    # ---- After Delete the keys go to the table's current cell: a space never
    # presses Delete again (nor answers its question). Row 3 is deleted, and
    # what is typed at once replaces the next row's cell.
    *[(f"{window} Delete, then typing at once{where}",
       [*opening, ("cell", window, grid, 3, column), ("click", window, "DeleteBtn"), *answer, ("type", typed),
        ("keys", "Tab"), *closing],
       {key: value}, {"fixture": "rows", **setup})
      for window, opening, grid, column, answer, typed, closing, key, value in [
          (MILESTONES, [("menu", "Annotation", "Date Milestones..."), ("window", MILESTONES)], "Grid", "Description",
           [], "Mobilise site", [("click", MILESTONES, "OK"), ("gone", MILESTONES)], "date_milestones",
           "Handover@2026-06-01|Mile 1@2026-06-02|Mobilise site@2026-06-04|Mile 4@2026-06-05"),
          (CHG_MILESTONES, [("menu", "Annotation", "Chg Milestones..."), ("window", CHG_MILESTONES)], "Grid",
           "Description", [], "Mobilise site", [("click", CHG_MILESTONES, "OK"), ("gone", CHG_MILESTONES)],
           "chg_milestones", "Handover@0|Mile 1@100|Mobilise site@300|Mile 4@400"),
          (FREE_TEXT, [("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT)], "TextGrid", "Text",
           [], "Mobilise site", [("click", FREE_TEXT, "OK"), ("gone", FREE_TEXT)], "free_texts",
           "Handover@0@2026-05-01|Mile 1@100@2026-05-02|Mobilise site@300@2026-05-04|Mile 4@400@2026-05-05"),
          # "Delete holiday?" is answered by a click on Yes: its default is No.
          (CALENDAR_DETAILS, [("menu", "Data", "Calendars..."), ("window", "Calendars"), ("cell", "Calendars", "CGrid", 2, "Name"),
                              ("click", "Calendars", "EditBtn"), ("window", CALENDAR_DETAILS)],
           "HGrid", "Date from", [("box", "Yes")], "9 Apr 2026",
           [("click", CALENDAR_DETAILS, "OK"), ("gone", CALENDAR_DETAILS), ("click", "Calendars", "OK"), ("gone", "Calendars")],
           "calendar.2.ranges",
           "2026-01-10..2026-01-11|2026-02-10..2026-02-11|2026-04-09..2026-04-11|2026-05-10..2026-05-11")]
      for where, setup in [("", {}), (" (de_DE)", DE)]
      # A date typed with spaces is the point of the calendar's row; de_DE types none.
      if not (window == CALENDAR_DETAILS and setup)],

    # ---- Where the keyboard sits: a window opens with it in its data, and a
    # dialog that closes gives it back there. Typed at once, a space presses
    # no tool button and ticks no check box.
    ("schematic typed at opening deletes nothing",
     [*OPEN_SCHEMATIC, ("type", "North gate"), ("keys", "Return"), ("quiet", SCHEMATIC), *CLOSE_SCHEMATIC],
     # Typed into the first cell of the shapes table.
     {"schematic_shapes": "North gate|two|three|four", "schematic_lines": "one|two|three|four",
      "schematic_texts": "one|two|three|four"}, {"fixture": "rows"}),
    ("schematic a space after the background colour asks nothing",
     [*OPEN_SCHEMATIC, ("tab", SCHEMATIC, "Format"), ("click", SCHEMATIC, "SchemFillShape"), ("window", "Select Color"),
      ("keys", "Return"), ("gone", "Select Color"), ("type", " "), ("quiet", SCHEMATIC), ("keys", "Escape"),
      ("gone", SCHEMATIC)],
     {"schematic_shapes": "one|two|three|four", "schematic_lines": "one|two|three|four",
      "schematic_texts": "one|two|three|four"}, {"fixture": "rows"}),
    ("WBS typed at once adds no element",
     [("menu", "Data", "WBS..."), ("window", "Work Breakdown Structure"), ("type", "Main line"), ("keys", "Return"),
      ("quiet", "Work Breakdown Structure"), ("click", "Work Breakdown Structure", "CloseFormTB"),
      ("gone", "Work Breakdown Structure")],
     # Typed over the element's name: still one element.
     {"elements": "Main line"}),
    ("data date OK, then a space in the main window leaves the range",
     [("menu", "Annotation", "Data Date..."), ("window", "Data Date"), ("click", "Data Date", "OK"), ("gone", "Data Date"),
      ("type", " x")],
     {"auto_range": "0"}),
    # ---- Schematic Creator: after Move up, Move down or Delete the keys go to
    # the table's current cell (the moved row, or the row after the one
    # deleted); a space never presses the command again, nor does Enter.
    *[(f"schematic {tab} {command}, then typing at once",
       [*OPEN_SCHEMATIC, ("tab", SCHEMATIC, tab), ("cell", SCHEMATIC, grid, row, column),
        ("click", SCHEMATIC, button), ("type", "fox six"), ("keys", "Return"), *CLOSE_SCHEMATIC],
       {key: after}, {"fixture": "rows"})
      for tab, grid, column, key, buttons in [
          ("Shapes", "SGrid", "Description", "schematic_shapes", ("BitBtn7", "BitBtn8", "BitBtn13")),
          ("Lines", "LineGrid", "Description", "schematic_lines", ("BitBtn5", "BitBtn6", "BitBtn12")),
          ("Text", "TGrid", "Text", "schematic_texts", ("TUpBtn", "TDownBtn", "BitBtn3"))]
      for command, button, row, after in [
          ("Move up", buttons[0], 3, "one|fox six|two|four"),
          ("Move down", buttons[1], 2, "one|three|fox six|four"),
          ("Delete", buttons[2], 2, "one|fox six|four")]],
    # OK refused a Length that is no number (its message, once); the keys are
    # back on that cell, and the correction typed at once is what OK stores.
    # Typing in the point-shape box stores nothing until it ends: a view chainage refused
    # meanwhile is told once, at the Tab, not at every key.
    ("schematic shape box typed over a refused view chainage, one message at the Tab",
     [*OPEN_SCHEMATIC, ("click", SCHEMATIC, "AutoCheck"), ("click", SCHEMATIC, "StartChgEdit"), ("keys", "ctrl+a"),
      ("type", "1x"), ("tab", SCHEMATIC, "Shapes"), ("click", SCHEMATIC, "PointShapeBox"), ("keys", "ctrl+a"),
      ("type", " x"), ("quiet", SCHEMATIC), ("keys", "Tab"),
      ("ontop", "'1x' is not a valid floating point value", SCHEMATIC), ("box", "OK"), ("quiet", SCHEMATIC),
      ("focused", SCHEMATIC, "StartChgEdit"), ("keys", "ctrl+a"), ("type", "0"), *CLOSE_SCHEMATIC],
     {"schematic_shapes": "one|two|three|four"}, {"fixture": "rows"}),
    ("schematic Length refused by OK, corrected at once",
     [*OPEN_SCHEMATIC, ("cell", SCHEMATIC, "SGrid", 1, "Length"), ("type", "abc"), ("click", SCHEMATIC, "BitBtn1"),
      ("box", "OK"), ("focused", SCHEMATIC, "SGrid"), ("type", "2"), *CLOSE_SCHEMATIC],
     {"schematic.shape.1.length": "2", "schematic_shapes": "one|two|three|four"}, {"fixture": "rows"}),

    # ---- A window whose records change at Apply or OK stores what it holds
    # before another command changes or saves the project, a cell still being
    # typed included; its rows are still there after. Free Text ends with its
    # OK, as planners do; the others with Cancel, so only the store before
    # the command can have kept the typing.
    *[(f"{window}: typing kept through {way}", [*opening, *typing, *between, *closing], expected, setup)
      for window, opening, typing, closing, expected, setup in [
          (FREE_TEXT, [("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT), ("cell", FREE_TEXT, "TextGrid", 1, "Text")],
           [*typed_cells("First text", "100", "5 May 2026"), ("keys", "Return"), ("click", FREE_TEXT, "AddBtn"),
            *typed_cells("Keep me", "150", "9 May 2026")],
           [("click", FREE_TEXT, "OK"), ("gone", FREE_TEXT)],
           {"free_texts": "First text@100@2026-05-05|Keep me@150@2026-05-09"}, {"fixture": "empty"}),
          (PLANNED_LABELS, [("menu", "Annotation", "Planned..."), ("window", PLANNED_LABELS),
                            ("cell", PLANNED_LABELS, "TGrid", 2, "Start time offset")],
           [("type", "2.5")], [("click", PLANNED_LABELS, "Cancel"), ("gone", PLANNED_LABELS)],
           {"planned.2.label_offsets": "0 2.5 0 0"}, {}),
          (ACTUAL_LABELS, [("menu", "Annotation", "Actual..."), ("window", ACTUAL_LABELS),
                           ("cell", ACTUAL_LABELS, "TGrid", 1, "Chainage offset")],
           [("type", "7.25")], [("click", ACTUAL_LABELS, "Cancel"), ("gone", ACTUAL_LABELS)],
           {"actual.1.label_offsets": "7.25 0"}, {})]
      for way, between in [
          ("File > Save", [("save",)]),
          ("Data > Calendars", [("menu", "Data", "Calendars..."), ("window", "Calendars"), ("close", "Calendars"),
                                ("gone", "Calendars")])]],
    # The cell still being typed when File > Save comes (the window stays open).
    ("Free Text: the cell being typed kept through File > Save",
     [("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT), ("cell", FREE_TEXT, "TextGrid", 1, "Text"),
      *typed_cells("Keep me", "150", "9 May 2026")],
     {"free_texts": "Keep me@150@2026-05-09"}, {"fixture": "empty"}),
    # A number is no date: refused once at its Enter, the stored date given
    # back by Escape; the free text is there at the next opening and its OK.
    ("Free Text date cell refuses a number; the text survives OK and a reopening",
     [("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT), ("cell", FREE_TEXT, "TextGrid", 1, "Text"),
      *typed_cells("Kept text", "100", "5 May 2026"), ("keys", "Return"), ("click", FREE_TEXT, "OK"),
      ("gone", FREE_TEXT),
      ("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT), ("cell", FREE_TEXT, "TextGrid", 1, "Date"),
      ("type", "2147483648"), ("keys", "Return"), ("ontop", "Date entry error", FREE_TEXT), ("box", "OK"),
      ("nomodal",), ("keys", "Escape"), ("click", FREE_TEXT, "OK"), ("gone", FREE_TEXT),
      ("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT), ("click", FREE_TEXT, "OK"), ("gone", FREE_TEXT)],
     {"free_texts": "Kept text@100@2026-05-05"}, {"fixture": "empty"}),

    # ---- A paste with nothing on the clipboard pastes nothing, by each key and
    # the middle button, and the field takes typing after it.
    ("text box paste from an empty clipboard",
     [("menu", "Annotation", "Text Box..."), ("window", "Text Box"), ("click", "Text Box", "RichEdit"),
      ("noclipboard",), ("keys", "ctrl+v"), ("keys", "shift+Insert"), ("middleclick", "Text Box", "RichEdit"),
      ("type", "Kerbs laid"), ("keys", "Return"), ("type", "Day 2"), ("click", "Text Box", "OK"), ("gone", "Text Box")],
     {"text_box": "Kerbs laid\\r\\nDay 2"}),

    # ---- The same over a selected line edit: the project name is kept, by
    # each key and the middle button, with nothing or HTML alone on the clipboard.
    *[(f"project name paste of {what}",
       [("menu", "Data", "Project..."), ("window", "Project"), ("click", "Project", "NEdit"), *held,
        # The middle button first: a selection made in the program is what
        # X11's middle button pastes, and it would be text.
        ("middleclick", "Project", "NEdit"),
        ("keys", "ctrl+a"), ("keys", "ctrl+v"), ("keys", "ctrl+a"), ("keys", "shift+Insert"), ("quiet", "Project"),
        ("click", "Project", "OK"), ("gone", "Project")],
       {"project_name": "Desktop"})
      for what, held in [("an empty clipboard", [("noclipboard",)]),
                         ("HTML alone", [("hold", "text/html", "<b>Kerbs</b> laid", "text/html")])]],
    # ---- A text its record cannot hold is refused at the paste, by each key,
    # with one message naming what is not taken; the name stays as it was and
    # what is typed next goes in.
    ("project name refuses a paste it cannot store",
     [("menu", "Data", "Project..."), ("window", "Project"), ("click", "Project", "NEdit"),
      ("hold", "UTF8_STRING", "\u0141\u00f3d\u017a \u2013 \u6771\u4eac \u2713 \u20ac", "text/plain"),
      ("keys", "ctrl+a"), ("keys", "ctrl+v"), ("ontop", "cannot hold \"\u0141\"", "Project"), ("box", "OK"),
      ("focused", "Project", "NEdit"), ("keys", "shift+Insert"), ("box", "OK"),
      ("focused", "Project", "NEdit"), ("keys", "End"), ("type", " Lodz"), ("quiet", "Project"),
      ("click", "Project", "OK"), ("gone", "Project")],
     {"project_name": "Desktop Lodz"}),

    # ---- OK refused a bad date (its message); a click into that cell opens
    # it for correction with no second message, and the keys go into it.
    *[(f"date milestone corrected after OK refused it{where}",
       [("menu", "Annotation", "Date Milestones..."), ("window", MILESTONES), ("cell", MILESTONES, "Grid", 1, "Date"),
        ("type", bad), ("keys", "Tab"), ("box", "OK"), ("click", MILESTONES, "OK"), ("box", "OK"),
        ("cell", MILESTONES, "Grid", 1, "Date"), ("type", good), ("keys", "Tab"),
        ("click", MILESTONES, "OK"), ("gone", MILESTONES)],
       {"date_milestones": "Handover@2027-03-01"}, setup)
      for where, bad, good, setup in [("", "31 Feb 2027", "1 Mar 2027", {}),
                                      (" (en_GB)", "31/02/2027", "01/03/2027", GB),
                                      (" (de_DE)", "31.02.2027", "01.03.2027", DE)]],
]


# ---- A whole number or a size typed with a point, a comma or past what the
# reader keeps: the field shows it as typed, OK refuses it with its message
# and the keyboard back in the field, and the correction typed at once is
# what the file holds (never 15 for 1.5, never 99999 reduced on reading).
NUMBER_ROWS = [
    *[(f"Project default line width {bad} refused",
       [("menu", "Data", "Project..."), ("window", "Project"), *typed_over("Project", "WidthEdit", bad),
        ("click", "Project", "OK"), ("box", "OK"), ("focused", "Project", "WidthEdit"), ("keys", "ctrl+a"),
        ("type", "4"), ("click", "Project", "OK"), ("gone", "Project")],
       {"default_line_width": "4"}, setup)
      for bad, setup in [("1.5", {}), ("1.2.3", {}), ("99999", {}), ("1,5", DE)]],
    *[(f"Chart Setup {field} {bad} refused{where}",
       [("menu", "Format", "Chart Setup..."), ("window", "Chart Setup"), ("tab", "Chart Setup", "Axis"),
        *typed_over("Chart Setup", field, bad), ("click", "Chart Setup", "OK"), ("box", "OK"),
        ("focused", "Chart Setup", field), ("keys", "ctrl+a"), ("type", good), ("click", "Chart Setup", "OK"),
        ("gone", "Chart Setup")],
       expected, setup)
      for field, bad, good, expected, where, setup in [
          # A decimal field: in de_DE 1,5 is taken, 1.500 (1500 there) refused.
          ("C1SpaceEdit", "1.500", "2,5", {"top_axis_spacing": "2.5"}, " (de_DE)", DE),
          ("C1SpaceEdit", "1.2.3", "2.5", {"top_axis_spacing": "2.5"}, "", {})]],
    ("Chart Setup link width 99999 refused",
     [("menu", "Format", "Chart Setup..."), ("window", "Chart Setup"), ("tab", "Chart Setup", "Logic Links"),
      *typed_over("Chart Setup", "LinkThEdit", "99999"), ("click", "Chart Setup", "OK"), ("box", "OK"),
      ("focused", "Chart Setup", "LinkThEdit"), ("keys", "ctrl+a"), ("type", "3"), ("click", "Chart Setup", "OK"),
      ("gone", "Chart Setup")],
     {"link_width": "3"}),
]
ROWS += NUMBER_ROWS

# ---- Decimals as the planner's locale writes them: a German planner's 12,5
# is 12.5 in the file; 1.500 (1500 to them) is refused once, never stored as
# 1.5. A datum holding more decimals than the WBS window shows is kept by a
# Close with nothing typed (it was rounded to 1.235).
ROWS += [
    ("Planned labels: 12,5 typed in de_DE is 12.5 in the file, 1.500 refused once",
     [("menu", "Annotation", "Planned..."), ("window", PLANNED_LABELS),
      ("cell", PLANNED_LABELS, "TGrid", 1, "Start time offset"), ("type", "1.500"), ("keys", "Return"), ("box", "OK"),
      ("keys", "ctrl+a"), ("type", "12,5"), ("keys", "Return"), ("nomodal",),
      ("click", PLANNED_LABELS, "OK"), ("gone", PLANNED_LABELS)],
     {"planned.1.label_offsets": "0 12.5 0 0"}, DE),
    ("WBS: a datum of 1.23456 shown with 3 decimals is kept by a Close with nothing typed",
     [("menu", "Data", "WBS..."), ("window", "Work Breakdown Structure"),
      ("click", "Work Breakdown Structure", "CloseFormTB"), ("gone", "Work Breakdown Structure")],
     {"element.1.datum": "1.23456"}, {"fixture": "decimals"}),
    ("WBS in de_DE: a datum of 1.23456 is kept by a Close with nothing typed",
     [("menu", "Data", "WBS..."), ("window", "Work Breakdown Structure"),
      ("click", "Work Breakdown Structure", "CloseFormTB"), ("gone", "Work Breakdown Structure")],
     {"element.1.datum": "1.23456"}, {"fixture": "decimals", **DE}),
]

# ---- A text position that is no number, refused by OK: its message is
# answered by the key that closes it, once (the key's release reached the
# table, which checked the row again and brought the message back); the
# correction typed then, where the keyboard is, and OK stores it.
ROWS += [
    (f"{title} text position refused by OK, the message answered by {way}",
     [("menu", "Annotation", item), ("window", title), ("click", title, "PosEdit"), ("keys", "ctrl+a"),
      ("type", "1x"), ("click", title, "OK"), ("ontop", "'1x' is not a valid integer value", title), ("keys", key),
      ("quiet", title), ("type", "35"), ("click", title, "OK"), ("gone", title)],
     {labels: stored}, setup)
    for title, item, labels, stored, setup in [
        (MILESTONES, "Date Milestones...", "date_milestone_labels", "35", {}),
        (CHG_MILESTONES, "Chg Milestones...", "chg_milestone_labels", "35|1|1|1|1", {"fixture": "rows"})]
    for way, key in [("Escape", "Escape"), ("Enter", "Return")]
]


# ---- Files the program writes. Without a printer a print is a PDF file:
# the calendars report, printed after the chart, asks for a file of its own
# and leaves the chart's as it was. A file's name is no record text: one
# outside Windows-1252, in a folder so named, saves and reopens.
POLISH_NAME = "\u0141\u00f3d\u017a budowa"
TOKYO_FOLDER = "\u6771\u4eac \u8a08\u753b"
ROWS += [
    ("calendars report printed without a printer after the chart keeps the chart's PDF",
     [("menu", "File", "Print..."), ("window", "Print"), ("keys", "Return"), ("gone", "Print"),
      ("files", "*.pdf", 1),
      ("menu", "Reports", "Calendars..."), ("window", "Project Calendars Report"),
      ("click", "Project Calendars Report", "PrintBtn"), ("window", "Print to File (PDF)"), ("keys", "Return"),
      ("gone", "Print to File (PDF)"), ("files", "*.pdf", 2), ("files", "* calendars.pdf", 1), ("unchanged",),
      ("click", "Project Calendars Report", "CloseBtn"), ("gone", "Project Calendars Report")],
     None),
    ("file name outside Windows-1252 typed in Save As, saved and reopened",
     [("menu", "Data", "Project..."), ("window", "Project"), *typed_date("Project", "SDPicker"),
      ("click", "Project", "OK"), ("gone", "Project"), ("mkdir", TOKYO_FOLDER),
      ("menu", "File", "Save As..."), ("window", "Save As"),
      ("typedpath", "Save As", "fileNameEdit", f"{TOKYO_FOLDER}/{POLISH_NAME}"), ("keys", "Return"),
      ("gone", "Save As"),
      ("project", f"{TOKYO_FOLDER}/{POLISH_NAME}.LV8"), ("menu", "File", "MRU1"), ("opened",), ("nomodal",)],
     {"start_date": "2026-04-13"}),
]


# ---- Delete, New or Move, then typing at once: a button clicked keeps no
# keyboard, so a space typed next never presses it again (Delete deleting
# the next record or answering its question, New making a record no one
# asked for and its dialog taking the rest of the typing as its name).
TYPED_AT_ONCE = [("type", "Mobilise the site")]


def new_filter(name):
    return [("click", "Filters", "WBSNewBtn"), ("window", "WBS Filter"), ("click", "WBS Filter", "NameEdit"),
            ("keys", "ctrl+a"), ("type", name), ("click", "WBS Filter", "OK"), ("gone", "WBS Filter")]


def new_baseline(name):
    return [("click", "Manage Baselines", "NewBtn"), ("window", "Create Baseline"),
            ("click", "Create Baseline", "Edit1"), ("keys", "ctrl+a"), ("type", name),
            ("click", "Create Baseline", "OK"), ("gone", "Create Baseline")]


OPEN_FILTERS = [("menu", "Format", "Filters..."), ("window", "Filters")]
CLOSE_FILTERS = [("click", "Filters", "OK"), ("gone", "Filters")]
OPEN_BASELINES = [("menu", "Baselines", "Manage Baselines..."), ("window", "Manage Baselines")]
CLOSE_BASELINES = [("click", "Manage Baselines", "OK"), ("gone", "Manage Baselines")]
ROWS += [
    ("Filters Delete, then typing at once",
     [*OPEN_FILTERS, *new_filter("Flt 1"), *new_filter("Flt 2"), *new_filter("Flt 3"),
      ("click", "Filters", "WBSDeleteBtn"), *TYPED_AT_ONCE, ("quiet", "Filters"), *CLOSE_FILTERS],
     {"wbs_filters": "Flt 1|Flt 2", "wbs_code_filters": "0", "chosen_filters": "0 0"}),
    ("Filters New, then typing at once",
     [*OPEN_FILTERS, *new_filter("Flt 1"), *TYPED_AT_ONCE, ("quiet", "Filters"), *CLOSE_FILTERS],
     {"wbs_filters": "Flt 1"}),
    # A filter's show flag toggles by a click on its cell; a key that moves
    # onto a show cell leaves it as it is.
    ("WBS filter: Right onto the show cells toggles nothing, a click toggles",
     [*OPEN_FILTERS, ("click", "Filters", "WBSNewBtn"), ("window", "WBS Filter"),
      ("cell", "WBS Filter", "FGrid", 1, "WBS Value"), ("keys", "Right", "Right"),
      ("cell", "WBS Filter", "FGrid", 1, "Show Planned"), ("click", "WBS Filter", "OK"), ("gone", "WBS Filter"),
      *CLOSE_FILTERS],
     {"wbs_filter_flags": "01"}),
    ("Manage Baselines Delete, then typing at once",
     [*OPEN_BASELINES, *new_baseline("Base one"), *new_baseline("Base two"), ("click", "Manage Baselines", "DeleteBtn"),
      ("box", "Yes"), *TYPED_AT_ONCE, ("quiet", "Manage Baselines"), *CLOSE_BASELINES],
     {"baselines": "Base one"}),
    ("Manage Baselines New, then typing at once",
     [*OPEN_BASELINES, *new_baseline("Base one"), *TYPED_AT_ONCE, ("quiet", "Manage Baselines"), *CLOSE_BASELINES],
     {"baselines": "Base one"}),
    ("Layouts New, then typing at once",
     [("menu", "View", "Layout..."), ("window", "Layouts"), ("click", "Layouts", "AddBtn"), ("window", "Layout details"),
      ("click", "Layout details", "NameEdit"), ("keys", "ctrl+a"), ("type", "Lay 1"), ("click", "Layout details", "OK"),
      ("gone", "Layout details"), *TYPED_AT_ONCE, ("quiet", "Layouts"), ("close", "Layouts"), ("gone", "Layouts")],
     {"layouts": "Lay 1"}),
    # A dialog answered, then a space: the button or colour box that opened it is not pressed again.
    ("Manage Baselines Select colour, then a space",
     [*OPEN_BASELINES, *new_baseline("Base one"), ("click", "Manage Baselines", "ColourBox"), ("window", "Select Color"),
      ("click", "Select Color", "OK"), ("gone", "Select Color"), ("type", " "), ("quiet", "Manage Baselines"),
      *CLOSE_BASELINES],
     {"baselines": "Base one"}),
    ("Data Date Font..., then a space",
     [("menu", "Annotation", "Data Date..."), ("window", "Data Date"), ("click", "Data Date", "FontBtn"), ("window", "Font"),
      ("click", "Font", "OK"), ("gone", "Font"), ("type", " "), ("quiet", "Data Date"), ("click", "Data Date", "OK"),
      ("gone", "Data Date")],
     {"data_date": "2026-04-20"}),
]

# A value a window refuses (a chainage 12.3.4 in a cell, a date in a date
# field) always leaves a way out, and every command meets it the same way:
# Escape gives the stored value back; a close, Exit or Close Project asks to
# drop it (the rest stored) or go back to it; File > Save saves nothing and
# puts the planner in it. A window with Apply and OK stores by OK (its
# message, then the planner in the cell) and its frame's close is its Cancel.
# Typed after going back: 150 in a cell, 3 Apr 2026 in a date field.
REFUSING = [
    # title, its close button (OK where the frame's close discards), opening
    # with other typing kept, the refused cell (grid, row, column) or date
    # field, the message, what is kept, the saved key, its value stored and
    # corrected
    (PLANNED, "CloseFormBtn",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), ("type", "Road base")],
     ("PGrid", 2, "Chainage from"), "Ref 2, column \"Chainage from\": '12.3.4' is not a valid floating point value",
     {"planned": "Road base|Task 2|Task 3|Task 4|Task 5"}, "planned.2.chg", "100..200", "150..200"),
    (ACTUALS, "CloseForm", [*OPEN_ACTUALS, ("type", "Kerbs")],
     ("AGrid", 1, "Chainage to"), "Task 1: the \"Chainage to\" cell is not valid. Nothing was stored.",
     {"actual.1.description": "Kerbs"}, "actual.1.chg", "0..100", "0..150"),
    (ACTUALS, "CloseForm", [*OPEN_ACTUALS, ("type", "Kerbs")],
     "DateFromPicker", "Date entry error",
     {"actual.1.description": "Kerbs"}, "actual.1", "2026-04-02 2026-04-09", "2026-04-03 2026-04-09"),
    (FREE_TEXT, "OK",
     [("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT), ("cell", FREE_TEXT, "TextGrid", 1, "Text"),
      *typed_cells("Kept text", "100", "5 May 2026"), ("click", FREE_TEXT, "AddBtn"),
      *typed_cells("Refused", "", "9 May 2026")],
     ("TextGrid", 2, "Chainage"), "'12.3.4' is not a valid floating point value",
     {}, "free_texts", "Kept text@100@2026-05-05", "Kept text@100@2026-05-05|Refused@150@2026-05-09"),
    (PLANNED_LABELS, "OK",
     [("menu", "Annotation", "Planned..."), ("window", PLANNED_LABELS),
      ("cell", PLANNED_LABELS, "TGrid", 1, "Start time offset"), ("type", "2.5")],
     ("TGrid", 2, "End chg offset"), "'12.3.4' is not a valid floating point value",
     {"planned.1.label_offsets": "0 2.5 0 0"}, "planned.2.label_offsets", "0 0 0 0", "0 0 150 0"),
    (ACTUAL_LABELS, "OK",
     [("menu", "Annotation", "Actual..."), ("window", ACTUAL_LABELS),
      ("cell", ACTUAL_LABELS, "TGrid", 1, "Chainage offset"), ("type", "2.5")],
     ("TGrid", 1, "Time offset"), "'12.3.4' is not a valid floating point value",
     {}, "actual.1.label_offsets", "2.5 0", "2.5 150"),
]


def refusing(title, where):
    """The refused value typed: into a cell, or over a date field, and left typed. Every table
    judges a cell as its typing ends and would answer a Tab itself, so the cell is left being
    typed for the command to meet."""
    if isinstance(where, str):
        return typed_over(title, where, "31 Foo 2026")
    return [("cell", title, *where), ("type", "12.3.4")]


def refused_ways(title, close_button, where, refusal):
    closed = [("click", title, close_button), ("gone", title)]
    good = "3 Apr 2026" if isinstance(where, str) else "150"
    corrected = [("keys", "ctrl+a"), ("type", good), ("keys", "Tab"), *closed]
    back = [] if isinstance(where, str) else [("cell", title, *where)]
    asked = ("ontop", refusal, title)
    editor = close_button != "OK"
    # way, steps, corrected (else the stored value is saved), saved by its own steps
    ways = [
        ("File > Save", [("menu", "File", "Save"), asked, ("box", "OK"), ("unsaved",), *corrected], True, False),
        ("File > Exit, gone back", [("menu", "File", "Exit"), asked, ("box", "No"), *corrected], True, False),
        # Dropped, then "Do you want to save the changes you made": Yes.
        ("File > Exit, dropped", [("menu", "File", "Exit"), asked, ("box", "Yes"), ("lastbox", "Yes")], False, True),
        ("Close Project, gone back", [("menu", "File", "Close Project"), asked, ("box", "No"), *corrected],
         True, False),
        ("Close Project, dropped", [("menu", "File", "Close Project"), asked, ("box", "Yes"), ("box", "Yes")],
         False, True),
    ]
    if editor:
        ways += [
            ("Escape", [*back, ("keys", "Escape"), *closed], False, False),
            ("Close, dropped", [("click", title, close_button), asked, ("box", "Yes"), ("gone", title)], False, False),
            ("Alt+F4, dropped", [("close", title), asked, ("box", "Yes"), ("gone", title)], False, False),
            ("Close, gone back", [("click", title, close_button), asked, ("box", "No"), *corrected], True, False),
            ("Alt+F4, gone back", [("close", title), asked, ("box", "No"), *corrected], True, False),
        ]
    else:
        ways += [("OK", [("click", title, "OK"), asked, ("box", "OK"), *corrected], True, False)]
    if title == FREE_TEXT:
        # Enter is the window's Apply: the message, then the planner back in
        # the cell, where the correction typed at once goes.
        ways += [("Enter", [*back, ("keys", "Return"), asked, ("box", "OK"), ("keys", "ctrl+a"), ("type", good),
                            ("keys", "Return"), *closed], True, False)]
    return ways


ROWS += [
    (f"{ {PLANNED: 'planned', ACTUALS: 'actual'}.get(title, title.lower())} refused "
     f"{'date' if isinstance(where, str) else 'value'}, {way}",
     [*opening, *refusing(title, where), *steps],
     {**kept, key: corrected if fixed else stored}, *([{"exits": True}] if saved else []))
    for title, close_button, opening, where, refusal, kept, key, stored, corrected in REFUSING
    for way, steps, fixed, saved in refused_ways(title, close_button, where, refusal)
]

# ---- Every table judges a typed cell at its Enter: one message, the
# keyboard back in the cell, and the correction typed at once is stored.
OPEN_PLANNED_LABELS = [("menu", "Annotation", "Planned..."), ("window", PLANNED_LABELS)]
PLANNED_CHG_REFUSED = "Ref 2, column \"Chainage from\": '1.2.3' is not a valid floating point value"
ROWS += [
    (f"{name} cell 1.2.3 refused at its Enter",
     [*opening, ("cell", title, grid, row, column), ("type", "1.2.3"), ("keys", "Return"), ("ontop", message, title),
      ("box", "OK"), ("keys", "ctrl+a"), ("type", "150"), ("keys", "Return"), ("nomodal",), *closing],
     {key: value})
    for name, title, opening, grid, row, column, message, closing, key, value in [
        ("planned", PLANNED, OPEN_PLANNED, "PGrid", 2, "Chainage from", PLANNED_CHG_REFUSED, CLOSE_PLANNED,
         "planned.2.chg", "150..200"),
        ("actual", ACTUALS, OPEN_ACTUALS, "AGrid", 1, "Chainage to",
         "Task 1: the \"Chainage to\" cell is not valid", CLOSE_ACTUALS, "actual.1.chg", "0..150"),
        ("planned annotation", PLANNED_LABELS, OPEN_PLANNED_LABELS, "TGrid", 2, "End chg offset",
         "'1.2.3' is not a valid floating point value",
         [("click", PLANNED_LABELS, "OK"), ("gone", PLANNED_LABELS)], "planned.2.label_offsets", "0 0 150 0"),
    ]
]

# ---- A key or a click that would make the empty Actual table's first record
# meets the Planned editor's refused cell: one message, and the key is typed
# nowhere. The keyboard is back in the refused cell, and the correction typed
# at once is stored; no actual is made.
ROWS += [
    (f"actual first record by {way} over a refused planned cell: one message, the keyboard back in the cell",
     [("menu", "Data", "Actuals..."), ("window", ACTUALS), ("move", ACTUALS, 420, 160), *OPEN_PLANNED,
      ("cell", PLANNED, "PGrid", 2, "Chainage from"), ("type", "1.2.3"), ("keys", "Return"),
      ("ontop", PLANNED_CHG_REFUSED, PLANNED), ("box", "OK"),
      *making, ("ontop", PLANNED_CHG_REFUSED, PLANNED), ("box", "OK"), ("nomodal",), ("keyboardin", PLANNED),
      ("keys", "ctrl+a"), ("type", "150"), ("keys", "Return"), ("nomodal",), *CLOSE_PLANNED,
      ("activate", ACTUALS), ("focused", ACTUALS, "AGrid"), *CLOSE_ACTUALS],
     {"actuals": "0", "planned.2.chg": "150..200"}, {"fixture": "noactuals"})
    for way, making in [("a key", [("activate", ACTUALS), ("keyboardin", ACTUALS), ("type", " ")]),
                        ("a click", [("move", PLANNED, 40, 420), ("cell", ACTUALS, "AGrid", 1, "Description")])]
]

# ---- A click on a field of the window ends a cell's typing as a move does:
# one message, the keyboard back in the cell, and the correction typed at
# once is stored.
ROWS += [
    (f"{name} cell 1.2.3 left by a click on a panel field, refused at once",
     [*opening, ("cell", title, grid, row, column), ("type", "1.2.3"), ("click", title, field),
      ("ontop", message, title), ("box", "OK"), ("nomodal",), ("keyboardin", title), ("keys", "ctrl+a"),
      ("type", "150"), ("keys", "Return"), ("nomodal",), *closing],
     {key: value})
    for name, title, opening, grid, row, column, field, message, closing, key, value in [
        ("planned", PLANNED, OPEN_PLANNED, "PGrid", 2, "Chainage from", "StartChgEdit", PLANNED_CHG_REFUSED,
         CLOSE_PLANNED, "planned.2.chg", "150..200"),
        ("actual", ACTUALS, OPEN_ACTUALS, "AGrid", 1, "Chainage to", "DescriptionEdit",
         "Task 1: the \"Chainage to\" cell is not valid", CLOSE_ACTUALS, "actual.1.chg", "0..150"),
    ]
]

# ---- With "Auto Schedule at Actual Form close" off the close leaves the
# records as they were, but rows typed are never dropped without a word: the
# close asks to store them (Yes), close without them (No) or stay (Cancel).
SCHEDULE_OFF = [("menu", "Data", "Project..."), ("window", "Project"), ("click", "Project", "ActualCheck"),
                ("click", "Project", "OK"), ("gone", "Project")]
STORE_TYPED = "\"Auto Schedule at Actual Form close\" is off"
ROWS += [
    (f"actual schedule at close off, typed rows, {way} answered {' then '.join(answers)}",
     [*SCHEDULE_OFF, *OPEN_ACTUALS, ("type", "Kerbs"),
      *[step for answer in answers for step in (*leave, ("ontop", STORE_TYPED, ACTUALS), ("box", answer))],
      ("gone", ACTUALS)],
     {"actual.1.description": "Kerbs" if answers[-1] == "Yes" else "Progress 1"})
    for way, leave in [("Close", [("click", ACTUALS, "CloseForm")]), ("Alt+F4", [("close", ACTUALS)])]
    for answers in [["Yes"], ["No"], ["Cancel", "Yes" if way == "Close" else "No"]]
]

# ---- A command cancelled at the save question closes no editor: the actual
# editor stays open, and closed by its button it stores what was typed.
ROWS += [
    ("actual editor open, Close Project answered Cancel: still open",
     [*OPEN_ACTUALS, ("type", "Kerbs"), ("menu", "File", "Close Project"), ("box", "Cancel"), ("nomodal",),
      ("window", ACTUALS), *CLOSE_ACTUALS],
     {"actual.1.description": "Kerbs"}),
]


# ---- A window opened or raised by a command comes up above every other
# window of the program, the ones that stay on top included, with the
# keyboard in it: the planner types into the window they see.
PREVIEW = "Print Preview"
OPEN_PREVIEW = [("menu", "File", "Print Preview..."), ("window", PREVIEW)]
ROWS += [
    ("actual editor up, Data > Planned: the planned editor above it, with the keyboard",
     [*OPEN_ACTUALS, ("move", ACTUALS, 420, 160), *OPEN_PLANNED, ("above", PLANNED, ACTUALS), ("keyboardin", PLANNED),
      *CLOSE_PLANNED],
     {}),
    *[(f"{window} up, File > Print Preview: the preview above it",
       [*opening, ("move", title, 420, 160), *OPEN_PREVIEW, ("above", PREVIEW, title), ("keyboardin", PREVIEW),
        ("close", PREVIEW), ("gone", PREVIEW)],
       {})
      for window, title, opening in [
          ("actual editor", ACTUALS, OPEN_ACTUALS),
          ("planned label details", PLANNED_LABELS, [("menu", "Annotation", "Planned..."), ("window", PLANNED_LABELS)]),
      ]],
    ("actual editor and planned editor up, Close Project answered Cancel: the planned editor still above",
     [*OPEN_ACTUALS, ("type", "Kerbs"), ("move", ACTUALS, 420, 160), *OPEN_PLANNED, ("above", PLANNED, ACTUALS),
      ("menu", "File", "Close Project"), ("box", "Cancel"), ("nomodal",), ("above", PLANNED, ACTUALS),
      *CLOSE_PLANNED, *CLOSE_ACTUALS],
     {"actual.1.description": "Kerbs"}),
]

# ---- Tab leaves every table and reaches the window's buttons, Enter on a
# button Tab reached presses it once, and no keyboard move into a colour
# cell opens a dialog.
ROWS += [
    *[(f"{title}: Tab out of the table to {button}, Enter presses it",
       [*opening, ("click", title, grid), ("tabto", title, button, 60), ("keys", "Return"), ("gone", title)],
       {})
      for title, opening, grid, button in [
          (FREE_TEXT, [("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT)], "TextGrid", "CloseBtn"),
          ("Calendars", [("menu", "Data", "Calendars..."), ("window", "Calendars")], "CGrid", "BitBtn1"),
      ]],
    ("activity code 1: Tab across the colour column opens nothing",
     [("menu", "Data", "Activity Code 1..."), ("window", "Activity Code 1"), ("click", "Activity Code 1", "IGrid"),
      ("keys", "Tab", "Tab", "Tab", "Tab"), ("quiet", "Activity Code 1"), ("close", "Activity Code 1"),
      ("gone", "Activity Code 1")],
     {}),
    ("progress against time: a click on a check box in the scrolled options keeps the keyboard in its field",
     [("menu", "Reports", "Progress v Time..."), ("window", "Progress against Time"),
      ("tabto", "Progress against Time", "AC3Box", 30), ("click", "Progress against Time", "AutoCheck"),
      ("focused", "Progress against Time", "AC3Box"), ("close", "Progress against Time"),
      ("gone", "Progress against Time")],
     {}),
    ("manage baselines: Enter on New... reached by Tab opens it",
     [("menu", "Baselines", "Manage Baselines..."), ("window", "Manage Baselines"),
      ("tabto", "Manage Baselines", "NewBtn", 20), ("keys", "Return"), ("window", "Create Baseline"),
      ("close", "Create Baseline"), ("gone", "Create Baseline"), ("quiet", "Manage Baselines"),
      ("close", "Manage Baselines"), ("gone", "Manage Baselines")],
     {}),
]


# ---- A refused date in a modal dialog, then each way out. Cancel, Escape
# and the frame's close discard: no word, the dialog gone, nothing stored.
# Enter, keypad Enter and OK store, so they check: one message, the dialog
# stays with the typed text and the keyboard in the field, and the correction
# typed at once goes in by the same key or button.
REFUSING_DIALOGS = [
    # menu, title, picker, saved field, its value in the fixture
    (("Data", "Project..."), "Project", "SDPicker", "start_date", "2026-04-01"),
    (("Annotation", "Data Date..."), "Data Date", "DataTimePicker", "data_date", "2026-04-20"),
    (("View", "Chart Range..."), "Chart Range", "DPicker1", "range_date_from", "2026-03-30"),
]
# locale, a refused date, 15 April 2026 as typed there
DATE_LOCALES = [("en_GB", GB, "31/02/2027", "15/04/2026"), ("de_DE", DE, "31.02.2027", "15.04.2026"),
                ("en_US", US, "02/31/2027", "04/15/2026")]


def way_out(way, title, picker, good):
    if way == "Cancel":
        return [("click", title, "Cancel"), ("gone", title)]
    if way == "Escape":
        # The first gives the stored date back, the second is the dialog's Cancel:
        # a step each, as the second hands the X focus on (settle).
        return [("keys", "Escape"), ("keys", "Escape"), ("gone", title)]
    if way == "Alt+F4":
        return [("close", title), ("gone", title)]
    if way == "OK":
        return [("click", title, "OK"), ("box", "OK"), ("focused", title, picker), ("keys", "ctrl+a"),
                ("type", good), ("click", title, "OK"), ("gone", title)]
    key = {"Enter": "Return", "keypad Enter": "KP_Enter"}[way]
    return [("keys", key), ("box", "OK"), ("focused", title, picker), ("keys", "ctrl+a"), ("type", good),
            ("keys", key), ("gone", title)]


ROWS += [
    (f"{lname} {title} refused date then {way}",
     [("menu", *menu), ("window", title), *typed_over(title, picker, bad), *way_out(way, title, picker, good)],
     {field: "2026-04-15" if way.endswith("Enter") or way == "OK" else kept}, setup)
    for lname, setup, bad, good in DATE_LOCALES
    for menu, title, picker, field, kept in REFUSING_DIALOGS
    for way in ("Cancel", "Escape", "Alt+F4", "Enter", "keypad Enter", "OK")
    # Every dialog and way in en_GB; the Project dialog in the others.
    if lname == "en_GB" or title == "Project"
]
# A close that stores meets a refused date with one question: No goes back
# to the field to correct it, Yes drops it and closes.
ROWS += [
    ("actual bad date then Alt+F4, No, corrected",
     [*OPEN_ACTUALS, *typed_over(ACTUALS, "DateFromPicker", "31 Foo 2026"), ("close", ACTUALS), ("box", "No"),
      ("focused", ACTUALS, "DateFromPicker"), ("keys", "ctrl+a"), ("type", "3 Apr 2026"), ("close", ACTUALS),
      ("gone", ACTUALS)],
     {"actual.1": "2026-04-03 2026-04-09"}),
    ("actual bad date then Alt+F4, Yes",
     [*OPEN_ACTUALS, *typed_over(ACTUALS, "DateFromPicker", "31 Foo 2026"), ("close", ACTUALS), ("box", "Yes"),
      ("gone", ACTUALS)],
     {"actual.1": "2026-04-02 2026-04-09"}),
]

# A row dragged by its heading onto another exchanges the two records, downwards
# as upwards; the rows between keep theirs.
def dragged_order(source, target):
    order = list(range(1, 9))
    order[source - 1], order[target - 1] = order[target - 1], order[source - 1]
    return {f"actual.{i}.description": f"Progress {n}" for i, n in enumerate(order, 1)}


ROWS += [
    (f"actual row {source} dragged onto row {target}",
     [*OPEN_ACTUALS, ("dragrow", ACTUALS, "AGrid", source, target)],
     dragged_order(source, target), {"fixture": "actuals"})
    for source, target in [(2, 5), (2, 3), (6, 2)]
]
# A drag is a command: a date typed in a cell that reads as none meets it
# first. One message, nothing moves, and the keyboard is back in the cell with
# the typing; the correction typed at once is stored by the next drag.
ROWS += [
    ("actual cell bad date then a row drag",
     [*OPEN_ACTUALS, ("cell", ACTUALS, "AGrid", 7, "Date from"), ("type", "31 Feb 2026"),
      ("dragrow", ACTUALS, "AGrid", 2, 5), ("box", "OK"), ("nomodal",), ("keys", "ctrl+a"), ("type", "9 Apr 2026"),
      ("dragrow", ACTUALS, "AGrid", 2, 5)],
     {**dragged_order(2, 5), "actual.7": "2026-04-09 2026-04-15"}, {"fixture": "actuals"}),
]

# ---- Every state has a way out: a close that meets a refused or empty
# value asks once to drop it (Yes) or go back to it (No), the keyboard put
# back where the correction is typed; Escape leaves without a word.
WBS = "Work Breakdown Structure"
WBS_WIDTH_EMPTIED = [("menu", "Data", "WBS..."), ("window", WBS), ("click", WBS, "AThickEdit"),
                     ("keys", "ctrl+a", "BackSpace", "Tab"), ("quiet", WBS)]
ACODE = "Activity Code 1"
ACODE_WIDTH_EMPTIED = [("menu", "Data", "Activity Code 1..."), ("window", ACODE), ("click", ACODE, "LineEdit"),
                       ("keys", "ctrl+a", "BackSpace", "Tab"), ("quiet", ACODE)]
CHG_REFUSED_BY_OK = [("menu", "Annotation", "Chg Milestones..."), ("window", CHG_MILESTONES),
                     ("cell", CHG_MILESTONES, "Grid", 1, "Chainage"), ("type", "12.3.4"),
                     ("click", CHG_MILESTONES, "OK"), ("box", "OK")]
DATE_MILESTONE_TYPED = [("menu", "Annotation", "Date Milestones..."), ("window", MILESTONES),
                        ("cell", MILESTONES, "Grid", 1, "Date"), ("type", "31 Feb 2026")]
ACTUAL_DATE_CELL = [*OPEN_ACTUALS, ("type", "Kerbs"), ("cell", ACTUALS, "AGrid", 1, "Date from"),
                    ("type", "31 Feb 2026")]
ACTUAL_DATE_REFUSED = "Task 1: the \"Date from\" cell is not valid"


def closes(title, close_button=None):
    """The frame's close, and the window's Close button where it has one."""
    return [("Alt+F4", [("close", title)])] + ([("Close", [("click", title, close_button)])] if close_button else [])


ROWS += [
    *[(f"WBS actual width emptied, {way}, gone back",
       [*WBS_WIDTH_EMPTIED, *leave, ("ontop", "'' is not a valid integer value", WBS), ("box", "No"),
        ("focused", WBS, "AThickEdit"), ("type", "3"), *leave, ("gone", WBS)],
       {"element.1.widths": "10 3"})
      for way, leave in closes(WBS, "CloseFormTB")],
    *[(f"WBS actual width emptied, {way}, dropped",
       [*WBS_WIDTH_EMPTIED, *leave, ("box", "Yes"), ("gone", WBS)], {"element.1.widths": "10 10"})
      for way, leave in closes(WBS, "CloseFormTB")],
    *[(f"activity code planned width emptied, {way}, gone back",
       [*ACODE_WIDTH_EMPTIED, *leave, ("ontop", "'' is not a valid integer value", ACODE), ("box", "No"),
        ("focused", ACODE, "LineEdit"), ("type", "3"), *leave, ("gone", ACODE)],
       {"activity_code.1.1.widths": "3 10"})
      for way, leave in closes(ACODE, "ToolButton10")],
    *[(f"activity code planned width emptied, {way}, dropped",
       [*ACODE_WIDTH_EMPTIED, *leave, ("box", "Yes"), ("gone", ACODE)], {"activity_code.1.1.widths": "10 10"})
      for way, leave in closes(ACODE, "ToolButton10")],
    # A pick list takes no text: keys that begin no item pick nothing, and the close asks nothing.
    *[(f"WBS plan line style 99 typed into its box, {way}, nothing picked",
       [("menu", "Data", "WBS..."), ("window", WBS), ("click", WBS, "StyleBox"), ("keys", "Escape"),
        ("focused", WBS, "StyleBox"), ("type", "99"), *leave, ("gone", WBS)],
       {"element.1.lists": "1 1 1 1 1 0"})
      for way, leave in closes(WBS, "CloseFormTB")],
    ("activity code planned width typed, Escape leaves it",
     [("menu", "Data", "Activity Code 1..."), ("window", ACODE), ("click", ACODE, "LineEdit"),
      ("keys", "ctrl+a"), ("type", "4"), ("keys", "Escape"), ("gone", ACODE)],
     {"activity_code.1.1.widths": "10 10"}),
    ("WBS actual width emptied, Escape",
     [*WBS_WIDTH_EMPTIED, ("keys", "Escape"), ("gone", WBS)], {"element.1.widths": "10 10"}),
    ("chg milestone refused by OK, Alt+F4, gone back",
     [*CHG_REFUSED_BY_OK, ("close", CHG_MILESTONES), ("ontop", "'12.3.4' is not a valid", CHG_MILESTONES),
      ("box", "No"), ("keys", "ctrl+a"), ("type", "150"), ("click", CHG_MILESTONES, "OK"), ("gone", CHG_MILESTONES)],
     {"chg_milestones": "Handover@150|Mile 1@100|Mile 2@200|Mile 3@300|Mile 4@400"}, {"fixture": "rows"}),
    ("chg milestone refused by OK, Alt+F4, dropped",
     [*CHG_REFUSED_BY_OK, ("close", CHG_MILESTONES), ("box", "Yes"), ("gone", CHG_MILESTONES)],
     {"chg_milestones": "Handover@0|Mile 1@100|Mile 2@200|Mile 3@300|Mile 4@400"}, {"fixture": "rows"}),
    ("chg milestone label position 1x typed in the panel, refused by OK, corrected at once in the field",
     [("menu", "Annotation", "Chg Milestones..."), ("window", CHG_MILESTONES),
      ("cell", CHG_MILESTONES, "Grid", 1, "Description"), ("click", CHG_MILESTONES, "PosEdit"), ("keys", "ctrl+a"),
      ("type", "1x"), ("click", CHG_MILESTONES, "OK"), ("box", "OK"), ("focused", CHG_MILESTONES, "PosEdit"),
      ("type", "35"), ("click", CHG_MILESTONES, "OK"), ("gone", CHG_MILESTONES)],
     {"chg_milestone_labels": "35|1|1|1|1"}, {"fixture": "rows"}),
    # Each key puts the width into its milestone while it reads (1000 on the way);
    # the whole refused, the milestone is as it was.
    ("chg milestone width 10001 typed, refused by OK, Alt+F4, dropped",
     [("menu", "Annotation", "Chg Milestones..."), ("window", CHG_MILESTONES),
      ("cell", CHG_MILESTONES, "Grid", 1, "Line width"), ("type", "10001"), ("click", CHG_MILESTONES, "OK"),
      ("box", "OK"), ("close", CHG_MILESTONES), ("box", "Yes"), ("gone", CHG_MILESTONES)],
     {"chg_milestone_widths": "2|2|2|2|2"}, {"fixture": "rows"}),
    ("chg milestone refused by OK, Escape",
     [*CHG_REFUSED_BY_OK, ("keys", "Escape"), ("gone", CHG_MILESTONES)],
     {"chg_milestones": "Handover@0|Mile 1@100|Mile 2@200|Mile 3@300|Mile 4@400"}, {"fixture": "rows"}),
    ("date milestone 31 Feb typed, Alt+F4, gone back",
     [*DATE_MILESTONE_TYPED, ("close", MILESTONES), ("ontop", "Date entry error", MILESTONES), ("box", "No"),
      ("keys", "ctrl+a"), ("type", "14 Apr 2026"), ("click", MILESTONES, "OK"), ("gone", MILESTONES)],
     {"date_milestones": "Handover@2026-04-14"}),
    ("date milestone 31 Feb typed, Alt+F4, dropped",
     [*DATE_MILESTONE_TYPED, ("close", MILESTONES), ("box", "Yes"), ("gone", MILESTONES)],
     {"date_milestones": "Handover@2026-06-01"}),
    ("date milestone 31 Feb typed, Escape",
     [*DATE_MILESTONE_TYPED, ("keys", "Escape", "Escape"), ("gone", MILESTONES)],
     {"date_milestones": "Handover@2026-06-01"}),
    *[(f"actual 31 Feb in a date cell, {way}, gone back",
       [*ACTUAL_DATE_CELL, *leave, ("ontop", ACTUAL_DATE_REFUSED, ACTUALS), ("box", "No"), ("keys", "ctrl+a"),
        ("type", "3 Apr 2026"), ("keys", "Tab"), *CLOSE_ACTUALS],
       {"actual.1.description": "Kerbs", "actual.1": "2026-04-03 2026-04-09"})
      for way, leave in [("Close Project", [("menu", "File", "Close Project")]), *closes(ACTUALS, "CloseForm")]],
    ("actual 31 Feb in a date cell, Close Project, dropped",
     [*ACTUAL_DATE_CELL, ("menu", "File", "Close Project"), ("box", "Yes"), ("box", "Yes")],
     {"actual.1.description": "Kerbs", "actual.1": "2026-04-02 2026-04-09"}, {"exits": True}),
    ("actual 31 Feb in a date cell, Alt+F4, dropped",
     [*ACTUAL_DATE_CELL, ("close", ACTUALS), ("box", "Yes"), ("gone", ACTUALS)],
     {"actual.1.description": "Kerbs", "actual.1": "2026-04-02 2026-04-09"}),
]

# A value typed in a detail panel is copied to its row's cell and refused
# there: the planner goes back to the field typed in, its text selected, and
# the correction typed at once is the one saved.
ROWS += [
    *[(f"WBS planned width 1x typed in the panel, {way}, corrected at once in the field",
       [("menu", "Data", "WBS..."), ("window", WBS), ("click", WBS, "PThickEdit"), ("keys", "ctrl+a"),
        ("type", "1x"), *leave, ("ontop", "'1x' is not a valid integer value", WBS), ("box", "No"),
        ("focused", WBS, "PThickEdit"), ("type", "4"), *leave, ("gone", WBS)],
       {"element.1.widths": "4 10"})
      for way, leave in closes(WBS, "CloseFormTB")],
    *[(f"planned chainage from 1x typed in the panel, {way}, corrected at once in the field",
       [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 2, "Description"), ("click", PLANNED, "StartChgEdit"),
        ("keys", "ctrl+a"), ("type", "1x"), *leave, ("ontop", "'1x' is not a valid floating point value", PLANNED),
        ("box", "No"), ("focused", PLANNED, "StartChgEdit"), ("type", "150"), *leave, ("gone", PLANNED)],
       {"planned.2.chg": "150..200"})
      for way, leave in closes(PLANNED, "CloseFormBtn")],
]

# A line width that does not convert stops each button of Manage Baselines:
# one message, the typing kept with the keyboard, and the correction typed at
# once is stored by the same button.
BASELINES = "Manage Baselines"
NEW_BASELINE = [("menu", "Baselines", "Manage Baselines..."), ("window", BASELINES), ("click", BASELINES, "New..."),
                ("window", "Create Baseline"), ("click", "Create Baseline", "OK"), ("gone", "Create Baseline")]
ROWS += [
    (f"baseline width refused then {button}",
     [*NEW_BASELINE, ("click", BASELINES, "WidthEdit"), ("keys", "ctrl+a"), ("type", "1.5"),
      ("click", BASELINES, button), ("box", "OK"), ("focused", BASELINES, "WidthEdit"), ("keys", "ctrl+a"),
      ("type", "3"), ("click", BASELINES, button), *after, ("close", BASELINES), ("gone", BASELINES)],
     {"baselines": "Baseline 1", "baseline.1.width": "3"})
    for button, after in [("New...", [("window", "Create Baseline"), ("close", "Create Baseline"),
                                      ("gone", "Create Baseline")]),
                          ("Delete", [("box", "No")])]
]

# Another baseline picked in the name list is a command: a refused width
# stops it with its message, the typing kept for its correction.
ROWS += [
    ("baseline width refused then another baseline picked",
     [*NEW_BASELINE, ("click", BASELINES, "New..."), ("window", "Create Baseline"), ("click", "Create Baseline", "OK"),
      ("gone", "Create Baseline"), ("click", BASELINES, "WidthEdit"), ("keys", "ctrl+a"), ("type", "1.5"),
      ("click", BASELINES, "NameBox"), ("box", "OK"), ("focused", BASELINES, "WidthEdit"), ("keys", "ctrl+a"),
      ("type", "3"), ("keys", "Tab"), ("close", BASELINES), ("gone", BASELINES)],
     {"baselines": "Baseline 1|Baseline 2", "baseline.2.width": "3"}),
]

# ---- One date typed in the range tool bar, refused, gets one answer however
# the command is reached: the menu opens by its key as by a click, and every
# command that closes the project asks once; gone back, the correction is typed.
RANGE_REFUSED = typed_over(MAIN, "StartDatePicker", "31/02/2027")
RANGE_CORRECTED = [("focused", MAIN, "StartDatePicker"), ("keys", "ctrl+a"), ("type", "06/04/2026"), ("keys", "Tab")]
ROWS += [
    *[(f"range tool bar refused date, {way}, gone back",
       [*RANGE_REFUSED, *reach, ("ontop", "Date entry error", MAIN), ("box", "No"), *RANGE_CORRECTED],
       {"range_date_from": "2026-04-06"}, GB)
      for way, reach in [
          ("File > Close Project", [("menu", "File", "Close Project")]),
          ("Alt+F then C", [("keys", "alt+f"), ("keys", "c")]),
          ("File > New Project", [("menu", "File", "New Project...")]),
          ("File > Open", [("menu", "File", "Open...")]),
          ("File > Exit", [("menu", "File", "Exit")]),
          ("Alt+F4", [("close", MAIN)]),
      ]],
    *[(f"range tool bar refused date, {way} opens the menu",
       [*RANGE_REFUSED, *reach, ("keys", "Escape"), ("keys", "Escape"), ("nomodal",), *RANGE_CORRECTED],
       {"range_date_from": "2026-04-06"}, GB)
      for way, reach in [("Alt+F", [("keys", "alt+f")]),
                         ("a click on File", [("clickmenu", "File")])]],
]

# ---- Files other programs write: a second instance of the program on the
# same project, and the project rewritten on disk while it is open. The
# first holds a lock beside the file; a save over a file written since it
# was read here asks first, Cancel its default. Each row judges the file.
DATA_DATE_TYPED = [("menu", "Annotation", "Data Date..."), ("window", "Data Date"),
                   *typed_date("Data Date", "DataTimePicker"), ("click", "Data Date", "OK"), ("gone", "Data Date")]
FIVE_TASKS = "Task 1|Task 2|Task 3|Task 4|Task 5"
ROWS += [
    ("file rewritten on disk while open, Save asks and Enter keeps the file",
     [*DATA_DATE_TYPED, ("rewrite", "empty"), ("menu", "File", "Save"),
      ("asks", "File Changed", "changed by another program"), ("keys", "Return"), ("gone", "File Changed"),
      ("ondisk", {"planned": "", "data_date": "2026-04-20"}, "rewritten")],
     None),
    ("file rewritten on disk while open, overwritten, the next save quiet",
     [*DATA_DATE_TYPED, ("rewrite", "empty"), ("menu", "File", "Save"), ("asks", "File Changed"),
      ("box", "Overwrite"), ("gone", "File Changed"), ("ondisk", {"planned": FIVE_TASKS, "data_date": "2026-04-13"})],
     {"planned": FIVE_TASKS, "data_date": "2026-04-13"}),
    ("two programs on one file, the second told, the later save asks",
     [("other",), ("inother", "menu", "File", "MRU1"),
      ("inother", "asks", "File in Use", "project.LV8 is open in lumvora (process", " since "),
      ("inother", "box", "Yes"), ("inother", "opened"),
      *[("inother", *s) for s in typed_date(MAIN, "StartDatePicker", "6 Apr 2026")], ("inother", "save"),
      ("front",), *DATA_DATE_TYPED, ("menu", "File", "Save"), ("asks", "File Changed"), ("box", "Cancel"),
      ("gone", "File Changed"), ("ondisk", {"range_date_from": "2026-04-06", "data_date": "2026-04-20"}),
      ("inother", "front"), ("inother", "exit"), ("lock", True),
      ("front",), ("menu", "File", "Save"), ("box", "Overwrite"), ("gone", "File Changed"), ("exit",), ("lock", False)],
     {"data_date": "2026-04-13", "range_date_from": "2026-03-30"}, {"exits": True}),
    ("a program killed with the project open, its lock taken over by the next",
     [("killed",), ("lock", True), ("other",), ("inother", "menu", "File", "MRU1"), ("inother", "opened"),
      ("inother", "nomodal"), *[("inother", *s) for s in DATA_DATE_TYPED], ("inother", "save"),
      ("inother", "ondisk", {"data_date": "2026-04-13"}), ("inother", "exit"), ("lock", False)],
     None),
]

# The Planned editor's own Copy pasted back, the editor closed and the project
# saved: every task as typing the link and closing leaves it, the link included.
PLANNED_AS_LINKED = {f"planned.{i}.{k}": v for i in range(1, 6) for k, v in (
    ("description", f"Task {i}"), ("chg", f"{(i - 1) * 100}..{i * 100}"), ("codes", "||"), ("constraint", "0"),
    ("dates", "2026-04-15 2026-04-29" if i == 2 else "2026-04-01 2026-04-15"), ("links", "1 BS 0" if i == 2 else "  "))}
ROWS += [
    ("planned own copy pasted back",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 2, "Predecessor"), ("type", "1"), ("keys", "Return"),
      ("click", PLANNED, "CopyBtn"), ("click", PLANNED, "PasteBtn"), ("click", PLANNED, "CloseFormBtn"), ("gone", PLANNED)],
     {**PLANNED_AS_LINKED, "planned": "Task 1|Task 2|Task 3|Task 4|Task 5"}),
    ("planned own copy pasted back in de_DE",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 2, "Predecessor"), ("type", "1"), ("keys", "Return"),
      ("click", PLANNED, "CopyBtn"), ("click", PLANNED, "PasteBtn"), ("click", PLANNED, "CloseFormBtn"), ("gone", PLANNED)],
     {**PLANNED_AS_LINKED, "planned": "Task 1|Task 2|Task 3|Task 4|Task 5"}, DE),
]


# ---- Files named as planners name them: a name with a dot is saved as a
# project and opens again after a restart; a save the system refuses says
# which file and why, under a caption, and the project stays unsaved.
LONG_NAME = "\u00e9" * 150     # 150 characters, 300 bytes: more than the file system takes
LONG_SAID = "\u00e9" * 130 + "*.LV8"   # as the box names it (a key may be lost on the way)
ROWS += [
    ("a project saved as a dotted name opens again after a restart",
     [("menu", "File", "Save As..."), ("window", "Save As"), ("keys", "ctrl+a"), ("typepath", "Bypass v2.1 final"),
      ("keys", "Return"), ("gone", "Save As"), ("written", "Bypass v2.1 final.LV8", "Bypass v2.1 final"),
      ("restart",), ("menu", "File", "MRU1"), ("opened",), ("nomodal",), ("projectis", "Bypass v2.1 final.LV8")],
     {"project_name": "Desktop"}),
    ("a save the system refuses names the file and the reason",
     [("menu", "File", "Save As..."), ("window", "Save As"), ("keys", "ctrl+a"), ("typepath", LONG_NAME),
      ("keys", "Return"),
      ("ontop", "File name too long", MAIN),
      ("failurebox", "Error", "The file could not be saved.", LONG_SAID, "File name too long"),
      # Enter answers it: a box naming a path this long is wider than the screen.
      ("keys", "Return"), ("nomodal",), ("written", "project.LV8", LONG_NAME + ".LV8"),
      # Saved where a stick was pulled out: the folder has gone with it.
      ("folder", "stick"), ("menu", "File", "Save As..."), ("window", "Save As"), ("keys", "ctrl+a"),
      ("typepath", "stick/Plan"), ("keys", "Return"), ("gone", "Save As"), ("written", "stick/Plan.LV8"),
      ("removefolder", "stick"), ("menu", "File", "Save"), ("ontop", "No such file or directory", MAIN),
      ("failurebox", "Error", "The file could not be saved.", "stick/Plan.LV8", "No such file or directory"),
      ("box", "OK"), ("nomodal",)],
     None),
]

# ---- The files each file dialog writes or reads are the ones named there.
# Save As Graphic writes the format its typed extension names, whichever type
# is chosen, and a name with no such extension gets the chosen type's. A name
# outside Windows-1252, typed or pasted from another program, is taken by
# every file dialog and by the print dialog's file field, and the file is
# written (or read) under that very name. A save onto a full disk names the
# file and the reason and leaves the old file and no temporary on the disk;
# the project stays modified.
GRAPHIC = "Save Chart as a Metafile"
CALENDARS_REPORT = "Project Calendars Report"
PDF_FILE = "Print to File (PDF)"
TOKYO_NAME = TOKYO_FOLDER      # the same words as a file's name
WMF_TYPE = [("click", GRAPHIC, "fileTypeCombo"), ("keys", "Down", "Return")]
# Each dialog once with a name typed, once with another pasted.
NAMED = [("typedpath", POLISH_NAME), ("pastedpath", TOKYO_NAME)]


def named(way, title, field, relative):
    """A path in the row's folder entered into a file field, typed or pasted."""
    return [("click", title, field), (way, title, field, relative)]


def as_graphic(relative, *type_steps):
    return [("menu", "File", "Save As Graphic..."), ("window", GRAPHIC), *type_steps,
            *named("typedpath", GRAPHIC, "fileNameEdit", relative), ("keys", "Return"), ("gone", GRAPHIC)]


def as_graphic_refused(relative):
    """Save As Graphic given a name it refuses: the refusal is the next box."""
    return [("menu", "File", "Save As Graphic..."), ("window", GRAPHIC),
            *named("typedpath", GRAPHIC, "fileNameEdit", relative), ("keys", "Return")]


def start_date(text):
    return [("menu", "Data", "Project..."), ("window", "Project"), *typed_date("Project", "SDPicker", text),
            ("click", "Project", "OK"), ("gone", "Project")]


ROWS += [
    ("Save As Graphic writes the format its typed extension names, whichever type is chosen",
     [*as_graphic("chart.wmf"), ("metafile", "chart.wmf", "wmf"),
      *as_graphic("chart.emf", *WMF_TYPE), ("metafile", "chart.emf", "emf"),
      # A dot that names no drawing format keeps the chosen type's extension.
      *as_graphic("chart v2.1", *WMF_TYPE), ("metafile", "chart v2.1.wmf", "wmf"),
      ("files", "chart*", 3)],
     None),
    ("file names outside Windows-1252 typed and pasted in Save As, each saved and reopened",
     [*start_date("13 Apr 2026"),
      *[step for way, name in NAMED for step in (
          ("menu", "File", "Save As..."), ("window", "Save As"), *named(way, "Save As", "fileNameEdit", name),
          ("keys", "Return"), ("gone", "Save As"), ("written", name + ".LV8"))],
      ("restart",), ("menu", "File", "MRU1"), ("nomodal",), ("projectis", TOKYO_NAME + ".LV8"), ("save",),
      ("menu", "File", "MRU2"), ("nomodal",), ("projectis", POLISH_NAME + ".LV8")],
     {"start_date": "2026-04-13"}),
    ("file names outside Windows-1252 typed and pasted in Open, each opened and saved there",
     [("copy", "project.LV8", POLISH_NAME + ".LV8"), ("copy", "project.LV8", TOKYO_NAME + ".LV8"),
      *[step for (way, name), date, iso in zip(NAMED, ("13 Apr 2026", "20 Apr 2026"), ("2026-04-13", "2026-04-20"))
        for step in (
          ("menu", "File", "Open..."), ("window", "Open"), *named(way, "Open", "fileNameEdit", name + ".LV8"),
          ("keys", "Return"), ("gone", "Open"), ("nomodal",), ("projectis", name + ".LV8"),
          *start_date(date), ("save",), ("ondisk", {"start_date": iso}))],
      ("written", "project.LV8")],
     {"start_date": "2026-04-20"}),
    ("file names outside Windows-1252 typed and pasted in Save As Graphic",
     [*as_graphic(POLISH_NAME), ("metafile", POLISH_NAME + ".emf", "emf"),
      ("menu", "File", "Save As Graphic..."), ("window", GRAPHIC),
      *named("pastedpath", GRAPHIC, "fileNameEdit", TOKYO_NAME + ".wmf"), ("keys", "Return"), ("gone", GRAPHIC),
      ("metafile", TOKYO_NAME + ".wmf", "wmf"), ("files", "*.[ew]mf", 2)],
     None),
    ("file names outside Windows-1252 typed and pasted in the print dialog without a printer",
     [step for way, name in NAMED for step in (
         ("menu", "File", "Print..."), ("window", "Print"), *named(way, "Print", "filename", name + ".pdf"),
         ("keys", "Return"), ("gone", "Print"), ("nomodal",), ("files", name + ".pdf", 1))]
     + [("files", "*.pdf", 2)],
     None),
    # The print dialog's Output file is an output's like any other. The open
    # project typed there (the field's list of completions offers it: Enter
    # takes it) is refused by name, the print dialog asking nothing first, in
    # a print's words, then asked for again, and stays as it was: the program
    # reads it, and Exit asks nothing.
    *[(f"the open project typed as the print's Output file from {way} is refused and kept",
       [("files", "project.LV8", 1), *opening, *named("typedpath", "Print", "filename", "project.LV8"),
        # The field offers the file it names in a list: Enter takes it, Enter again prints.
        ("popup", True), ("keys", "Return"), ("popup", False), ("shows", "Print", "filename", "{dir}/project.LV8"),
        ("keys", "Return"),
        ("ontop", "is the project open in this program: it cannot be written over by a print", over),
        ("asks", "Print to File", "project.LV8"), ("box", "OK"),
        ("window", PDF_FILE), ("shows", PDF_FILE, "fileNameEdit", "project.LV8"), ("keys", "Escape"),
        ("gone", PDF_FILE), ("nomodal",), ("unchanged",), ("nofiles", "*.pdf"), ("written", "project.LV8"),
        *closing, ("exit",)],
       None)
      for way, opening, over, closing in [
          ("File > Print", [("menu", "File", "Print..."), ("window", "Print")], MAIN, []),
          ("Print Preview", [*OPEN_PREVIEW, ("click", PREVIEW, "Button1"), ("window", "Print")], PREVIEW,
           [("close", PREVIEW), ("gone", PREVIEW)])]],
    # A name typed without an extension is written with ".pdf".
    ("names without an extension typed as the print's Output file are written with .pdf",
     [step for name in ("printout", "Print v2.1") for step in (
         ("menu", "File", "Print..."), ("window", "Print"), *named("typedpath", "Print", "filename", name),
         ("keys", "Return"), ("gone", "Print"), ("nomodal",), ("files", name + ".pdf", 1))]
     + [("files", "printout*", 1), ("files", "Print v2.1*", 1)],
     None),
    # A project never saved has no folder: the print dialog proposes the
    # program's name ("Bypass v2.1.pdf", where Qt's own would be
    # "Bypass v2.pdf" in the home folder), and Enter there writes nothing: the
    # file is asked for, under that name.
    ("a project never saved is printed to a file asked for under the name the program proposes",
     [("menu", "File", "New Project..."), ("window", "Project"), ("click", "Project", "NEdit"), ("keys", "ctrl+a"),
      ("type", "Bypass v2.1"), ("click", "Project", "OK"), ("gone", "Project"),
      ("menu", "File", "Print..."), ("window", "Print"), ("shows", "Print", "filename", "{dir}/Bypass v2.1.pdf"),
      ("keys", "Return"), ("gone", "Print"), ("window", PDF_FILE), ("nofiles", "*.pdf"),
      ("shows", PDF_FILE, "fileNameEdit", "Bypass v2.1.pdf"), ("keys", "Return"), ("gone", PDF_FILE),
      ("nomodal",), ("files", "*.pdf", 1), ("files", "Bypass v2.1.pdf", 1)],
     None),
    ("file names outside Windows-1252 typed and pasted for the calendars report's PDF",
     [("menu", "Reports", "Calendars..."), ("window", CALENDARS_REPORT),
      *[step for way, name in NAMED for step in (
          ("click", CALENDARS_REPORT, "PrintBtn"), ("window", PDF_FILE),
          *named(way, PDF_FILE, "fileNameEdit", name + " calendars.pdf"), ("keys", "Return"), ("gone", PDF_FILE),
          ("quiet", CALENDARS_REPORT), ("files", name + " calendars.pdf", 1))],
      ("files", "*.pdf", 2), ("click", CALENDARS_REPORT, "CloseBtn"), ("gone", CALENDARS_REPORT)],
     None),
    ("a save onto a full disk names the file and the reason and keeps the file there",
     [*start_date("13 Apr 2026"),
      ("menu", "File", "Save"), ("ontop", "No space left on device", MAIN),
      ("failurebox", "Error", "The file could not be saved.", "disk/project.LV8", "No space left on device"),
      ("box", "OK"), ("nomodal",), ("diskkept",),
      # Under a new name on the same disk: nothing is left of it.
      ("menu", "File", "Save As..."), ("window", "Save As"), *named("typedpath", "Save As", "fileNameEdit", "disk/Plan 2"),
      ("keys", "Return"), ("ontop", "No space left on device", MAIN),
      ("failurebox", "Error", "The file could not be saved.", "disk/Plan 2.LV8", "No space left on device"),
      ("box", "OK"), ("nomodal",), ("diskkept",),
      # Still modified: leaving asks about the changes, and Cancel stays.
      ("menu", "File", "Exit"), ("asks", "Warning", "Do you want to save the changes"), ("box", "Cancel"),
      ("nomodal",), ("diskkept",)],
     None, {"disk": True}),
]

# ---- A box's text is copied as it reads: a path too long for a line wraps
# where it is drawn, and Ctrl+C copies it whole, with nothing invisible in it.
ROWS += [
    ("a box naming a path longer than a line copies the path as it is",
     [("menu", "File", "Save As..."), ("window", "Save As"), ("keys", "ctrl+a"), ("typepath", LONG_NAME),
      ("keys", "Return"), ("ontop", "File name too long", MAIN),
      ("failurebox", "Error", "The file could not be saved.", LONG_SAID, "File name too long"),
      ("boxcopied",), ("keys", "Return"), ("nomodal",)],
     None),
]


# A name a window proposes is typed over; a dialog opened from a window gives
# the keyboard back to it, where the typing goes on; a window of choices
# alone opens with the keyboard on none of them, so keys typed there choose
# nothing.
ROWS += [
    ("Create Baseline: a name typed at once replaces the proposed one",
     [*OPEN_BASELINES, ("click", "Manage Baselines", "NewBtn"), ("window", "Create Baseline"), ("type", "BL eins"),
      ("click", "Create Baseline", "OK"), ("gone", "Create Baseline"), *CLOSE_BASELINES],
     {"baselines": "BL eins"}),
    ("Free Text > Font... closed, the typing goes on in Free Text",
     [("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT), ("cell", FREE_TEXT, "TextGrid", 1, "Text"),
      *typed_cells("Mobilise site", "100"), ("click", FREE_TEXT, "BitBtn1"), ("window", "Font"),
      ("click", "Font", "OK"), ("gone", "Font"), ("keyboardin", FREE_TEXT), ("keys", "Tab"), ("type", "5 May 2026"),
      ("click", FREE_TEXT, "CloseBtn"), ("gone", FREE_TEXT)],
     {"free_texts": "Mobilise site@100@2026-05-05"}, {"fixture": "empty"}),
    *[(f"Print Preview > {button} closed, the keyboard back in Print Preview",
       [("menu", "File", "Print Preview..."), ("window", "Print Preview"), ("click", "Print Preview", name),
        ("window", dialog), ("close", dialog), ("gone", dialog), ("keyboardin", "Print Preview"),
        ("close", "Print Preview"), ("gone", "Print Preview")],
       None)
      for button, name, dialog in [("Chart Setup", "SetupBtn", "Chart Setup"), ("Headers", "HeaderBtn", "Headers"),
                                   ("Page Setup", "PageSetupBtn", "Page Setup")]],
    ("Line Detail: keys typed at opening choose nothing, Enter is OK",
     [("menu", "Format", "Line Detail..."), ("window", "Planned Activity Line Detail"), ("keys", "Down", "space"),
      ("keys", "Return"), ("gone", "Planned Activity Line Detail")],
     {"line_detail": "0"}),
]


# ---- Calendar Details tells a refused holiday date as every table does: a
# date no date typed and left by a click on OK is told once, the keyboard
# back in its cell with the text, where the correction mends it.
ROWS += [
    ("holiday bad date at OK corrected in its cell",
     [("menu", "Data", "Calendars..."), ("window", "Calendars"), ("cell", "Calendars", "CGrid", 2, "Name"),
      ("click", "Calendars", "EditBtn"), ("window", CALENDAR_DETAILS),
      ("cell", CALENDAR_DETAILS, "HGrid", 1, "Date from"), ("type", "31 Foo 2026"),
      ("click", CALENDAR_DETAILS, "OK"), ("box", "OK"),
      ("keys", "End", *["BackSpace"] * 8), ("type", "Jan 2026"), ("keys", "Return"),
      ("click", CALENDAR_DETAILS, "OK"), ("gone", CALENDAR_DETAILS), ("click", "Calendars", "OK"), ("gone", "Calendars")],
     {"calendar.2.ranges": "2026-01-11..2026-01-31|2026-02-10..2026-02-11|2026-03-10..2026-03-11|"
                           "2026-04-10..2026-04-11|2026-05-10..2026-05-11"}, {"fixture": "rows"}),
]


# A record leaves a table only by its Delete command, and a refused value
# changes nothing else: a free text's cell emptied is refused once, the row
# kept; a constraint date refused, then the close, keeps the constraint
# whether the planner goes back to it or drops it, and Exit asks to save.
FIVE_TEXTS = ("Handover@0@2026-05-01|Mile 1@100@2026-05-02|Mile 2@200@2026-05-03|Mile 3@300@2026-05-04|"
              "Mile 4@400@2026-05-05")
OPEN_FREE_TEXT = [("menu", "Annotation", "Free Text..."), ("window", FREE_TEXT)]
CONSTRAINED = [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), *START_ON_OR_AFTER,
               *typed_over(PLANNED, "ConstraintPicker", "20 Apr 2026"), *CLOSE_PLANNED,
               *OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Constraint"), ("type", "31 Foo 2026"),
               ("close", PLANNED), ("ontop", "Date entry error", PLANNED)]
KEPT_CONSTRAINT = {"planned.1.constraint": "3 2026-04-20", "planned.1.dates": "2026-04-20 2026-05-02"}
ROWS += [
    # The keyboard is back in the emptied cell: the planner types its value again.
    *[(f"Free Text: the {column} cell of a text emptied, OK: told once, the text kept",
       [*OPEN_FREE_TEXT, ("cell", FREE_TEXT, "TextGrid", 2, column), ("type", "x"), ("keys", "BackSpace"),
        ("click", FREE_TEXT, "OK"), ("ontop", f"The free text of Ref 2 has no {column.lower()}", FREE_TEXT),
        ("box", "OK"), ("type", again), ("keys", "Return"), ("click", FREE_TEXT, "OK"), ("gone", FREE_TEXT)],
       {"free_texts": FIVE_TEXTS}, {"fixture": "rows"})
      for column, again in (("Date", "2 May 2026"),)],
    # The text is free: emptied, it is stored blank, the free text kept.
    ("Free Text: the Text cell of a text emptied, OK: stored blank, the text kept",
     [*OPEN_FREE_TEXT, ("cell", FREE_TEXT, "TextGrid", 2, "Text"), ("type", "x"), ("keys", "BackSpace"),
      ("click", FREE_TEXT, "OK"), ("gone", FREE_TEXT)],
     {"free_texts": FIVE_TEXTS.replace("Mile 1@", "@")}, {"fixture": "rows"}),
    ("Free Text: Delete removes a text",
     [*OPEN_FREE_TEXT, ("cell", FREE_TEXT, "TextGrid", 2, "Text"), ("click", FREE_TEXT, "DeleteBtn"),
      ("click", FREE_TEXT, "OK"), ("gone", FREE_TEXT)],
     {"free_texts": FIVE_TEXTS.replace("Mile 1@100@2026-05-02|", "")}, {"fixture": "rows"}),
    ("Planned: a refused constraint date, Alt+F4, gone back: the constraint kept",
     [*CONSTRAINED, ("box", "No"), ("keys", "Escape"), ("close", PLANNED), ("gone", PLANNED)], KEPT_CONSTRAINT),
    ("Planned: a refused constraint date, Alt+F4, dropped: the constraint kept, Exit asks to save",
     [*CONSTRAINED, ("box", "Yes"), ("gone", PLANNED), ("menu", "File", "Exit"),
      ("ontop", "Do you want to save the changes you made", MAIN), ("lastbox", "Yes")],
     KEPT_CONSTRAINT, {"exits": True}),
]

# A task as an older file may hold it (lv_dump make older: task 1's chainage
# duration is 12 days where its rate gives 10) is not written again when
# nothing typed in its row was taken: a refused constraint date dropped at
# Alt+F4, in its cell or in the picker, or its rate emptied and typed back,
# leaves the task's length, rate, percent, duration and rates as they were,
# and the close's schedule its dates. A rate really typed gives the duration
# from the rate.
OLDER = {"fixture": "older"}
OLDER_TASK = {"planned.1.work": "100 10 100 12 10 10", "planned.1.constraint": "0",
              "planned.1.dates": "2026-04-01 2026-04-17"}
DROPPED_DATE = [("close", PLANNED), ("ontop", "Date entry error", PLANNED), ("box", "Yes"), ("gone", PLANNED)]
ROWS += [
    ("Planned: an older file's task, a refused constraint date in its cell, Alt+F4, dropped: the task as it was",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Constraint"), ("type", "31 Foo 2026"), *DROPPED_DATE],
     OLDER_TASK, OLDER),
    ("Planned: an older file's task, a refused constraint date in the picker, Alt+F4, dropped: the task as it was",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"),
      *typed_over(PLANNED, "ConstraintPicker", "31 Foo 2026"), *DROPPED_DATE],
     OLDER_TASK, OLDER),
    ("Planned: an older file's task, its rate emptied and typed back, closed: the task as it was",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Production rate"), ("type", "x"), ("keys", "BackSpace"),
      ("type", "10"), ("keys", "Return"), *CLOSE_PLANNED],
     OLDER_TASK, OLDER),
    ("Planned: an older file's task, its rate typed: the duration from the rate",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Production rate"), ("type", "20"), ("keys", "Return"),
      *CLOSE_PLANNED],
     {"planned.1.work": "100 20 100 5 20 20"}, OLDER),
]

# ---- A name emptied is refused once, wherever it would be stored, the
# keyboard back in it for the name typed again; a free text emptied is
# stored blank without a word.
WBS_DESCRIPTION_EMPTIED = [("menu", "Data", "WBS..."), ("window", WBS), ("type", "x"), ("keys", "BackSpace")]
NAME_REFUSED = "A name cannot be empty."
ROWS += [
    ("WBS: the description emptied, Enter: told once, typed again",
     [*WBS_DESCRIPTION_EMPTIED, ("keys", "Return"), ("ontop", NAME_REFUSED, WBS), ("box", "OK"),
      ("type", "Main line"), ("keys", "Return"), ("quiet", WBS), ("click", WBS, "CloseFormTB"), ("gone", WBS)],
     {"elements": "Main line"}),
    *[(f"WBS: the description emptied, {way}, gone back, typed again",
       [*WBS_DESCRIPTION_EMPTIED, *leave, ("ontop", NAME_REFUSED, WBS), ("box", "No"), ("type", "Main line"),
        *leave, ("gone", WBS)],
       {"elements": "Main line"})
      for way, leave in closes(WBS, "CloseFormTB")],
    ("WBS filter: the name typed, emptied, OK: told once, typed again",
     [*OPEN_FILTERS, ("click", "Filters", "WBSNewBtn"), ("window", "WBS Filter"), ("click", "WBS Filter", "NameEdit"),
      ("type", "Flt"), ("keys", "ctrl+a", "BackSpace"), ("click", "WBS Filter", "OK"),
      ("ontop", NAME_REFUSED, "WBS Filter"), ("box", "OK"), ("focused", "WBS Filter", "NameEdit"), ("type", "Flt 1"),
      ("click", "WBS Filter", "OK"), ("gone", "WBS Filter"), *CLOSE_FILTERS],
     {"wbs_filters": "Flt 1"}),
    # Emptied in the field below the table, it is gone back to in that field.
    *[(f"activity code: a value's description emptied in its field, {way}, gone back, typed again",
       [("menu", "Data", "Activity Code 1..."), ("window", ACODE), ("click", ACODE, "DesEdit"),
        ("keys", "ctrl+a", "BackSpace"), *leave, ("ontop", NAME_REFUSED, ACODE), ("box", "No"),
        ("focused", ACODE, "DesEdit"), ("type", "Kerbs"), *leave, ("gone", ACODE)],
       {"activity_code.1.1.description": "Kerbs", "activity_code.1.2.description": "Paving"})
      for way, leave in closes(ACODE, "ToolButton10")],
    ("Planned: a task's description emptied, Enter, closed: stored blank without a word",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), ("type", "x"), ("keys", "BackSpace", "Return"),
      ("nomodal",), *CLOSE_PLANNED],
     {"planned.1.description": ""}),
]

# ---- An export or a save names an existing file: no export writes a project
# (the open one or another, told, naming it), another file only after a Yes,
# with No the default, so Enter keeps it; a name with double quotes is saved
# under that name, in the folder typed.
EXPORT_CALENDARS = "Export calendars"
ROWS += [
    ("calendar export over the open project and another project refused, over an earlier export No by Enter",
     [("copy", "project.LV8", "other.LV8"), ("files", "*.LV8", 2), ("copy", "project.LV8", "site.LVC"),
      ("files", "site.LVC", 1),
      ("menu", "Data", "Calendars..."), ("window", "Calendars"),
      ("click", "Calendars", "BitBtn2"), ("window", EXPORT_CALENDARS),
      *named("typedpath", EXPORT_CALENDARS, "fileNameEdit", "project.LV8"), ("keys", "Return"),
      ("asks", EXPORT_CALENDARS, "project.LV8", "is the project open in this program"), ("keys", "Return"),
      ("window", EXPORT_CALENDARS),
      *named("typedpath", EXPORT_CALENDARS, "fileNameEdit", "other.LV8"), ("keys", "Return"),
      ("asks", EXPORT_CALENDARS, "other.LV8", "names a project file: an export is never saved as one"),
      ("keys", "Return"), ("window", EXPORT_CALENDARS),
      *named("typedpath", EXPORT_CALENDARS, "fileNameEdit", "site.LVC"), ("keys", "Return"),
      ("asks", EXPORT_CALENDARS, "site.LVC", "already exists"), ("keys", "Return"),
      ("window", EXPORT_CALENDARS), ("keys", "Escape"), ("gone", EXPORT_CALENDARS), ("unchanged",),
      ("click", "Calendars", "BitBtn2"), ("window", EXPORT_CALENDARS),
      *named("typedpath", EXPORT_CALENDARS, "fileNameEdit", "Cal v2.1"), ("keys", "Return"),
      ("gone", EXPORT_CALENDARS), ("files", "Cal v2.1.LVC", 1),
      ("click", "Calendars", "OK"), ("gone", "Calendars"), ("unchanged",),
      ("written", "project.LV8", "Cal v2.1"), ("written", "other.LV8")],
     None),
    ("Save As names with double quotes saved under those names",
     [*start_date("13 Apr 2026"), ("mkdir", "out"),
      ("menu", "File", "Save As..."), ("window", "Save As"),
      *named("typedpath", "Save As", "fileNameEdit", 'Bridge "B2" deck'), ("keys", "Return"), ("gone", "Save As"),
      ("written", 'Bridge "B2" deck.LV8', "B2.LV8", "B2"), ("projectis", 'Bridge "B2" deck.LV8'),
      ("menu", "File", "Save As..."), ("window", "Save As"),
      *named("typedpath", "Save As", "fileNameEdit", 'out/say "hi" now.LV8'), ("keys", "Return"),
      ("gone", "Save As"), ("written", 'out/say "hi" now.LV8', "hi.LV8", "out/hi.LV8"),
      ("projectis", 'out/say "hi" now.LV8')],
     {"start_date": "2026-04-13"}),
]



# ---- A Paste takes whole rows of its table: one cell copied with Ctrl+C and
# pasted by the Paste button is refused with one message, every record kept.
# A text ending in a quote goes out as spreadsheets write it and comes back;
# so does the table copied back from a spreadsheet, title line and LF ends.
CIVIL = 'Civil, "wet"'
ROWS += [
    ("planned one cell copied then Paste refused, every task kept",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 2, "Description"), ("keys", "ctrl+c"), ("click", PLANNED, "PasteBtn"),
      ("asks", "Error", "Line 1 of the clipboard holds 1 cell", "Nothing was pasted."), ("box", "OK"),
      ("gone", "Error"), *CLOSE_PLANNED],
     {"planned": FIVE_TASKS}),
    ("actual one cell copied then Paste refused, the actual kept",
     [*OPEN_ACTUALS, ("keys", "ctrl+c"), ("click", ACTUALS, "Paste"),
      ("asks", "Error", "Line 1 of the clipboard holds 1 cell", "Nothing was pasted."), ("box", "OK"),
      ("gone", "Error"), *CLOSE_ACTUALS],
     {"actuals": "1", "actual.1": "2026-04-02 2026-04-09", "actual.1.description": "Progress 1"}),
    ("planned text ending in a quote copied and pasted back",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), ("type", CIVIL), ("keys", "Return"),
      ("click", PLANNED, "CopyBtn"), ("click", PLANNED, "PasteBtn"), ("nomodal",), *CLOSE_PLANNED],
     {"planned": CIVIL + "|Task 2|Task 3|Task 4|Task 5"}),
    ("planned copied through a spreadsheet, title and LF line ends, pasted back",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), ("type", CIVIL), ("keys", "Return"),
      ("click", PLANNED, "CopyBtn"), ("asspreadsheet",), ("click", PLANNED, "PasteBtn"), ("nomodal",), *CLOSE_PLANNED],
     {"planned": CIVIL + "|Task 2|Task 3|Task 4|Task 5"}),
]

# ---- A Paste reads its clipboard by one rule: the own Copy edited in a text
# editor (an empty cell after a middle row, a blank line between rows, CR LF
# and LF mixed) pastes back every text as the planner typed it, quotes and
# all. Ctrl+V on a table with no cell editor open does what its Paste button
# does: the question of a paste that leaves fewer records (No the default, so
# Enter keeps them), the one message of a refused clipboard, the paste.
KERB = 'Kerb "type 2", north'
QUOTED_TASKS = f"{KERB}|Task 2|{CIVIL}|Task 4|Task 5"
ROWS += [
    ("planned copied, edited in a text editor, pasted back: every quote as typed",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), ("type", KERB), ("keys", "Return"),
      ("cell", PLANNED, "PGrid", 3, "Description"), ("type", CIVIL), ("keys", "Return"),
      ("click", PLANNED, "CopyBtn"), ("clipedit", "editor"), ("click", PLANNED, "PasteBtn"), ("nomodal",),
      *CLOSE_PLANNED],
     {"planned": QUOTED_TASKS, "planned.1.chg": "0..100", "planned.3.chg": "200..300", "planned.5.chg": "400..500"}),
    *[(f"actual copied, edited in a text editor, pasted back by Ctrl+V{where}: every quote as typed",
       [*OPEN_ACTUALS, ("type", KERB), ("keys", "Return"), ("click", ACTUALS, "Copy"), ("clipedit", "editor"),
        ("cell", ACTUALS, "AGrid", 2, "Description"), ("keys", "ctrl+v"), ("nomodal",), *CLOSE_ACTUALS],
       {"actuals": "8", "actual.1.description": KERB, "actual.2.description": "Progress 2",
        "actual.8.description": "Progress 8", "actual.8": "2026-04-09 2026-04-16", "actual.8.chg": "700..800"},
       {"fixture": "actuals", **locale})
      for where, locale in (("", {}), (", German numbers and dates", DE))],
    ("planned Ctrl+V of one row fewer asks, Enter keeps every task",
     [*OPEN_PLANNED, ("click", PLANNED, "CopyBtn"), ("clipedit", "droplast"),
      ("cell", PLANNED, "PGrid", 2, "Description"), ("keys", "ctrl+v"),
      ("asks", "Paste", "Replace the 5 planned tasks with 4 rows from the clipboard?"), ("keys", "Return"),
      ("gone", "Paste"), ("nomodal",), *CLOSE_PLANNED],
     {"planned": FIVE_TASKS, "planned.5.chg": "400..500"}),
    ("planned Ctrl+V of one cell refused with one message, every task kept",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 2, "Description"), ("keys", "ctrl+c"),
      ("cell", PLANNED, "PGrid", 3, "Description"), ("keys", "ctrl+v"),
      ("asks", "Error", "Line 1 of the clipboard holds 1 cell", "Nothing was pasted."), ("box", "OK"),
      ("gone", "Error"), ("nomodal",), *CLOSE_PLANNED],
     {"planned": FIVE_TASKS}),
    ("actual Ctrl+V of one row fewer asks, Enter keeps every actual",
     [*OPEN_ACTUALS, ("click", ACTUALS, "Copy"), ("clipedit", "droplast"),
      ("cell", ACTUALS, "AGrid", 2, "Description"), ("keys", "ctrl+v"),
      ("asks", "Paste", "Replace the 8 actuals with 7 rows from the clipboard?"), ("keys", "Return"),
      ("gone", "Paste"), ("nomodal",), *CLOSE_ACTUALS],
     {"actuals": "8", "actual.8.description": "Progress 8"},
     {"fixture": "actuals"}),
    ("actual Ctrl+V of one cell refused with one message, the actual kept",
     [*OPEN_ACTUALS, ("keys", "ctrl+c"), ("keys", "ctrl+v"),
      ("asks", "Error", "Line 1 of the clipboard holds 1 cell", "Nothing was pasted."), ("box", "OK"),
      ("gone", "Error"), ("nomodal",), *CLOSE_ACTUALS],
     {"actuals": "1", "actual.1": "2026-04-02 2026-04-09", "actual.1.description": "Progress 1"}),
]

# ---- Blanks a text editor leaves after a row of the own Copy (after the last
# row, after a middle one) are no text: the WBS code values typed, copied,
# edited so, pasted back, closed and saved are every one as typed, a value
# that starts with a quote included.
WBS_CODE = "WBS Code"
WBS_CODES = ["Zone A", KERB, '"Track']
WBS_CODES_TYPED = [("menu", "Data", "WBS Code..."), ("window", WBS_CODE), ("cell", WBS_CODE, "IGrid", 1, "Description"),
                   ("type", WBS_CODES[0]), ("keys", "Return"),
                   *[s for code in WBS_CODES[1:] for s in (("keys", "Down"), ("type", code), ("keys", "Return"))],
                   ("quiet", WBS_CODE)]
ROWS += [
    *[(f"WBS code values copied, blanks after {where}, pasted back: every value as typed",
       [*WBS_CODES_TYPED, ("click", WBS_CODE, "ToolButton7"), ("clipedit", edit), ("click", WBS_CODE, "ToolButton8"),
        ("quiet", WBS_CODE), ("click", WBS_CODE, "ToolButton10"), ("gone", WBS_CODE)],
       {"wbs_codes": "|".join(WBS_CODES)}, setup)
      for where, edit, setup in (("the last row", "blankslast", {}), ("a middle row", "blanksmiddle", {}),
                                 ("the last row in de_DE", "blankslast", DE))],
    ("WBS code values copied, a blank before each quote of a middle row, pasted back: every value as typed",
     [*WBS_CODES_TYPED, ("click", WBS_CODE, "ToolButton7"), ("clipedit", "blanksbefore"),
      ("click", WBS_CODE, "ToolButton8"), ("quiet", WBS_CODE), ("click", WBS_CODE, "ToolButton10"), ("gone", WBS_CODE)],
     {"wbs_codes": "|".join(WBS_CODES)}),
    ("WBS code values copied, a no-break space after a middle row, pasted: refused naming it, nothing changed",
     [*WBS_CODES_TYPED, ("click", WBS_CODE, "ToolButton7"), ("clipedit", "nbspmiddle"),
      ("click", WBS_CODE, "ToolButton8"), ("ontop", "followed by a no-break space (U+00A0)", WBS_CODE), ("box", "OK"),
      ("quiet", WBS_CODE), ("click", WBS_CODE, "ToolButton10"), ("gone", WBS_CODE)],
     {"wbs_codes": "|".join(WBS_CODES)}),
]

# ---- An empty table makes its first record from a click or a key that types
# or moves; Tab (which leaves it), Escape, Ctrl+C and Delete make none. A
# paste its cell cannot hold, refused in an open editor, leaves the editor
# open with its typing and the keyboard in it; Escape then gives it up.
ROWS += [
    *[(f"empty project, {window} opened, {name}, closed: no record stored",
       [("menu", "Data", item), ("window", window), ("keyboardin", window), ("keys", key), ("click", window, close),
        ("gone", window)],
       expected, {"fixture": fixture})
      for window, item, close, expected, fixture in [(PLANNED, "Planned...", "CloseFormBtn",
                                                      {"planned": "", "planned.1.dates": None}, "empty"),
                                                     (ACTUALS, "Actuals...", "CloseForm", {"actuals": "0"}, "noactuals")]
      for name, key in [("Tab", "Tab"), ("Escape", "Escape"), ("Ctrl+C", "ctrl+c"), ("Delete", "Delete")]],
    *[(f"{window}: a paste holding a TAB refused in an open Description editor keeps its typing; Escape gives it up",
       [*opening, ("keys", "F2", "End"), ("type", "x"), ("hold", "UTF8_STRING", "Kerb\tWall", "text/plain"),
        ("keys", "shift+Insert"), ("box", "OK"), ("nomodal",), ("keyboardin", window),
        ("cellshows", window, grid, 1, "Description", f"{kept}x"), ("keys", "Escape"),
        ("cellshows", window, grid, 1, "Description", kept), *closing],
       expected)
      for window, grid, opening, closing, kept, expected in [
          (PLANNED, "PGrid", [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description")], CLOSE_PLANNED, "Task 1",
           {"planned": FIVE_TASKS}),
          (ACTUALS, "AGrid", OPEN_ACTUALS, CLOSE_ACTUALS, "Progress 1", {"actual.1.description": "Progress 1"})]],
]


# ---- A text reaches its record only through its judgement, whatever way it
# comes: the context menu's Paste (a right click, then its item clicked) and the middle
# button into an open Description editor are refused as the Paste keys are,
# the editor open with its typing and the keyboard in it, Escape giving it
# up; a text Planned's Description field below the table takes by the
# context menu or the middle button is the one stored at the Close.
ROWS += [
    *[(f"{window}: a TAB text {how} in an open Description editor is refused, its typing kept; Escape gives it up",
       [*opening, ("keys", "F2", "End"), ("type", "x"), ("hold", "UTF8_STRING", "Kerb\tWall", "text/plain"),
        *put(window, grid), ("box", "OK"), ("nomodal",), ("keyboardin", window),
        ("cellshows", window, grid, 1, "Description", f"{kept}x"), ("keys", "Escape"),
        ("cellshows", window, grid, 1, "Description", kept), *closing],
       expected)
      for window, grid, opening, closing, kept, expected in [
          (PLANNED, "PGrid", [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description")], CLOSE_PLANNED, "Task 1",
           {"planned": FIVE_TASKS}),
          (ACTUALS, "AGrid", OPEN_ACTUALS, CLOSE_ACTUALS, "Progress 1", {"actual.1.description": "Progress 1"})]
      for how, put in [
          ("pasted by the context menu",
           lambda window, grid: [("rightcell", window, grid, 1, "Description"), ("popup", True),
                                 ("menuitem", "Paste")]),
          ("pasted by the middle button", lambda window, grid: [("middlecell", window, grid, 1, "Description")])]],
    *[(f"planned: the Description field below the table takes a text {how}, and the Close stores it",
       [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, "Description"), ("click", PLANNED, "TaskEdit"), ("keys", "End"),
        ("hold", "UTF8_STRING", " Kerb", "text/plain"), *steps, ("shows", PLANNED, "TaskEdit", "Task 1 Kerb"),
        ("nomodal",), *CLOSE_PLANNED],
       {"planned": "Task 1 Kerb|Task 2|Task 3|Task 4|Task 5"})
      for how, steps in [
          ("by the context menu's Paste",
           [("rightclick", PLANNED, "TaskEdit"), ("popup", True), ("menuitem", "Paste")]),
          ("by the middle button", [("middleclick", PLANNED, "TaskEdit")])]],
    *[(f"project name refuses a text it cannot store {how}, the name kept with the keyboard",
       [("menu", "Data", "Project..."), ("window", "Project"), ("click", "Project", "NEdit"), ("keys", "End"),
        ("hold", "UTF8_STRING", "\u0141\u00f3d\u017a", "text/plain"), *steps,
        ("ontop", "cannot hold \"\u0141\"", "Project"), ("box", "OK"), ("focused", "Project", "NEdit"),
        ("shows", "Project", "NEdit", "Desktop"), ("type", " Lodz"), ("quiet", "Project"),
        ("click", "Project", "OK"), ("gone", "Project")],
       {"project_name": "Desktop Lodz"})
      for how, steps in [
          ("by the context menu's Paste", [("rightclick", "Project", "NEdit"), ("popup", True), ("menuitem", "Paste")]),
          ("by the middle button", [("middleclick", "Project", "NEdit")])]],
]


# ---- A project whose dates another program scheduled keeps them when Planned
# is closed with nothing typed, or with a refused value given up by Escape. A
# text of 10 MB pasted into an open cell editor is refused at once for its
# length (one holding a character no record holds, and digits in a number
# column too), the editor kept with its typing, which Escape gives up.
TEN_MEGABYTES = 10 * 1024 * 1024
ELSEWHERE_DATES = {f"planned.{i}.dates": "2026-04-03 2026-04-17" for i in range(1, 6)}
ROWS += [
    ("planned closed at once keeps the dates another program scheduled",
     [*OPEN_PLANNED, ("keyboardin", PLANNED), *CLOSE_PLANNED], ELSEWHERE_DATES, {"fixture": "elsewhere"}),
    ("planned: a refused chainage given up by Escape, then closed, keeps the dates another program scheduled",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 2, "Chainage from"), ("type", "12.3.4"), ("keys", "Return"),
      ("ontop", "'12.3.4' is not a valid floating point value", PLANNED), ("box", "OK"), ("keys", "Escape"),
      *CLOSE_PLANNED],
     {**ELSEWHERE_DATES, "planned.2.chg": "100..200"}, {"fixture": "elsewhere"}),
    *[(f"planned: 10 MB pasted into an open {column} editor refused at once for its length; Escape gives it up",
       [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 1, column), ("keys", "F2", "End"), ("type", "5"),
        ("holdrepeated", "UTF8_STRING", part, TEN_MEGABYTES // len(part), "text/plain"), ("keys", "shift+Insert"),
        ("ontop", f"longer than the {most} characters it can hold", PLANNED), ("box", "OK"), ("nomodal",),
        ("keyboardin", PLANNED), *shown, ("keys", "Escape"), *CLOSE_PLANNED],
       {"planned": FIVE_TASKS, "planned.1.chg": "0..100", "planned.1.dates": "2026-04-01 2026-04-15"})
      for column, part, most, shown in [
          ("Description", "xxxxxxx\u0141", 99, [("cellshows", PLANNED, "PGrid", 1, "Description", "Task 15")]),
          ("Chainage from", "7", 32767, [])]],
]

def window_commands(prog):
    """The menus' commands that open a window, as the probe finds them in the
    running program: each enabled item that is no switch and whose text ends
    in "..." (what opens a window says so; Save, Close Project, Exit and the
    show flags do not)."""
    found = []
    for line in prog.ask("menus").splitlines():
        enabled, switch, *path = line.split("\t")
        if enabled == "1" and switch == "0" and path[-1].endswith("..."):
            found.append(path)
    if len(found) < 30:
        raise Failed(f"the probe finds {len(found)} commands that open a window: {found}")
    return found


def window_faults(prog, title, wid):
    """What is wrong with a window on the 1366x768 screen: its frame off the
    screen, an OK/Cancel/Close button cut or off it, a scroll bar showing."""
    prog.framed(wid)
    prog.settle()
    info = prog.desk.run(["xwininfo", "-id", wid])
    geo = {k.strip(): int(v) for k, v in (line.split(":", 1) for line in info.splitlines() if ":" in line)
           if k.strip() in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    x, y = geo["Absolute upper-left X"], geo["Absolute upper-left Y"]
    w, h = geo["Width"], geo["Height"]
    extents = prog.desk.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"]).split("=")[-1]
    left, right, top, bottom = (int(v) for v in extents.split(","))
    faults = []
    frame = (x - left, y - top, x + w + right, y + h + bottom)
    if frame[0] < 0 or frame[1] < 0 or frame[2] > SCREEN[0] or frame[3] > SCREEN[1]:
        faults.append(f"frame {frame} off the screen")
    for line in prog.ask("buttons", wid).splitlines():
        text, rect, whole = line.split("\t")
        bx, by, bw, bh = (int(v) for v in rect.split())
        if whole != "1" or bx < x or by < y or bx + bw > x + w or by + bh > y + h:
            faults.append(f"button {text} at {bx},{by} {bw}x{bh} not wholly shown")
    for line in prog.ask("windows").splitlines():
        parts = line.split("\t")
        if parts[3] == wid and parts[2] != "0":
            faults.append(f"{parts[2]} scroll bar(s) showing")
    return [f"{title} ({w}x{h}): {f}" for f in faults]


def keyboard_faults(prog):
    """The keyboard in the window just opened: on no control that a space or
    Enter acts on, where the window has data to put it in."""
    found = prog.ask("keyboard").split("\t")
    if len(found) == 5 and found[3] == "1" and found[4] == "1":
        return [f'opens with the keyboard on {found[2]} "{found[0]}" in "{found[1]}"']
    return []


def windows_now(prog):
    return [(parts[0], parts[3]) for parts in (line.split("\t") for line in prog.ask("windows").splitlines())]


def shown_ids(prog):
    return {wid for _, wid in windows_now(prog)}


def top_of(prog, new):
    """Of the windows new, the modal one on top, else the last."""
    modal = (prog.modal() or ("",))[0]
    return next(((title, wid) for title, wid in new if wid == modal), new[-1])


def close_new(prog, before, what):
    """Closes by the window manager (Alt+F4) each window that is not among
    before, the modal one first; a question a close asks is closed the same
    way (its Cancel or No). True when there was one."""
    for attempt in range(6):
        new = [(title, wid) for title, wid in windows_now(prog) if wid not in before]
        if not new:
            return attempt > 0
        title, wid = top_of(prog, new)
        prog.desk.run(["xdotool", "windowactivate", "--sync", wid, "key", "alt+F4"])
        prog.settle()
        wait_for(f'"{title}" to close', lambda: wid not in shown_ids(prog) or len(windows_now(prog)) > len(new))
    raise Failed(f"{what}: Alt+F4 does not close {[t for t, w in windows_now(prog) if w not in before]}")


def is_box(prog, wid):
    modal = prog.modal()
    return bool(modal) and modal[0] == wid and bool(modal[2])


def reopened(prog):
    """Opens the project again where a command (New Project, Open) put
    another in its place; true then."""
    if prog.shown(MAIN, "StatusPanel0") == "Desktop":
        return False
    prog.open_project()
    return True


def changed(before, after):
    return [f"{k}: {before.get(k)!r} -> {after.get(k)!r}" for k in sorted(set(before) | set(after))
            if before.get(k) != after.get(k)]


def open_by(prog, path, before):
    """Runs the menu command; the windows it opened, each drawn."""
    prog.step("menu", *path)
    new = [(title, wid) for title, wid in windows_now(prog) if wid not in before]
    for title, wid in new:
        wait_for(f'"{title}" to be drawn', lambda: any(
            p.split("\t")[3] == wid and p.split("\t")[4] == "1" for p in prog.ask("windows").splitlines()))
    return new


def check_windows(desk, opts, shard=1, shards=1):
    """Every window the menus open (this stage's share of them): it fits the
    screen and opens with the keyboard in its data; opened again, " x" and
    Escape typed at once change nothing in the saved project that the command
    alone did not (it opened and closed the same way, by Alt+F4); and opened
    once more, after a click on each of its check and radio boxes, tool
    buttons, swatches and "..." buttons (what the click opens closed again,
    the keyboard back where the window had it), the keyboard is on none of
    them; and opened over an editor that stays on top, it comes up above it
    with the keyboard."""
    prog = Program(desk, opts, f"windows-{shard}")
    faults = []
    counts = {"windows": 0, "typed into": 0, "clicks": 0, "dialogs closed": 0, "opened over an editor": 0}
    try:
        prog.open_project()
        for index, path in enumerate(window_commands(prog)):
            if index % shards != shard - 1:
                continue
            what = " > ".join(path)
            before = shown_ids(prog)
            new = open_by(prog, path, before)
            if not new:
                continue
            counts["windows"] += len(new)
            for title, wid in new:
                faults += [f"{what}: {f}" for f in window_faults(prog, title, wid)]
            title, wid = top_of(prog, new)
            faults += [f"{what}: {f}" for f in keyboard_faults(prog)]
            box = is_box(prog, wid)
            close_new(prog, before, what)
            if reopened(prog) or box:
                continue
            saved = prog.save()
            new = open_by(prog, path, before)
            if not new:
                continue
            prog.step("keys", "space", "x")
            prog.step("keys", "Escape")
            counts["typed into"] += 1
            close_new(prog, before, what)
            if reopened(prog):
                continue
            faults += [f'{what}: " x" and Escape typed at opening changed {c}' for c in changed(saved, prog.save())]
            new = open_by(prog, path, before)
            if not new:
                continue
            title, wid = top_of(prog, new)
            opened = {w for _, w in new}
            for line in prog.ask("controls", wid).splitlines():
                kind, name, text, place = line.split("\t")
                if wid not in shown_ids(prog):
                    break
                had = prog.ask("focus").split("\t")
                prog.click_at(tuple(int(v) for v in place.split()))
                counts["clicks"] += 1
                dialog = close_new(prog, before | opened, f'{what}: a click on {kind} {name} "{text}"')
                if wid not in shown_ids(prog):
                    break
                if dialog:
                    # The dialog closed gives the keyboard back to the widget
                    # of this window that had it, not to the main window.
                    counts["dialogs closed"] += 1
                    try:
                        wait_for(f'the keyboard back on "{had[0]}" in "{title}"',
                                 lambda: prog.ask("focus").split("\t") == had, timeout=5)
                    except Failed:
                        found = prog.ask("focus").split("\t")
                        faults.append(f'{what}: after what a click on {kind} {name} "{text}" opened closed, the '
                                      f'keyboard is on "{found[0]}" in "{found[-1]}", not on "{had[0]}" in "{title}"')
                prog.desk.run(["xdotool", "windowactivate", "--sync", wid])
                prog.settle()
                faults += [f'{what}: after a click on {kind} {name} "{text}", {f.replace("opens with", "")}'
                           for f in keyboard_faults(prog)]
            close_new(prog, before, what)
            if reopened(prog):
                continue
            # Once more over the Actual editor, which stays on top, moved
            # where the window opens: the window comes up above it, and the
            # keyboard goes with it.
            prog.step("menu", "Data", "Actuals...")
            prog.step("move", ACTUALS, 420, 160)
            new = open_by(prog, path, shown_ids(prog))
            if new:
                counts["opened over an editor"] += 1
                title, wid = top_of(prog, new)
                try:
                    prog.above(wid, f'"{title}"', ACTUALS)
                except Failed as e:
                    faults.append(f"{what}: {e}")
                found = prog.ask("focus").split("\t")
                if found[-1] != title:
                    faults.append(f'{what}: opened over "{ACTUALS}", the keyboard is in "{found[-1]}"')
            close_new(prog, before, what)
            reopened(prog)
    except Failed as e:
        faults.append(f"{e} (steps: {'; '.join(prog.steps[-3:])})")
        faults += prog.state()
    if faults:
        desk.screenshot(os.path.join(opts.out, f"windows-{shard}"))
    try:
        prog.close()
    except Failed as e:
        faults.append(str(e))
    if faults:
        raise Failed("\n    ".join(faults))
    return ", ".join(f"{n} {k}" for k, n in counts.items())


def folder_name(name):
    return "".join(c if c.isalnum() or c in "-." else "_" for c in name)


def run_row(desk, opts, name, steps, expected, setup=None):
    setup = setup or {}
    prog = None
    found = {}
    signal.alarm(ROW_LIMIT)
    try:
        prog = Program(desk, opts, folder_name(name), setup.get("fixture"), setup.get("locale"),
                       disk=setup.get("disk", False))
        prog.open_project()
        for s in steps:
            prog.step(*s)
        if expected is None:
            pass   # a row that ends the program unsaved has no file to read
        elif setup.get("exits"):
            # The program saved as it ended.
            if os.stat(prog.project).st_mtime_ns == prog.made:
                raise Failed("the program ended without saving")
            found = prog.read_file()
        else:
            found = prog.save()
        if expected is not None:
            wrong = {k: v for k, v in expected.items() if found.get(k) != v}
            if wrong:
                raise Failed("saved file differs")
        return prog.resent, f", the disk {prog.disk.how()}" if prog.disk else ""
    except Failed as e:
        signal.alarm(0)
        desk.screenshot(os.path.join(opts.out, folder_name(name)))
        where = f"\n    locale: {setup['locale']}" if "locale" in setup else ""
        state = "".join(f"\n    {line}" for line in prog.state()) if prog else ""
        raise Failed(f"{e}{where}\n    steps: {'; '.join(prog.steps if prog else [])}\n    expected: {expected}\n"
                     f"    found: { {k: found.get(k) for k in expected or {}} }{state}") from None
    finally:
        signal.alarm(0)
        if prog:
            prog.close()     # a sanitizer report fails the row too


# ---- A row button stores what is being typed first: the typing moves with its
# row. A question whose Yes deletes takes no letter typed alone.
ROWS += [
    ("WBS: element 2's description clicked, End, x, the Up button: the x moved with its element",
     [("menu", "Data", "WBS..."), ("window", WBS), ("click", WBS, "AddRowTB"),
      ("cell", WBS, "DGrid", 1, "Description"), ("type", "Haul road"), ("keys", "Tab"),
      ("cell", WBS, "DGrid", 2, "Description"), ("cell", WBS, "DGrid", 2, "Description"),
      ("keys", "End"), ("type", "x"), ("click", WBS, "MoveRowUpTB"), ("quiet", WBS),
      ("click", WBS, "CloseFormTB"), ("gone", WBS)],
     {"elements": "WBS value 1x|Haul road"}),
    ("planned Paste of a row less, y typed into its question, then Enter: every task kept",
     [*OPEN_PLANNED, ("click", PLANNED, "CopyBtn"), ("droplastline",), ("click", PLANNED, "PasteBtn"),
      ("ontop", "Replace the 5 planned tasks with 4 rows from the clipboard?", PLANNED), ("type", "y"),
      ("ontop", "Replace the 5 planned tasks with 4 rows from the clipboard?", PLANNED), ("keys", "Return"),
      ("nomodal",), ("click", PLANNED, "CloseFormBtn"), ("gone", PLANNED)],
     {"planned": "Task 1|Task 2|Task 3|Task 4|Task 5"}),
]

# ---- An automatic range follows what the store holds after every command
LEARNING_CURVE = "Learning Curve Creator"
ROWS += [
    ("the Learning Curve Creator's tasks in an empty project: the automatic range follows them, drawn and saved",
     [("click", MAIN, "Autobox"), ("shows", MAIN, "StartChgEdit", "0"),
      ("menu", "Tools", "Learning Curve Creator..."), ("window", LEARNING_CURVE),
      ("click", LEARNING_CURVE, "StartChgEdit"), ("keys", "ctrl+a"), ("type", "-400"), ("keys", "Tab"),
      ("click", LEARNING_CURVE, "BitBtn1"), ("asks", "Confirmation"), ("box", "Yes"),
      ("click", LEARNING_CURVE, "BitBtn2"), ("gone", LEARNING_CURVE), ("shows", MAIN, "StartChgEdit", "-400"),
      ("shows", MAIN, "EndChgEdit", "100")],
     {"range_chg": "-400..100"}, {"fixture": "empty"}),
]

# ---- A number outside its list is told so, and the WBS table names the cell
ROWS += [
    ("WBS plan hatch style typed outside its list refused naming the element, the column and the list",
     [("menu", "Data", "WBS..."), ("window", WBS), ("cell", WBS, "DGrid", 1, "Plan hatch style"), ("type", "9"),
      ("keys", "Return"),
      ("asks", "Error", "WBS element 1", '"Plan hatch style"', "'9' is outside the list", "from 1 to 8"),
      ("box", "OK"), ("cellshows", WBS, "DGrid", 1, "Plan hatch style", "9"), ("keys", "Escape"),
      ("cellshows", WBS, "DGrid", 1, "Plan hatch style", "1"), ("click", WBS, "CloseFormTB"), ("gone", WBS)],
     {"element.1.lists": "1 1 1 1 1 0"}),
]

# ---- A key makes one record at most: Down in an empty table one, F2 then
# Escape none, a key held down no more than pressed once. The Type cell of
# Planned is a list cell: a kind outside it is refused naming the range.
ROWS += [
    *[(f"empty project, {window} opened, {name}, closed: {said}",
       [("menu", "Data", item), ("window", window), ("keyboardin", window), *keys, ("click", window, close),
        ("gone", window)],
       expected, {"fixture": fixture})
      for window, item, close, fixture, none, one in [
          (PLANNED, "Planned...", "CloseFormBtn", "empty", {"planned": "", "planned.1.dates": None},
           {"planned": "", "planned.2.dates": None}),
          (ACTUALS, "Actuals...", "CloseForm", "noactuals", {"actuals": "0"}, {"actual.2": None})]
      for name, keys, said, expected in [
          ("Down", [("keys", "Down")], "one record at most", one),
          ("F2, Escape", [("keys", "F2", "Escape")], "no record stored", none),
          ("Down held", [("holdkey", "Down", 1.5)], "one record at most", one)]],
    ("Down held on Planned's last row appends one task at most",
     [*OPEN_PLANNED, ("cell", PLANNED, "PGrid", 5, "Description"), ("holdkey", "Down", 1.5), *CLOSE_PLANNED],
     {"planned.5.description": "Task 5", "planned.7.dates": None}),
    ("Down held on Actual Progress's last row appends one actual at most",
     [*OPEN_ACTUALS, ("cell", ACTUALS, "AGrid", 8, "Description"), ("holdkey", "Down", 1.5), *CLOSE_ACTUALS],
     {"actual.8.description": "Progress 8", "actual.10": None},
     {"fixture": "actuals"}),
    ("planned Type cell 9 refused naming the range, Escape keeps the task's own",
     # The production and link columns hidden bring the constraint's on the screen.
     [*OPEN_PLANNED, ("click", PLANNED, "ProdBtn"), ("click", PLANNED, "RelBtn"),
      ("cell", PLANNED, "PGrid", 2, "Type"), ("type", "9"), ("keys", "Return"),
      ("asks", "Error", "Type", "1 to 6"), ("box", "OK"), ("gone", "Error"), ("nomodal",), ("keys", "Escape"),
      *CLOSE_PLANNED],
     {"planned": FIVE_TASKS, "planned.2.constraint": "0"}),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program")
    parser.add_argument("--dump")
    parser.add_argument("--plugins")
    parser.add_argument("--out")
    parser.add_argument("--locales", help="where locales the system lacks are made (default: beside --out)")
    parser.add_argument("--make-locales", nargs="+", metavar="LOCALE",
                        help="only make these locales in --locales where the system lacks them, and print the "
                             "LOCPATH they need (empty: the system's will do)")
    parser.add_argument("--list", action="store_true", help="list the rows and stop")
    parser.add_argument("--shard", default="1/1",
                        help="K/N: only every Nth row from the Kth, so that N stages run side by side")
    parser.add_argument("rows", nargs="*", help="only the rows whose names contain these words")
    opts = parser.parse_args()
    try:
        shard, shards = (int(v) for v in opts.shard.split("/"))
        if not 1 <= shard <= shards:
            raise ValueError
    except ValueError:
        parser.error(f"--shard is K/N with 1 <= K <= N, not {opts.shard}")
    if opts.list:
        print("\n".join(row[0] for row in ROWS) + "\nevery window fits")
        return 0
    if opts.make_locales:
        # The same locales, made the same way, for the other test passes that need them (test.sh).
        if not opts.locales:
            parser.error("--make-locales needs --locales")
        opts.locales = os.path.abspath(opts.locales)
        try:
            print(locale_path(opts, {f"LC_{i}": name for i, name in enumerate(opts.make_locales)}) or "")
        except Failed as e:
            print(f"desktop: {e}", file=sys.stderr)
            return 1
        return 0
    missing = [f"--{name}" for name in ("program", "dump", "plugins", "out") if not getattr(opts, name)]
    if missing:
        parser.error(f"the stage needs {' '.join(missing)}")
    opts.locales = opts.locales or os.path.join(os.path.dirname(os.path.abspath(opts.out)), "locales")
    for path in ("program", "dump", "plugins", "out", "locales"):
        setattr(opts, path, os.path.abspath(getattr(opts, path)))
    for tool in ("Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "xclip"):
        if not shutil.which(tool):
            print(f"desktop: {tool} is missing; scripts/deps.sh installs it", file=sys.stderr)
            return 1
    shutil.rmtree(opts.out, ignore_errors=True)
    os.makedirs(opts.out)
    # A hang fails its row (each row has its own alarm) and the stage goes on;
    # the Xvfb and openbox of the stage end with it however it ends.
    signal.signal(signal.SIGALRM, over_time)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    failures = []
    skipped = []
    started = time.monotonic()
    with Desktop(opts.out) as desk:
        for index, (name, steps, expected, *setup) in enumerate(ROWS):
            if opts.rows and not any(w in name for w in opts.rows) or index % shards != shard - 1:
                continue
            t = time.monotonic()
            try:
                resent, note = run_row(desk, opts, name, steps, expected, *setup)
                again = f", {resent} marker(s) sent again" if resent else ""
                print(f"ok    {name} ({time.monotonic() - t:.1f} s{again}{note})", flush=True)
            except Skipped as e:
                skipped.append(name)
                print(f"SKIP  {name}: {e}", flush=True)
            except Failed as e:
                failures.append(name)
                print(f"FAIL  {name} ({time.monotonic() - t:.1f} s): {e}", flush=True)
        # Each stage walks its share of the windows.
        if not opts.rows or any(w in "every window fits" for w in opts.rows):
            t = time.monotonic()
            signal.alarm(WINDOWS_LIMIT)
            try:
                done = check_windows(desk, opts, shard, shards)
                print(f"ok    every window fits: {done} ({time.monotonic() - t:.1f} s)", flush=True)
            except Failed as e:
                failures.append(f"windows {shard}")
                print(f"FAIL  every window fits ({time.monotonic() - t:.1f} s):\n    {e}", flush=True)
            finally:
                signal.alarm(0)
    print(f"desktop: {len(failures)} failed, {len(skipped)} skipped, {time.monotonic() - started:.0f} s")
    return 1 if failures else 0

# ---- A range date that is no date stays in its cell: Add row ends its typing
# and reads no date (nothing said, the text goes down with its row), a click
# on its row says nothing, leaving the cell tells it once, OK once more, each
# time with the keyboard back in the cell (End, BackSpace and a key land
# there); every way out drops it, and the calendar keeps its ranges: no
# range of today's date, none half typed.
CAL_RANGES = ("2026-01-10..2026-01-11|2026-02-10..2026-02-11|2026-03-10..2026-03-11|"
              "2026-04-10..2026-04-11|2026-05-10..2026-05-11")


def range_no_date_kept(text="31 Foo 2026"):
    def back_in_the_cell():
        return [("asks", "Lumvora", "Date entry error"), ("box", "OK"), ("quiet", CALENDAR_DETAILS),
                ("keys", "End", "BackSpace"), ("cellshows", CALENDAR_DETAILS, "HGrid", 3, "Date to", text[:-1]),
                ("type", text[-1]), ("cellshows", CALENDAR_DETAILS, "HGrid", 3, "Date to", text)]
    return [("menu", "Data", "Calendars..."), ("window", "Calendars"), ("cell", "Calendars", "CGrid", 2, "Name"),
            ("click", "Calendars", "EditBtn"), ("window", CALENDAR_DETAILS),
            ("cell", CALENDAR_DETAILS, "HGrid", 2, "Date to"), ("type", text),
            ("click", CALENDAR_DETAILS, "AddBtn"), ("quiet", CALENDAR_DETAILS),
            ("cellshows", CALENDAR_DETAILS, "HGrid", 2, "Date to", ""),
            ("cellshows", CALENDAR_DETAILS, "HGrid", 3, "Date to", text),
            ("cell", CALENDAR_DETAILS, "HGrid", 3, "Date to"), ("quiet", CALENDAR_DETAILS),
            ("cellshows", CALENDAR_DETAILS, "HGrid", 3, "Date to", text),
            ("cell", CALENDAR_DETAILS, "HGrid", 1, "Date from"), *back_in_the_cell(),
            ("click", CALENDAR_DETAILS, "OK"), *back_in_the_cell()]


ROWS += [
    (f"calendar range no date kept in its cell through a click on its row, then {way}{where}",
     [*range_no_date_kept(), *out, ("gone", CALENDAR_DETAILS), ("click", "Calendars", "OK"), ("gone", "Calendars")],
     {"calendar.2.ranges": CAL_RANGES}, {"fixture": "rows", **setup})
    for way, out in [("Escape", [("keys", "Escape", "Escape")]),
                     ("Cancel", [("click", CALENDAR_DETAILS, "Cancel")]),
                     ("the close", [("close", CALENDAR_DETAILS)])]
    for where, setup in [("", {}), (" (de_DE)", DE)]
]

# ---- An export proposes its file beside the project, named after it, before
# any export: Enter alone writes it there. The schematic creator proposes the
# file it last exported after that.
EXPORT_SCHEMATIC = "Export schematic"
ROWS += [
    ("calendars and schematic exports propose a file beside the project",
     [("menu", "Data", "Calendars..."), ("window", "Calendars"), ("click", "Calendars", "BitBtn2"),
      ("window", EXPORT_CALENDARS), ("shows", EXPORT_CALENDARS, "fileNameEdit", "Desktop calendars.LVC"),
      ("keys", "Return"), ("gone", EXPORT_CALENDARS), ("files", "Desktop calendars.LVC", 1),
      ("click", "Calendars", "OK"), ("gone", "Calendars"),
      *OPEN_SCHEMATIC, ("click", SCHEMATIC, "ExportBtn2"), ("window", EXPORT_SCHEMATIC),
      ("shows", EXPORT_SCHEMATIC, "fileNameEdit", "Desktop schematic.LVS"),
      ("keys", "Return"), ("gone", EXPORT_SCHEMATIC), ("files", "Desktop schematic.LVS", 1),
      ("click", SCHEMATIC, "ExportBtn2"), ("window", EXPORT_SCHEMATIC),
      *named("typedpath", EXPORT_SCHEMATIC, "fileNameEdit", "route"), ("keys", "Return"),
      ("gone", EXPORT_SCHEMATIC), ("files", "route.LVS", 1),
      ("click", SCHEMATIC, "ExportBtn2"), ("window", EXPORT_SCHEMATIC),
      ("shows", EXPORT_SCHEMATIC, "fileNameEdit", "route.LVS"), ("keys", "Escape"), ("gone", EXPORT_SCHEMATIC),
      *CLOSE_SCHEMATIC],
     None),
]


# ---- A code typed outside its list is refused once, naming the list's range,
# the typing kept in its cell; given up by Escape, or dropped at the close, it
# leaves the task its code.
CODE_TYPED_OUTSIDE = [
    ("menu", "Data", "Planned..."), ("window", PLANNED),
    # The production, link, calculated and date columns hidden bring the codes on the screen.
    ("click", PLANNED, "ProdBtn"), ("click", PLANNED, "RelBtn"), ("click", PLANNED, "CalcBtn"),
    ("click", PLANNED, "DateBtn"), ("cell", PLANNED, "PGrid", 3, "Activity Code 1"), ("type", "2"), ("keys", "Return"),
    ("cell", PLANNED, "PGrid", 3, "Activity Code 1"), ("keys", "F2"), ("type", "9"), ("keys", "Tab"),
    ("asks", "Error", "'9' is outside the list", "from 0 to 2"), ("box", "OK"),
    ("cellshows", PLANNED, "PGrid", 3, "Activity Code 1", "9")]
ROWS += [
    (f"planned activity code typed outside its list refused, {way}",
     [*CODE_TYPED_OUTSIDE, *leave, ("gone", PLANNED)], {"planned.3.codes": "Paving||"})
    for way, leave in [
        ("given up by Escape", [("keys", "Escape"), ("cellshows", PLANNED, "PGrid", 3, "Activity Code 1", "2"),
                                ("click", PLANNED, "CloseFormBtn")]),
        ("dropped at the close", [("click", PLANNED, "CloseFormBtn"), ("box", "Yes")]),
    ]
]

# ---- Escape means one thing in every window: in a cell editor it gives up
# that cell's typing and the cell shows its stored value again, a value just
# refused by OK included; with no editor open it closes the window as its
# Cancel, WBS Code (whose only button is a storing Close) included: the
# saved project holds what was stored before.
OPEN_WBS_CODE = [("menu", "Data", "WBS Code..."), ("window", WBS_CODE)]
ESCAPE_ROWS = [
    ("WBS Code: the title and a value typed, Escape with no editor open: closed, the old values saved",
     [*OPEN_WBS_CODE, ("click", WBS_CODE, "CodeEdit"), ("keys", "ctrl+a"), ("type", "Zones"), ("click", WBS_CODE, "DesEdit"),
      ("type", "Kerbs"), ("click", WBS_CODE, "ToolButton10"), ("gone", WBS_CODE),
      *OPEN_WBS_CODE, ("click", WBS_CODE, "CodeEdit"), ("keys", "ctrl+a"), ("type", "Areas"),
      ("cell", WBS_CODE, "IGrid", 1, "Description"), ("keys", "ctrl+a"), ("type", "Paving"), ("keys", "Tab"),
      ("quiet", WBS_CODE), ("keys", "Escape"), ("gone", WBS_CODE)],
     {"wbs_code_name": "Zones", "wbs_codes": "Kerbs"}),
    ("Calendar Details: a date refused by OK, Escape: the stored date shown, OK keeps the ranges",
     [("menu", "Data", "Calendars..."), ("window", "Calendars"), ("cell", "Calendars", "CGrid", 2, "Name"),
      ("click", "Calendars", "EditBtn"), ("window", CALENDAR_DETAILS),
      ("cell", CALENDAR_DETAILS, "HGrid", 1, "Date from"), ("type", "31 Foo 2026"),
      ("click", CALENDAR_DETAILS, "OK"), ("asks", "Lumvora", "Date entry error"), ("box", "OK"),
      ("cellshows", CALENDAR_DETAILS, "HGrid", 1, "Date from", "31 Foo 2026"), ("keys", "Escape"),
      ("cellshows", CALENDAR_DETAILS, "HGrid", 1, "Date from", "10 Jan 2026"), ("quiet", CALENDAR_DETAILS),
      ("click", CALENDAR_DETAILS, "OK"), ("gone", CALENDAR_DETAILS), ("click", "Calendars", "OK"), ("gone", "Calendars")],
     {"calendar.2.ranges": CAL_RANGES}, {"fixture": "rows"}),
    ("Free Text: a date refused by OK, Escape: the stored date shown, OK keeps the texts",
     [*OPEN_FREE_TEXT, ("cell", FREE_TEXT, "TextGrid", 2, "Date"), ("type", "31 Foo 2026"),
      ("click", FREE_TEXT, "OK"), ("box", "OK"),
      ("cellshows", FREE_TEXT, "TextGrid", 2, "Date", "31 Foo 2026"), ("keys", "Escape"),
      ("cellshows", FREE_TEXT, "TextGrid", 2, "Date", "2 May 2026"),
      ("click", FREE_TEXT, "OK"), ("gone", FREE_TEXT)],
     {"free_texts": FIVE_TEXTS}, {"fixture": "rows"}),
]
ROWS += ESCAPE_ROWS

# ---- No output writes a project. A second program holds other.LV8 (its
# lock beside it); in the first, the print's Output file and Save As
# Graphic named other.LV8 are refused by name, telling who holds it, the
# print dialog asking nothing first; other.LV8 stays as it was and the
# second program's Exit asks nothing. A new name with a project extension is
# refused as well. A print to a name without an extension asks once, under
# the name it writes: `notes` existing is no question, `notes.pdf` is.
HELD_REFUSED = "other.LV8 is open in lumvora (process"
ROWS += [
    ("a project another program holds is refused by name as the print's Output file and as an export",
     [("copy", "project.LV8", "other.LV8"), ("files", "other.LV8", 1),
      ("other", "other.LV8"), ("inother", "menu", "File", "MRU1"), ("inother", "opened"), ("inother", "nomodal"),
      ("inother", "lock", True), ("front",),
      ("menu", "File", "Print..."), ("window", "Print"), *named("typedpath", "Print", "filename", "other.LV8"),
      # The field offers the file it names in a list: Enter takes it, Enter again prints.
      ("popup", True), ("keys", "Return"), ("popup", False), ("shows", "Print", "filename", "{dir}/other.LV8"),
      ("keys", "Return"), ("ontop", HELD_REFUSED, MAIN),
      ("asks", "Print to File", HELD_REFUSED, "it cannot be written over by a print"), ("box", "OK"),
      ("window", PDF_FILE), ("shows", PDF_FILE, "fileNameEdit", "other.LV8"), ("keys", "Escape"),
      ("gone", PDF_FILE), ("nomodal",), ("unchanged",), ("nofiles", "*.pdf"),
      *as_graphic_refused("other.LV8"),
      ("asks", GRAPHIC, HELD_REFUSED, "it cannot be written over by an export"), ("box", "OK"),
      ("window", GRAPHIC), ("keys", "Escape"), ("gone", GRAPHIC), ("nomodal",), ("unchanged",),
      ("nofiles", "*.[ew]mf"),
      ("inother", "front"), ("inother", "exit"), ("inother", "lock", False), ("unchanged",),
      ("written", "other.LV8")],
     None),
    ("a new project name refused as the print's Output file, a name without an extension asked about once as its PDF",
     [("copy", "project.LV8", "notes"), ("files", "notes", 1),
      ("menu", "File", "Print..."), ("window", "Print"), *named("typedpath", "Print", "filename", "x.lv8"),
      ("keys", "Return"), ("ontop", "x.lv8 names a project file: a print is never saved as one", MAIN),
      ("asks", "Print to File", "x.lv8"), ("box", "OK"), ("window", PDF_FILE), ("keys", "Escape"),
      ("gone", PDF_FILE), ("nomodal",), ("nofiles", "x.*"),
      # `notes` is there, `notes.pdf` is written: nothing to ask.
      ("menu", "File", "Print..."), ("window", "Print"), *named("typedpath", "Print", "filename", "notes"),
      ("popup", True), ("keys", "Return"), ("popup", False), ("shows", "Print", "filename", "{dir}/notes"),
      ("keys", "Return"), ("gone", "Print"), ("nomodal",), ("files", "notes.pdf", 1), ("unchanged",),
      # Now `notes.pdf` is there: one question, the program's, under that name; Enter is No.
      ("menu", "File", "Print..."), ("window", "Print"), *named("typedpath", "Print", "filename", "notes"),
      ("popup", True), ("keys", "Return"), ("popup", False), ("keys", "Return"),
      ("ontop", "notes.pdf already exists", MAIN), ("asks", "Print to File", "notes.pdf already exists"),
      ("keys", "Return"), ("window", PDF_FILE), ("keys", "Escape"), ("gone", PDF_FILE), ("nomodal",),
      ("unchanged",), ("files", "*.pdf", 1)],
     None),
]

# ---- An output judges the file its write replaces: a symbolic link lo.pdf
# to other.LV8 typed as the print's Output file is refused as the project
# it leads to, told with it, the print dialog asking nothing first; other.LV8
# stays as it was.
ROWS += [
    ("a symbolic link to another project typed as the print's Output file is refused as that project",
     [("copy", "project.LV8", "other.LV8"), ("files", "other.LV8", 1), ("symlink", "other.LV8", "lo.pdf"),
      ("menu", "File", "Print..."), ("window", "Print"), *named("typedpath", "Print", "filename", "lo.pdf"),
      # The field offers the file it names in a list: Enter takes it, Enter again prints.
      ("popup", True), ("keys", "Return"), ("popup", False), ("shows", "Print", "filename", "{dir}/lo.pdf"),
      ("keys", "Return"), ("ontop", "lo.pdf (a link to", MAIN),
      ("asks", "Print to File", "lo.pdf (a link to", "other.LV8) names a project file: a print is never saved as one"),
      ("box", "OK"), ("window", PDF_FILE), ("keys", "Escape"), ("gone", PDF_FILE), ("nomodal",), ("unchanged",),
      ("nofiles", "*.[Pp][Dd][Ff].*"), ("written", "other.LV8")],
     None),
]

# A pasted row that a record holds is read as typing reads it: a number, a
# date or a choice emptied in it (as a spreadsheet leaves a cell emptied)
# refuses the paste once, naming its line and column, and the file keeps
# every record as it was.
ROWS += [
    ("planned copied, task 5's production rate emptied in the copy, pasted: refused once, every task kept",
     [*OPEN_PLANNED, ("click", PLANNED, "CopyBtn"), ("clipcell", "5", "Production rate", ""),
      ("click", PLANNED, "PasteBtn"),
      ("asks", "Error", 'Line 7 of the clipboard, column "Production rate"', "Nothing was pasted."), ("box", "OK"),
      ("gone", "Error"), ("nomodal",), *CLOSE_PLANNED],
     {"planned": FIVE_TASKS, "planned.5.work": "100 10 100 10 10 10", "planned.5.dates": "2026-04-01 2026-04-15",
      "planned.5.chg": "400..500"}),
    ("actual copied, actual 3's Date from emptied in the copy, pasted: refused once, every actual kept",
     [*OPEN_ACTUALS, ("click", ACTUALS, "Copy"), ("clipcell", "3", "Date from", ""),
      ("click", ACTUALS, "Paste"),
      ("asks", "Error", 'Line 5 of the clipboard, column "Date from"', "Nothing was pasted."), ("box", "OK"),
      ("gone", "Error"), ("nomodal",), *CLOSE_ACTUALS],
     {"actuals": "8", "actual.3": "2026-04-04 2026-04-11", "actual.3.chg": "200..300"},
     {"fixture": "actuals"}),
]

if __name__ == "__main__":
    sys.exit(main())
