#!/usr/bin/env python3
"""Modbus slave that stands in for a Vorna device in the tests.

The core speaks Modbus TCP over TCP and UDP on a loopback address (port 502) and
Modbus RTU over a pseudo-terminal, keeps a log of every request, and injects
faults per request. What a request means is left to a device model object:

    model.handle(function, data) -> (function_or_exception, response_data) or None

where data is the request PDU after the function byte, the result's first item is
the answer's function byte (with bit 7 set for an exception) and the second the
answer PDU after it; None means the device stays silent. A model may also offer
model.control(command) -> dict for control commands the core does not know (it
raises KeyError for commands it does not know either). The plain register array
`RegisterModel` is the default; other models are chosen with --model
MODULE:FACTORY, the factory being called with the dict of --model-option pairs.

Control channel: one JSON object per line on stdin, one JSON reply per line on
stdout (see README_CONTROL below). Standard library only, on purpose: nothing is
shared with the program under test.
"""

import argparse
import importlib
import ipaddress
import json
import os
import queue
import select
import socket
import struct
import sys
import termios
import threading
import time
import tty

MODBUS_PORT = 502
# The longest a fault waits for the next request before it goes on regardless.
NEXT_REQUEST_WAIT = 5.0

ILLEGAL_FUNCTION = 1
ILLEGAL_ADDRESS = 2
ILLEGAL_VALUE = 3
DEVICE_FAILURE = 4

README_CONTROL = """\
Commands (JSON lines on stdin; every reply has "ok" and echoes "id" when given):
  {"cmd":"ping"}
  {"cmd":"set","table":"holding"|"input","start":N,"values":[...]}  or "hex":"0102..."
  {"cmd":"get","table":"holding"|"input","start":N,"count":N} -> "values"
  {"cmd":"slave_id","hex":"..."}                 data of the 0x11 answer
  {"cmd":"faults","queue":[FAULT,...],"default":FAULT}
  {"cmd":"log","clear":false} -> "log":[ENTRY,...]
  {"cmd":"clear_log"}
  {"cmd":"connections"} -> "accepted", "refused", "open", "free"
  {"cmd":"stop"}
Any other command goes to the device model's control().
FAULT keys (all optional; {} answers normally; "count" repeats it in the queue):
  silent, drop, delay (ms), exception (code), pdu (hex function+data), address,
  function, byte_count, transaction_delta, length_delta, bad_crc, short (bytes cut
  from the end), keep (only that many bytes of the frame sent), extra (bytes of data
  beyond those asked, counted by the byte count and the length), junk (hex bytes before
  the answer), chunks ([sizes]), gap (ms),
  answer_hex (raw bytes sent instead of the framed answer), rest_after_next (ms: the
  last chunk waits for the next request to come, then this long, instead of the gap),
  flood (a number of junk bytes sent instead of the answer; over TCP they are all
  handed to the system at once, and the log gives their number as "flooded"),
  twice (ms: the whole answer is sent once more, that long after its last byte).
A log ENTRY gives "t_pieces", the time each chunk of the answer went out, "t_twice"
the time its second copy went out, and "conn" the TCP connection it came on (counted
from 1 in the order they were accepted; 0 for UDP and the serial line).
With --slots N the device serves at most N TCP connections at once, as a small device
does: while they are held, or until --slot-free-ms after one of them closed, a new
connect is refused (the listener is closed; while the slots are held and are freed at
once, it stays open and the connect is reset instead). "connections" counts as
"refused" the connects that reached the simulator; "free" tells that a connect now
would be served.
"""


# ---- Checks ------------------------------------------------------------------------------

def crc16(data, crc=0xFFFF):
    """CRC-16/MODBUS, bit by bit (independent of the program's table-driven one)."""
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def with_crc(frame):
    crc = crc16(frame)
    return bytes(frame) + bytes([crc & 0xFF, crc >> 8])


