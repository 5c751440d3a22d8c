#!/usr/bin/env python3
"""The browser checks of scripts/web-test, over the DevTools protocol (Debian's python3-websocket).
Everything binds the loopback address only; Chromium gets --no-sandbox only when run as root."""
import argparse
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # python3-websocket

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "build", "web-test")
BOT_LEVEL = "1:1"


class Page:
    """One browser tab: commands, and the console lines it printed."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=5)
        self.next_id = 0
        self.console = []

    def _take(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            for line in text.splitlines():
                self.console.append(line)
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def send(self, method, **params):
        self.next_id += 1
        mine = self.next_id
        self.ws.send(json.dumps({"id": mine, "method": method, "params": params}))
        deadline = time.time() + 60
        while time.time() < deadline:
            message = json.loads(self.ws.recv())
            if message.get("id") == mine:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._take(message)
        raise TimeoutError(method)

    def pump(self, seconds):
        """Collects console lines for up to `seconds`."""
        end = time.time() + seconds
        while time.time() < end:
            self.ws.settimeout(max(0.05, end - time.time()))
            try:
                self._take(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                break
        self.ws.settimeout(5)

    def evaluate(self, expression):
        return self.send("Runtime.evaluate", expression=expression, returnByValue=True)["result"].get("value")

    def open(self, url):
        self.console = []
        self.send("Page.navigate", url=url)


def start_server(folder):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve"), folder, "0"],
                              stdout=subprocess.PIPE, text=True)
    address = server.stdout.readline().strip()
    if not address.startswith("http://127.0.0.1:"):
        raise RuntimeError("the page server did not start")
    return server, address.rsplit("/", 1)[0]


def start_browser(profile):
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        raise RuntimeError("no chromium on PATH (scripts/bootstrap installs it)")
    args = [chromium, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0", f"--user-data-dir={profile}",
            "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-quic", "--window-size=1280,720", "--autoplay-policy=no-user-gesture-required", "about:blank"]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        args.insert(1, "--no-sandbox")  # Chromium will not start as root without it
    browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.time() + 30
    while time.time() < deadline and not (os.path.exists(port_file) and open(port_file).read().strip()):
        time.sleep(0.1)
    port = open(port_file).read().split()[0]
    for target in json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list")):
        if target["type"] == "page":
            return browser, target["webSocketDebuggerUrl"]
    raise RuntimeError("Chromium shows no page")


def grey_spread(png):
    """The standard deviation of the picture's grey levels, 0..1 (ImageMagick)."""
    out = subprocess.run(["convert", png, "-colorspace", "gray", "-format", "%[fx:standard_deviation]", "info:"],
                         capture_output=True, text=True, check=True).stdout
    return float(out.strip())


def problem_shown(page):
    return page.evaluate("document.getElementById('problem').style.display === 'block' ? "
                         "document.getElementById('problem-text').textContent : ''")


def check_title(page, base):
    started = time.time()
    page.open(base + "/index.html")
    # Loaded when the program runs and has drawn a few seconds of frames.
    deadline = time.time() + 120
    while time.time() < deadline and not page.evaluate("typeof Module === 'object' && Module.calledRun === true"):
        if problem_shown(page):
            break
        page.pump(0.5)
    page.pump(4)
    problem = problem_shown(page)
    shot = os.path.join(OUT, "title.png")
    with open(shot, "wb") as f:
        f.write(base64.b64decode(page.send("Page.captureScreenshot", format="png")["data"]))
    spread = grey_spread(shot)
    ok = not problem and spread > 0.02
    print(f"web-test: title screen {'draws' if ok else 'FAILED'}: {shot}, grey spread {spread:.3f}"
          + (f", the page says: {problem}" if problem else "") + f" ({time.time() - started:.0f} s)")
    if not ok:
        for line in page.console[-20:]:
            print("  console: " + line)
    return ok


# Phones, landscape: CSS width, height and device pixel ratio.
PHONES = [(844, 390, 3), (915, 412, 2.625), (780, 360, 3)]  # the last: 2340x1080 at 3x density


def screenshot(page, name):
    shot = os.path.join(OUT, name)
    with open(shot, "wb") as f:
        f.write(base64.b64decode(page.send("Page.captureScreenshot", format="png")["data"]))
    return shot


def differs(a, b):
    """The mean difference of two pictures of one size, 0..1 (ImageMagick)."""
    out = subprocess.run(["compare", "-metric", "MAE", a, b, "null:"], capture_output=True, text=True).stderr
    match = re.search(r"\(([0-9.e+-]+)\)", out)
    return float(match.group(1)) if match else 1.0


