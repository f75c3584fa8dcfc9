// The Modbus TCP framing against peers that break it: a scripted device in process, whose
// bytes and times each row gives, and random schedules against a peer on loopback. A
// faulty answer costs at most the tries of its own request, a request whose own answer
// comes whole within its try succeeds, and no read takes another answer's data.

#include "comm/connectiontcp.h"
#include "comm/modbustcp.h"
#include "support/loopbackpeer.h"
#include "support/scriptedstream.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>
#include <memory>

namespace
{

constexpr int TimeoutMs = 200;
// What the table's user does between two requests: the device's bytes due then come
// before the next frame goes out.
constexpr int BetweenRequestsMs = 50;
constexpr int Registers = 2;

// The n-th request of a run reads its own registers, so that its data tells its answer.
int startOf(int request)
{
    return 0x10 * (request + 1);
}

int startIn(const QByteArray &frame)
{
    return quint8(frame.at(8)) << 8 | quint8(frame.at(9));
}

QString take(Error *error)
{
    const QString text = error ? error->text() : QString();
    delete error;
    return text;
}

// One read, its error's text (empty for none) and the data it returned.
QString readRegisters(Modbus &modbus, int start, int tries, QByteArray *data)
{
    char buffer[Modbus::BufferSize] = {};
    const QString error =
        take(modbus.readHoldingRegisters(1, quint16(start), Registers, buffer, 0, tries, false));
    *data = error.isEmpty() ? QByteArray(buffer, 2 * Registers) : QByteArray();
    return error;
}

AnswerPieces at(int ms, const QByteArray &bytes)
{
    return {{ms, bytes}};
}

QByteArray withWord(QByteArray answer, int offset, quint16 value)
{
    answer[offset] = char(value >> 8);
    answer[offset + 1] = char(value & 0xFF);
    return answer;
}

QByteArray withLength(const QByteArray &answer, int length)
{
    return withWord(answer, 4, quint16(length));
}

quint16 numberOf(const QByteArray &frame)
{
    return quint16(quint8(frame.at(0)) << 8 | quint8(frame.at(1)));
}

// The answer to the same request for more registers than it asked.
QByteArray longerAnswer(const QByteArray &frame, int more)
{
    return soundAnswer(withWord(frame, 10, quint16(Registers + more)));
}

// The answer to a read of other registers, under a number `ahead` of the frame's, never
// sent.
QByteArray anotherAnswer(const QByteArray &frame, int ahead)
{
    const QByteArray other = soundAnswer(withWord(frame, 8, quint16(startIn(frame) + 0x100)));
    return withWord(other, 0, quint16(numberOf(frame) + ahead));
}

const QByteArray junk = QByteArray::fromHex("ff13");

// How a faulty device answers one try's frame, or every frame.
struct Broken {
    QString name;
    std::function<AnswerPieces(const QByteArray &frame)> answer;
    QString error; // of the request, with one try; empty when it costs nothing
    // A link failure of its own: the device resets the connection before the next frame
    // goes out, and hands what it still sends to the next connection.
    bool carriedOver = false;
    bool everyFrame = false;
};

const QString timeout = QStringLiteral("Timeout");
const QString format = QStringLiteral("Invalid response format");
const QString cannotOpen = QStringLiteral("Could not open port");

// The answer with its register data replaced by `data`, of the same size.
QByteArray withData(const QByteArray &answer, const QByteArray &data)
{
    return answer.left(9) + data;
}
// Register data whose bytes from the byte count on read as a header under another
// number (the function and the byte count), protocol 0, with a length of 6.
const QByteArray headerLike = QByteArray::fromHex("00000006");

// The devices the table runs against: one connection slot, which a close frees at once
// or only after a while.
const int slotsFreedAfterMs[] = {0, 300};

QVector<Broken> brokenAnswers()
{
    const int T = TimeoutMs;
    auto sound = [](const QByteArray &f) { return soundAnswer(f); };
    QVector<Broken> cases = {
        {"cut short", [=](auto f) { return at(5, sound(f).left(9)); }, timeout, false},
        {"its length beyond the frame, cut short",
         [=](auto f) { return at(5, withLength(sound(f), 7 + 200).left(9)); }, timeout, false},
        {"its header only", [=](auto f) { return at(5, sound(f).left(6)); }, timeout, false},
        {"more registers than asked, the length covering them",
         [=](auto f) { return at(5, longerAnswer(f, 2)); }, format, false},
        // The rest goes out after the next frame, the next request's or the retry, and holds
        // its answer back behind it.
        {"more registers than asked, the rest after the next send",
         [=](auto f) {
             const QByteArray longer = longerAnswer(f, 2);
             return AnswerPieces{{5, longer.left(13)}, {BetweenRequestsMs + 100, longer.mid(13)}};
         },
         format, false},
        {"junk, then a head the try ends in",
         [=](auto f) {
             return AnswerPieces{
                 {T - 100, junk}, {T - 100, sound(f).left(8)}, {T + 150, sound(f).mid(8)}};
         },
         timeout, false},
        {"late", [=](auto f) { return at(T + 150, sound(f)); }, timeout, false},
        {"late, its head before the next send and its tail after, like a header",
         [=](auto f) {
             const QByteArray late = withData(sound(f), headerLike);
             return AnswerPieces{{T + 20, late.left(7)}, {T + 150, late.mid(7)}};
         },
         timeout, false},
        // The rest passed over is what the cut answer's length still owes.
        {"cut short, its rest in the next try, like a header",
         [=](auto f) {
             const QByteArray cut = withData(sound(f), headerLike);
             return AnswerPieces{{5, cut.left(7)}, {T + 50, cut.mid(7)}};
         },
         timeout, false},
        {"cut short inside its header, its rest in the next try, like a header",
         [=](auto f) {
             const QByteArray cut = withData(sound(f), headerLike);
             return AnswerPieces{{5, cut.left(3)}, {T + 50, cut.mid(3)}};
         },
         timeout, false},
        {"a duplicate, just before the next send",
         [=](auto f) {
             return AnswerPieces{{5, sound(f)}, {BetweenRequestsMs - 30, sound(f)}};
         },
         QString(), false},
        {"a duplicate, just after the next send",
         [=](auto f) {
             return AnswerPieces{{5, sound(f)}, {BetweenRequestsMs + 20, sound(f)}};
         },
         QString(), false},
        {"every answer twice",
         [=](auto f) {
             return AnswerPieces{{5, sound(f)}, {5, sound(f)}};
         },
         QString(), false, true},
        {"protocol 1 on every answer", [=](auto f) { return at(5, withWord(sound(f), 2, 1)); },
         QString(), false, true},
        {"two bytes after every frame",
         [=](auto f) { return at(5, sound(f) + QByteArray(2, '\0')); }, QString(), false, true},
        {"late, its head before the next send and its tail after",
         [=](auto f) {
             return AnswerPieces{{T + 20, sound(f).left(4)}, {T + 150, sound(f).mid(4)}};
         },
         timeout, false},
        {"junk before the answer",
         [=](auto f) {
             return AnswerPieces{{5, junk}, {10, sound(f)}};
         },
         QString(), false},
        {"junk after the answer, before the next send",
         [=](auto f) {
             return AnswerPieces{{5, sound(f)}, {20, junk}};
         },
         QString(), false},
        {"junk after the answer, after the next send",
         [=](auto f) {
             return AnswerPieces{{5, sound(f)}, {BetweenRequestsMs + 40, junk}};
         },
         QString(), false},
        {"a number never sent", [=](auto f) { return at(5, anotherAnswer(f, 7)); }, format, false},
        // The protocol number is not judged.
        {"protocol 1", [=](auto f) { return at(5, withWord(sound(f), 2, 1)); }, QString(), false},
        // A gateway that answers for its serial line resets the connection before the next
        // frame goes out, and hands the late answer to whoever connects next: it is known
        // by its number, whatever its length says.
        {"late, carried over to the next connection", [=](auto f) { return at(T + 150, sound(f)); },
         timeout, true},
        {"late, carried over, its length beyond the frame",
         [=](auto f) { return at(T + 150, withLength(sound(f), 7 + 200)); }, timeout, true},
        {"late, carried over, under protocol 1",
         [=](auto f) { return at(T + 150, withWord(sound(f), 2, 1)); }, timeout, true},
        {"late, carried over, with a length of 255",
         [=](auto f) { return at(T + 150, withLength(sound(f), 255)); }, timeout, true},
        {"late, carried over, in pieces of 3 around the next send",
         [=](auto f) {
             AnswerPieces pieces;
             const QByteArray a = sound(f);
             for (int i = 0; i < a.size(); i += 3)
                 pieces.append({T + 60 + 15 * i, a.mid(i, 3)});
             return pieces;
         },
         timeout, true},
    };
    for (int piece : {1, 4, 6, 8})
        cases.append({QStringLiteral("late, in pieces of %1 around the try's end").arg(piece),
                      [=](auto f) {
                          return AnswerPieces{{T - 60, sound(f).left(piece)},
                                              {T + 150, sound(f).mid(piece)}};
                      },
                      timeout, false});
    for (int length : {0, 1, 7, 8, 254, 255, 65535})
        cases.append({QStringLiteral("a length of %1").arg(length),
                      [=](auto f) { return at(5, withLength(sound(f), length)); },
                      length == 7 ? QString() : format, false});
    return cases;
}

} // namespace