def require_loopback(address):
    """The simulator never listens on anything but an IPv4 loopback address."""
    try:
        ip = ipaddress.ip_address(address)
    except ValueError:
        raise SystemExit("vornasim: not a numeric address: %r" % address)
    if ip.version != 4 or not ip.is_loopback:
        raise SystemExit("vornasim: refusing non-loopback address %s" % address)
    return address


# ---- Device models -----------------------------------------------------------------------

class ModbusException(Exception):
    def __init__(self, code):
        super().__init__("Modbus exception %d" % code)
        self.code = code


def exception_answer(function, code):
    return (function | 0x80, bytes([code]))


def words(values):
    return b"".join(bytes([(v >> 8) & 0xFF, v & 0xFF]) for v in values)


def from_words(data):
    return [(data[i] << 8) | data[i + 1] for i in range(0, len(data) - 1, 2)]


class RegisterModel:
    """Holding and input registers as two plain arrays, functions 0x03, 0x04, 0x10, 0x11.

    Device models derive from it and override the hooks read_holding, read_input,
    write_holding and report_slave_id (raising ModbusException for an exception
    answer), or handle() itself for other functions.
    """

    MAX_READ = 125
    # The Vorna devices take up to 125 registers in one write (byte count 250).
    MAX_WRITE = 125

    def __init__(self, options=None):
        self.options = dict(options or {})
        self.holding = [0] * 65536
        self.input = [0] * 65536
        self.slave_id = bytes.fromhex(self.options.get("slave_id", "5601ff"))

    # Hooks ------------------------------------------------------------------------------
    def read_holding(self, start, count):
        return self.holding[start:start + count]

    def read_input(self, start, count):
        return self.input[start:start + count]

    def write_holding(self, start, values):
        self.holding[start:start + len(values)] = values

    def report_slave_id(self):
        return self.slave_id

    # Dispatch ---------------------------------------------------------------------------
    def handle(self, function, data):
        try:
            if function in (0x03, 0x04):
                start, count = self._range(data, 4, self.MAX_READ)
                read = self.read_holding if function == 0x03 else self.read_input
                values = words(read(start, count))
                return (function, bytes([len(values)]) + values)
            if function == 0x10:
                start, count = self._range(data, 5, self.MAX_WRITE)
                if data[4] != 2 * count or len(data) != 5 + 2 * count:
                    raise ModbusException(ILLEGAL_VALUE)
                self.write_holding(start, from_words(data[5:]))
                return (function, bytes(data[0:4]))
            if function == 0x11:
                ident = bytes(self.report_slave_id())[:255]
                return (function, bytes([len(ident)]) + ident)
            raise ModbusException(ILLEGAL_FUNCTION)
        except ModbusException as e:
            return exception_answer(function, e.code)

    @staticmethod
    def _range(data, minimum, limit):
        if len(data) < minimum:
            raise ModbusException(ILLEGAL_VALUE)
        start = (data[0] << 8) | data[1]
        count = (data[2] << 8) | data[3]
        if count < 1 or count > limit:
            raise ModbusException(ILLEGAL_VALUE)
        if start + count > 65536:
            raise ModbusException(ILLEGAL_ADDRESS)
        return start, count

    # Control ----------------------------------------------------------------------------
    def control(self, command):
        cmd = command.get("cmd")
        if cmd == "set":
            table = self._table(command)
            start = int(command.get("start", 0))
            values = command.get("values")
            if values is None:
                values = from_words(bytes.fromhex(command.get("hex", "")))
            values = [int(v) & 0xFFFF for v in values]
            if start < 0 or start + len(values) > 65536:
                raise ValueError("register range out of bounds")
            table[start:start + len(values)] = values
            return {}
        if cmd == "get":
            table = self._table(command)
            start = int(command.get("start", 0))
            count = int(command.get("count", 1))
            return {"values": table[start:start + count]}
        if cmd == "slave_id":
            self.slave_id = bytes.fromhex(command.get("hex", ""))
            return {}
        raise KeyError(cmd)

    def _table(self, command):
        name = command.get("table", "holding")
        if name not in ("holding", "input"):
            raise ValueError("unknown table %r" % name)
        return self.holding if name == "holding" else self.input


