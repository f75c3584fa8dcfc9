#!/usr/bin/env python3
"""Vorna 3 and Vorna 4 device models for vornasim.py.

    vornasim.py --tcp --address 127.0.0.5 --model vornadevice:Vorna3
    vornasim.py --pty --model vornadevice:Vorna4 --model-option model=65

The model keeps the device's configuration as numbered fields, the way the device
itself stores it, and answers the register map of the configuration transfer, the
current values, totals, constants, clock and commands. Its field tables and its
decoding of fields, record images and register values are written here from the
device's protocol description, not taken from the program.

Model options (--model-option KEY=VALUE): model (the model code), firmware, serial,
made (the identification words), signature.

Archives, event archives and active errors: vornaarchive.py, with its own commands.

Control commands (JSON lines, answered through vornasim's control channel):
  {"cmd":"device_state"} -> "state": the whole device (see state())
  {"cmd":"device_set", ...}  any of: ident {model, firmware, serial, made}, signature,
      counts [4], config_status, user_area {count, words}, clock, zone, time_form,
      work_time, prim [f32 x 32], value2 [f32 x 16], pipe [[f32 x 7] x 8],
      site [[f32 x 2] x 16], control [f32 x 16], pipe_totals [[f64 x 2] x 8],
      site_totals [f64 x 16], config_mode (bool)
  {"cmd":"device_field","kind":K,"record":R,"field":N,"hex":"..."}
      stores raw field bytes (any length); for a screen group (kind 17) R is the
      group number from 1 and N the image number (1..3, 16 * (k + 1) + j)
  {"cmd":"device_image","kind":K,"record":R,"hex":"...","block_size":B}
      answers the record request of (K, R) with these raw image bytes and, when
      given, this block size; {"cmd":"device_image","clear":true} drops them all
  {"cmd":"device_read_back","kind":K,"record":R,"field":N,"hex":"..."}
      a field that reads back as these bytes whatever was written to it, as a faulty
      memory would; {"cmd":"device_read_back","clear":true} drops them all
"""

import struct

from vornasim import (DEVICE_FAILURE, ILLEGAL_ADDRESS, ILLEGAL_VALUE, ModbusException,
                      RegisterModel, from_words, words)

# ---- The device's field tables ----------------------------------------------------------

# (number, Vorna 3 size, Vorna 4 size) of every numbered field; 0: not in that family.
PRIM_FIELDS = [(1, 1, 1), (2, 16, 32), (4, 2, 2), (5, 4, 4), (6, 4, 4), (7, 4, 4),
               (9, 1, 1), (10, 1, 1), (11, 4, 4), (12, 4, 4), (13, 4, 4), (14, 1, 1),
               (15, 4, 4), (18, 4, 4), (19, 0, 4)]
PIPE_FIELDS = [(1, 1, 1), (2, 16, 32), (7, 1, 1), (8, 1, 1), (10, 4, 4), (11, 4, 4),
               (12, 4, 4), (15, 4, 4), (16, 4, 4), (17, 4, 4), (20, 4, 4), (21, 4, 4),
               (22, 4, 4), (25, 4, 4), (30, 1, 1), (31, 1, 1), (32, 1, 1), (33, 1, 1),
               (34, 1, 1), (35, 1, 1), (36, 4, 4), (37, 4, 4), (38, 4, 4), (39, 4, 4),
               (40, 4, 4), (45, 1, 1), (47, 1, 1), (48, 1, 1), (49, 1, 1), (50, 1, 1),
               (60, 1, 1), (61, 1, 1), (65, 1, 1), (66, 1, 1), (67, 1, 1), (68, 0, 4)]
SITE_FIELDS = [(1, 1, 1), (2, 16, 32), (5, 1, 1), (6, 1, 1), (7, 1, 1), (8, 1, 1),
               (9, 1, 1), (10, 1, 1), (11, 1, 1), (12, 1, 1), (13, 1, 1), (15, 1, 1),
               (16, 1, 1), (17, 1, 1), (18, 1, 1), (22, 4, 4), (23, 4, 4), (24, 4, 4),
               (25, 4, 4), (30, 4, 4), (33, 48, 48), (34, 1, 1), (35, 1, 1), (36, 0, 4)]
