"""Serves the revocation list of the demonstration CA on loopback, issued afresh for each request.

Takes the OpenSSL configuration as its argument, and prints the list's address."""

import http.server
import os
import subprocess
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        # Only a list that is newer than a signature speaks for it, and moments count in seconds.
        time.sleep(1)
        pem = openssl("ca", "-config", sys.argv[1], "-gencrl")
        der = openssl("crl", "-outform", "DER", input=pem)
        self.send_response(200)
        self.send_header("Content-Type", "application/pkix-crl")
        self.send_header("Content-Length", str(len(der)))
        self.end_headers()
        self.wfile.write(der)

    def log_message(self, *_):
        pass


def openssl(*arguments, input=None):
    return subprocess.run(["openssl", *arguments], input=input, capture_output=True, check=True).stdout


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
os.environ["CRL_URL"] = f"http://127.0.0.1:{server.server_port}/root.crl"
print(os.environ["CRL_URL"], flush=True)
server.serve_forever()