def load_model(name, options):
    if name in ("", "registers"):
        return RegisterModel(options)
    module_name, _, factory = name.partition(":")
    if not factory:
        raise SystemExit("vornasim: --model takes 'registers' or MODULE:FACTORY")
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    return getattr(importlib.import_module(module_name), factory)(options)


# ---- Faults ------------------------------------------------------------------------------

class FaultQueue:
    """Faults handed out one per request; the default applies once the queue is empty."""

    def __init__(self):
        self.lock = threading.Lock()
        self.queue = []
        self.default = {}

    def set(self, items, default):
        expanded = []
        for item in items or []:
            item = dict(item or {})
            expanded.extend([item] * max(1, int(item.pop("count", 1))))
        with self.lock:
            self.queue = expanded
            self.default = dict(default or {})

    def next(self):
        with self.lock:
            return self.queue.pop(0) if self.queue else dict(self.default)


# ---- Frames ------------------------------------------------------------------------------

def rtu_request_length(buf):
    """Length of the RTU request that starts buf, None while unknown, -1 when unknown kind."""
    if len(buf) < 2:
        return None
    function = buf[1]
    if function in (0x01, 0x02, 0x03, 0x04, 0x05, 0x06):
        return 8
    if function in (0x0F, 0x10):
        return 9 + buf[6] if len(buf) >= 7 else None
    if function in (0x07, 0x0B, 0x0C, 0x11):
        return 4
    return -1


class RtuFramer:
    """Cuts the byte stream of a serial line into request frames.

    Frames are cut by the length their function implies; bytes that form no frame
    are dropped after a silent interval, as a slave resynchronises on a real line.
    """

    def __init__(self, silence=0.05):
        self.silence = silence
        self.buf = bytearray()
        self.first = None
        self.last = None

    def feed(self, data, now):
        if not self.buf:
            self.first = now
        self.buf.extend(data)
        self.last = now
        frames = []
        while self.buf:
            length = rtu_request_length(self.buf)
            if length is None or length < 0 or len(self.buf) < length:
                break
            frames.append((self.first, now, bytes(self.buf[:length])))
            del self.buf[:length]
            self.first = now
        return frames

    def idle(self, now):
        """Returns the pending bytes as one frame when the line has been silent long enough."""
        if self.buf and now - self.last >= self.silence:
            frame = (self.first, self.last, bytes(self.buf))
            self.buf.clear()
            return frame
        return None


def split_request(kind, frame):
    """(header, unit, function, data, note) of a received request frame."""
    if kind == "rtu":
        if len(frame) < 4:
            return None, None, None, None, "short frame"
        if crc16(frame) != 0:
            return None, frame[0], None, None, "bad crc"
        return None, frame[0], frame[1], frame[2:-2], None
    if len(frame) < 8:
        return None, None, None, None, "short frame"
    length = (frame[4] << 8) | frame[5]
    if length != len(frame) - 6:
        return None, None, None, None, "bad length"
    return frame[:6], frame[6], frame[7], frame[8:], None


def build_answer(kind, header, unit, response, fault):
    """The answer frame for a model response, with the fault's alterations applied."""
    if "answer_hex" in fault:
        return bytes.fromhex(fault["answer_hex"])
    function, data = response
    pdu = bytearray([function]) + bytes(data)
    if "pdu" in fault:
        pdu = bytearray.fromhex(fault["pdu"])
    if "function" in fault and pdu:
        pdu[0] = int(fault["function"]) & 0xFF
    if "byte_count" in fault and len(pdu) > 1:
        pdu[1] = int(fault["byte_count"]) & 0xFF
    extra = int(fault.get("extra", 0))
    if extra > 0 and len(pdu) > 1:
        # More data than asked, which the byte count and the length both cover.
        if pdu[0] in (0x03, 0x04):
            pdu[1] = (pdu[1] + extra) & 0xFF
        pdu += bytes(range(1, extra + 1))
    address = int(fault.get("address", unit)) & 0xFF
    body = bytes([address]) + bytes(pdu)
    if kind == "rtu":
        frame = bytearray(with_crc(body))
        if fault.get("bad_crc"):
            frame[-1] ^= 0x5A
    else:
        tid = (((header[0] << 8) | header[1]) + int(fault.get("transaction_delta", 0))) & 0xFFFF
        length = (len(body) + int(fault.get("length_delta", 0))) & 0xFFFF
        frame = bytearray([tid >> 8, tid & 0xFF, header[2], header[3], length >> 8, length & 0xFF])
        frame += body
    cut = int(fault.get("short", 0))
    if cut > 0:
        frame = frame[:max(0, len(frame) - cut)]
    if "keep" in fault:
        frame = frame[:max(0, int(fault["keep"]))]
    return bytes.fromhex(fault.get("junk", "")) + bytes(frame)