CONTROL_FIELDS = [(1, 1, 1), (2, 16, 32), (4, 2, 2), (5, 1, 1), (7, 2, 2), (11, 4, 4),
                  (12, 4, 4), (13, 1, 1)]
PORT_FIELDS = [(1, 1, 1), (2, 2, 2), (3, 1, 0), (4, 1, 1), (5, 1, 1), (6, 1, 1),
               (9, 4, 0), (10, 1, 1)]
ETH_FIELDS = [(1, 4, 4), (2, 4, 4), (3, 4, 4), (4, 2, 2), (7, 2, 2), (10, 1, 1),
              (11, 4, 4), (12, 4, 4)]
SYSTEM_FIELDS = [(1, 2, 2), (2, 20, 20), (3, 1, 1), (4, 1, 1), (5, 1, 1), (6, 1, 1),
                 (7, 2, 0), (8, 1, 1), (9, 1, 1), (10, 1, 1), (11, 1, 1), (12, 2, 0),
                 (13, 1, 1), (16, 0, 2), (17, 0, 1), (18, 0, 2)]
GROUP_FIELDS = [(1, 2), (2, 2), (3, 1)]                      # the group itself
SIGNAL_SIZES = [4, 4, 16, 2, 1, 1, 1, 1, 2, 2]               # image numbers 16(k+1)+j

KIND_PRIM, KIND_PIPE, KIND_SITE, KIND_CONTROL = 0, 1, 2, 3
KIND_PORT, KIND_SYSTEM, KIND_GROUP, KIND_COMMAND = 8, 16, 17, 112

GROUPS = 6
SIGNALS = 15
CAPACITY = {KIND_PRIM: 32, KIND_PIPE: 8, KIND_SITE: 16, KIND_CONTROL: 16,
            KIND_PORT: 4, KIND_SYSTEM: 1, KIND_GROUP: GROUPS}
COUNT_LIMITS = [32, 8, 16, 16]
USER_WORDS = 32
NAME_FIELD = 2

# Registers.
REG_VALUE2 = 0x0002
REG_COUNTS = 0x0140
REG_PIPE_TOTALS = 492
REG_SITE_TOTALS = 1014
REG_PRIM_VALUES = 0x1400
REG_PIPE_VALUES = 0x1600
REG_SITE_VALUES = 0x1800
REG_CONTROL_VALUES = 0x1880
REG_CONFIG_MODE = 0xE100
REG_FIELD_HEADER = 0xE101
REG_FIELD_DATA = 0xE105
REG_USER_WORDS = 0xE200
REG_USER_COUNT = 0xE230
REG_WORK_TIME = 0xE320
REG_BLOCK_SIZE = 0xE400
REG_RECORD = 0xE401
REG_IMAGE = 0xE403
IMAGE_WINDOW = 500                      # four pieces of 125 registers
REG_IDENT = 0xEF00
REG_CLOCK = 0xEF50
REG_ZONE = 0xEF58
REG_TIME_FORM = 0xEF5A
REG_PRESS_CONFIG = 0xEF60
PRESS_CONFIG_MASK = 0x5A                # the check byte is the command XOR this mask

OLE_UNIX_EPOCH = 25569.0


def field_table(kind, record, vorna4):
    """{number: size} of the fields a record of this kind exchanges in this family."""
    table = {KIND_PRIM: PRIM_FIELDS, KIND_PIPE: PIPE_FIELDS, KIND_SITE: SITE_FIELDS,
             KIND_CONTROL: CONTROL_FIELDS, KIND_SYSTEM: SYSTEM_FIELDS}.get(kind)
    if kind == KIND_PORT:
        table = PORT_FIELDS if record <= 3 else ETH_FIELDS
    if table is None:
        return None
    return {n: (v4 if vorna4 else v3) for n, v3, v4 in table if (v4 if vorna4 else v3)}


# ---- Register values ---------------------------------------------------------------------

