"""Checks of the device simulator's own parts, and of the process end to end."""

import json
import os
import socket
import subprocess
import sys
import time
import tty
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vornasim  # noqa: E402

SIMULATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vornasim.py")


class CrcTest(unittest.TestCase):
    def test_known_vector(self):
        self.assertEqual(vornasim.crc16(bytes.fromhex("010300000001")), 0x0A84)

    def test_frame_with_its_crc_checks_to_zero(self):
        self.assertEqual(vornasim.crc16(vornasim.with_crc(b"\x11\x22\x33")), 0)


class RegisterModelTest(unittest.TestCase):
    def setUp(self):
        self.model = vornasim.RegisterModel()
        self.model.holding[10:13] = [0x1234, 0xABCD, 7]

    def test_read_holding(self):
        self.assertEqual(self.model.handle(3, bytes.fromhex("000a0002")),
                         (3, bytes.fromhex("041234abcd")))

    def test_read_input_is_its_own_table(self):
        self.model.input[0] = 9
        self.assertEqual(self.model.handle(4, bytes.fromhex("00000001")), (4, b"\x02\x00\x09"))

    def test_write_then_read(self):
        self.assertEqual(self.model.handle(0x10, bytes.fromhex("0100000204aaaabbbb")),
                         (0x10, bytes.fromhex("01000002")))
        self.assertEqual(self.model.holding[0x100:0x102], [0xAAAA, 0xBBBB])

    def test_exceptions(self):
        cases = {
            "unknown function": (0x2B, b"", 1),
            "count zero": (3, bytes.fromhex("00000000"), 3),
            "count above 125": (3, bytes.fromhex("0000007e"), 3),
            "range past the end": (3, bytes.fromhex("ffff0002"), 2),
            "byte count mismatch": (0x10, bytes.fromhex("0000000103aaaa"), 3),
        }
        for name, (function, data, code) in cases.items():
            with self.subTest(name):
                self.assertEqual(self.model.handle(function, data), (function | 0x80, bytes([code])))

    def test_report_slave_id(self):
        self.model.control({"cmd": "slave_id", "hex": "010203"})
        self.assertEqual(self.model.handle(0x11, b""), (0x11, bytes.fromhex("03010203")))

    def test_control_set_and_get(self):
        self.model.control({"cmd": "set", "start": 5, "hex": "00010002"})
        self.assertEqual(self.model.control({"cmd": "get", "start": 5, "count": 2}),
                         {"values": [1, 2]})
        with self.assertRaises(KeyError):
            self.model.control({"cmd": "nonsense"})


class AnswerTest(unittest.TestCase):
    RESPONSE = (3, bytes.fromhex("020005"))
    HEADER = bytes.fromhex("000700000006")

    def rtu(self, **fault):
        return vornasim.build_answer("rtu", None, 1, self.RESPONSE, fault)

    def tcp(self, **fault):
        return vornasim.build_answer("tcp", self.HEADER, 1, self.RESPONSE, fault)

    def test_plain_frames(self):
        self.assertEqual(self.rtu(), vornasim.with_crc(bytes.fromhex("0103020005")))
        self.assertEqual(self.tcp(), bytes.fromhex("0007000000050103020005"))

    def test_faults_alter_the_frame(self):
        self.assertNotEqual(vornasim.crc16(self.rtu(bad_crc=True)), 0)
        self.assertEqual(self.rtu(address=9)[0], 9)
        self.assertEqual(self.rtu(function=4)[1], 4)
        self.assertEqual(self.rtu(byte_count=7)[2], 7)
        self.assertEqual(len(self.rtu(short=2)), 5)
        self.assertEqual(self.rtu(junk="ffee")[:2], b"\xff\xee")
        self.assertEqual(self.tcp(transaction_delta=1)[:2], b"\x00\x08")
        self.assertEqual(self.tcp(length_delta=-1)[4:6], b"\x00\x04")
        self.assertEqual(self.tcp(pdu="8302")[6:], bytes.fromhex("018302"))
        self.assertEqual(self.tcp(answer_hex="0102"), b"\x01\x02")
        self.assertEqual(self.tcp(keep=6), bytes.fromhex("000700000005"))
        # Two bytes more of data, which the byte count and the length cover.
        self.assertEqual(self.tcp(extra=2), bytes.fromhex("00070000000701030400050102"))

    def test_chunks_keep_every_byte(self):
        self.assertEqual(vornasim.chunks_of(b"abcdefg", [2, 3]), [b"ab", b"cde", b"fg"])
        self.assertEqual(vornasim.chunks_of(b"abc", [5]), [b"abc"])
        self.assertEqual(vornasim.chunks_of(b"abc", None), [b"abc"])