def chunks_of(answer, sizes):
    pieces = []
    rest = answer
    for size in sizes or []:
        if not rest:
            break
        pieces.append(rest[:int(size)])
        rest = rest[int(size):]
    if rest or not pieces:
        pieces.append(rest)
    return pieces


# ---- Transports --------------------------------------------------------------------------

# The kernel's receive time of a packet: the log then shows when a request reached
# the machine, not when this process next got the processor.
SO_TIMESTAMPNS = getattr(socket, "SO_TIMESTAMPNS", 35)


def stamp_arrivals(sock):
    try:
        sock.setsockopt(socket.SOL_SOCKET, SO_TIMESTAMPNS, 1)
    except OSError:
        pass


def recv_stamped(sock, size, now):
    """(data, peer, arrival on the simulator's clock) of one receive."""
    data, ancillary, _, peer = sock.recvmsg(size, socket.CMSG_SPACE(16))
    arrival = now()
    for level, kind, payload in ancillary:
        if level == socket.SOL_SOCKET and kind == SO_TIMESTAMPNS and len(payload) >= 16:
            sec, nsec = struct.unpack("qq", payload[:16])
            arrival -= max(0.0, time.time() - (sec + nsec / 1e9))
    return data, peer, arrival

class Request:
    def __init__(self, transport, t_first, t_end, frame, link):
        self.transport = transport
        self.t_first = t_first
        self.t_end = t_end
        self.frame = frame
        self.link = link


class TcpLink:
    def __init__(self, conn, number=0):
        self.conn = conn
        self.number = number

    def send(self, data):
        try:
            # All of a long answer waits in the system at once, as a device's output does
            # that it has written ahead of the reader.
            if len(data) > self.conn.getsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF) // 2:
                self.conn.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 2 * len(data))
            self.conn.sendall(data)
        except OSError:
            pass

    def drop(self):
        try:
            self.conn.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.conn.close()

    def byte_time(self):
        return 0.0


class UdpLink:
    number = 0

    def __init__(self, sock, peer):
        self.sock = sock
        self.peer = peer

    def send(self, data):
        try:
            self.sock.sendto(data, self.peer)
        except OSError:
            pass

    def drop(self):
        pass

    def byte_time(self):
        return 0.0


BAUD_BY_SPEED = {getattr(termios, "B%d" % b): b for b in (
    50, 75, 110, 134, 150, 200, 300, 600, 1200, 1800, 2400, 4800, 9600, 19200, 38400,
    57600, 115200, 230400, 460800, 500000, 576000, 921600, 1000000) if hasattr(termios, "B%d" % b)}


class PtyLink:
    """The master side of the pseudo-terminal; paces what it writes when asked to."""

    number = 0

    def __init__(self, master, slave, pace, baud):
        self.master = master
        self.slave = slave  # held open so that the line survives the program closing it
        self.pace = pace
        self.baud = baud

    def line_baud(self):
        if self.baud:
            return self.baud
        try:
            return BAUD_BY_SPEED.get(termios.tcgetattr(self.slave)[5], 9600)
        except termios.error:
            return 9600

    def byte_time(self):
        return 10.0 / self.line_baud() if self.pace else 0.0

    def send(self, data):
        step = self.byte_time()
        if step <= 0:
            os.write(self.master, data)
            return
        start = time.monotonic()
        sent = 0
        while sent < len(data):
            done = min(len(data), int((time.monotonic() - start) / step))
            if done > sent:
                os.write(self.master, data[sent:done])
                sent = done
            else:
                time.sleep(max(0.0, min(0.001, start + (sent + 1) * step - time.monotonic())))

    def drop(self):
        pass


