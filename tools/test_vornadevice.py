#!/usr/bin/env python3
"""Checks of the Vorna device models, driven through their Modbus handler."""

import struct
import unittest

import vornadevice as vd


def read(device, start, count):
    function, data = device.handle(0x03, bytes([start >> 8, start & 0xFF, count >> 8, count & 0xFF]))
    if function & 0x80:
        return data[0]
    assert data[0] == 2 * count
    return bytes(data[1:])


def write(device, start, payload):
    if len(payload) % 2:
        payload += b"\0"
    count = len(payload) // 2
    pdu = bytes([start >> 8, start & 0xFF, count >> 8, count & 0xFF, 2 * count]) + payload
    function, data = device.handle(0x10, pdu)
    return data[0] if function & 0x80 else None


def words(*values):
    return b"".join(struct.pack(">H", v) for v in values)


def entry(number, data):
    return bytes([number, len(data)]) + data


class Vorna3Fields(unittest.TestCase):
    def setUp(self):
        self.device = vd.Vorna3({})

    def test_identification_and_signature(self):
        self.device.signature = 0x11223344
        data = read(self.device, vd.REG_IDENT, 6)
        self.assertEqual(data[0] | data[1] << 8, 0x0107)  # firmware, low byte first
        self.assertEqual(data[2], 3)
        self.assertEqual(data[4] << 8 | data[5], 1234)
        self.assertEqual(read(self.device, 0xEF04, 2), words(0x3344, 0x1122))

    def test_field_write_needs_configuration_mode(self):
        header = words(0, 1, 2, 16)
        name = b"Flow".ljust(16, b"\0")
        self.assertEqual(write(self.device, vd.REG_FIELD_HEADER, header + name), vd.DEVICE_FAILURE)
        self.assertIsNone(write(self.device, vd.REG_CONFIG_MODE, words(0)))
        self.assertIsNone(write(self.device, vd.REG_FIELD_HEADER, header + name))
        self.assertEqual(self.device.name(0, 1), "Flow")

    def test_field_request_and_read(self):
        self.device.config_mode = True
        write(self.device, vd.REG_FIELD_HEADER, words(1, 8, 7, 1) + b"\x05")
        self.assertIsNone(write(self.device, vd.REG_FIELD_HEADER, words(1, 8, 7, 1)))
        self.assertEqual(read(self.device, vd.REG_FIELD_DATA, 1), b"\x05\x00")
        self.assertEqual(read(self.device, vd.REG_FIELD_DATA, 2), vd.ILLEGAL_ADDRESS)

    def test_field_of_the_wrong_size_or_family_is_refused(self):
        self.device.config_mode = True
        self.assertEqual(write(self.device, vd.REG_FIELD_HEADER, words(0, 1, 2, 32)), vd.ILLEGAL_VALUE)
        self.assertEqual(write(self.device, vd.REG_FIELD_HEADER, words(0, 1, 19, 4)), vd.ILLEGAL_VALUE)
        self.assertEqual(write(self.device, vd.REG_FIELD_HEADER, words(0, 33, 1, 1)), vd.ILLEGAL_VALUE)

    def test_commands_end_configuration_mode(self):
        self.device.config_mode = True
        for number in (0, 8, 16):
            self.assertIsNone(write(self.device, vd.REG_FIELD_HEADER, words(112, 1, number, 1) + b"\0"))
        self.assertEqual(self.device.commands, [[112, 1, 0], [112, 1, 8], [112, 1, 16]])
        self.assertFalse(self.device.config_mode)

    def test_counts_above_the_tables_are_refused(self):
        self.assertEqual(write(self.device, vd.REG_COUNTS, words(33, 0, 0, 0)), vd.ILLEGAL_VALUE)
        self.assertIsNone(write(self.device, vd.REG_COUNTS, words(32, 8, 16, 16)))
        self.assertEqual(read(self.device, vd.REG_COUNTS, 4), words(32, 8, 16, 16))

    def test_user_area(self):
        self.assertIsNone(write(self.device, vd.REG_USER_WORDS, words(0x0101, 0x0211)))
        self.assertIsNone(write(self.device, vd.REG_USER_COUNT, words(2)))
        self.assertEqual(read(self.device, vd.REG_USER_COUNT, 1), words(2))
        self.assertEqual(read(self.device, vd.REG_USER_WORDS, 2), words(0x0101, 0x0211))
        self.assertEqual(write(self.device, vd.REG_USER_COUNT, words(33)), vd.ILLEGAL_VALUE)


