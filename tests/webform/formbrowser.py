#!/usr/bin/env python3
"""Drives headless Chromium through its DevTools protocol (over the --remote-debugging-pipe file
descriptors 3 and 4, Python standard library only) for the web form tests.

Input on stdin, one JSON object:
  {"chromium": "chromium", "url": "http://127.0.0.1:PORT/...", "timeout": 60,
   "steps": [{"eval": "js"}, {"submit": "js that sends the form"}, ...]}
A step "eval" evaluates the expression and records its value; alerts it raises are accepted and
recorded. A step "submit" evaluates the expression and then waits until the next page has loaded.
A step "tap" (a CSS selector) scrolls the element into view and presses and releases at its centre;
it records whether the element (or the label around it) is what lies under that point.
A step "screenshot" (a file path) saves the viewport as PNG.
An optional "device": {"width": 390, "height": 844, "scale": 3, "mobile": true} emulates a phone
(screen metrics and touch) before the page loads.

Output on stdout, one JSON object:
  {"ok": true, "results": [...], "alerts": [...], "console_errors": [...], "requests": [urls],
   "url": "final address"}  or  {"ok": false, "error": "..."}
"""

import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time


class Browser:
    def __init__(self, chromium, timeout):
        self.timeout = timeout
        self.profile = tempfile.mkdtemp(prefix="formbrowser-")
        to_child_r, self.to_child_w = os.pipe()
        self.from_child_r, from_child_w = os.pipe()

        def child_fds():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        self.proc = subprocess.Popen(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-extensions", "--disable-default-apps", "--mute-audio",
             "--user-data-dir=" + self.profile, "--remote-debugging-pipe", "about:blank"],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            pass_fds=(3, 4, to_child_r, from_child_w), preexec_fn=child_fds)
        os.close(to_child_r)
        os.close(from_child_w)
        self.buffer = b""
        self.next_id = 0
        self.session = None
        self.alerts = []
        self.console_errors = []
        self.requests = []
        self.loaded = 0

    def close(self):
        try:
            self.send("Browser.close", {}, session=False, wait=False)
        except OSError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self.to_child_w)
        os.close(self.from_child_r)
        shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, params, session=True, wait=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_child_w, json.dumps(message).encode("utf-8") + b"\0")
        if not wait:
            return None
        wanted = self.next_id
        reply = self.wait_for(lambda m: m.get("id") == wanted)
        if "error" in reply:
            raise RuntimeError(method + ": " + json.dumps(reply["error"]))
        return reply.get("result", {})

    def read_message(self, deadline):
        while b"\0" not in self.buffer:
            rest = deadline - time.time()
            if rest <= 0:
                raise TimeoutError("keine Antwort vom Browser")
            ready, _, _ = select.select([self.from_child_r], [], [], rest)
            if not ready:
                continue
            chunk = os.read(self.from_child_r, 65536)
            if not chunk:
                raise RuntimeError("der Browser hat sich beendet")
            self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(raw.decode("utf-8"))

    def wait_for(self, predicate):
        deadline = time.time() + self.timeout
        while True:
            message = self.read_message(deadline)
            self.handle_event(message)
            if predicate(message):
                return message

    def handle_event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Page.javascriptDialogOpening":
            self.alerts.append(params.get("message", ""))
            self.send("Page.handleJavaScriptDialog", {"accept": True}, wait=False)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.console_errors.append("exception: " + text)
        elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
            self.console_errors.append("console: " + " ".join(
                str(a.get("value", a.get("description", ""))) for a in params.get("args", [])))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            if entry.get("level") == "error":
                self.console_errors.append("log: " + entry.get("text", "") + " " + entry.get("url", ""))
        elif method == "Network.requestWillBeSent":
            self.requests.append(params.get("request", {}).get("url", ""))
        elif method == "Page.loadEventFired":
            self.loaded += 1

    def open(self, url, device=None):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.send(domain + ".enable", {})
        if device:
            self.send("Emulation.setDeviceMetricsOverride", {
                "width": int(device.get("width", 390)), "height": int(device.get("height", 844)),
                "deviceScaleFactor": float(device.get("scale", 3)), "mobile": bool(device.get("mobile", True))})
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.navigate_and_wait(lambda: self.send("Page.navigate", {"url": url}))

    def navigate_and_wait(self, action):
        before = self.loaded
        action()
        if self.loaded <= before:
            self.wait_for(lambda m: m.get("method") == "Page.loadEventFired")

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "userGesture": True})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise RuntimeError("Skriptfehler: " + (details.get("exception", {}).get("description")
                                                   or details.get("text", "")))
        return result.get("result", {}).get("value")

    def tap(self, selector):
        where = self.evaluate(
            "(function(){var e=document.querySelector(%s); if(!e) return null;"
            "e.scrollIntoView({block:'center'}); var r=e.getBoundingClientRect();"
            "if(r.width==0||r.height==0) return null;"
            "return [r.left+r.width/2, r.top+r.height/2];})()" % json.dumps(selector))
        if not where:
            return False
        hit = self.evaluate(
            "(function(){var e=document.querySelector(%s); var h=document.elementFromPoint(%f,%f);"
            "return !!h && (h===e || e.contains(h) || (h.closest && h.closest('label')!==null &&"
            " h.closest('label').contains(e)));})()" % (json.dumps(selector), where[0], where[1]))
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent", {"type": kind, "x": where[0], "y": where[1],
                                                   "button": "left", "clickCount": 1})
        return bool(hit)

    def screenshot(self, path):
        import base64
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return True


def main():
    plan = json.loads(sys.stdin.read())
    browser = Browser(plan.get("chromium", "chromium"), float(plan.get("timeout", 60)))
    out = {"ok": False}
    try:
        browser.open(plan["url"], plan.get("device"))
        results = []
        for step in plan.get("steps", []):
            if "eval" in step:
                results.append(browser.evaluate(step["eval"]))
            elif "tap" in step:
                results.append(browser.tap(step["tap"]))
            elif "screenshot" in step:
                results.append(browser.screenshot(step["screenshot"]))
            elif "submit" in step:
                browser.navigate_and_wait(lambda: results.append(browser.evaluate(step["submit"])))
        out = {"ok": True, "results": results,
               "url": browser.evaluate("document.location.href")}
    except Exception as error:  # reported to the test, which fails with it
        out = {"ok": False, "error": str(error)}
    finally:
        out["alerts"] = browser.alerts
        out["console_errors"] = browser.console_errors
        out["requests"] = browser.requests
        browser.close()
    sys.stdout.write(json.dumps(out))


if __name__ == "__main__":
    main()
