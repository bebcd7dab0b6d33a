# SPDX-License-Identifier: MIT
"""The demo and markup-view as a screen reader sees them: a private X server and session bus,
the accessibility bus and its registry, the programs on them, and pyatspi (the client screen
readers use) reading the tree, the labels' text and links, and following focus and changes.

Usage: demo_a11y_test.py DEMO_EXE MARKUP_VIEW_EXE. Exits 77 (skipped) with the reason when a
tool is missing.
"""
import atexit
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = 77
DEMO = None
MARKUP_VIEW = None
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def missing_tool():
    for tool in ("Xvfb", "dbus-run-session", "xdotool"):
        if not shutil.which(tool):
            return f"{tool} is not installed"
    if not os.access(LAUNCHER, os.X_OK):
        return "at-spi2-core (the accessibility bus) is not installed"
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        return f"python3-pyatspi is not installed for {sys.executable}"
    return None


def wait_for(what, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = what()
        if value:
            return value
        time.sleep(0.1)
    return what()


def kill(p):
    try:
        os.killpg(p.pid, signal.SIGKILL) if p.pid == os.getpgid(p.pid) else p.kill()
    except ProcessLookupError:
        pass
    p.wait()


class Session:
    """Xvfb and the accessibility bus, one for the whole run (the client keeps its first bus)."""

    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix="ombrex-a11y-")
        read, write = os.pipe()
        self.procs = [subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                        "1024x768x24", "-nolisten", "tcp"], pass_fds=(write,),
                                       stderr=subprocess.DEVNULL)]
        os.close(write)
        with os.fdopen(read) as f:
            os.environ["DISPLAY"] = ":" + f.readline().strip()
        # The launcher starts the bus and the registry in its own process group.
        self.procs.append(subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                           stderr=subprocess.DEVNULL, start_new_session=True))
        # A link opens through the desktop's handler: this one notes the target instead.
        self.opened = os.path.join(self.tmp, "opened")
        handler = os.path.join(self.tmp, "xdg-open")
        with open(handler, "w") as f:
            f.write(f'#!/bin/sh\necho "$1" >> "{self.opened}"\n')
        os.chmod(handler, 0o755)
        import pyatspi
        wait_for(lambda: pyatspi.Registry.getDesktop(0) is not None)

    def close(self):
        for p in reversed(self.procs):
            kill(p)
        shutil.rmtree(self.tmp, ignore_errors=True)


SESSION = None


