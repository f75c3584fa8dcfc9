#!/usr/bin/env python3
"""Replace the service access code of VornaService.

    python3 tools/setaccesscode.py PROGRAM_DIR

asks for the new code twice (or reads one line from standard input when that is not a
terminal) and keeps only a salted PBKDF2-SHA256 digest of it in the group
"ServiceAccess" of PROGRAM_DIR/vornaservice.ini. Other groups of the file are kept.
Removing the group brings the factory code back.
"""

import configparser
import getpass
import hashlib
import os
import sys

ITERATIONS = 200000
SALT_BYTES = 16


def read_code():
    if not sys.stdin.isatty():
        return sys.stdin.readline().rstrip("\r\n")
    code = getpass.getpass("New access code: ")
    if getpass.getpass("Repeat it: ") != code:
        sys.exit("The two entries differ; nothing was changed.")
    return code


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit(__doc__)
    path = os.path.join(sys.argv[1], "vornaservice.ini")
    code = read_code()
    if not code:
        sys.exit("An empty access code is not taken; nothing was changed.")
    salt = os.urandom(SALT_BYTES)
    digest = hashlib.pbkdf2_hmac("sha256", code.encode("utf-8"), salt, ITERATIONS)

    settings = configparser.ConfigParser(interpolation=None)
    settings.optionxform = str  # the program's keys are case-sensitive
    settings.read(path, encoding="utf-8")
    settings["ServiceAccess"] = {"Salt": salt.hex(), "Digest": digest.hex(),
                                 "Iterations": str(ITERATIONS)}
    temporary = path + ".new"
    with open(temporary, "w", encoding="utf-8") as out:
        settings.write(out, space_around_delimiters=False)
    os.replace(temporary, path)
    print("The access code digest was written to " + path)


if __name__ == "__main__":
    main()