class TestTcpFraming : public QObject
{
    Q_OBJECT

private slots:
    void brokenAnswersCostOnlyTheirRequest_data();
    void brokenAnswersCostOnlyTheirRequest();
    void answersAfterAStallCostOnlyTheirRequests_data();
    void answersAfterAStallCostOnlyTheirRequests();
    void lateProbeAnswerCostsOnlyItsTry_data();
    void lateProbeAnswerCostsOnlyItsTry();
    void resetBetweenRequestsOverLoopback();
    void randomSchedulesOverLoopback();
};

void TestTcpFraming::brokenAnswersCostOnlyTheirRequest_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("tries");
    QTest::addColumn<int>("freedAfterMs");
    const QVector<Broken> cases = brokenAnswers();
    for (int freedAfterMs : slotsFreedAfterMs)
        for (int i = 0; i < cases.size(); ++i)
            for (int tries : {1, 2})
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2 %3, the slot freed %4")
                        .arg(cases[i].name)
                        .arg(tries)
                        .arg(tries == 1 ? "try" : "tries")
                        .arg(freedAfterMs == 0
                                 ? QStringLiteral("at once")
                                 : QStringLiteral("%1 ms after a close").arg(freedAfterMs))))
                    << i << tries << freedAfterMs;
}

// Three requests; the first try of the middle one is answered by the row's device (or
// every frame is). With one try exactly that request fails (or none), with two the
// retry's answer is taken; the others take their own answers, no request more than its
// tries goes out, and all of it over one connection. Only a link failure opens a second
// one; a connect the device refuses meanwhile costs the requests that meet it, and no
// other.
void TestTcpFraming::brokenAnswersCostOnlyTheirRequest()
{
    QFETCH(int, index);
    QFETCH(int, tries);
    QFETCH(int, freedAfterMs);
    const Broken broken = brokenAnswers().at(index);

    bool faulted = false;
    ScriptedDevice device([&](int, const QByteArray &frame) {
        if (broken.everyFrame)
            return broken.answer(frame);
        if (startIn(frame) != startOf(1) || faulted)
            return at(5, soundAnswer(frame));
        faulted = true;
        AnswerPieces pieces = broken.answer(frame);
        if (broken.carriedOver)
            pieces.append({TimeoutMs + 20, QByteArray(), true});
        return pieces;
    });
    device.setCarriesOver(broken.carriedOver);
    ScriptedStream stream(device, freedAfterMs);
    ModbusTcp modbus(&stream);
    modbus.setTimeout(TimeoutMs);

    // Against a slot slow to be freed, requests go on until one gets a connection.
    constexpr int MaxRequests = 30;
    int refusedRequests = 0;
    QString error;
    for (int request = 0; request < 3 || (request < MaxRequests && error == cannotOpen);
         ++request) {
        QByteArray data;
        const int refusedBefore = stream.refused();
        error = readRegisters(modbus, startOf(request), tries, &data);
        if (stream.refused() > refusedBefore) {
            QCOMPARE(error, cannotOpen);
            ++refusedRequests;
        } else {
            const bool hit = request == 1 && tries == 1 && !broken.everyFrame;
            QCOMPARE(error, hit ? broken.error : QString());
        }
        if (error.isEmpty())
            QCOMPARE(data.toHex(), scriptedRegisters(startOf(request), Registers).toHex());
        QTest::qSleep(BetweenRequestsMs);
    }
    QCOMPARE(error, QString());
    QCOMPARE(stream.opens(), broken.carriedOver ? 2 : 1);
    if (broken.carriedOver && freedAfterMs > 0) {
        QVERIFY(refusedRequests > 0);
        return;
    }
    QCOMPARE(stream.refused(), 0);
    const int retries = tries == 2 && !broken.error.isEmpty() && !broken.everyFrame ? 1 : 0;
    QCOMPARE(device.frames().size(), 3 + retries);
}