class Desktop:
    """A program on the session, found on the accessibility bus, for one test class."""

    def __init__(self, argv):
        global SESSION
        if SESSION is None:
            SESSION = Session()
            atexit.register(SESSION.close)
        import pyatspi
        self.pyatspi = pyatspi
        self.opened = SESSION.opened
        env = dict(os.environ, OMBREX_BACKEND="sdl", PATH=SESSION.tmp + ":" + os.environ["PATH"])
        self.name = os.path.basename(argv[0])
        self.errors = open(os.path.join(SESSION.tmp, self.name + ".err"), "w+")
        self.demo = subprocess.Popen(argv, env=env, stderr=self.errors)
        self.app = wait_for(self.find_app)

    def find_app(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == self.name and app.childCount > 0:
                return app
        return None

    def close(self):
        kill(self.demo)
        self.errors.close()


def states(obj):
    import pyatspi
    return {pyatspi.stateToString(s) for s in obj.getState().getStates()}


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def find(obj, role, name=None):
    """The first object of the role (and name) in obj's subtree, depth first."""
    for child in children(obj):
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        hit = find(child, role, name)
        if hit is not None:
            return hit
    return None


def has_links(obj):
    try:
        return obj.queryHypertext().getNLinks() > 0
    except NotImplementedError:
        return False


def do_action(obj, name):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    assert name in names, f"{obj.getRoleName()} '{obj.name}' offers {names}, not {name}"
    assert action.doAction(names.index(name))


class DemoTree(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desk = Desktop([DEMO])
        if cls.desk.app is None:
            cls.desk.close()
            raise AssertionError("the demo never appeared on the accessibility bus")
        cls.dialog = cls.desk.app.getChildAtIndex(0)

    @classmethod
    def tearDownClass(cls):
        cls.desk.close()

    def test_main_dialog_names_roles_and_states_of_its_controls(self):
        self.assertEqual(self.dialog.getRoleName(), "dialog")
        self.assertTrue({"active", "modal", "showing", "visible"} <= states(self.dialog))
        radios = [c for c in children(self.dialog) if c.getRoleName() == "radio button"]
        self.assertEqual([r.name for r in radios], ["Icon", "Bitmap", "Image list", "Animation",
                                                    "Hyperlink", "Text", "Custom Text"])
        self.assertEqual([("checked" in states(r)) for r in radios].count(True), 1)
        for r in radios:
            self.assertTrue({"enabled", "focusable", "showing", "checkable"} <= states(r), r.name)
        apply_button = find(self.dialog, "push button", "Apply")
        self.assertIsNotNone(apply_button)
        self.assertIn("press", [apply_button.queryAction().getName(0)])
        # An entry is named by the static text before it.
        self.assertIsNotNone(find(self.dialog, "entry", "Granularity :"))
        # Extents are on the screen, inside the dialog.
        d = self.dialog.queryComponent().getExtents(0)
        b = apply_button.queryComponent().getExtents(0)
        self.assertTrue(d.x <= b.x and b.x + b.width <= d.x + d.width and b.width > 0)

    def test_every_page_of_the_sheet_through_its_tab(self):
        tabs = find(self.dialog, "page tab list")
        names = [t.name for t in children(tabs)]
        self.assertEqual(names, ["Colors", "Border", "Align", "Images", "Miscellaneous",
                                 "Styles"])
        for i, name in enumerate(names):
            tab = tabs.getChildAtIndex(i)
            do_action(tab, "activate")
            self.assertTrue(wait_for(lambda: "selected" in states(tabs.getChildAtIndex(i))),
                            name)
            # The page shown is a panel named as its tab, with named controls in it.
            page = wait_for(lambda: next((p for p in children(tabs.parent)
                                          if p.getRoleName() == "panel" and p.name == name
                                          and "showing" in states(p)), None))
            self.assertIsNotNone(page, name)
            # Every button, box and list a sighted user sees is named, by its caption or by
            # the label before it.
            controls = [c for c in children(page)
                        if c.getRoleName() in ("push button", "check box", "radio button",
                                               "combo box") and "showing" in states(c)]
            self.assertTrue(controls, name)
            self.assertEqual([c.getRoleName() for c in controls if not c.name], [], name)
        do_action(tabs.getChildAtIndex(0), "activate")

    def test_label_text_links_and_their_activation(self):
        do_action(find(self.dialog, "radio button", "Hyperlink"), "press")
        label = wait_for(lambda: next((c for c in children(self.dialog)
                                       if c.getRoleName() == "label" and has_links(c)), None))
        self.assertIsNotNone(label, "no label with a link after choosing Hyperlink")
        text = label.queryText()
        whole = text.getText(0, -1)
        self.assertNotIn("<", whole)  # tags are not read
        hyper = label.queryHypertext()
        link = hyper.getLink(0)
        target = link.getURI(0)
        self.assertTrue(target)
        link_obj = link.getObject(0)
        self.assertEqual(link_obj.getRoleName(), "link")
        self.assertEqual(whole[link.startIndex:link.endIndex], link_obj.name)
        attrs, start, end = text.getAttributeRun(link.startIndex)
        self.assertIn("fg-color", "".join(attrs))
        do_action(link_obj, "activate")
        opened = wait_for(lambda: os.path.exists(self.desk.opened)
                          and pathlib.Path(self.desk.opened).read_text().strip())
        self.assertEqual(opened, target)

    def test_palette_reads_as_a_grid_of_named_colours(self):
        do_action(find(self.dialog, "page tab list").getChildAtIndex(0), "activate")
        start = wait_for(lambda: find(self.dialog, "push button", "Start"))
        do_action(start, "press")
        palette = wait_for(lambda: next((w for w in children(self.desk.app)
                                         if w.getRoleName() == "table"), None))
        self.assertIsNotNone(palette, "the palette did not open")
        self.assertEqual(palette.name, "Start")
        cells = [c for c in children(palette) if c.getRoleName() == "table cell"]
        names = [c.name for c in cells]
        self.assertEqual(len(names), 40)
        self.assertEqual(len(set(names)), 40, names)
        self.assertIn("Black", names)
        self.assertLessEqual(sum("selected" in states(c) for c in cells), 1)
        buttons = [c.name for c in children(palette) if c.getRoleName() == "push button"]
        self.assertTrue(any("More" in b for b in buttons), buttons)
        # Choosing a cell closes the palette, as Enter on it does.
        do_action(cells[names.index("Black")], "activate")
        self.assertTrue(wait_for(lambda: not any(w.getRoleName() == "table"
                                                 for w in children(self.desk.app))))

    def test_state_and_text_changes_are_announced(self):
        import pyatspi
        from gi.repository import GLib
        seen = []
        listener = lambda e: seen.append((e.type, e.source.getRoleName(), e.source.name,
                                          e.detail1, str(e.any_data or "")))
        kinds = ("object:state-changed:checked", "object:text-changed:insert")
        for kind in kinds:
            pyatspi.Registry.registerEventListener(listener, kind)
        try:
            do_action(find(self.dialog, "radio button", "Text"), "press")
            end = time.monotonic() + 5
            while time.monotonic() < end and not any("text-changed" in e[0] for e in seen):
                GLib.MainContext.default().iteration(False)
                time.sleep(0.02)
            checked = [(e[2], e[3]) for e in seen if "checked" in e[0]]
            self.assertIn(("Text", 1), checked)
            self.assertTrue(any(name != "Text" and on == 0 for name, on in checked), checked)
            # The demo label now shows text, and says so.
            inserted = [e for e in seen if "text-changed" in e[0] and e[1] == "label"]
            self.assertTrue(inserted, seen)
            self.assertNotIn("<", inserted[-1][4])
        finally:
            for kind in kinds:
                pyatspi.Registry.deregisterEventListener(listener, kind)
            do_action(find(self.dialog, "radio button", "Icon"), "press")

    def test_focus_follows_tab(self):
        import pyatspi
        from gi.repository import GLib
        seen = []
        listener = lambda e: seen.append((e.source.getRoleName(), e.source.name)) \
            if e.detail1 else None
        pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
        try:
            radio = find(self.dialog, "radio button", "Icon")
            do_action(radio, "press")
            radio.queryComponent().grabFocus()
            win = subprocess.run(["xdotool", "search", "--pid", str(self.desk.demo.pid)],
                                 capture_output=True, text=True).stdout.split()
            for w in win:
                subprocess.run(["xdotool", "windowfocus", "--sync", w], capture_output=True)
            seen.clear()
            for _ in range(3):
                subprocess.run(["xdotool", "key", "Tab"], check=True)
                end = time.monotonic() + 3
                count = len(seen)
                while len(seen) == count and time.monotonic() < end:
                    GLib.MainContext.default().iteration(False)
                    time.sleep(0.02)
            # Each Tab from the first radio button is announced by the control it reaches, in
            # the dialog's tab order: the label showing the icon, the description, the ID list.
            self.assertEqual(seen, [("label", ""), ("entry", ""), ("combo box", "ID :")])
        finally:
            pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")


class KeyboardLinks(unittest.TestCase):
    """markup-view gives the keyboard to its label's links: the reader follows the link."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="ombrex-a11y-links-")
        cls.page = os.path.join(cls.tmp, "links.txt")
        pathlib.Path(cls.page).write_text(
            'See <a href="https://example.org/one">the first</a> and '
            '<a href="https://example.org/two">the second</a>.')
        cls.desk = Desktop([MARKUP_VIEW, cls.page])
        if cls.desk.app is None:
            cls.desk.close()
            raise AssertionError("markup-view never appeared on the accessibility bus")

    @classmethod
    def tearDownClass(cls):
        cls.desk.close()
        shutil.rmtree(cls.tmp, ignore_errors=True)

    def test_tab_moves_the_readers_focus_from_link_to_link(self):
        import pyatspi
        from gi.repository import GLib
        label = wait_for(lambda: find(self.desk.app, "label"))
        self.assertIsNotNone(label)
        self.assertEqual(label.queryText().getText(0, -1), "See the first and the second.")
        self.assertEqual(label.queryHypertext().getNLinks(), 2)
        seen = []
        listener = lambda e: seen.append((e.source.getRoleName(), e.source.name)) \
            if e.detail1 else None
        pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
        try:
            for w in subprocess.run(["xdotool", "search", "--pid", str(self.desk.demo.pid)],
                                    capture_output=True, text=True).stdout.split():
                subprocess.run(["xdotool", "windowfocus", "--sync", w], capture_output=True)
            label.queryComponent().grabFocus()
            for want in (1, 2):
                if want == 2:
                    subprocess.run(["xdotool", "key", "Tab"], check=True)
                end = time.monotonic() + 3
                while len(seen) < want and time.monotonic() < end:
                    GLib.MainContext.default().iteration(False)
                    time.sleep(0.02)
            self.assertEqual(seen, [("link", "the first"), ("link", "the second")])
        finally:
            pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")


if __name__ == "__main__":
    reason = missing_tool()
    if reason:
        print(f"skipped: {reason}")
        sys.exit(SKIP)
    if os.environ.get("OMBREX_A11Y_SESSION") != "1":
        # Again inside a private session bus of its own.
        env = dict(os.environ, OMBREX_A11Y_SESSION="1")
        sys.exit(subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env))
    DEMO, MARKUP_VIEW = sys.argv[1:3]
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