def u32_words(value):
    """A 32-bit value as two registers, the low half first."""
    value &= 0xFFFFFFFF
    return [value & 0xFFFF, value >> 16]


def words_u32(regs):
    return regs[0] | (regs[1] << 16)


def f32_words(value):
    return u32_words(struct.unpack("<I", struct.pack("<f", float(value)))[0])


def words_f32(regs):
    return struct.unpack("<f", struct.pack("<I", words_u32(regs)))[0]


def f64_words(value):
    bits = struct.unpack("<Q", struct.pack("<d", float(value)))[0]
    return [(bits >> (16 * i)) & 0xFFFF for i in range(4)]


def words_f64(regs):
    bits = sum(r << (16 * i) for i, r in enumerate(regs))
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def register_bytes(data):
    """Bytes as registers, two per register, the first byte in the high half."""
    if len(data) % 2:
        data = bytes(data) + b"\0"
    return from_words(bytes(data))


def signed16(value):
    return value - 0x10000 if value & 0x8000 else value


# ---- The device --------------------------------------------------------------------------

class VornaDevice(RegisterModel):
    """A Vorna device of either family; the family follows the model code."""

    MAX_WRITE = 125  # the group image pieces are 125 registers long

    def __init__(self, options=None, model=3):
        super().__init__(options)
        opts = self.options
        self.model = int(opts.get("model", model))
        self.firmware = int(opts.get("firmware", 0x0107))
        self.serial = int(opts.get("serial", 1234))
        self.made = int(opts.get("made", (23 << 9) | (5 << 5) | 17))
        self.signature = int(opts.get("signature", 0x00010002))
        self.counts = [0, 0, 0, 0]
        self.records = {}           # (kind, record) -> {number: bytes}
        self.groups = [{"fields": {}, "signals": [{} for _ in range(SIGNALS)]}
                       for _ in range(GROUPS)]
        self.user_count = 0
        self.user_words = [0] * USER_WORDS
        self.config_mode = False
        self.config_status = 0
        self.commands = []          # [kind, record, field] of every command write
        self.press_commands = []
        self.pending_field = None   # (kind, record, number, size) of the last field request
        self.pending_record = None  # (kind, record) of the last record request
        self.upload = None          # a screen-group image being written in pieces
        self.raw_images = {}        # (kind, record) -> (bytes, block size or None)
        self.read_back = {}         # (kind, record, number) -> bytes read instead of stored
        self.prim = [0.0] * 32
        self.value2 = [0.0] * 16
        self.pipe = [[0.0] * 7 for _ in range(8)]
        self.site = [[0.0] * 2 for _ in range(16)]
        self.control_values = [0.0] * 16
        self.pipe_totals = [[0.0, 0.0] for _ in range(8)]
        self.site_totals = [0.0] * 16
        self.work_time = 0.0
        # The clock and every archive time run in the device's own zone; the zone word
        # is that zone's offset from UTC in minutes, east positive, as a signed 16-bit word.
        self.clock = 0
        self.zone = 180
        self.time_form = 0
        # Imported here: the archive module builds on this module's register codecs.
        from vornaarchive import ArchiveEngine
        self.archive = ArchiveEngine(self)

    @property
    def vorna4(self):
        return self.model >> 4 == 4

    # Modbus hooks -------------------------------------------------------------------------
    def handle(self, function, data):
        if self.archive.swallows(function, data):
            return None
        # A request carries at least one register: one of none, read or write, is refused
        # with exception 3 by the register model, as a device that keeps to Modbus does.
        return super().handle(function, data)

    def report_slave_id(self):
        return bytes([self.model, 0xFF]) + b"VORNA"

    def read_holding(self, start, count):
        for base, length, reader in self._read_regions():
            if base <= start and start + count <= base + length:
                regs = reader()
                return regs[start - base:start - base + count]
        raise ModbusException(ILLEGAL_ADDRESS)

    def write_holding(self, start, values):
        count = len(values)
        for base, length, writer in self._write_regions():
            if base <= start and start + count <= base + length:
                writer(start - base, values)
                return
        raise ModbusException(ILLEGAL_ADDRESS)

    # Readable registers -------------------------------------------------------------------
    def _read_regions(self):
        return [
            (REG_VALUE2, 32, lambda: sum((f32_words(v) for v in self.value2), [])),
            (REG_COUNTS, 4, lambda: list(self.counts)),
            (REG_PIPE_TOTALS, 160, self._pipe_total_regs),
            (REG_SITE_TOTALS, 160, self._site_total_regs),
            (REG_PRIM_VALUES, 64, lambda: sum((f32_words(v) for v in self.prim), [])),
            (REG_PIPE_VALUES, 112, lambda: sum((f32_words(v) for p in self.pipe for v in p), [])),
            (REG_SITE_VALUES, 64, lambda: sum((f32_words(v) for s in self.site for v in s), [])),
            (REG_CONTROL_VALUES, 64, self._control_regs),
            (REG_CONFIG_MODE, 1, lambda: [self.config_status & 0xFFFF]),
            (REG_FIELD_DATA, self._field_window(), self._field_data),
            (REG_USER_WORDS, USER_WORDS, lambda: list(self.user_words)),
            (REG_USER_COUNT, 1, lambda: [self.user_count]),
            (REG_WORK_TIME, 4, lambda: f32_words(self.work_time) + [0, 0]),
            (REG_BLOCK_SIZE, 1, lambda: [self._requested_image()[1] & 0xFFFF]),
            (REG_IMAGE, IMAGE_WINDOW, self._image_regs),
            (REG_IDENT, 6, self._ident_regs),
            (REG_CLOCK, 4 if self.time_form else 2, self._clock_regs),
            (REG_ZONE, 1, lambda: [self.zone & 0xFFFF]),
            (REG_TIME_FORM, 1, lambda: [self.time_form & 0xFFFF]),
        ] + self.archive.read_regions()

    def _pipe_total_regs(self):
        regs = [0] * 160
        for p in range(8):
            for w in range(2):
                regs[20 * p + 10 * w:20 * p + 10 * w + 4] = f64_words(self.pipe_totals[p][w])
        return regs

    def _site_total_regs(self):
        regs = [0] * 160
        for s in range(16):
            regs[10 * s:10 * s + 4] = f64_words(self.site_totals[s])
        return regs

    def _control_regs(self):
        # One value per control channel, two registers each; the rest of the area is 0.
        regs = sum((f32_words(v) for v in self.control_values), [])
        return regs + [0] * (64 - len(regs))

    def _ident_regs(self):
        data = bytes([self.firmware & 0xFF, (self.firmware >> 8) & 0xFF, self.model & 0xFF, 0,
                      (self.serial >> 8) & 0xFF, self.serial & 0xFF,
                      (self.made >> 8) & 0xFF, self.made & 0xFF])
        return register_bytes(data) + u32_words(self.signature)

    def _clock_regs(self):
        if self.time_form:
            return f64_words(self.clock / 86400.0 + OLE_UNIX_EPOCH)
        return u32_words(self.clock)

    # Writable registers -------------------------------------------------------------------
    def _write_regions(self):
        regions = [
            (REG_COUNTS, 4, self._write_counts),
            (REG_PRIM_VALUES, 64, self._write_constant),
            (REG_CONFIG_MODE, 1, self._write_config_mode),
            (REG_FIELD_HEADER, 4 + 128, self._write_field),
            (REG_USER_WORDS, USER_WORDS, self._write_user_words),
            (REG_USER_COUNT, 1, self._write_user_count),
            (REG_RECORD, IMAGE_WINDOW, self._write_record),
            (REG_CLOCK, 4 if self.time_form else 2, self._write_clock),
            (REG_PRESS_CONFIG, 1, self._write_press_config),
        ] + self.archive.write_regions()
        return regions

    def _write_counts(self, offset, values):
        if offset != 0 or len(values) != 4:
            raise ModbusException(ILLEGAL_ADDRESS)
        if any(v > limit for v, limit in zip(values, COUNT_LIMITS)):
            raise ModbusException(ILLEGAL_VALUE)
        self.counts = list(values)

    def _write_constant(self, offset, values):
        if offset % 2 or len(values) % 2:
            raise ModbusException(ILLEGAL_ADDRESS)
        for i in range(0, len(values), 2):
            self.prim[(offset + i) // 2] = words_f32(values[i:i + 2])

    def _write_config_mode(self, offset, values):
        if values[0] != 0:
            raise ModbusException(ILLEGAL_VALUE)
        self.config_mode = True

    def _write_user_words(self, offset, values):
        if offset != 0:
            raise ModbusException(ILLEGAL_ADDRESS)
        self.user_words[:len(values)] = values

    def _write_user_count(self, offset, values):
        if values[0] > USER_WORDS:
            raise ModbusException(ILLEGAL_VALUE)
        self.user_count = values[0]

    def _write_clock(self, offset, values):
        if offset != 0 or len(values) != (4 if self.time_form else 2):
            raise ModbusException(ILLEGAL_ADDRESS)
        if self.time_form:
            self.clock = int(round((words_f64(values) - OLE_UNIX_EPOCH) * 86400.0))
        else:
            self.clock = words_u32(values)

    def _write_press_config(self, offset, values):
        command, check = values[0] >> 8, values[0] & 0xFF
        if check != command ^ PRESS_CONFIG_MASK:
            raise ModbusException(ILLEGAL_VALUE)
        self.press_commands.append(command)
        self.signature = (self.signature + 1) & 0xFFFFFFFF

    # Vorna 3: field window ----------------------------------------------------------------
    def _write_field(self, offset, values):
        if offset != 0 or len(values) < 4:
            raise ModbusException(ILLEGAL_ADDRESS)
        kind, record, number, size = values[:4]
        data = bytes(words(values[4:]))
        if kind == KIND_COMMAND:
            if record != 1 or size != 1 or len(data) < 1 or number not in (0, 8, 16):
                raise ModbusException(ILLEGAL_VALUE)
            self.commands.append([kind, record, number])
            self.config_mode = False
            return
        if self.vorna4 or kind not in CAPACITY or kind == KIND_GROUP:
            raise ModbusException(ILLEGAL_VALUE)
        table = field_table(kind, record, False)
        if not 1 <= record <= CAPACITY[kind] or table.get(number) != size:
            raise ModbusException(ILLEGAL_VALUE)
        if not data:
            self.pending_field = (kind, record, number, size)
            return
        if not self.config_mode:
            raise ModbusException(DEVICE_FAILURE)
        if len(data) != size + (size % 2):
            raise ModbusException(ILLEGAL_VALUE)
        self.records.setdefault((kind, record), {})[number] = data[:size]

    def _field_window(self):
        if self.pending_field is None:
            return 1
        return max(1, (self.pending_field[3] + 1) // 2)

    def _field_data(self):
        if self.pending_field is None:
            raise ModbusException(DEVICE_FAILURE)
        kind, record, number, size = self.pending_field
        data = self._field(kind, record, number, size)
        return register_bytes(data[:size].ljust(2 * self._field_window(), b"\0"))

    def _field(self, kind, record, number, size):
        stored = self.read_back.get((kind, record, number))
        if stored is None:
            stored = self.records.get((kind, record), {}).get(number, b"")
        return stored.ljust(size, b"\0")

    # Vorna 4: record images ---------------------------------------------------------------
    def _write_record(self, offset, values):
        if not self.vorna4:
            raise ModbusException(ILLEGAL_ADDRESS)
        if offset == 0 and len(values) == 2:
            kind, record = values
            if kind not in CAPACITY or not 1 <= record <= CAPACITY[kind]:
                raise ModbusException(ILLEGAL_VALUE)
            self.pending_record = (kind, record)
            return
        data = bytes(words(values))
        if offset == 0:
            self.upload = bytearray(data)
        elif self.upload is not None and offset * 2 == len(self.upload):
            self.upload += data
        else:
            self.upload = None
            raise ModbusException(DEVICE_FAILURE)
        kind, record = (self.upload[0] << 8) | self.upload[1], (self.upload[2] << 8) | self.upload[3]
        if kind not in CAPACITY or not 1 <= record <= CAPACITY[kind]:
            self.upload = None
            raise ModbusException(ILLEGAL_VALUE)
        entries = self._walk(bytes(self.upload[4:]))
        if entries is None:
            if kind == KIND_GROUP:
                return  # more pieces to come
            self.upload = None
            raise ModbusException(ILLEGAL_VALUE)
        self.upload = None
        self._store_image(kind, record, entries)

    @staticmethod
    def _walk(image):
        """[(number, bytes)] of an image up to its end mark, or None without one."""
        entries = []
        pos = 0
        while pos < len(image):
            number = image[pos]
            if number == 0xFF and (pos + 1 == len(image) or image[pos + 1] == 0):
                return entries  # an odd image travels without the mark's final 0
            if pos + 2 > len(image):
                return None
            size = image[pos + 1]
            if pos + 2 + size > len(image):
                return None
            entries.append((number, image[pos + 2:pos + 2 + size]))
            pos += 2 + size
        return None

    def _store_image(self, kind, record, entries):
        if kind == KIND_GROUP:
            self._store_group(record - 1, entries)
            return
        table = field_table(kind, record, True)
        for number, data in entries:
            if table.get(number) != len(data):
                raise ModbusException(ILLEGAL_VALUE)
        fields = self.records.setdefault((kind, record), {})
        for number, data in entries:
            fields[number] = bytes(data)

    def _store_group(self, group, entries):
        sizes = dict(GROUP_FIELDS)
        for number, data in entries:
            k, j = number // 16 - 1, number % 16
            ok = sizes.get(number) == len(data) if number < 16 else (
                k < SIGNALS and j < len(SIGNAL_SIZES) and SIGNAL_SIZES[j] == len(data))
            if not ok:
                raise ModbusException(ILLEGAL_VALUE)
        target = self.groups[group]
        for number, data in entries:
            if number < 16:
                target["fields"][number] = bytes(data)
            else:
                target["signals"][number // 16 - 1][16 + number % 16] = bytes(data)

    def _requested_image(self):
        """(image bytes, block size) of the last record request."""
        if self.pending_record is None:
            raise ModbusException(DEVICE_FAILURE)
        if self.pending_record in self.raw_images:
            image, block = self.raw_images[self.pending_record]
            return image, len(image) if block is None else block
        image = self._build_image(*self.pending_record)
        return image, len(image)

    def _image_regs(self):
        image = self._requested_image()[0][:2 * IMAGE_WINDOW]
        return register_bytes(image.ljust(2 * IMAGE_WINDOW, b"\0"))

    def _build_image(self, kind, record):
        out = bytearray()

        def entry(number, data):
            out.extend([number, len(data)])
            out.extend(data)

        if kind == KIND_GROUP:
            # A group carries the header fields it was given; a group never written
            # answers with the end mark alone.
            group = self.groups[record - 1]
            for number, _ in GROUP_FIELDS:
                if number in group["fields"]:
                    entry(number, group["fields"][number])
            for k in range(self.group_count(record - 1)):
                for j, size in enumerate(SIGNAL_SIZES):
                    data = group["signals"][k].get(16 + j, b"").ljust(size, b"\0")
                    entry(16 * (k + 1) + j, data)
        else:
            for number, size in sorted(field_table(kind, record, True).items()):
                entry(number, self._field(kind, record, number, size))
        out.extend([0xFF, 0x00])
        return bytes(out)

    # Decoded views ------------------------------------------------------------------------
    def group_count(self, group):
        raw = self.groups[group]["fields"].get(1, b"\0\0")
        return max(0, min(SIGNALS, struct.unpack("<h", raw.ljust(2, b"\0")[:2])[0]))

    def name(self, kind, record):
        raw = self.records.get((kind, record), {}).get(NAME_FIELD, b"")
        text = raw.split(b"\0", 1)[0]
        return text.decode("utf-8" if self.vorna4 else "cp1251", errors="replace")

    # Control ------------------------------------------------------------------------------
    def control(self, command):
        cmd = command.get("cmd")
        if cmd == "device_state":
            return {"state": self.state()}
        if cmd == "device_set":
            self._set(command)
            return {}
        if cmd == "device_field":
            kind, record, number = (int(command[k]) for k in ("kind", "record", "field"))
            data = bytes.fromhex(command.get("hex", ""))
            if kind == KIND_GROUP:
                group = self.groups[record - 1]
                if number < 16:
                    group["fields"][number] = data
                else:
                    group["signals"][number // 16 - 1][16 + number % 16] = data
            else:
                self.records.setdefault((kind, record), {})[number] = data
            return {}
        if cmd == "device_image":
            if command.get("clear"):
                self.raw_images = {}
                return {}
            block = command.get("block_size")
            self.raw_images[(int(command["kind"]), int(command["record"]))] = (
                bytes.fromhex(command.get("hex", "")), None if block is None else int(block))
            return {}
        if cmd == "device_read_back":
            if command.get("clear"):
                self.read_back = {}
                return {}
            key = tuple(int(command[k]) for k in ("kind", "record", "field"))
            self.read_back[key] = bytes.fromhex(command.get("hex", ""))
            return {}
        reply = self.archive.control(command)
        if reply is not None:
            return reply
        return super().control(command)

    def _set(self, command):
        ident = command.get("ident", {})
        self.model = int(ident.get("model", self.model))
        self.firmware = int(ident.get("firmware", self.firmware))
        self.serial = int(ident.get("serial", self.serial))
        self.made = int(ident.get("made", self.made))
        for key in ("signature", "config_status", "clock", "zone", "time_form"):
            if key in command:
                setattr(self, key, int(command[key]))
        if "config_mode" in command:
            self.config_mode = bool(command["config_mode"])
        if "counts" in command:
            self.counts = [int(c) & 0xFFFF for c in command["counts"]][:4]
        if "user_area" in command:
            area = command["user_area"]
            self.user_count = int(area.get("count", self.user_count)) & 0xFFFF
            given = [int(w) & 0xFFFF for w in area.get("words", [])][:USER_WORDS]
            self.user_words[:len(given)] = given
        if "work_time" in command:
            self.work_time = float(command["work_time"])
        for key, attribute in (("prim", "prim"), ("value2", "value2"),
                               ("control", "control_values"), ("site_totals", "site_totals")):
            if key in command:
                values = getattr(self, attribute)
                given = [float(v) for v in command[key]][:len(values)]
                values[:len(given)] = given
        for key in ("pipe", "site", "pipe_totals"):
            if key in command:
                rows = getattr(self, key)
                for i, row in enumerate(command[key][:len(rows)]):
                    given = [float(v) for v in row][:len(rows[i])]
                    rows[i][:len(given)] = given

    def state(self):
        records = {}
        for (kind, record), fields in sorted(self.records.items()):
            records["%d:%d" % (kind, record)] = {str(n): d.hex() for n, d in sorted(fields.items())}
        names = {"%d:%d" % key: self.name(*key) for key in sorted(self.records)
                 if key[0] in (KIND_PRIM, KIND_PIPE, KIND_SITE, KIND_CONTROL)}
        groups = []
        for g, group in enumerate(self.groups):
            groups.append({"count": self.group_count(g),
                           "fields": {str(n): d.hex() for n, d in sorted(group["fields"].items())},
                           "signals": [{str(n): d.hex() for n, d in sorted(s.items())}
                                       for s in group["signals"][:self.group_count(g)]]})
        return {"model": self.model, "vorna4": self.vorna4, "counts": self.counts,
                "records": records, "names": names, "groups": groups,
                "user_area": {"count": self.user_count, "words": self.user_words},
                "config_mode": self.config_mode, "commands": self.commands,
                "press_commands": self.press_commands, "signature": self.signature,
                "clock": self.clock, "zone": self.zone, "time_form": self.time_form,
                "prim": self.prim}


def Vorna3(options=None):
    """A Vorna 3 device (model code 3 unless the options say otherwise)."""
    return VornaDevice(options, model=3)


def Vorna4(options=None):
    """A Vorna 4 device with the 7-inch screen unless the options say otherwise."""
    return VornaDevice(options, model=65)