class ConnectionSlots:
    """The TCP connections a device serves at once, and when a closed one's slot is free.

    limit 0 serves any number. A connection counts as held until its peer's close or
    reset has reached the simulator: a connect is judged after looking at the held ones
    once more, so that a close the program made before its next connect frees the slot
    however late the reading thread notices it.
    """

    def __init__(self, limit=0, free_after=0.0, clock=time.monotonic):
        self.limit = limit
        self.free_after = free_after
        self.clock = clock
        self.lock = threading.Condition()
        self.held = {}  # number -> socket, while the connection is open
        self.free_at = 0.0
        self.accepted = 0
        self.refused = 0
        self.listening = True  # set by the serving thread as it closes and reopens

    @staticmethod
    def peer_closed(conn):
        """The peer closed or reset it, also with requests still unread before the close."""
        try:
            poller = select.poll()
            poller.register(conn, select.POLLIN | getattr(select, "POLLRDHUP", 0x2000))
            events = poller.poll(0)
        except (OSError, ValueError):
            return True
        return any(flags & (select.POLLHUP | select.POLLERR | select.POLLNVAL |
                            getattr(select, "POLLRDHUP", 0x2000)) for _, flags in events)

    def _settle(self):
        for number, conn in list(self.held.items()):
            if self.peer_closed(conn):
                self._release(number)

    def _release(self, number):
        if self.held.pop(number, None) is not None:
            self.free_at = max(self.free_at, self.clock() + self.free_after)
            self.lock.notify_all()

    def _full(self):
        return self.limit > 0 and (len(self.held) >= self.limit or self.clock() < self.free_at)

    def admit(self, conn, grace=0.05):
        """The new connection's number, or 0 when it is refused.

        A close and the connect behind it may reach the simulator out of order when the
        system hands them to different processors: a held slot gets a moment to show its
        close before the connect is refused.
        """
        with self.lock:
            self._settle()
            deadline = time.monotonic() + grace
            while len(self.held) >= self.limit > 0 and time.monotonic() < deadline:
                self.lock.wait(0.005)
                self._settle()
            if self._full():
                self.refused += 1
                return 0
            self.accepted += 1
            self.held[self.accepted] = conn
            return self.accepted

    def release(self, number):
        with self.lock:
            self._release(number)

    def listening_wanted(self):
        """Whether the listener should be open; waits a little while it should not.

        It closes while a closed connection's slot is not yet free, and while the slots
        are held by a device that frees them late; a slot freed at once keeps it open,
        so that a connect right behind a close is never refused for the reading thread
        being late, and a connect while the slots are held is reset instead.
        """
        with self.lock:
            self._settle()
            now = self.clock()
            held = self.limit > 0 and len(self.held) >= self.limit
            if now >= self.free_at and not (held and self.free_after > 0):
                return True
            wait = self.free_at - now if now < self.free_at else 0.02
            self.lock.wait(min(0.02, max(0.001, wait)))
            return False

    def state(self):
        with self.lock:
            self._settle()
            return {"accepted": self.accepted, "refused": self.refused,
                    "open": len(self.held), "free": self.listening and not self._full()}

    def set_listening(self, listening):
        with self.lock:
            self.listening = listening


def refuse(conn):
    """Resets a connection the system accepted for a device with no slot left."""
    try:
        conn.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    except OSError:
        pass
    conn.close()


# ---- Simulator ---------------------------------------------------------------------------