class Vorna4Images(unittest.TestCase):
    def setUp(self):
        self.device = vd.Vorna4({})

    def request(self, kind, record):
        self.assertIsNone(write(self.device, vd.REG_RECORD, words(kind, record)))
        size = struct.unpack(">H", read(self.device, vd.REG_BLOCK_SIZE, 1))[0]
        return read(self.device, vd.REG_IMAGE, 125)[:size]

    def test_fresh_record_image_carries_every_field(self):
        image = self.request(0, 1)
        self.assertEqual(len(image), 106)
        self.assertEqual(image[:3], b"\x01\x01\x00")
        self.assertEqual(image[-2:], b"\xff\x00")

    def test_image_round_trip(self):
        image = entry(1, b"\x04") + entry(2, "Расход".encode().ljust(32, b"\0")) + b"\xff\x00"
        self.assertIsNone(write(self.device, vd.REG_RECORD, words(0, 3) + image))
        self.assertEqual(self.device.name(0, 3), "Расход")
        self.assertEqual(self.request(0, 3)[:3], b"\x01\x01\x04")

    def test_odd_image_without_its_last_byte(self):
        image = entry(7, b"\x03") + b"\xff"
        self.assertIsNone(write(self.device, vd.REG_RECORD, words(1, 2) + image))
        self.assertEqual(self.device.records[(1, 2)][7], b"\x03")

    def test_entry_of_the_wrong_size_refuses_the_image(self):
        image = entry(1, b"\x04\x00") + b"\xff\x00"
        self.assertEqual(write(self.device, vd.REG_RECORD, words(0, 1) + image), vd.ILLEGAL_VALUE)
        self.assertNotIn((0, 1), self.device.records)

    def test_group_in_four_pieces(self):
        image = entry(1, struct.pack("<h", 15)) + entry(2, b"\x07\x00") + entry(3, b"\x01")
        for k in range(15):
            for j, size in enumerate(vd.SIGNAL_SIZES):
                image += entry(16 * (k + 1) + j, bytes([k]) * size)
        image += b"\xff\x00"
        self.assertEqual(len(image), 823)
        data = words(17, 2) + image + b"\0"
        for piece in range(4):
            chunk = data[250 * piece:250 * (piece + 1)]
            self.assertIsNone(write(self.device, vd.REG_RECORD + 125 * piece, chunk))
        self.assertEqual(self.device.group_count(1), 15)
        self.assertEqual(self.request(17, 2)[:11], image[:11])
        self.assertEqual(self.device._build_image(17, 2), image)

    def test_piece_out_of_order_is_refused(self):
        self.assertEqual(write(self.device, vd.REG_RECORD + 125, b"\x01\x02"), vd.DEVICE_FAILURE)

    def test_raw_image_and_block_size(self):
        self.device.control({"cmd": "device_image", "kind": 0, "record": 1, "hex": "0101", "block_size": 255})
        self.assertIsNone(write(self.device, vd.REG_RECORD, words(0, 1)))
        self.assertEqual(read(self.device, vd.REG_BLOCK_SIZE, 1), words(255))


class ServiceRegisters(unittest.TestCase):
    def setUp(self):
        self.device = vd.Vorna3({})

    def test_floats_low_register_first(self):
        self.device.control({"cmd": "device_set", "prim": [1.0]})
        self.assertEqual(read(self.device, vd.REG_PRIM_VALUES, 2), bytes([0, 0, 0x3F, 0x80]))

    def test_constant_write(self):
        self.assertIsNone(write(self.device, vd.REG_PRIM_VALUES + 62, bytes([0, 0, 0x40, 0x20])))
        self.assertEqual(self.device.prim[31], 2.5)

    def test_totals(self):
        self.device.control({"cmd": "device_set", "pipe_totals": [[], [], [0, 12.5]], "site_totals": [0, 0, 0, 7]})
        total = read(self.device, 542, 4)
        bits = sum(struct.unpack(">H", total[2 * i:2 * i + 2])[0] << (16 * i) for i in range(4))
        self.assertEqual(struct.unpack("<d", struct.pack("<Q", bits))[0], 12.5)
        self.assertNotEqual(read(self.device, 1044, 4), bytes(8))

    def test_clock_as_ole_date(self):
        self.device.time_form = 1
        ole = struct.pack("<d", 25569.0 + 1.0 / 24)
        regs = b"".join(ole[2 * i:2 * i + 2][::-1] for i in range(4))
        self.assertIsNone(write(self.device, vd.REG_CLOCK, regs))
        self.assertEqual(self.device.clock, 3600)
        self.assertEqual(read(self.device, vd.REG_CLOCK, 4), regs)

    def test_zone_word_is_signed(self):
        for zone, word in ((180, 180), (0, 0), (-60, 0xFFC4), (-720, 0xFD30)):
            self.device.control({"cmd": "device_set", "zone": zone})
            self.assertEqual(read(self.device, vd.REG_ZONE, 1), words(word))

    def test_press_config_check_byte(self):
        self.assertEqual(write(self.device, vd.REG_PRESS_CONFIG, bytes([29, 0])), vd.ILLEGAL_VALUE)
        before = self.device.signature
        self.assertIsNone(write(self.device, vd.REG_PRESS_CONFIG, bytes([29, 29 ^ 0x5A])))
        self.assertEqual(self.device.press_commands, [29])
        self.assertNotEqual(self.device.signature, before)

    def test_requests_of_no_registers_are_refused(self):
        cases = {
            "read of the control values": (0x03, bytes([0x18, 0x80, 0, 0])),
            "read of the user area": (0x03, bytes([0xE2, 0x00, 0, 0])),
            "write of the user area": (0x10, bytes([0xE2, 0x00, 0, 0, 0])),
            "write of the record counts": (0x10, bytes([0x01, 0x40, 0, 0, 0])),
        }
        for name, (function, pdu) in cases.items():
            with self.subTest(name):
                before = self.device.state()
                self.assertEqual(self.device.handle(function, pdu),
                                 (function | 0x80, bytes([vd.ILLEGAL_VALUE])))
                self.assertEqual(self.device.state(), before)

    def test_unknown_register(self):
        self.assertEqual(read(self.device, 0x3000, 1), vd.ILLEGAL_ADDRESS)
        self.assertEqual(read(self.device, vd.REG_COUNTS, 5), vd.ILLEGAL_ADDRESS)


if __name__ == "__main__":
    unittest.main()
