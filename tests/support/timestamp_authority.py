#!/usr/bin/python3
"""An RFC 3161 timestamp authority on loopback, for tests and demonstrations: `openssl ts` behind HTTP and behind TCP.

Prints its two addresses, one a line, and serves until it is ended.
"""

import argparse
import http.server
import os
import pathlib
import signal
import socketserver
import subprocess
import sys
import tempfile
import threading

CONFIGURATION = """
[tsa]
default_tsa = authority
[authority]
serial = serial
signer_digest = sha256
ess_cert_id_alg = sha1
default_policy = 1.3.6.1.4.1.32473.9.1
other_policies = 1.3.6.1.4.1.32473.9.2
digests = sha1, sha224, sha256, sha384, sha512
accuracy = secs:1
"""

REQUEST_FLAG = b"\x00"
FINAL_REPLY_FLAG = b"\x05"


class Authority:
    """Signs with a certificate and its key, and numbers its tokens in a work folder."""

    @staticmethod
    def add_arguments(parser, required=True):
        parser.add_argument("--certificate", type=os.path.abspath, required=required, help="the authority's, as PEM")
        parser.add_argument("--key", type=os.path.abspath, required=required, help="its private key, as PEM")
        parser.add_argument("--chain", type=os.path.abspath, help="further certificates to put into each token")

    def __init__(self, arguments, folder):
        pathlib.Path(folder, "tsa.cnf").write_text(CONFIGURATION)
        self._folder = folder
        self._serial_lock = threading.Lock()
        self._command = ["openssl", "ts", "-reply", "-config", "tsa.cnf", "-queryfile", "/dev/stdin"]
        self._command += ["-signer", arguments.certificate, "-inkey", arguments.key]
        self._command += ["-chain", arguments.chain] if arguments.chain else []

    def reply(self, query, *options):
        """The TimeStampResp to a TimeStampReq."""
        with self._serial_lock:
            return run(self._command + list(options), query, self._folder)

    def token(self, data):
        """A bare token over these bytes."""
        return self.reply(run(["openssl", "ts", "-query", "-sha1", "-cert"], data), "-token_out")


def run(command, data, folder=None):
    return subprocess.run(command, input=data, cwd=folder, capture_output=True, check=True).stdout


class HttpHandler(http.server.BaseHTTPRequestHandler):
    """RFC 3161, 3.4."""

    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.headers.get_content_type() != "application/timestamp-query":
            self.send_error(http.HTTPStatus.UNSUPPORTED_MEDIA_TYPE)
            return
        reply = self.server.authority.reply(query)
        self.send_response(http.HTTPStatus.OK)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_request(self, code="-", size="-"):
        pass


class TcpHandler(socketserver.StreamRequestHandler):
    """RFC 3161, 3.3: a 32-bit length, which counts the flag byte and the message that follow it."""

    def handle(self):
        frame = self.rfile.read(int.from_bytes(self.rfile.read(4), "big"))
        if frame.startswith(REQUEST_FLAG):
            reply = FINAL_REPLY_FLAG + self.server.authority.reply(frame[1:])
            self.wfile.write(len(reply).to_bytes(4, "big") + reply)


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


def listen(port, handler, **shared):
    """Serves in the background, and answers the port. The handlers find what is shared on their server."""
    server = Server(("127.0.0.1", port), handler)
    vars(server).update(shared)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def wait_to_be_ended():
    for ending in signal.SIGINT, signal.SIGTERM:
        signal.signal(ending, lambda *_: sys.exit())
    threading.Event().wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    Authority.add_arguments(parser)
    parser.add_argument("--http-port", type=int, default=0, help="a free one by default")
    parser.add_argument("--tcp-port", type=int, default=0, help="likewise")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        authority = Authority(arguments, folder)
        print(f"http://127.0.0.1:{listen(arguments.http_port, HttpHandler, authority=authority)}/", flush=True)
        print(f"127.0.0.1:{listen(arguments.tcp_port, TcpHandler, authority=authority)}", flush=True)
        wait_to_be_ended()


if __name__ == "__main__":
    main()
