#!/usr/bin/env python3
"""Runs a script in the page of a running WebKitGTK program through WebKit's
remote inspector (the program started with WEBKIT_INSPECTOR_HTTP_SERVER set)
and prints its value as JSON.

    inspector.py <host:port> <expression>

The first page target is used; the script runs as if the user had acted,
so what it clicks is handled as a click of the user's. Only the Python standard library is needed:
the WebSocket client below speaks just enough of RFC 6455 for this."""
import base64
import http.client
import json
import os
import re
import socket
import struct
import sys
import time
import urllib.request


def target_socket(address, limit=60):
    # The inspector's server may answer before it lists the page, or take a
    # connection and close it unanswered while the program is still starting
    # on a loaded machine: asked again until it lists one.
    end = time.monotonic() + limit
    while True:
        try:
            page = urllib.request.urlopen(f"http://{address}/", timeout=limit).read().decode()
            found = re.search(r"ws=' \+ window\.location\.host \+ '(/socket/[0-9]+/[0-9]+/WebPage)'", page)
            if found:
                return found.group(1)
            seen = "no page target listed"
        except (OSError, http.client.HTTPException) as error:
            seen = f"{type(error).__name__}: {error}"
        if time.monotonic() > end:
            raise SystemExit(f"no page target at {address} in {limit} s: {seen}")
        time.sleep(0.2)


class WebSocket:
    def __init__(self, address, path):
        host, port = address.rsplit(":", 1)
        self.sock = socket.create_connection((host, int(port)), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {address}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise SystemExit("the inspector closed the connection")
            head += chunk
        if b" 101 " not in head.split(b"\r\n", 1)[0]:
            raise SystemExit(f"no WebSocket: {head!r}")

    def _read(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise SystemExit("the inspector closed the connection")
            data += chunk
        return data

    def send(self, text):
        payload = text.encode()
        mask = os.urandom(4)
        n = len(payload)
        if n < 126:
            head = struct.pack("!BB", 0x81, 0x80 | n)
        elif n < 65536:
            head = struct.pack("!BBH", 0x81, 0x80 | 126, n)
        else:
            head = struct.pack("!BBQ", 0x81, 0x80 | 127, n)
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            n = second & 0x7F
            if n == 126:
                n = struct.unpack("!H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack("!Q", self._read(8))[0]
            payload = self._read(n)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise SystemExit("the inspector closed the connection")
            if opcode in (0x9, 0xA):
                continue
            message += payload
            if first & 0x80:
                return message.decode()


def evaluate(address, expression):
    ws = WebSocket(address, target_socket(address))
    # A page busy drawing on a loaded machine may answer late.
    deadline = time.monotonic() + 60
    page = None
    sent = False
    while time.monotonic() < deadline:
        event = json.loads(ws.receive())
        if event.get("method") == "Target.targetCreated" and page is None:
            info = event["params"]["targetInfo"]
            if info.get("type") == "page":
                page = info["targetId"]
        if page and not sent:
            inner = {"id": 1, "method": "Runtime.evaluate",
                     "params": {"expression": expression, "returnByValue": True,
                                "emulateUserGesture": True}}
            ws.send(json.dumps({"id": 1, "method": "Target.sendMessageToTarget",
                                "params": {"targetId": page, "message": json.dumps(inner)}}))
            sent = True
        if event.get("method") == "Target.dispatchMessageFromTarget":
            reply = json.loads(event["params"]["message"])
            if reply.get("id") != 1:
                continue
            if "error" in reply:
                raise SystemExit(f"the page refused the script: {reply['error']}")
            result = reply["result"]
            if result.get("wasThrown"):
                raise SystemExit(f"the script threw: {result['result']}")
            return result["result"].get("value")
    raise SystemExit("no answer from the page")


if __name__ == "__main__":
    print(json.dumps(evaluate(sys.argv[1], sys.argv[2])))
