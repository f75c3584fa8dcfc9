#!/usr/bin/env python3
"""Checks of the simulated device's archives, driven through the device's Modbus handler."""

import struct
import unittest

import vornaarchive as va
import vornadevice as vd

HOUR = 3600
T0 = 1700000000


def regs(device, start, count):
    function, data = device.handle(0x03, struct.pack(">HH", start, count))
    if function & 0x80:
        return data[0]
    return list(struct.unpack(">%dH" % count, bytes(data[1:])))


def write(device, start, values):
    pdu = struct.pack(">HHB", start, len(values), 2 * len(values)) + struct.pack(
        ">%dH" % len(values), *values)
    answer = device.handle(0x10, pdu)
    if answer is None:
        return "silent"
    function, data = answer
    return data[0] if function & 0x80 else None


def seconds(t):
    return [t & 0xFFFF, t >> 16]


def f32(regs_pair):
    return struct.unpack("<f", struct.pack("<I", regs_pair[0] | regs_pair[1] << 16))[0]


class Archive(unittest.TestCase):
    def setUp(self):
        self.device = vd.Vorna3({})
        self.counter = 0
        self.device.control({"cmd": "archive_set", "archive": 0, "kind": 1, "channel": 2,
                             "series": {"start": T0, "step": HOUR, "count": 5}})

    def main(self, kind, time=None, archive=0, ckind=1, channel=2, count=19):
        self.counter += 1
        request = [self.counter, kind, archive, ckind, channel]
        if time is not None:
            request += seconds(time)
        result = write(self.device, va.REG_ARCHIVE_REQUEST, request)
        answer = regs(self.device, va.REG_ARCHIVE_ANSWER, count)
        return result, answer

    def test_position_at_or_after_and_next(self):
        _, a = self.main(va.POSITION, T0 + HOUR // 2)
        self.assertEqual(a[1:7], [va.SUCCESS, self.counter, va.POSITION, 0, 1, 2])
        self.assertEqual(a[7] | a[8] << 16, T0 + HOUR)
        self.assertEqual([f32(a[11 + 2 * j:13 + 2 * j]) for j in range(4)],
                         [1.0, 1 + 1 / 64, 1 + 2 / 64, 1 + 3 / 64])
        number = a[0]
        _, a = self.main(va.NEXT)
        self.assertEqual((a[0], a[1], a[7] | a[8] << 16), (number + 1, va.SUCCESS, T0 + 2 * HOUR))

    def test_end_empty_and_unknown(self):
        self.assertEqual(self.main(va.POSITION, T0 + 10 * HOUR)[1][1], va.END)
        self.assertEqual(self.main(va.POSITION, T0, channel=3)[1][1], va.EMPTY)
        self.assertEqual(self.main(va.POSITION, T0, archive=3)[1][1], va.NO_POSITION)
        self.assertEqual(self.main(va.NEXT, channel=7)[1][1], va.NO_POSITION)
        self.assertEqual(self.main(9)[1][1], va.UNKNOWN_REQUEST)

    def test_next_after_last_keeps_ending(self):
        self.main(va.POSITION, T0 + 4 * HOUR)
        self.assertEqual(self.main(va.NEXT)[1][1], va.END)
        self.assertEqual(self.main(va.NEXT)[1][1], va.END)

    def test_full_records_fill_the_old_layout(self):
        self.device.control({"cmd": "archive_set", "archive": 1, "kind": 127, "channel": 1,
                             "records": [[T0, 1.5, 2.5], [T0 + 86400, 3.5]]})
        self.main(va.POSITION, T0, archive=1, ckind=127, channel=1, count=7)
        data = regs(self.device, 0xE007, 116)
        self.assertEqual(data[0] | data[1] << 16, T0)
        self.assertEqual([f32(data[4:6]), f32(data[6:8]), f32(data[8:10])], [1.5, 2.5, 0.0])

    def test_ole_dates(self):
        self.device.time_form = 1
        self.counter += 1
        date = vd.f64_words((T0 + HOUR) / 86400.0 + vd.OLE_UNIX_EPOCH)
        write(self.device, va.REG_ARCHIVE_REQUEST, [self.counter, va.POSITION, 0, 1, 2] + date)
        a = regs(self.device, va.REG_ARCHIVE_ANSWER, 19)
        self.assertEqual(round((vd.words_f64(a[7:11]) - vd.OLE_UNIX_EPOCH) * 86400), T0 + HOUR)
        # A seconds-form time does not fit an OLE-date device.
        self.assertEqual(write(self.device, va.REG_ARCHIVE_REQUEST,
                               [1, va.POSITION, 0, 1, 2] + seconds(T0)), vd.ILLEGAL_VALUE)

    def test_faults(self):
        self.device.control({"cmd": "archive_faults", "faults": [
            {"request": 2, "stale": True}, {"request": 3, "silent": True},
            {"request": 4, "status": 12}, {"request": 5, "counter": 1}]})
        _, first = self.main(va.POSITION, T0)
        _, stale = self.main(va.NEXT)
        self.assertEqual(stale, first)
        result, silent = self.main(va.NEXT)
        self.assertEqual((result, silent), ("silent", first))
        _, busy = self.main(va.NEXT)
        self.assertEqual((busy[0], busy[1]), (first[0] + 1, 12))
        _, shifted = self.main(va.NEXT)
        self.assertEqual(shifted[2], self.counter + 1)
        self.assertEqual(shifted[7] | shifted[8] << 16, T0 + HOUR)  # the position was kept


class Events(unittest.TestCase):
    def setUp(self):
        self.device = vd.Vorna4({})
        self.device.control({"cmd": "event_set", "archive": 3, "records": [
            [T0 + 60, [1, 2, 3, 4, 5, 6], [0.5, -1]], [T0, [7], []]]})

    def event(self, kind, time=None):
        request = [9, kind, 3] + (seconds(time) if time is not None else [])
        write(self.device, va.REG_EVENT_REQUEST, request)
        return regs(self.device, va.REG_EVENT_ANSWER, 19)

    def test_first_next_and_layout(self):
        a = self.event(va.FIRST)
        self.assertEqual((a[1], a[5] | a[6] << 16, a[9]), (va.SUCCESS, T0, 7))
        a = self.event(va.NEXT)
        self.assertEqual(a[9:15], [1, 2, 3, 4, 5, 6])
        self.assertEqual([f32(a[15:17]), f32(a[17:19])], [0.5, -1.0])
        self.assertEqual(self.event(va.NEXT)[1], va.END)

    def test_stamp_at_the_device_clock(self):
        for form in (0, 1):
            with self.subTest(time_form=form):
                self.device.control({"cmd": "device_set", "time_form": form,
                                     "clock": T0 + 30})
                self.device.control({"cmd": "event_stamp", "archive": 3, "words": [9]})
                request = [9, va.POSITION, 3] + va.time_words(T0 + 30, form)[:4 if form else 2]
                write(self.device, va.REG_EVENT_REQUEST, request)
                a = regs(self.device, va.REG_EVENT_ANSWER, 19)
                self.assertEqual((a[1], va.words_time(a[5:9], form), a[9]),
                                 (va.SUCCESS, T0 + 30, 9))

    def test_record_number_is_shared_with_the_main_archive(self):
        number = self.event(va.POSITION, T0)[0]
        write(self.device, va.REG_ARCHIVE_REQUEST, [1, va.POSITION, 0, 0, 1] + seconds(T0))
        self.assertEqual(regs(self.device, va.REG_ARCHIVE_ANSWER, 19)[0], number + 1)


class ActiveErrors(unittest.TestCase):
    def test_index_and_entry(self):
        device = vd.Vorna3({})
        device.control({"cmd": "active_errors", "errors": [[0x12345678, T0], [5, T0 + 1]]})
        self.assertEqual(regs(device, va.REG_ERROR_COUNT, 1), [2])
        self.assertIsNone(write(device, va.REG_ERROR_INDEX, [1]))
        self.assertEqual(regs(device, 0xE302, 6), [5, 0] + seconds(T0 + 1) + [0, 0])
        self.assertEqual(write(device, va.REG_ERROR_INDEX, [2]), vd.ILLEGAL_VALUE)


if __name__ == "__main__":
    unittest.main()
