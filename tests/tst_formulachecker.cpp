/*
 * Exercises Vorna3Device::compileFormula on one formula node at a time. buildConfiguration creates
 * the pipelines, constants and nodes that a row asks for, puts the formula into the last node, and
 * fills that node's tokens field with a marker. After the call, the test compares three things:
 * the appended text against the line formatDeviceMessage builds for the expected finding, the
 * entries written before the first marker, and the formula field, which must be unchanged byte for
 * byte. Two further cases cover a formula that fills the whole field with no NUL, and findings
 * appended after existing text.
 */
#include "model/vorna3device.h"

#include <QtTest>

#include <cstring>

namespace {

// Marks the entries of a tokens field that the checker has not written.
constexpr qint32 unwritten = 0x7F7F7F7F;

// A configuration of `pipes` nitrogen pipelines (three channels each), constants up to
// `prim` primary channels and `sites` formula nodes; the last node holds the formula.
// Returns the index of that node.
int buildConfiguration(Vorna3Device &dev, int prim, int pipes, int sites, const QString &formula)
{
    // Pipelines go in before the constants, so the loop below only tops CntPrimCh up. With three
    // channels per pipeline, prim 7 and two pipes leave one constant to add.
    for (int i = 0; i < pipes; ++i) {
        QString name;
        dev.addPipe(5, name, 9, 1);
    }
    // When the pipelines already reach prim, no constant is added. checksFormula compares
    // CntPrimCh with prim, so a row asking for fewer channels than its pipelines bring fails
    // there.
    while (dev.CntPrimCh < prim) {
        QString name;
        dev.addConstant(7, name, 1);
    }
    for (int i = 0; i < sites; ++i) {
        QString name;
        // Every node but the last gets a formula of its own. That way nodes up to sites exist for
        // U references, while only the last one carries the formula under test.
        QString text = i + 1 < sites ? QStringLiteral("C1") : formula;
        dev.addFormulaSite(name, text);
    }
    const int site = dev.CntSiteCh - 1;
    // The checker writes 0 as its closing entry, so untouched entries must hold a value it never
    // writes; otherwise writtenTokens could not tell where it stopped.
    std::fill(std::begin(dev.siteCh[site].tokens), std::end(dev.siteCh[site].tokens), unwritten);
    return site;
}

// The line that the checker appends for a finding of a formula node.
QString findingLine(int code, int site)
{
    // Code 0 means no finding, and the checker then appends nothing.
    QString line;
    if (code != 0)
        Vorna3Device::formatDeviceMessage(line, 0, 5, code, 2, site, 0, 0, 0, true, true);
    return line;
}

// The entries the checker wrote, up to the first one it did not.
QByteArray writtenTokens(const SiteCh &site)
{
    QByteArray out;
    // The expected rows list only operator characters and the closing 0, compared through the low
    // byte of each entry.
    for (qint32 entry : site.tokens) {
        if (entry == unwritten)
            break;
        out.append(char(entry));
    }
    return out;
}

} // namespace

class TestFormulaChecker : public QObject
{
    Q_OBJECT

private slots:
    void checksFormula_data();
    void checksFormula();
    void readsNoFurtherThanTheField();
    void appendsToTheText();
};