def as_phone(page, width, height, density):
    page.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=density, mobile=True,
              screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.send("Emulation.setEmitTouchEventsForMouse", enabled=True, configuration="mobile")


def load(page, url):
    page.open(url)
    deadline = time.time() + 120
    while time.time() < deadline and not page.evaluate("typeof Module === 'object' && Module.calledRun === true"):
        if problem_shown(page):
            break
        page.pump(0.5)
    page.pump(3)


def tap(page, x, y, finger=0):
    point = [{"x": x, "y": y, "id": finger}]
    page.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    page.pump(0.2)
    page.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


def check_phones(page, base):
    """Each phone size: the title draws within the screen at one pixel per CSS pixel (a capped
    render resolution); on the first, by taps alone: the privacy dialog, the app-open ad and "Tap to
    play", the first pushing the page's history entry; the back gesture is the game's back key (the
    page stays); the page hidden pauses the game and its sound. Held upright, it asks to be turned."""
    ok = True
    for n, (width, height, density) in enumerate(PHONES):
        started = time.time()
        as_phone(page, width, height, density)
        load(page, base + "/index.html")
        problem = problem_shown(page)
        shot = screenshot(page, f"phone-{width}x{height}.png")
        spread = grey_spread(shot)
        drawn = page.evaluate("[Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, "
                              "Module.canvas.clientHeight, matchMedia('(pointer: coarse)').matches]")
        pixels = drawn[0] * drawn[1]
        fits = drawn[0] <= drawn[2] and drawn[1] <= drawn[3] and drawn[0] > 0 and drawn[4]
        good = not problem and spread > 0.02 and fits
        print(f"web-test: phone {width}x{height} at {density}x {'draws' if good else 'FAILED'}: {shot}, grey spread "
              f"{spread:.3f}, canvas {drawn[0]}x{drawn[1]} ({pixels / 1e6:.2f} Mpx of the screen's "
              f"{width * height * density * density / 1e6:.2f})" + (f", the page says: {problem}" if problem else "")
              + f" ({time.time() - started:.0f} s)")
        ok = ok and good
        if n == 0 and good:
            ok = check_touch_habits(page, width, height) and ok
        if n == 1 and good:
            ok = check_context_restored(page, width, height) and ok
    # Held upright, the page asks to turn the phone.
    page.send("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True,
              screenOrientation={"type": "portraitPrimary", "angle": 0})
    page.pump(0.5)
    turn = page.evaluate("getComputedStyle(document.getElementById('turn')).display")
    screenshot(page, "phone-portrait.png")
    print(f"web-test: phone held upright: {'asks to turn it' if turn == 'flex' else 'FAILED: no request to turn it'}")
    ok = ok and turn == "flex"
    page.send("Emulation.clearDeviceMetricsOverride")
    page.send("Emulation.setTouchEmulationEnabled", enabled=False)
    return ok


def check_touch_habits(page, width, height):
    started = time.time()
    history = page.evaluate("history.length")
    # By taps alone: the privacy dialog's Consent, the app-open ad's close button, "Tap to play".
    before = screenshot(page, "phone-before-tap.png")
    tap(page, width * 0.606, height * 0.633)
    page.pump(2.5)
    after = screenshot(page, "phone-after-tap.png")
    opened = differs(before, after)
    pushed = page.evaluate("history.length") - history
    page.pump(2.5)
    tap(page, width * 0.96, height * 0.085)
    page.pump(1.5)
    tap(page, width * 0.5, height * 0.838)
    page.pump(3)
    menu = screenshot(page, "phone-menu.png")
    # The back gesture: the game's back key closes what the menu shows over it; the page stays.
    origin = page.evaluate("performance.timeOrigin")
    page.evaluate("history.back()")
    page.pump(1.5)
    back = screenshot(page, "phone-after-back.png")
    went_back = differs(menu, back)
    stayed = page.evaluate("performance.timeOrigin") == origin and not problem_shown(page)
    repushed = page.evaluate("history.state && history.state.naval === 'back'")
    # Hidden: the game holds still and its sound is suspended; shown again, it plays on.
    set_hidden = ("(function (hidden) {{ Object.defineProperty(document, 'hidden', {{ value: hidden, configurable: true }});"
                  " Object.defineProperty(document, 'visibilityState', {{ value: hidden ? 'hidden' : 'visible',"
                  " configurable: true }}); document.dispatchEvent(new Event('visibilitychange')); }})({})")
    playing = page.evaluate("Module._naval_paused()")
    page.evaluate(set_hidden.format("true"))
    page.pump(0.5)
    paused = page.evaluate("Module._naval_paused()")
    sound = page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
    page.evaluate(set_hidden.format("false"))
    page.pump(0.5)
    resumed = page.evaluate("Module._naval_paused()")
    ok = (opened > 0.01 and pushed == 1 and went_back > 0.01 and stayed and repushed and playing == 0 and paused == 1
          and sound in ("suspended", "none") and resumed == 0)
    print(f"web-test: touch {'works' if ok else 'FAILED'}: a tap changed {opened:.3f} of the screen and pushed "
          f"{pushed} history entry; the back gesture changed {went_back:.3f}, the page "
          f"{'stayed' if stayed and repushed else 'LEFT or lost its entry'}; hidden: paused {paused} "
          f"(before {playing}, after {resumed}), sound {sound} ({time.time() - started:.0f} s)")
    if not ok:
        for line in page.console[-20:]:
            print("  console: " + line)
    return ok


