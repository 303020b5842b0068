#!/usr/bin/python3
"""Uses the Tessarin window over AT-SPI as a screen reader does.

Runs inside a private D-Bus session (see run.sh) on an X display of its own.
Starts the accessibility bus and the program, then:
- every object of the window with a role that a user meets has a name;
- Unity and Det are pressed through their actions, and the cells are read
  back through the table interface;
- the value, text and description events of the changed cells and the
  status panel arrive;
- File > Exit ends the program cleanly.
Ends every process it started, whatever happens.

    screen_reader.py <path of the tessarin program> [--dump]
"""

import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

from gi.repository import Gio, GLib

WAIT = 30.0  # seconds for anything to happen; the sanitized build is slow

started = []  # (name, Popen), ended in reverse order
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def pump(seconds):
    """Lets pyatspi receive events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def wait_for(condition, what, timeout=WAIT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = condition()
        except Exception:  # the object may not be there yet
            value = None
        if value:
            return value
        pump(0.05)
    raise TimeoutError("timed out waiting for " + what)


def start(name, argv, log, **kwargs):
    process = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                               start_new_session=True, **kwargs)
    started.append((name, process))
    return process


def become_subreaper():
    """Orphans of the processes started here (the accessibility bus and its
    registry) come back to this process, which collects them at the end."""
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def reap_orphans(timeout=5.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return  # none left
        if pid == 0:
            time.sleep(0.05)


def end_all():
    for name, process in reversed(started):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait(5)
    reap_orphans()


def session_bus_has(name):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus", "NameHasOwner",
                          GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                          Gio.DBusCallFlags.NONE, 2000, None)
    return reply.unpack()[0]


# --- the tree -------------------------------------------------------------

def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def walk(node, depth=0):
    yield node, depth
    for child in children(node):
        if child is not None:
            yield from walk(child, depth + 1)


def find(root, role_name, name):
    for node, _ in walk(root):
        if node.getRoleName() == role_name and node.name == name:
            return node
    raise LookupError("no %s named %r" % (role_name, name))


def press(node):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "click", "activate"):
        if wanted in names:
            return action.doAction(names.index(wanted))
    raise LookupError("%r offers no press action: %s" % (node.name, names))


def focused(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_FOCUSED)


# Roles of objects that only group or separate others; every other object
# must carry a name that says what it is.
UNNAMED_ROLES = {"separator", "filler", "panel", "scroll pane", "viewport", "scroll bar"}


def dump(root):
    for node, depth in walk(root):
        print("  " * depth + "%s %r (%s)" % (node.getRoleName(), node.name, node.description))


def cell_text(cell):
    return cell.queryText().getText(0, -1)


def main():
    program = sys.argv[1]
    become_subreaper()
    # timeout(1) or the caller ends this run with TERM: clean up all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    logs = tempfile.TemporaryFile("w+")
    try:
        run(program, logs, "--dump" in sys.argv)
    except Exception as error:  # report, then clean up below
        failures.append("%s: %s" % (type(error).__name__, error))
        print("FAIL:", failures[-1], flush=True)
    finally:
        end_all()
        if failures:
            logs.seek(0)
            print("--- output of the started programs ---")
            print(logs.read()[-6000:])
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("AT-SPI: names, actions, table, values and events as a screen reader needs them")
    return 0


def run(program, logs, dumping):
    start("at-spi-bus-launcher", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
          logs)
    wait_for(lambda: session_bus_has("org.a11y.Bus"), "the accessibility bus")
    import pyatspi  # connects to the accessibility bus: only now is there one

    events = []

    def on_event(event):
        try:
            source_name = event.source.name
            role = event.source.getRoleName()
        except Exception:
            source_name, role = None, None
        events.append((event.type, source_name, role, event.any_data))

    # Listening before the program starts: it asks once at start which events
    # anybody listens to, and sends only those.
    kinds = ["object:property-change:accessible-value", "object:property-change:accessible-name",
             "object:property-change:accessible-description", "object:text-changed"]
    pyatspi.Registry.registerEventListener(on_event, *kinds)

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               QT_QPA_PLATFORM="xcb")
    # The sanitized build: leak checking is the unit tests' job; Qt's D-Bus
    # and X11 plumbing keeps caches past exit.
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    tessarin = start("tessarin", [program], logs, env=env)

    def application():
        if tessarin.poll() is not None:
            raise RuntimeError("tessarin ended early with status %d" % tessarin.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == tessarin.pid:
                return app
        return None

    app = wait_for(application, "tessarin on the accessibility bus")
    frame = wait_for(lambda: find(app, "frame", "Tessarin"), "the main window")
    table = wait_for(lambda: find(frame, "table", "Matrix"), "the grid")
    if dumping:
        dump(app)
        return

    # 1. Every object a user meets has a role and a name.
    for node, _ in walk(frame):
        role = node.getRoleName()
        check(role not in ("invalid", "unknown", ""), "object %r has no role" % node.name)
        if role not in UNNAMED_ROLES:
            check(bool(node.name), "a %s without a name (description %r)" % (role, node.description))

    # 2. Three columns, typed into the spin edit and left as a user does.
    columns = find(frame, "spin button", "Columns")
    unity = find(frame, "push button", "Unit matrix")
    columns.queryComponent().grabFocus()
    wait_for(lambda: focused(columns), "the focus in Columns")
    columns.queryValue().currentValue = 3
    unity.queryComponent().grabFocus()
    wait_for(lambda: focused(unity), "the focus on Unit matrix")
    wait_for(lambda: table.queryTable().nColumns == 3, "three columns")

    del events[:]
    press(unity)
    grid = table.queryTable()
    wait_for(lambda: grid.nRows == 3 and grid.nColumns == 3, "the 3 x 3 unit matrix")
    for r in range(3):
        for c in range(3):
            cell = grid.getAccessibleAt(r, c)
            check(cell.name == "Row %d, column %d" % (r + 1, c + 1), "cell name %r" % cell.name)
            expected = "1" if r == c else "0"
            check(cell_text(cell) == expected,
                  "cell (%d, %d) reads %r, not %r" % (r, c, cell_text(cell), expected))
            check(cell.queryValue().currentValue == float(expected), "cell value")
    actions = grid.getAccessibleAt(1, 1).queryAction()
    names = [actions.getName(i).lower() for i in range(actions.nActions)]
    check("toggle" not in names, "a cell offers Toggle: %s" % names)
    wait_for(lambda: any(kind == "object:property-change:accessible-value" and name == "Row 2, column 2"
                         for kind, name, _, _ in events), "the value event of cell (2, 2)")
    wait_for(lambda: any(kind == "object:property-change:accessible-description" and role == "table"
                         for kind, _, role, _ in events), "the size event of the grid")
    check(table.description == "3 rows, 3 columns", "grid description %r" % table.description)

    # 3. Det: a 1 x 1 result, whose value is told.
    del events[:]
    press(find(frame, "push button", "Determinant"))
    wait_for(lambda: grid.nRows == 1 and grid.nColumns == 1, "the 1 x 1 determinant")
    check(cell_text(grid.getAccessibleAt(0, 0)) == "1", "the determinant reads 1")
    wait_for(lambda: any(kind == "object:property-change:accessible-value" and name == "Row 1, column 1"
                         for kind, name, _, _ in events), "the value event of the determinant")

    # 4. The status panel names the pending operation and tells its changes.
    status = find(frame, "status bar", "No pending operation")
    del events[:]
    press(find(frame, "push button", "Matrix add"))
    wait_for(lambda: status.name == "Matrix add", "the status naming Matrix add")
    check(status.queryText().getText(0, -1) == "Matrix add", "status text")
    wait_for(lambda: any(kind == "object:text-changed:insert" and data == "Matrix add"
                         for kind, _, _, data in events), "the status text event")
    check(any(kind == "object:property-change:accessible-name" and role == "status bar"
              for kind, _, role, _ in events), "no name event from the status panel")
    del events[:]
    press(find(frame, "push button", "Total"))
    wait_for(lambda: status.name == "No pending operation", "the status cleared by Total")
    wait_for(lambda: any(kind == "object:text-changed:delete" and data == "Matrix add"
                         for kind, _, _, data in events), "the status text removal")

    # 5. File > Exit ends the program, without errors.
    press(find(frame, "menu item", "Exit"))
    wait_for(lambda: tessarin.poll() is not None, "tessarin to end after Exit")
    check(tessarin.returncode == 0, "tessarin ended with status %d" % tessarin.returncode)


if __name__ == "__main__":
    sys.exit(main())
