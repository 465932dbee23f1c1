"""The service's side of the broker protocol, written from docs/formats.md. It is strict about what a client sends."""

import base64
import re
import xml.etree.ElementTree as xml

from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import padding, rsa
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes
from cryptography.hazmat.primitives.padding import PKCS7

PART_SIZE = 81920

PACKET = re.compile(
    rb'<Packet Msg="(M\d+)" Part="(\d+)" Total="(\d+)" Security="(?:(Server|Session)"|None" _enctype="mime64")>'
    rb"([^<]+)</Packet>\r\n"
)

# Each with the number of key bytes that it takes.
ALGORITHMS = {
    "AES128": (algorithms.AES, 16),
    "AES192": (algorithms.AES, 24),
    "AES256": (algorithms.AES, 32),
    "DES3": (algorithms.TripleDES, 24),
}


def escape(text):
    return re.sub(rb"[^A-Za-z0-9!$'()*.@_-]", lambda match: b"&#x%02X;" % match[0][0], text)


def element(name, content=b"", **attributes):
    """The document text of an element whose content is text already."""
    head = name.encode() + b"".join(b' %s="%s"' % (key.encode(), escape(text)) for key, text in attributes.items())
    return b"<%s>%s</%s>\r\n" % (head, content, name.encode()) if content else b"<%s/>\r\n" % head


def base64_lines(data):
    return base64.encodebytes(data).replace(b"\n", b"\r\n")


class PrivateKey:
    OAEP = padding.OAEP(padding.MGF1(hashes.SHA1()), hashes.SHA1(), None)
    BLOCK_SIZE = 128

    def __init__(self):
        self._key = rsa.generate_private_key(65537, 8 * self.BLOCK_SIZE)
        self.public = self._key.public_key().public_bytes(serialization.Encoding.DER, serialization.PublicFormat.PKCS1)

    def decrypt(self, text):
        data = base64.b64decode(text)
        blocks = (data[start : start + self.BLOCK_SIZE] for start in range(0, len(data), self.BLOCK_SIZE))
        return b"".join(self._key.decrypt(block, self.OAEP) for block in blocks)


class SessionKey:
    def __init__(self, cipher, key):
        assert len(key) == 32
        algorithm, key_size = ALGORITHMS[cipher[:-3]]
        zeros = bytes(algorithm.block_size // 8)
        mode = {"CBC": modes.CBC(zeros), "ECB": modes.ECB(), "OFB": modes.OFB(zeros)}[cipher[-3:]]
        self._cipher = Cipher(algorithm(key[:key_size]), mode)
        self._padding = None if cipher.endswith("OFB") else PKCS7(algorithm.block_size)

    def encrypt(self, data):
        padded = self._through(self._padding.padder(), data) if self._padding else data
        return base64_lines(self._through(self._cipher.encryptor(), padded))

    def decrypt(self, text):
        padded = self._through(self._cipher.decryptor(), base64.b64decode(text))
        return self._through(self._padding.unpadder(), padded) if self._padding else padded

    @staticmethod
    def _through(context, data):
        return context.update(data) + context.finalize()


class Wire:
    """Whole messages over the two files of a socket."""

    def __init__(self, reader, writer, identity_key, connection_key):
        self.session_key = None
        self._reader = reader
        self._writer = writer
        self._identity_key = identity_key
        self._connection_key = connection_key
        self._sent = 0
        self._parts = {}

    def frames(self, text):
        self._sent += 1
        parts = [text[start : start + PART_SIZE] for start in range(0, len(text), PART_SIZE)]
        return b"".join(self._frame(part, number, len(parts)) for number, part in enumerate(parts, 1))

    def send(self, text):
        self._writer.write(self.frames(text))

    def receive(self):
        """The name, protection and text of the next message. Raises EOFError."""
        while True:
            name, number, total, security, text = PACKET.fullmatch(self._read_frame()).groups()
            security = (security or b"None").decode()
            parts = self._parts.setdefault(name, [])
            parts.append(self._unprotect(text, security))
            assert int(number) == len(parts) and len(parts[-1]) <= PART_SIZE
            if len(parts) == int(total):
                return name, security, b"".join(self._parts.pop(name))

    def _frame(self, part, number, total):
        place = {"Msg": b"S%d" % self._sent, "Part": b"%d" % number, "Total": b"%d" % total}
        if self.session_key:
            packet = element("Packet", escape(self.session_key.encrypt(part)), **place, Security=b"Session")
        else:
            text = b"mime64:/" + base64.b64encode(part)
            packet = element("Packet", text, **place, Security=b"None", _enctype=b"mime64")
        return b"%d.%s" % (len(packet), packet)

    def _read_frame(self):
        digits = b""
        while (byte := self._read(1)) != b".":
            digits += byte
        return self._read(int(digits))

    def _read(self, count):
        data = self._reader.read(count)
        if len(data) < count:
            raise EOFError
        return data

    def _unprotect(self, text, security):
        if security == "None":
            assert text.startswith(b"mime64:/")
            return base64.b64decode(text.removeprefix(b"mime64:/"), validate=True)
        text = xml.fromstring(b"<text>%s</text>" % text).text
        if security == "Session":
            return self.session_key.decrypt(text)
        return self._connection_key.decrypt(self._identity_key.decrypt(text))
