#include "model/vorna3device.h"

// Primary channels: input types, measured quantities, the measuring inputs of the
// base unit and the sensor ranges that an input type fixes.

namespace {

enum : int { Section = KindPrimCh, InputCount = 16 };

bool isConstant(const PrimCh &ch) { return ch.featsens == 0 || ch.featsens == 8; }

// Moves a base-unit input outside the inputs of its class to the last one of them.
bool keepInputIn(quint16 &channel, int first, int last)
{
    if (channel >= first && channel <= last)
        return true;
    channel = quint16(last);
    return false;
}

} // namespace

void Vorna3Device::checkPrimChannels(QString &text)
{
    // Which channel (1-based) took each input of the base unit first.
    quint8 inputOwner[InputCount] = {};
    for (int i = 0; i < primChInUse(); ++i)
        checkPrimCh(i, inputOwner, text);
}

void Vorna3Device::checkPrimCh(int index, quint8 *inputOwner, QString &text)
{
    PrimCh &ch = primCh[index];
    auto finding = [&](int kind, int code, int param) {
        addFinding(text, kind, code, Section, index, param);
    };

    // Signed fields are read unsigned: a negative value is out of range too.
    if (quint32(ch.typesens) > 6) {
        ch.typesens = 6;
        finding(9, 60, 0);
    }
    if (quint32(ch.type) > 13) {
        ch.type = 13;
        finding(9, 60, 0);
    }
    endDeviceName(ch.devName);

    if (isConstant(ch)) {
        ch.breaksens = 0;
        ch.Channel = 0;
        ch.corrPfromH = 0;
        ch.cut = 0;
        ch.maxsens = 0;
        ch.minsens = 0;
        ch.discrT = 1;
        ch.typesens = 2;
    } else if (ch.Channel >= 100) {
        // An input of a module, reached through serial port 3 as Modbus master.
        if (ch.Channel % 100 == 0)
            finding(5, 61, 2);
        else if (settingCom[2].protokol != 1)
            finding(5, 86, 1);
    } else {
        bool inputKept = true;
        if (ch.typesens < 3 && ch.Channel > 8) {
            ch.Channel = 8;
            inputKept = false;
        } else if (ch.typesens == 3) {
            inputKept = keepInputIn(ch.Channel, 9, 12);
        } else if (ch.typesens == 4 || ch.typesens == 5) {
            inputKept = keepInputIn(ch.Channel, 13, 16);
        }
        if (!inputKept)
            finding(5, 64, 3);

        switch (ch.typesens) {
        case 0:
            ch.minsens = 0;
            ch.maxsens = 5;
            break;
        case 1:
            ch.minsens = 0;
            ch.maxsens = 20;
            break;
        case 2:
            if (ch.breaksens > 4)
                finding(9, 63, 5);
            ch.minsens = 4;
            ch.maxsens = 20;
            break;
        case 3:
            if (ch.breaksens > 75)
                finding(9, 63, 5);
            ch.maxsens = ch.minsens;
            if (ch.minsens != 100 && ch.minsens != 50 && ch.minsens != 500)
                finding(9, 68, 4);
            break;
        case 5: case 6:
            if (ch.minsens != 0)
                finding(9, 66, 4);
            break;
        default:
            break;
        }
        if (ch.typesens >= 3 && ch.minsens > ch.maxsens)
            finding(5, 79, 4);
        if (quint32(ch.featsens) > 8) {
            ch.featsens = 0;
            finding(9, 60, 6);
        }
    }

    clearNaN({&ch.data, &ch.cut, &ch.min, &ch.max, &ch.minsens, &ch.maxsens, &ch.breaksens,
              &ch.corrPfromH});

    if (!isConstant(ch) && ch.Channel >= 1 && ch.Channel <= InputCount) {
        quint8 &owner = inputOwner[ch.Channel - 1];
        if (owner == 0)
            owner = quint8(index + 1);
        else // named by the channel that took the input first
            addFinding(text, 9, 81, Section, owner - 1, 6);
    }

    if (ch.typesens != 6) {
        const bool flow = ch.type == 4 || ch.type == 5 || ch.type == 13;
        const bool pressure = ch.type >= 1 && ch.type <= 3;
        const bool mismatch = (flow && ch.typesens == 3) || (pressure && ch.typesens > 2) ||
                              (ch.type == 0 && ch.typesens > 3);
        if (mismatch)
            finding(9, 82, 6);
    }

    if (ch.type == 1 || ch.type == 2) {
        if (ch.corrPfromH > 50)
            finding(9, 83, 11);
    } else if (ch.type != 13) {
        ch.corrPfromH = 0;
    }
}
