#!/usr/bin/env python3
"""A loopback TCP relay that counts what a client sends a server over HTTP/1.1:
connections opened and requests made (each request's head read, its body
skipped by Content-Length). Each connection in is one connection out, so
keep-alive reaches the server as the client uses it.

  counting_proxy.py LISTEN_PORT TARGET_PORT

Prints "ready" once listening. SIGUSR1 writes "connections requests" on
standard output; it ends on SIGTERM.
"""
import asyncio
import signal
import sys

counts = {"connections": 0, "requests": 0}


class RequestCounter:
    """Counts requests in a client's byte stream."""

    def __init__(self):
        self.buffer = b""
        self.body_left = 0

    def feed(self, data):
        self.buffer += data
        while True:
            if self.body_left:
                taken = min(self.body_left, len(self.buffer))
                self.buffer = self.buffer[taken:]
                self.body_left -= taken
                if self.body_left:
                    return
            end = self.buffer.find(b"\r\n\r\n")
            if end < 0:
                return
            head, self.buffer = self.buffer[:end], self.buffer[end + 4:]
            counts["requests"] += 1
            for line in head.split(b"\r\n")[1:]:
                name, _, value = line.partition(b":")
                if name.strip().lower() == b"content-length":
                    self.body_left = int(value.strip())


async def pump(reader, writer, counter=None):
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            if counter:
                counter.feed(data)
            writer.write(data)
            await writer.drain()
    except (ConnectionError, asyncio.CancelledError):
        pass
    finally:
        try:
            writer.close()
        except Exception:
            pass


async def main():
    listen_port, target_port = int(sys.argv[1]), int(sys.argv[2])

    async def accept(client_reader, client_writer):
        counts["connections"] += 1
        try:
            server_reader, server_writer = await asyncio.open_connection("127.0.0.1", target_port)
        except OSError:
            client_writer.close()
            return
        try:
            await asyncio.gather(pump(client_reader, server_writer, RequestCounter()),
                                 pump(server_reader, client_writer))
        except asyncio.CancelledError:
            pass

    server = await asyncio.start_server(accept, "127.0.0.1", listen_port)
    loop = asyncio.get_running_loop()
    stop = loop.create_future()
    loop.add_signal_handler(signal.SIGTERM, lambda: stop.done() or stop.set_result(None))
    loop.add_signal_handler(signal.SIGUSR1, lambda: print(counts["connections"], counts["requests"], flush=True))
    print("ready", flush=True)
    async with server:
        await stop


asyncio.run(main())