void TestTcpFraming::answersAfterAStallCostOnlyTheirRequests_data()
{
    QTest::addColumn<int>("freedAfterMs");
    for (int freedAfterMs : slotsFreedAfterMs)
        QTest::newRow(qPrintable(QStringLiteral("the slot freed after %1 ms").arg(freedAfterMs)))
            << freedAfterMs;
}

// A device stalls while a thousand requests are given up on, one try each, then sends
// all their answers back to back: exactly the requests it stalled fail, the request after
// them takes its own answer, and all of it goes over one connection.
void TestTcpFraming::answersAfterAStallCostOnlyTheirRequests()
{
    QFETCH(int, freedAfterMs);
    constexpr int GivenUp = 1000;
    constexpr int ShortTimeoutMs = 2;
    ScriptedDevice device([&](int, const QByteArray &frame) { return at(0, soundAnswer(frame)); });
    device.setHeld(true);
    ScriptedStream stream(device, freedAfterMs);
    ModbusTcp modbus(&stream);
    modbus.setTimeout(ShortTimeoutMs);
    QByteArray data;
    for (int request = 0; request < GivenUp; ++request)
        QCOMPARE(readRegisters(modbus, startOf(request), 1, &data), timeout);
    device.setHeld(false);
    modbus.setTimeout(TimeoutMs);
    for (int request = GivenUp; request < GivenUp + 3; ++request) {
        QCOMPARE(readRegisters(modbus, startOf(request), 1, &data), QString());
        QCOMPARE(data.toHex(), scriptedRegisters(startOf(request), Registers).toHex());
    }
    QCOMPARE(stream.opens(), 1);
    QCOMPARE(device.frames().size(), GivenUp + 3);
}

