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
        ok = check_title(page, base)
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