class FaultQueueTest(unittest.TestCase):
    def test_count_and_default(self):
        faults = vornasim.FaultQueue()
        faults.set([{"silent": True, "count": 2}, {"delay": 5}], {"exception": 2})
        self.assertEqual([faults.next() for _ in range(4)],
                         [{"silent": True}, {"silent": True}, {"delay": 5}, {"exception": 2}])


class RtuFramerTest(unittest.TestCase):
    def test_frames_are_cut_by_their_function(self):
        read = vornasim.with_crc(bytes.fromhex("010300000001"))
        write = vornasim.with_crc(bytes.fromhex("0110000000010200ff"))
        framer = vornasim.RtuFramer()
        frames = framer.feed(read + write[:5], 1.0)
        self.assertEqual([f[2] for f in frames], [read])
        self.assertEqual([f[2] for f in framer.feed(write[5:], 1.1)], [write])

    def test_unknown_bytes_are_dropped_after_silence(self):
        framer = vornasim.RtuFramer(silence=0.05)
        self.assertEqual(framer.feed(b"\x01\x55\x00", 1.0), [])
        self.assertIsNone(framer.idle(1.01))
        self.assertEqual(framer.idle(1.1)[2], b"\x01\x55\x00")
        self.assertEqual(framer.buf, bytearray())


class ConnectionSlotsTest(unittest.TestCase):
    """The slots judged on socket pairs and a clock of the test's own."""

    def setUp(self):
        self.time = 10.0
        self.pairs = []

    def tearDown(self):
        for pair in self.pairs:
            for end in pair:
                end.close()

    def connection(self):
        pair = socket.socketpair()
        self.pairs.append(pair)
        return pair  # the device's end, the program's end

    def test_any_number_without_a_limit(self):
        slots = vornasim.ConnectionSlots()
        self.assertEqual([slots.admit(self.connection()[0]) for _ in range(3)], [1, 2, 3])

    def test_one_slot_is_free_right_behind_the_peer_s_close(self):
        slots = vornasim.ConnectionSlots(1, 0.0, lambda: self.time)
        held, program = self.connection()
        self.assertEqual(slots.admit(held), 1)
        # Unread requests keep it held; only the close frees it.
        program.sendall(b"\x00\x01")
        self.assertEqual(slots.admit(self.connection()[0]), 0)
        self.assertFalse(slots.state()["free"])
        program.close()
        # Before the reading thread has noticed the close.
        self.assertEqual(slots.admit(self.connection()[0]), 2)
        self.assertEqual(slots.state(), {"accepted": 2, "refused": 1, "open": 1, "free": False})

    def test_slot_freed_late(self):
        slots = vornasim.ConnectionSlots(1, 0.3, lambda: self.time)
        held, _ = self.connection()
        self.assertEqual(slots.admit(held), 1)
        slots.release(1)
        self.time += 0.29
        self.assertEqual(slots.admit(self.connection()[0]), 0)
        self.time += 0.02
        self.assertTrue(slots.state()["free"])
        self.assertEqual(slots.admit(self.connection()[0]), 2)


class LoopbackOnlyTest(unittest.TestCase):
    def test_other_addresses_are_refused(self):
        for address in ("10.0.0.1", "192.168.1.10", "0.0.0.0", "::1", "localhost"):
            with self.subTest(address), self.assertRaises(SystemExit):
                vornasim.require_loopback(address)

    def test_loopback_is_accepted(self):
        self.assertEqual(vornasim.require_loopback("127.0.0.9"), "127.0.0.9")