void TestTcpFraming::lateProbeAnswerCostsOnlyItsTry_data()
{
    answersAfterAStallCostOnlyTheirRequests_data();
}

// The identification probe, three tries, its first answer late by half a time-out: the
// probe takes its retry's answer, and the reads after it theirs, over one connection.
void TestTcpFraming::lateProbeAnswerCostsOnlyItsTry()
{
    QFETCH(int, freedAfterMs);
    const QByteArray identification = QByteArray::fromHex("5601ff");
    ScriptedDevice device([&](int index, const QByteArray &frame) {
        if (quint8(frame.at(7)) != 0x11)
            return at(5, soundAnswer(frame));
        QByteArray answer = frame.left(4);
        answer.append('\0').append(char(3 + identification.size()));
        answer.append(frame.at(6)).append(char(0x11)).append(char(identification.size()));
        answer.append(identification);
        return at(index == 0 ? TimeoutMs * 3 / 2 : 5, answer);
    });
    ScriptedStream stream(device, freedAfterMs);
    ModbusTcp modbus(&stream);
    modbus.setTimeout(TimeoutMs);
    char buffer[Modbus::BufferSize] = {};
    int count = 0;
    QCOMPARE(take(modbus.reportSlaveId(1, buffer, &count, 0, 3, false)), QString());
    QCOMPARE(QByteArray(buffer, count).toHex(), identification.toHex());
    for (int request = 0; request < 10; ++request) {
        QByteArray data;
        QCOMPARE(readRegisters(modbus, startOf(request), 2, &data), QString());
        QCOMPARE(data.toHex(), scriptedRegisters(startOf(request), Registers).toHex());
    }
    QCOMPARE(stream.opens(), 1);
    QCOMPARE(device.frames().size(), 2 + 10);
}