void TestFormulaChecker::checksFormula_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("prim");
    QTest::addColumn<int>("pipes");
    QTest::addColumn<int>("sites");
    QTest::addColumn<int>("code");
    // Entries written to tokens, the closing 0 included as "\0".
    QTest::addColumn<QByteArray>("tokens");

    const QByteArray end(1, '\0');
    // These two build the rows at the end that reach the field's 24th entry.
    const QString plus23(23, QLatin1Char('+'));
    const QByteArray written22(22, '+');

    // An empty formula is refused with 92 but still gets its closing 0.
    QTest::newRow("empty formula") << "" << 1 << 0 << 1 << 92 << end;
    QTest::newRow("one channel") << "K1" << 1 << 0 << 1 << 0 << end;
    QTest::newRow("channel not in use") << "K1" << 0 << 0 << 1 << 96 << QByteArray();
    // Numbers start at 1 for channels and nodes alike, so 0 gives 93.
    QTest::newRow("channel 0") << "K0" << 1 << 0 << 1 << 93 << QByteArray();
    QTest::newRow("site 0") << "U0" << 1 << 0 << 1 << 93 << QByteArray();
    QTest::newRow("letter at the end") << "K1+K" << 1 << 0 << 1 << 93 << QByteArray();
    // A third digit gives 92 even though twelve channels exist.
    QTest::newRow("third digit") << "K123" << 12 << 0 << 1 << 92 << QByteArray();
    QTest::newRow("pipeline without parameter") << "T1" << 3 << 1 << 1 << 92 << QByteArray();
    QTest::newRow("pipeline in lower case") << "t1q" << 3 << 1 << 1 << 0 << end;
    QTest::newRow("pipeline not in use") << "t1q" << 3 << 0 << 1 << 96 << QByteArray();
    // Without the pipeline, bare T1 gives 96 rather than 92: the in-use check decides before the
    // missing parameter letter does.
    QTest::newRow("bare pipeline not in use") << "T1" << 3 << 0 << 1 << 96 << QByteArray();
    QTest::newRow("wrong parameter letter") << "T1X" << 3 << 1 << 1 << 92 << QByteArray();
    // All nine letters pass, and the eight '+' joining them are the only entries written.
    QTest::newRow("every parameter letter")
        << "T1C+T1D+T1H+T1M+T1P+T1Q+T1R+T1T+T1W" << 3 << 1 << 1 << 0 << QByteArray(8, '+') + end;
    // Constants need no primary channel. C0 to C10 pass with prim 0, a leading zero included,
    // while C11 and a bare C give 93.
    QTest::newRow("constant 10") << "C10" << 0 << 0 << 1 << 0 << end;
    QTest::newRow("constant 05") << "C05" << 0 << 0 << 1 << 0 << end;
    QTest::newRow("constant 0") << "C0" << 0 << 0 << 1 << 0 << end;
    QTest::newRow("constant 11") << "C11" << 0 << 0 << 1 << 93 << QByteArray();
    QTest::newRow("constant without number") << "C" << 0 << 0 << 1 << 93 << QByteArray();
    // Blanks, a decimal point and a letter outside Latin-1 are all refused with 92, and nothing is
    // written.
    QTest::newRow("blanks") << "K1 + K2" << 2 << 0 << 1 << 92 << QByteArray();
    QTest::newRow("decimal point") << "K1*C1.5" << 1 << 0 << 1 << 92 << QByteArray();
    QTest::newRow("letter above 127") << QString::fromUtf8("K1+\u041A2") << 2 << 0 << 1 << 92
                                      << QByteArray();
    QTest::newRow("leading minus") << "-K1" << 1 << 0 << 1 << 92 << QByteArray("-") + end;
    // Operators appear in the order the checker flushes them: '*' first, '+' last.
    QTest::newRow("precedence") << "K1+K2*K3-K4" << 4 << 0 << 1 << 0 << QByteArray("*-+") + end;
    // The '?' is never written; '>' and ':' are written for the conditional.
    QTest::newRow("conditional") << "K1>K2?K3:K4" << 4 << 0 << 1 << 0 << QByteArray(">:") + end;
    // Both entries and the closing 0 are written, yet the comparison after the colon is refused
    // with 92.
    QTest::newRow("comparison after the colon")
        << "K1?K2:K3>K4" << 4 << 0 << 1 << 92 << QByteArray(":>") + end;
    QTest::newRow("conditional in brackets")
        << "(K1>K2?K3:K4)" << 4 << 0 << 1 << 94 << QByteArray(">(:");
    // An unclosed '(' is written out before the closing 0 and reported with 94. A surplus ')'
    // stops with 94 before any closing 0.
    QTest::newRow("bracket not closed") << "(K1+K2" << 2 << 0 << 1 << 94 << QByteArray("+(") + end;
    QTest::newRow("bracket not opened") << "K1+K2)" << 2 << 0 << 1 << 94 << QByteArray("+");
    QTest::newRow("empty brackets") << "()" << 0 << 0 << 1 << 92 << end;
    QTest::newRow("double brackets") << "((K1))" << 1 << 0 << 1 << 0 << end;
    QTest::newRow("either case") << "k1#u1" << 1 << 0 << 1 << 0 << QByteArray("#") + end;
    // Numbers equal to the counts pass: channel 7 (six from two pipelines plus one constant),
    // pipeline 2 and node 2. The next three rows go one past each count and get 96.
    QTest::newRow("numbers at the counts")
        << "K7+T2P+U2" << 7 << 2 << 2 << 0 << QByteArray("++") + end;
    QTest::newRow("channel above the count") << "K8" << 7 << 2 << 2 << 96 << QByteArray();
    QTest::newRow("pipeline above the count") << "T3P" << 7 << 2 << 2 << 96 << QByteArray();
    QTest::newRow("site above the count") << "U3" << 7 << 2 << 2 << 96 << QByteArray();
    QTest::newRow("24 operators")
        << QString(24, QLatin1Char('+')) << 0 << 0 << 1 << 95 << QByteArray(23, '+');

    // The operator stack holds six entries, the tokens field 24: a formula that needs
    // more is refused before anything is written past them.
    QTest::newRow("six brackets") << "((((((K1))))))" << 1 << 0 << 1 << 0 << end;
    // The seventh '(' would be the seventh stack entry, so the formula gets 95 before anything is
    // written.
    QTest::newRow("seven brackets") << "(((((((K1)))))))" << 1 << 0 << 1 << 95 << QByteArray();
    QTest::newRow("operator on six waiting")
        << "((((((K1+K2))))))" << 2 << 0 << 1 << 95 << QByteArray();
    // The fourth '(' is the seventh entry waiting, after three '(' and three '+'.
    QTest::newRow("seven waiting at once")
        << "(K1+(K2+(K3+(K4+K5))))" << 5 << 0 << 1 << 95 << QByteArray();
    // Each of these rows stops with 95 after exactly 24 entries, the whole field.
    QTest::newRow("bracket flush beyond the field")
        << plus23 + "(#+*)" << 0 << 0 << 1 << 95 << written22 + "*+";
    QTest::newRow("condition flush beyond the field")
        << plus23 + "*(?" << 0 << 0 << 1 << 95 << written22 + "(*";
    QTest::newRow("no room for the closing 0")
        << plus23 + "*" << 0 << 0 << 1 << 95 << written22 + "*+";
}

