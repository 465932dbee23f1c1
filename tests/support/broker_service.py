#!/usr/bin/python3
"""Stands in for a broker service on loopback: welcome, session, the terminal protocol, and "GetTimestamp".

Prints its port and its public identity key, one a line, and serves until it is ended. Any other request gets an empty
response. A message that is no document is sent back, but for "refuse", and for "hang up" on the first connection.
"""

import argparse
import base64
import itertools
import re
import socketserver
import tempfile
import time
import xml.etree.ElementTree as xml

from broker_wire import PrivateKey, SessionKey, Wire, base64_lines, element, escape
from timestamp_authority import Authority, listen, wait_to_be_ended

FAULTS = """
    silence garbage other-identity refuse-handshake refuse-session message-before-session
    hang-up-at-once hang-up-in-handshake hang-up-on-identify hang-up-on-request hang-up-in-response
    hang-up-behind-response only-pings no-token damaged-token token-over-other-data
""".split()


def der_children(der):
    """The contents of the DER elements that follow each other here."""
    children = []
    while der:
        length, start = der[1], 2
        if length >= 0x80:
            start += length - 0x80
            length = int.from_bytes(der[2:start], "big")
        children.append(der[start : start + length])
        der = der[start + length :]
    return children


def signature_value(der):
    """Down the last children: ContentInfo, [0], SignedData, signerInfos, SignerInfo, signature."""
    for _ in range(6):
        der = der_children(der)[-1]
    return der


class Connection(socketserver.StreamRequestHandler):
    def handle(self):
        self.options = self.server.options
        self.is_first = next(self.server.connections) == 0
        self.log("connected")
        try:
            self.converse()
        except (EOFError, ConnectionError):
            pass
        self.log("closed")

    def log(self, line):
        with open(self.options.log, "a", encoding="latin-1") as log:
            log.write(re.sub(r"[\t\r\n]", "", line) + "\n")

    def fault(self, name):
        assert name in FAULTS
        return self.options.fault == name

    def hang_up_on(self, fault):
        if self.fault(fault):
            raise EOFError

    def converse(self):
        self.hang_up_on("hang-up-at-once")
        identity_key = PrivateKey() if self.fault("other-identity") else self.server.identity_key
        connection_key = PrivateKey()
        self.wire = Wire(self.rfile, self.wfile, identity_key, connection_key)
        if self.fault("garbage"):
            self.wfile.write(b"220 This is another kind of server\r\n")
        elif not self.fault("silence"):
            self.welcome(identity_key, connection_key)
        while True:
            name, security, text = self.wire.receive()
            self.log(f"{security} {text[:10000].decode('latin-1')}")
            if text.startswith(b"<"):
                self.take_document(name, xml.fromstring(text))
            else:
                self.echo(name, text)

    def welcome(self, identity_key, connection_key):
        keys = element("Server", ID=base64_lines(identity_key.public), Key=base64_lines(connection_key.public))
        ciphers = b"".join(element(cipher) for cipher in self.options.ciphers.split(","))
        self.wire.send(element("Welcome", keys + element("Encryption", ciphers, Mode=self.options.mode.encode())))

    def acknowledge(self, name, accepted=True):
        self.wire.send(element("Ack" if accepted else "AckFail", Msg=name))

    def echo(self, name, text):
        if text == b"hang up" and self.is_first:
            raise EOFError
        self.acknowledge(name, text != b"refuse")
        if text != b"refuse":
            self.wire.send(text)

    def take_document(self, name, document):
        if document.tag == "StartSession":
            self.start_session(name, document)
        elif document.tag not in ("Ack", "AckFail", "ping"):
            self.acknowledge(name)
            if document.tag == "Identify":
                self.identify()
            else:
                self.respond(document)

    def start_session(self, name, document):
        self.hang_up_on("hang-up-in-handshake")
        accepted = document.get("Status") == "OK" and not self.fault("refuse-handshake")
        if accepted and document.get("Encryption"):
            assert document.get("Encryption") in self.options.ciphers.split(",")
            self.wire.session_key = SessionKey(document.get("Encryption"), base64.b64decode(document.get("Key")))
        self.acknowledge(name, accepted)

    def identify(self):
        self.hang_up_on("hang-up-on-identify")
        if self.fault("message-before-session"):
            self.wire.send(element("News"))
        self.wire.send(element("Session", Status=b"Denied" if self.fault("refuse-session") else b"OK"))

    def respond(self, request):
        self.hang_up_on("hang-up-on-request")
        while self.fault("only-pings"):
            self.wire.send(b"<ping/>")
            time.sleep(0.05)
        attributes = {"ID": request.get("ID"), "Status": self.options.status, "Message": self.options.message}
        signed_data = request.findtext("GetTimestamp/Signature")
        content = self.timestamp(base64.b64decode(signed_data)) if signed_data else b""
        response = element("Response", content, **{key: text.encode() for key, text in attributes.items() if text})
        frames = self.wire.frames(response)
        self.wfile.write(frames[: len(frames) // 2] if self.fault("hang-up-in-response") else frames)
        self.hang_up_on("hang-up-in-response")
        self.hang_up_on("hang-up-behind-response")

    def timestamp(self, signed_data):
        if self.options.status != "OK" or self.fault("no-token"):
            return b""
        data = b"other data" if self.fault("token-over-other-data") else signature_value(signed_data)
        token = self.server.authority.token(data)
        if self.fault("damaged-token"):
            token = token[:-1] + bytes([token[-1] ^ 1])
        return element("Timestamp", escape(base64_lines(token)))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    Authority.add_arguments(parser, required=False)
    parser.add_argument("--log", required=True, help="gets a line for each connection, message and disconnection")
    parser.add_argument("--ciphers", required=True, help="the names to offer, between commas")
    parser.add_argument("--mode", required=True, help='of the offer: "Required", "None", or any other word')
    parser.add_argument("--status", required=True, help="of each response")
    parser.add_argument("--message", help="for the user, in each response")
    parser.add_argument("--fault", choices=FAULTS + [""])
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        key = PrivateKey()
        authority = Authority(options, folder) if options.certificate else None
        connections = itertools.count()
        port = listen(0, Connection, options=options, identity_key=key, authority=authority, connections=connections)
        print(port, base64.b64encode(key.public).decode(), sep="\n", flush=True)
        wait_to_be_ended()


if __name__ == "__main__":
    main()