// Over a socket: a device that resets the connection between two requests costs neither
// of them, and the second goes out on a new connection.
void TestTcpFraming::resetBetweenRequestsOverLoopback()
{
    LoopbackPeer peer;
    QVERIFY2(peer.start(), qPrintable(peer.errorString()));
    peer.serve([](int index, const QByteArray &frame) {
        AnswerPieces pieces = at(0, soundAnswer(frame));
        if (index == 0)
            pieces.append({20, QByteArray(), true});
        return pieces;
    });
    TcpIpConnection connection(peer.address());
    ModbusTcp modbus(&connection);
    modbus.setTimeout(TimeoutMs);
    QByteArray data;
    QCOMPARE(readRegisters(modbus, startOf(0), 1, &data), QString());
    QTRY_COMPARE(peer.resets(), 1);
    QCOMPARE(readRegisters(modbus, startOf(1), 1, &data), QString());
    QCOMPARE(data.toHex(), scriptedRegisters(startOf(1), Registers).toHex());
    QCOMPARE(peer.connections(), 2);
}

namespace
{

// One try's answer in a random schedule; whether it is its request's own answer, whole,
// within the try; and the bytes before it in its try that are no frame (junk, or what an
// earlier try's answer left past the end its length gives).
struct TryAnswer {
    AnswerPieces pieces;
    bool clean;
    QByteArray junkBefore;
    int answerPiece = -1; // of a clean answer: the piece that ends it
    QByteArray frame = {};
    int index = 0; // the frame's, as the device counts them
};

constexpr int RandomTimeoutMs = 200;
// A clean answer is in time when its last byte went out this much before its try's end.
constexpr int InTimeMarginMs = 30;

// A byte, 0 as often as not.
char zeroOrAny(QRandomGenerator &random)
{
    return random.bounded(2) ? char(1 + random.bounded(255)) : '\0';
}

QByteArray randomBytes(QRandomGenerator &random, int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(zeroOrAny(random));
    return bytes;
}

TryAnswer drawAnswer(QRandomGenerator &random, const QByteArray &frame, const QByteArray &data,
                     QByteArray *trailing);

// The answer to one try, drawn; `trailing` is what the try before it left behind its
// answer, and becomes what this one leaves: of a try not answered cleanly, what it may
// have left unjudged, fewer bytes than a header.
TryAnswer randomAnswer(QRandomGenerator &random, const QByteArray &frame, const QByteArray &data,
                       QByteArray *trailing)
{
    const QByteArray before = *trailing;
    TryAnswer answer = drawAnswer(random, frame, data, trailing);
    if (!answer.clean) {
        QByteArray all = before;
        for (const AnswerPiece &piece : answer.pieces)
            if (piece.atMs < RandomTimeoutMs)
                all += piece.bytes;
        *trailing = all.right(5);
    }
    return answer;
}

TryAnswer drawAnswer(QRandomGenerator &random, const QByteArray &frame, const QByteArray &data,
                     QByteArray *trailing)
{
    const int T = RandomTimeoutMs;
    const QByteArray a = withData(soundAnswer(frame), data);
    auto in = [&](int from, int to) { return from + int(random.bounded(to - from + 1)); };
    const QByteArray noise = randomBytes(random, in(1, 8));
    const QByteArray before = *trailing;
    trailing->clear();
    switch (random.bounded(16)) {
    case 0: { // in time, in pieces
        AnswerPieces pieces;
        int ms = in(0, T / 3);
        for (int i = 0; i < a.size();) {
            const int n = in(1, 8);
            pieces.append({ms, a.mid(i, n)});
            i += n;
            ms += in(0, 10);
        }
        return {pieces, true, before, pieces.size() - 1};
    }
    case 1:
        return {{{in(0, 30), noise}, {in(30, 90), a}}, true, before, 1};
    case 2: { // noise right behind the answer, before or after the next send
        const int ms = in(0, 50);
        *trailing = noise;
        return {{{ms, a}, {ms + in(0, 10), noise}}, true, before, 0};
    }
    case 3:
        return {at(in(T + 150, 2 * T), a), false, before};
    case 4: { // straddling the try's end
        const int n = in(1, a.size() - 1);
        return {{{in(T - 120, T - 60), a.left(n)}, {in(T + 150, 2 * T), a.mid(n)}}, false, before};
    }
    case 5:
        return {at(in(0, 50), a.left(in(1, a.size() - 1))), false, before};
    case 6:
        return {at(in(0, 50), withLength(a, in(8, 254)).left(in(6, a.size()))), false, before};
    case 7:
        return {at(in(0, 50), longerAnswer(frame, in(1, 40))), false, before};
    case 8:
        return {at(in(0, 50), anotherAnswer(frame, in(1, 9))), false, before};
    case 9: {
        const int length = int(random.bounded(65536));
        // A length shorter than the answer ends it early: the rest is junk to the next try.
        if (length >= 2 && length < a.size() - 6)
            *trailing = a.mid(6 + length);
        return {at(in(0, 50), withLength(a, length)), false, before};
    }
    case 10:
        return {
            {{in(0, 50), noise}, {in(T - 120, T - 60), a.left(8)}, {in(T + 150, 2 * T), a.mid(8)}},
            false,
            before};
    default:
        return {at(in(0, 60), a), true, before, 0};
    }
}

// Whether junk before a try's answer, with the answer's first bytes, holds a place the
// try judges as its answer: its own number, or a header of protocol 0 and a length of 2
// to 254 under a number not sent before.
bool junkTakenForTheAnswer(const QByteArray &junk, const QByteArray &answer)
{
    const QByteArray bytes = junk + answer.left(5);
    const quint16 own = numberOf(answer);
    for (int i = 0; i < junk.size() && i + 2 <= bytes.size(); ++i) {
        const quint16 number = numberOf(bytes.mid(i, 2));
        if (number == own)
            return true;
        const bool sentBefore = number >= 1 && number < own;
        if (!sentBefore && i + 6 <= bytes.size() && bytes.at(i + 2) == 0 && bytes.at(i + 3) == 0 &&
            bytes.at(i + 4) == 0 && quint8(bytes.at(i + 5)) >= 2 && quint8(bytes.at(i + 5)) <= 254)
            return true;
    }
    return false;
}

// The pieces of every try up to the request's, for the message of a failure.
QString describe(const QVector<QVector<TryAnswer>> &answers, int last)
{
    QString text;
    for (int request = 0; request <= last; ++request)
        for (const TryAnswer &answer : answers[request]) {
            text +=
                QStringLiteral("\n  request %1%2:").arg(request).arg(answer.clean ? ", clean" : "");
            for (const AnswerPiece &piece : answer.pieces)
                text += QStringLiteral(" %1 ms %2;")
                            .arg(piece.atMs)
                            .arg(QString::fromLatin1(piece.bytes.toHex(' ')));
        }
    return text;
}

} // namespace