void TestFormulaChecker::checksFormula()
{
    QFETCH(QString, formula);
    QFETCH(int, prim);
    QFETCH(int, pipes);
    QFETCH(int, sites);
    QFETCH(int, code);
    QFETCH(QByteArray, tokens);

    Vorna3Device dev;
    const int site = buildConfiguration(dev, prim, pipes, sites, formula);
    QCOMPARE(dev.CntPrimCh, prim);
    // Copied so the test can show that the checker reads the formula field without writing to it.
    QByteArray before(dev.siteCh[site].formul, FormulaSize);

    QString text;
    dev.compileFormula(quint8(site), text);

    QCOMPARE(text, findingLine(code, site));
    QCOMPARE(writtenTokens(dev.siteCh[site]), tokens);
    QCOMPARE(QByteArray(dev.siteCh[site].formul, FormulaSize), before);
}

// A field that holds 48 characters and no NUL ends with the field: the byte after it
// (the low byte of the scale, 3) would start no token.
void TestFormulaChecker::readsNoFurtherThanTheField()
{
    Vorna3Device dev;
    const int site = buildConfiguration(dev, 0, 0, 1, QString());
    QByteArray formula = "C10";
    // "C10" plus fifteen "+C1" gives 3 + 15 × 3 = 48 characters, with no room for a NUL.
    while (formula.size() < FormulaSize)
        formula += "+C1";
    QCOMPARE(formula.size(), int(FormulaSize));
    std::memcpy(dev.siteCh[site].formul, formula.constData(), FormulaSize);

    QString text;
    dev.compileFormula(quint8(site), text);

    QCOMPARE(text, QString());
    // Fifteen '+' and the closing 0, with no finding: the formula ends where the field ends.
    QCOMPARE(writtenTokens(dev.siteCh[site]), QByteArray(15, '+') + '\0');
}

void TestFormulaChecker::appendsToTheText()
{
    Vorna3Device dev;
    // Two nodes and no primary channel, so the last node's K1 gives 96. Its line must follow the
    // existing text rather than replace it.
    const int site = buildConfiguration(dev, 0, 0, 2, QStringLiteral("K1"));
    QString text = QStringLiteral("before<br>");
    dev.compileFormula(quint8(site), text);
    QCOMPARE(text, QStringLiteral("before<br>") + findingLine(96, site));
}

QTEST_MAIN(TestFormulaChecker)
#include "tst_formulachecker.moc"