class Simulator:
    def __init__(self, model, unit=1, slots=None):
        self.model = model
        self.unit = unit
        self.slots = slots or ConnectionSlots()
        self.faults = FaultQueue()
        self.requests = queue.Queue()
        self.lock = threading.Lock()  # guards the model and the log
        self.log = []
        self.busy = 0
        self.idle = threading.Condition(self.lock)
        self.epoch = time.monotonic()
        self.out_lock = threading.Lock()

    def now(self):
        return time.monotonic() - self.epoch

    def max_tcp_frame(self):
        """Longest request frame: 260 bytes, or a 0x10 write of the model's MAX_WRITE."""
        return max(260, 13 + 2 * getattr(self.model, "MAX_WRITE", 0))

    # Request processing ----------------------------------------------------------------
    def submit(self, request):
        with self.lock:
            self.busy += 1
        self.requests.put(request)

    def worker(self):
        while True:
            request = self.requests.get()
            try:
                self.process(request)
            finally:
                with self.lock:
                    self.busy -= 1
                    self.idle.notify_all()

    def process(self, request):
        kind = "rtu" if request.transport == "rtu" else "tcp"
        header, unit, function, data, note = split_request(kind, request.frame)
        entry = {"transport": request.transport, "t": request.t_first, "t_end": request.t_end,
                 "request": request.frame.hex(), "answer": "", "t_answer": None,
                 "t_answer_end": None, "fault": {}, "note": note, "conn": request.link.number}
        if note is None and kind == "rtu" and unit != self.unit:
            note = entry["note"] = "other unit"
        fault = self.faults.next() if note is None else {}
        entry["fault"] = fault
        with self.lock:
            entry["seq"] = len(self.log)
            self.log.append(entry)
        if note is not None or fault.get("silent"):
            return
        if fault.get("drop"):
            request.link.drop()
            return
        step = request.link.byte_time()
        if step > 0:
            # On a real line the request is only complete after its wire time and the
            # silent interval of 3.5 characters (1.75 ms above 19200 baud).
            silence = 3.5 * step if step > 10.0 / 19200 else 0.00175
            self.sleep_until(request.t_first + len(request.frame) * step + silence)
        if "exception" in fault:
            response = exception_answer(function, int(fault["exception"]))
        else:
            with self.lock:
                try:
                    response = self.model.handle(function, bytes(data))
                except Exception as e:  # a model fault must not stop the simulator
                    print("vornasim: model failed: %r" % e, file=sys.stderr)
                    response = exception_answer(function, DEVICE_FAILURE)
        if response is None:
            entry["note"] = "model silent"
            return
        answer = build_answer(kind, header, unit, response, fault)
        time.sleep(max(0.0, float(fault.get("delay", 0)) / 1000.0))
        entry["t_answer"] = self.now()
        if "flood" in fault:
            answer = b"\xff" * int(fault["flood"])
            entry["flooded"] = len(answer)
        else:
            entry["answer"] = answer.hex()
        pieces = chunks_of(answer, fault.get("chunks"))
        entry["t_pieces"] = []
        for i, piece in enumerate(pieces):
            if i and i == len(pieces) - 1 and "rest_after_next" in fault:
                self.wait_for_next_request()
                time.sleep(max(0.0, float(fault["rest_after_next"]) / 1000.0))
            elif i:
                time.sleep(max(0.0, float(fault.get("gap", 0)) / 1000.0))
            entry["t_pieces"].append(self.now())
            request.link.send(piece)
        entry["t_answer_end"] = self.now()
        if "twice" in fault:
            # The same answer again, as a device that repeats itself sends it.
            time.sleep(max(0.0, float(fault["twice"]) / 1000.0))
            entry["t_twice"] = self.now()
            request.link.send(answer)

    def wait_for_next_request(self):
        deadline = time.monotonic() + NEXT_REQUEST_WAIT
        while self.requests.empty() and time.monotonic() < deadline:
            time.sleep(0.001)

    def sleep_until(self, t):
        delay = t - self.now()
        if delay > 0:
            time.sleep(delay)

    def wait_idle(self, limit=5.0):
        deadline = time.monotonic() + limit
        with self.lock:
            while self.busy and time.monotonic() < deadline:
                self.idle.wait(max(0.0, deadline - time.monotonic()))

    # Transports ------------------------------------------------------------------------
    def serve_tcp(self, server, address=None):
        while True:
            if self.slots.limit > 0:
                # A device with no slot left takes no connect: the system refuses it.
                if not self.slots.listening_wanted():
                    if server is not None:
                        self.slots.set_listening(False)
                        server.close()
                        server = None
                    continue
                if server is None:
                    try:
                        server = bind("tcp", address)
                    except OSError:
                        time.sleep(0.01)
                        continue
                    self.slots.set_listening(True)
                if not select.select([server], [], [], 0.02)[0]:
                    continue
            conn, _ = server.accept()
            number = self.slots.admit(conn)
            if not number:
                refuse(conn)
                continue
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            stamp_arrivals(conn)
            threading.Thread(target=self.tcp_client, args=(conn, number), daemon=True).start()

    def tcp_client(self, conn, number=0):
        link = TcpLink(conn, number)
        try:
            self.read_requests(conn, link)
        finally:
            self.slots.release(number)
            try:
                conn.close()
            except OSError:
                pass

    def read_requests(self, conn, link):
        buf = bytearray()
        first = None
        try:
            while True:
                data, _, now = recv_stamped(conn, 4096, self.now)
                if not data:
                    return
                if not buf:
                    first = now
                buf.extend(data)
                while len(buf) >= 6:
                    size = 6 + ((buf[4] << 8) | buf[5])
                    if size < 8 or size > self.max_tcp_frame():
                        # No frame can be found again in a stream with a broken header.
                        self.submit(Request("tcp", first, now, bytes(buf), link))
                        buf.clear()
                        break
                    if len(buf) < size:
                        break
                    self.submit(Request("tcp", first, now, bytes(buf[:size]), link))
                    del buf[:size]
                    first = now
        except OSError:
            return

    def serve_udp(self, sock):
        stamp_arrivals(sock)
        while True:
            data, peer, now = recv_stamped(sock, 65536, self.now)
            self.submit(Request("udp", now, now, data, UdpLink(sock, peer)))

    def serve_pty(self, link):
        framer = RtuFramer()
        while True:
            ready, _, _ = select.select([link.master], [], [], 0.01)
            now = self.now()
            if ready:
                try:
                    data = os.read(link.master, 4096)
                except OSError:
                    time.sleep(0.01)
                    continue
                for first, end, frame in framer.feed(data, now):
                    self.submit(Request("rtu", first, end, frame, link))
            pending = framer.idle(now)
            if pending:
                self.submit(Request("rtu", pending[0], pending[1], pending[2], link))

    # Control channel -------------------------------------------------------------------
    def reply(self, message):
        with self.out_lock:
            sys.stdout.write(json.dumps(message) + "\n")
            sys.stdout.flush()

    def command(self, command):
        cmd = command.get("cmd")
        if cmd == "ping":
            return {}
        if cmd == "faults":
            self.faults.set(command.get("queue"), command.get("default"))
            return {}
        if cmd == "log":
            self.wait_idle()
            with self.lock:
                log = [dict(e) for e in self.log]
                if command.get("clear"):
                    self.log = []
            return {"log": log}
        if cmd == "connections":
            return self.slots.state()
        if cmd == "clear_log":
            self.wait_idle()
            with self.lock:
                self.log = []
            return {}
        with self.lock:
            return self.model.control(command) or {}

    def control_loop(self, stream):
        for line in stream:
            line = line.strip()
            if not line:
                continue
            try:
                command = json.loads(line)
                if not isinstance(command, dict):
                    raise ValueError("a command is a JSON object")
            except ValueError as e:
                self.reply({"ok": False, "error": "bad command: %s" % e})
                continue
            if command.get("cmd") == "stop":
                self.reply(self.tagged(command, {"ok": True}))
                return
            try:
                result = dict(self.command(command))
                result["ok"] = True
            except KeyError:
                result = {"ok": False, "error": "unknown command %r" % command.get("cmd")}
            except (ValueError, TypeError) as e:
                result = {"ok": False, "error": str(e)}
            self.reply(self.tagged(command, result))

    @staticmethod
    def tagged(command, result):
        if "id" in command:
            result["id"] = command["id"]
        return result