// Random schedules of sound, late, cut, lengthened, mislabelled and junk-led answers, with
// register data and junk that hold zero bytes, one and two tries, against a peer on
// loopback: a request fails only when none of its tries had its own whole answer in time
// (or junk before that answer is judged as it), a request that succeeds has its own
// registers, and every schedule goes over one connection. The seeds are fixed; VX_SEED
// runs that one alone.
void TestTcpFraming::randomSchedulesOverLoopback()
{
    constexpr int SchedulesPerSeed = 3;
    constexpr int Requests = 4;
    QVector<quint32> seeds = {1, 2, 3, 4};
    if (qEnvironmentVariableIsSet("VX_SEED"))
        seeds = {quint32(qEnvironmentVariableIntValue("VX_SEED"))};
    LoopbackPeer peer;
    QVERIFY2(peer.start(), qPrintable(peer.errorString()));

    for (quint32 seed : seeds) {
        QRandomGenerator random(seed);
        for (int schedule = 0; schedule < SchedulesPerSeed; ++schedule) {
            const int tries = 1 + int(random.bounded(2));
            // Each request's registers, told apart from the others'.
            QVector<QByteArray> data;
            while (data.size() < Requests) {
                const QByteArray drawn = randomBytes(random, 2 * Registers);
                if (!data.contains(drawn))
                    data.append(drawn);
            }
            // The answers of each request's tries, drawn as the frames come, from a
            // generator of the schedule's own, so that a seed replays them whatever the
            // timing.
            QVector<QVector<TryAnswer>> answers(Requests);
            QRandomGenerator draw(random.generate());
            QVector<int> triesSeen(Requests);
            QByteArray trailing;
            auto requestIn = [](const QByteArray &frame) { return startIn(frame) / 0x10 - 1; };
            std::mutex drawing;
            peer.serve([&](int index, const QByteArray &frame) {
                std::lock_guard<std::mutex> hold(drawing);
                const int request = requestIn(frame);
                if (request < 0 || request >= Requests || triesSeen[request] >= tries)
                    return at(0, soundAnswer(frame));
                ++triesSeen[request];
                answers[request].append(randomAnswer(draw, frame, data[request], &trailing));
                answers[request].last().frame = frame;
                answers[request].last().index = index;
                return answers[request].last().pieces;
            });
            TcpIpConnection connection(peer.address());
            ModbusTcp modbus(&connection);
            modbus.setTimeout(RandomTimeoutMs);
            const QString where =
                QStringLiteral("seed %1, schedule %2, tries %3").arg(seed).arg(schedule).arg(tries);
            // The bytes of a try that may have judged junk as its answer.
            QByteArray carried;
            for (int request = 0; request < Requests; ++request) {
                char buffer[Modbus::BufferSize] = {};
                const QString error = take(modbus.readHoldingRegisters(
                    1, quint16(startOf(request)), Registers, buffer, 0, tries, false));
                std::lock_guard<std::mutex> hold(drawing);
                const QVector<ScriptedDevice::Moment> came = peer.framesCame();
                const QVector<QVector<ScriptedDevice::Moment>> sent = peer.piecesSent();
                bool excused = true;
                for (const TryAnswer &answer : answers[request]) {
                    const QByteArray carriedIn = carried;
                    carried.clear();
                    if (!answer.clean)
                        continue;
                    // What the device sent for earlier frames once this one had come is this
                    // try's input too, in the order it went out.
                    QMap<int, QByteArray> sentInTry;
                    for (const QVector<TryAnswer> &tries : answers)
                        for (const TryAnswer &other : tries)
                            for (int piece = 0; piece < other.pieces.size(); ++piece) {
                                const int order = sent[other.index][piece].order;
                                if ((other.index < answer.index &&
                                     order > came[answer.index].order) ||
                                    (other.index == answer.index && piece < answer.answerPiece))
                                    sentInTry.insert(order, other.pieces[piece].bytes);
                            }
                    QByteArray before = carriedIn + answer.junkBefore;
                    for (const QByteArray &bytes : sentInTry)
                        before += bytes;
                    const bool taken = junkTakenForTheAnswer(before, soundAnswer(answer.frame));
                    // The answer after junk judged as it is the next try's input.
                    if (taken)
                        for (const AnswerPiece &piece : answer.pieces)
                            carried += piece.bytes;
                    const qint64 done = sent[answer.index][answer.answerPiece].ms;
                    // An answer held back behind what the device sent before it is not in
                    // time.
                    if (done >= 0 &&
                        done - came[answer.index].ms <= RandomTimeoutMs - InTimeMarginMs)
                        excused = excused && taken;
                }
                const QString what = where + QStringLiteral(", request %1: ").arg(request);
                if (error.isEmpty())
                    QVERIFY2(QByteArray(buffer, 2 * Registers) == data[request],
                             qPrintable(what + QStringLiteral("another answer's data")));
                else
                    QVERIFY2(excused, qPrintable(what + error + QStringLiteral("; answers:") +
                                                 describe(answers, request)));
            }
            QVERIFY2(
                peer.connections() == 1,
                qPrintable(where + QStringLiteral(": %1 connections").arg(peer.connections())));
        }
    }
}

QTEST_GUILESS_MAIN(TestTcpFraming)
#include "tst_tcpframing.moc"