def check_context_restored(page, width, height):
    """A lost WebGL context (WEBGL_lose_context) given back: the game draws again, no problem page."""
    page.evaluate("window.navalLose = GL.currentContext.GLctx.getExtension('WEBGL_lose_context'); navalLose.loseContext()")
    page.pump(0.5)
    lost = page.evaluate("GL.currentContext.GLctx.isContextLost()")
    page.evaluate("navalLose.restoreContext()")
    page.pump(2)
    shot = screenshot(page, f"phone-{width}x{height}-restored.png")
    spread = grey_spread(shot)
    problem = problem_shown(page)
    ok = lost and spread > 0.02 and not problem
    print(f"web-test: WebGL context {'lost' if lost else 'NOT lost'} and given back: "
          f"{'draws again' if ok else 'FAILED'}: {shot}, grey spread {spread:.3f}"
          + (f", the page says: {problem}" if problem else ""))
    return ok


def fields(line):
    """mode, level, result and coins of a bot table line."""
    parts = line.split()
    return (parts[0], parts[2], parts[3], parts[5]) if len(parts) >= 7 else None


def native_bot_line():
    naval = os.path.join(ROOT, "build", "default", "app", "naval")
    if not os.access(naval, os.X_OK):
        return None
    out = subprocess.run([naval, "--headless", "--bot", BOT_LEVEL], capture_output=True, text=True,
                         env={**os.environ, "SDL_AUDIODRIVER": "dummy"}).stdout
    lines = [l for l in out.splitlines() if l and l[0].isdigit()]
    return lines[-1] if lines else None


def check_bot(page, base):
    started = time.time()
    page.open(base + "/index.html?bot=" + BOT_LEVEL)
    deadline = time.time() + 600
    while time.time() < deadline and "naval: bot done" not in page.console:
        if problem_shown(page) and "level bot" not in problem_shown(page):
            break
        page.pump(1)
    took = time.time() - started
    lines = [l for l in page.console if re.match(r"^\d+\s", l)]
    line = lines[-1] if lines else ""
    native = native_bot_line()
    print("web-test: bot " + BOT_LEVEL + " in the page:   " + (line or "no result line"))
    if native:
        print("web-test: bot " + BOT_LEVEL + " natively:      " + native)
    game_seconds = float(re.search(r"(\d+\.\d)s", line).group(1)) if re.search(r"(\d+\.\d)s", line) else 0
    ok = bool(line) and fields(line) is not None and fields(line)[2] == "won"
    if native and ok:
        ok = fields(line) == fields(native)
    print(f"web-test: bot in the page {'matches' if ok else 'FAILED'}: {took:.0f} s for {game_seconds:.0f} s of play"
          + (f" ({game_seconds / took:.1f}x real time)" if took > 0 and game_seconds else ""))
    if not ok:
        for l in page.console[-20:]:
            print("  console: " + l)
    return ok


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--built-in", type=int, default=-1, help="seconds the build took (printed)")
    args = parser.parse_args()
    os.makedirs(OUT, exist_ok=True)
    started = time.time()
    server, base = start_server(os.path.join(ROOT, "build", "web"))
    profile = tempfile.mkdtemp(prefix="naval-web-test-")
    browser = None
    try:
        browser, ws_url = start_browser(profile)
        page = Page(ws_url)
        page.send("Runtime.enable")
        page.send("Page.enable")
        page.send("Emulation.setFocusEmulationEnabled", enabled=True)  # a headless tab has no focus
        ok = check_title(page, base)
        ok = check_phones(page, base) and ok
        ok = check_bot(page, base) and ok
    finally:
        if browser:
            browser.terminate()
            browser.wait(10)
        server.terminate()
        shutil.rmtree(profile, ignore_errors=True)
    built = f"build {args.built_in} s, " if args.built_in >= 0 else ""
    print(f"web-test: {'passed' if ok else 'FAILED'} ({built}browser checks {time.time() - started:.0f} s)")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