class SimulatorProcess(unittest.TestCase):
    """The simulator as the tests of the program run it: a child process on loopback."""

    EXTRA = []

    def setUp(self):
        self.proc = None
        for attempt in range(20):
            self.address = "127.0.0.%d" % (2 + (os.getpid() * 17 + attempt * 11) % 253)
            proc = subprocess.Popen([sys.executable, SIMULATOR, "--address", self.address,
                                     "--tcp", "--udp", "--pty"] + self.EXTRA,
                                    stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            ready = json.loads(proc.stdout.readline())
            if ready.get("event") == "ready":
                self.proc, self.ready = proc, ready
                break
            proc.wait()
        self.assertIsNotNone(self.proc, "no free loopback address")
        self.next_id = 1

    def tearDown(self):
        self.command({"cmd": "stop"})
        self.proc.wait(5)
        self.proc.stdin.close()
        self.proc.stdout.close()

    def command(self, cmd):
        cmd = dict(cmd, id=self.next_id)
        self.next_id += 1
        self.proc.stdin.write(json.dumps(cmd) + "\n")
        self.proc.stdin.flush()
        return json.loads(self.proc.stdout.readline())


class ProcessTest(SimulatorProcess):
    """What the simulator does on each of its transports."""

    def test_tcp_udp_and_pty_answer_and_are_logged(self):
        self.assertTrue(self.command({"cmd": "set", "start": 0, "values": [0x0102, 0x0304]})["ok"])
        with socket.create_connection((self.address, 502), timeout=5) as tcp:
            tcp.sendall(bytes.fromhex("000100000006010300000002"))
            self.assertEqual(tcp.recv(100), bytes.fromhex("00010000000701030401020304"))
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as udp:
            udp.settimeout(5)
            udp.sendto(bytes.fromhex("000200000006010300010001"), (self.address, 502))
            self.assertEqual(udp.recv(100), bytes.fromhex("0002000000050103020304"))
        fd = os.open(self.ready["pty"], os.O_RDWR | os.O_NOCTTY)
        try:
            tty.setraw(fd)
            os.write(fd, vornasim.with_crc(bytes.fromhex("010300000001")))
            answer = b""
            deadline = time.monotonic() + 5
            while len(answer) < 7 and time.monotonic() < deadline:
                answer += os.read(fd, 100)
        finally:
            os.close(fd)
        self.assertEqual(answer, vornasim.with_crc(bytes.fromhex("0103020102")))
        log = self.command({"cmd": "log"})["log"]
        self.assertEqual([e["transport"] for e in log], ["tcp", "udp", "rtu"])
        self.assertEqual(log[2]["answer"], answer.hex())

    def test_fault_applies_to_its_request_only(self):
        self.command({"cmd": "faults", "queue": [{"exception": 6}]})
        with socket.create_connection((self.address, 502), timeout=5) as tcp:
            tcp.sendall(bytes.fromhex("000100000006010300000001"))
            self.assertEqual(tcp.recv(100), bytes.fromhex("000100000003018306"))
            tcp.sendall(bytes.fromhex("000200000006010300000001"))
            self.assertEqual(tcp.recv(100), bytes.fromhex("00020000000501030200 00".replace(" ", "")))

    def test_delayed_answer_holds_back_the_next(self):
        # The device answers one request at a time: a request sent while an answer is
        # delayed is answered after it, as a retry is after a late answer.
        self.command({"cmd": "faults", "queue": [{"delay": 150}, {}, {"delay": 150}, {}]})
        read = "00000006010300000001"
        with socket.create_connection((self.address, 502), timeout=5) as tcp:
            tcp.sendall(bytes.fromhex("0001" + read))
            tcp.sendall(bytes.fromhex("0002" + read))
            stream = b""
            while len(stream) < 22:
                stream += tcp.recv(100)
        self.assertEqual((stream[0:2], stream[11:13]), (b"\x00\x01", b"\x00\x02"))
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as udp:
            udp.settimeout(5)
            udp.sendto(bytes.fromhex("0003" + read), (self.address, 502))
            udp.sendto(bytes.fromhex("0004" + read), (self.address, 502))
            self.assertEqual([udp.recv(100)[:2] for _ in range(2)], [b"\x00\x03", b"\x00\x04"])
        log = self.command({"cmd": "log"})["log"]
        for late, behind in ((0, 1), (2, 3)):
            self.assertLess(log[behind]["t"], log[late]["t_answer"])
            self.assertGreaterEqual(log[behind]["t_answer"], log[late]["t_answer_end"])

    def test_rest_of_an_answer_waits_for_the_next_request(self):
        self.command({"cmd": "faults", "queue": [{"chunks": [3], "rest_after_next": 50}]})
        read = "00000006010300000001"
        with socket.create_connection((self.address, 502), timeout=5) as tcp:
            tcp.sendall(bytes.fromhex("0001" + read))
            self.assertEqual(tcp.recv(100), bytes.fromhex("000100"))
            tcp.settimeout(0.3)
            with self.assertRaises(socket.timeout):
                tcp.recv(100)
            tcp.settimeout(5)
            tcp.sendall(bytes.fromhex("0002" + read))
            stream = b""
            while len(stream) < 19:
                stream += tcp.recv(100)
        self.assertEqual(stream, bytes.fromhex("0000050103020000" "0002000000050103020000"))
        log = self.command({"cmd": "log"})["log"]
        first, rest = log[0]["t_pieces"]
        self.assertLess(first, log[1]["t"])
        self.assertGreaterEqual(rest - log[1]["t"], 0.05)
        self.assertLess(log[1]["t"], rest)

    def test_flood_is_handed_over_at_once(self):
        self.command({"cmd": "faults", "queue": [{"flood": 1 << 20}]})
        read = "00000006010300000001"
        with socket.create_connection((self.address, 502), timeout=5) as tcp:
            tcp.sendall(bytes.fromhex("0001" + read))
            # The simulator is done with the junk before any of it is read.
            log = []
            deadline = time.monotonic() + 5
            while not log and time.monotonic() < deadline:
                log = self.command({"cmd": "log"})["log"]
            entry = log[0]
            self.assertEqual((entry["flooded"], entry["answer"]), (1 << 20, ""))
            self.assertIsNotNone(entry["t_answer_end"])
            junk = b""
            while len(junk) < 1 << 20:
                junk += tcp.recv(65536)
            self.assertEqual((len(junk), set(junk)), (1 << 20, {0xff}))
            tcp.sendall(bytes.fromhex("0002" + read))
            self.assertEqual(tcp.recv(100), bytes.fromhex("0002000000050103020000"))

    def test_bad_commands_are_answered(self):
        self.assertFalse(self.command({"cmd": "no such"})["ok"])
        self.assertFalse(self.command({"cmd": "set", "table": "coils"})["ok"])

    def test_answer_sent_twice(self):
        self.command({"cmd": "faults", "queue": [{"twice": 50}]})
        answer = bytes.fromhex("0001000000050103020000")
        with socket.create_connection((self.address, 502), timeout=5) as tcp:
            tcp.sendall(bytes.fromhex("000100000006010300000001"))
            stream = b""
            while len(stream) < 2 * len(answer):
                stream += tcp.recv(100)
        self.assertEqual(stream, answer + answer)
        entry = self.command({"cmd": "log"})["log"][0]
        self.assertEqual(entry["answer"], answer.hex())
        self.assertGreaterEqual(entry["t_twice"] - entry["t_answer_end"], 0.05)

    def test_log_tells_each_request_s_connection(self):
        read = "00000006010300000001"
        for _ in range(2):
            with socket.create_connection((self.address, 502), timeout=5) as tcp:
                tcp.sendall(bytes.fromhex("0001" + read))
                tcp.recv(100)
        with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as udp:
            udp.settimeout(5)
            udp.sendto(bytes.fromhex("0002" + read), (self.address, 502))
            udp.recv(100)
        self.assertEqual([e["conn"] for e in self.command({"cmd": "log"})["log"]], [1, 2, 0])
        state = self.command({"cmd": "connections"})
        self.assertEqual((state["accepted"], state["refused"], state["free"]), (2, 0, True))


class OneSlotProcessTest(SimulatorProcess):
    """A device of one connection slot, freed as soon as its connection closes."""

    EXTRA = ["--slots", "1"]
    READ = bytes.fromhex("000100000006010300000001")
    ANSWER = bytes.fromhex("0001000000050103020000")

    def served(self, tcp):
        tcp.sendall(self.READ)
        return tcp.recv(100) == self.ANSWER

    def test_second_connect_is_refused_while_the_first_is_held(self):
        with socket.create_connection((self.address, 502), timeout=5) as first:
            self.assertTrue(self.served(first))
            with self.assertRaises(OSError):
                with socket.create_connection((self.address, 502), timeout=5) as second:
                    second.sendall(self.READ)
                    if not second.recv(100):
                        raise ConnectionResetError("closed")
            self.assertTrue(self.served(first))
        log = self.command({"cmd": "log"})["log"]
        self.assertEqual([e["conn"] for e in log], [1, 1])

    def test_connect_right_behind_a_close_is_served(self):
        for _ in range(20):
            with socket.create_connection((self.address, 502), timeout=5) as tcp:
                self.assertTrue(self.served(tcp))
        state = self.command({"cmd": "connections"})
        self.assertEqual((state["accepted"], state["refused"]), (20, 0))


class SlowSlotProcessTest(OneSlotProcessTest):
    """One slot, free only 300 ms after its connection closed."""

    EXTRA = ["--slots", "1", "--slot-free-ms", "300"]

    def test_slot_is_free_only_after_its_time(self):
        with socket.create_connection((self.address, 502), timeout=5) as tcp:
            self.assertTrue(self.served(tcp))
        closed = time.monotonic()
        # The listener closes once the close has reached the simulator, and stays closed
        # until the slot is free.
        refused = False
        while not refused and not self.command({"cmd": "connections"})["free"]:
            try:
                socket.create_connection((self.address, 502), timeout=5).close()
            except (ConnectionRefusedError, ConnectionResetError):
                # Refused by the closed listener, or reset by the simulator when the connect
                # came before the listener closed.
                refused = True
            time.sleep(0.005)
        self.assertTrue(refused)
        while not self.command({"cmd": "connections"})["free"]:
            time.sleep(0.005)
        self.assertGreaterEqual(time.monotonic() - closed, 0.3)
        with socket.create_connection((self.address, 502), timeout=5) as tcp:
            self.assertTrue(self.served(tcp))

    test_connect_right_behind_a_close_is_served = None


class PacedProcessTest(SimulatorProcess):
    EXTRA = ["--pace", "--baud", "9600"]

    def test_serial_answer_takes_its_wire_time(self):
        fd = os.open(self.ready["pty"], os.O_RDWR | os.O_NOCTTY)
        try:
            tty.setraw(fd)
            os.write(fd, vornasim.with_crc(bytes.fromhex("01030000007d")))
            answer = b""
            deadline = time.monotonic() + 5
            while len(answer) < 255 and time.monotonic() < deadline:
                answer += os.read(fd, 300)
        finally:
            os.close(fd)
        self.assertEqual(len(answer), 255)
        entry = self.command({"cmd": "log"})["log"][0]
        # Ten bit times per byte: the answer is not sent faster than the line could carry it,
        # and the request only counts as received after its own wire time.
        self.assertGreaterEqual(entry["t_answer_end"] - entry["t_answer"], 254 * 10 / 9600)
        self.assertGreaterEqual(entry["t_answer"] - entry["t"], 8 * 10 / 9600)


if __name__ == "__main__":
    unittest.main()