def open_pty():
    master, slave = os.openpty()
    tty.setraw(slave)
    tty.setraw(master)
    return master, slave


def bind(kind, address):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM if kind == "tcp" else socket.SOCK_DGRAM)
    if kind == "tcp":
        # Lets a new simulator take the address while old connections sit in TIME_WAIT;
        # a second live listener on the same address is still refused.
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    sock.bind((address, MODBUS_PORT))
    if kind == "tcp":
        sock.listen(8)
    return sock


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Modbus slave standing in for a Vorna device.",
                                     epilog=README_CONTROL,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--address", help="IPv4 loopback address for TCP and UDP (port 502)")
    parser.add_argument("--tcp", action="store_true", help="serve Modbus TCP over TCP")
    parser.add_argument("--udp", action="store_true", help="serve Modbus TCP over UDP")
    parser.add_argument("--pty", action="store_true", help="serve Modbus RTU on a pseudo-terminal")
    parser.add_argument("--pace", action="store_true", help="pace serial answers at the line speed")
    parser.add_argument("--baud", type=int, default=0,
                        help="line speed for pacing (default: the speed the program set)")
    parser.add_argument("--unit", type=int, default=1, help="RTU slave address (default 1)")
    parser.add_argument("--slots", type=int, default=0,
                        help="TCP connections served at once (default 0: any number)")
    parser.add_argument("--slot-free-ms", type=int, default=0,
                        help="with --slots: a closed connection's slot is free this long "
                             "after the close (default 0)")
    parser.add_argument("--model", default="registers", help="'registers' or MODULE:FACTORY")
    parser.add_argument("--model-option", action="append", default=[], metavar="KEY=VALUE")
    args = parser.parse_args(argv)
    if (args.tcp or args.udp) and not args.address:
        parser.error("--tcp and --udp need --address")
    if not (args.tcp or args.udp or args.pty):
        parser.error("choose at least one of --tcp, --udp, --pty")
    if args.slots < 0 or args.slot_free_ms < 0:
        parser.error("--slots and --slot-free-ms take no negative values")
    if args.address:
        require_loopback(args.address)
    return args


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    options = dict(item.partition("=")[::2] for item in args.model_option)
    slots = ConnectionSlots(args.slots, args.slot_free_ms / 1000.0)
    sim = Simulator(load_model(args.model, options), args.unit, slots)
    ready = {"event": "ready", "pid": os.getpid()}
    threads = []
    try:
        for kind, enabled, serve in (("tcp", args.tcp, sim.serve_tcp), ("udp", args.udp, sim.serve_udp)):
            if enabled:
                threads.append((serve, bind(kind, args.address)))
                ready[kind] = "%s:%d" % (args.address, MODBUS_PORT)
    except OSError as e:
        sim.reply({"event": "error", "error": "bind %s:%d: %s" % (args.address, MODBUS_PORT, e.strerror)})
        return 2
    if args.pty:
        master, slave = open_pty()
        threads.append((sim.serve_pty, PtyLink(master, slave, args.pace, args.baud)))
        ready["pty"] = os.ttyname(slave)
    threading.Thread(target=sim.worker, daemon=True).start()
    for serve, arg in threads:
        extra = (args.address,) if serve == sim.serve_tcp else ()
        threading.Thread(target=serve, args=(arg,) + extra, daemon=True).start()
    sim.reply(ready)
    sim.control_loop(sys.stdin)
    sys.stdout.flush()
    os._exit(0)  # the serving threads block in accept/recv; the process just ends


if __name__ == "__main__":
    # Device models import this module as "vornasim": let them share this very one,
    # with its classes, instead of a second copy.
    sys.modules.setdefault("vornasim", sys.modules[__name__])
    sys.exit(main())
