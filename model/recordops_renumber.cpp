#include "model/recordops.h"
#include "model/vorna3device.h"

#include <QByteArray>

#include <cstring>

using namespace RecordOps;

namespace
{

// The renumbering rule after deleting (delta -1) or inserting (delta +1) record
// `number`: later records move by delta; a reference to the record itself is cleared
// by a deletion and follows the record up by an insertion.
int renumbered(int reference, int number, int delta)
{
    if (reference > number)
        return reference + delta;
    if (reference == number)
        return delta < 0 ? 0 : number + 1;
    return reference;
}

// A reference that would leave its byte names no record either way and is kept.
void renumberRef(quint8 &reference, int number, int delta)
{
    const int next = renumbered(reference, number, delta);
    if (next <= 0xFF)
        reference = quint8(next);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// A reference token of a formula: its digits lie at [begin, end) and give `number`.
struct FormulaRef {
    int begin;
    int end;
    int number;
};

// Longer digit runs cannot name a record and are left alone.
constexpr int MaxRefDigits = 9;

int formulaLength(const char *formul)
{
    return int(qstrnlen(formul, FormulaSize));
}

// Visits every reference token of one letter (K, T or U) in a formula field: the letter
// in either case followed by digits. A T right after a digit is the parameter letter of
// the pipeline token before it, not a reference.
template <typename Visit> void forEachRef(const char *formul, char letter, Visit visit)
{
    const int length = formulaLength(formul);
    for (int i = 0; i < length; ++i) {
        if (upper(formul[i]) != letter || (letter == 'T' && i > 0 && isDigit(formul[i - 1])))
            continue;
        int end = i + 1;
        while (end < length && isDigit(formul[end]))
            ++end;
        const int digits = end - i - 1;
        if (digits > 0 && digits <= MaxRefDigits) {
            int number = 0;
            for (int k = i + 1; k < end; ++k)
                number = number * 10 + (formul[k] - '0');
            visit(FormulaRef{i + 1, end, number});
        }
        i = end - 1;
    }
}

bool formulaRefers(const char *formul, char letter, int number)
{
    bool found = false;
    forEachRef(formul, letter,
               [&](const FormulaRef &ref) { found = found || ref.number == number; });
    return found;
}

// Renumbers one letter's tokens of a formula. The formula stays in its field with its
// NUL: one that would outgrow it is left as it was, and the result is false.
bool renumberFormula(char *formul, char letter, int number, int delta)
{
    QByteArray out;
    int copied = 0;
    forEachRef(formul, letter, [&](const FormulaRef &ref) {
        const int next = renumbered(ref.number, number, delta);
        if (next == ref.number)
            return; // untouched tokens keep their spelling, leading zeros included
        out.append(formul + copied, ref.begin - copied);
        out.append(QByteArray::number(next));
        copied = ref.end;
    });
    if (copied == 0)
        return true;
    const int length = formulaLength(formul);
    out.append(formul + copied, length - copied);
    if (out.size() > FormulaSize - 1 && out.size() > length)
        return false;
    std::memcpy(formul, out.constData(), size_t(out.size()));
    std::memset(formul + out.size(), 0, size_t(FormulaSize - out.size()));
    return true;
}

bool isFormulaNode(const SiteCh &s)
{
    return s.type_site == FormulaNode;
}

bool validDelta(int number, int delta)
{
    return number >= 1 && (delta == -1 || delta == 1);
}

// Control channels whose source is a record of the kind follow the renumbering.
void renumberSources(Vorna3Device &dev, int kind, int number, int delta)
{
    for (int i = 0; i < dev.inUse(KindControl); ++i) {
        quint16 &source = dev.controlCh[i].packch;
        if (sourceKind(source) != kind)
            continue;
        const int next = renumbered(sourceNumber(source), number, delta);
        if (next <= 0xFF)
            source = packSource(kind, sourceParam(source), next);
    }
}

bool isSourceOf(const Vorna3Device &dev, int kind, int number)
{
    for (int i = 0; i < dev.inUse(KindControl); ++i) {
        const quint16 source = dev.controlCh[i].packch;
        if (sourceKind(source) == kind && sourceNumber(source) == number)
            return true;
    }
    return false;
}

} // namespace

bool Vorna3Device::renumberPrimRefs(int number, int delta)
{
    if (!validDelta(number, delta))
        return true;
    for (int i = 0; i < inUse(KindPipe); ++i)
        for (quint8 PipeChImage::*ref : pipeChannelRefs)
            renumberRef(pipeCh[i].*ref, number, delta);
    bool fits = true;
    for (int i = 0; i < inUse(KindSite); ++i) {
        SiteCh &s = siteCh[i];
        if (isFormulaNode(s)) {
            fits = renumberFormula(s.formul, 'K', number, delta) && fits;
        } else {
            for (quint8 SiteChImage::*ref : siteChannelRefs)
                renumberRef(s.*ref, number, delta);
        }
    }
    renumberSources(*this, KindPrimCh, number, delta);
    update();
    return fits;
}

bool Vorna3Device::renumberPipeRefs(int number, int delta)
{
    if (!validDelta(number, delta))
        return true;
    bool fits = true;
    for (int i = 0; i < inUse(KindSite); ++i) {
        SiteCh &s = siteCh[i];
        if (isFormulaNode(s)) {
            fits = renumberFormula(s.formul, 'T', number, delta) && fits;
        } else {
            for (quint8 SiteChImage::*ref : sitePipeRefs)
                renumberRef(s.*ref, number, delta);
        }
    }
    renumberSources(*this, KindPipe, number, delta);
    update();
    return fits;
}

bool Vorna3Device::renumberSiteRefs(int number, int delta)
{
    if (!validDelta(number, delta))
        return true;
    bool fits = true;
    for (int i = 0; i < inUse(KindSite); ++i)
        if (isFormulaNode(siteCh[i]))
            fits = renumberFormula(siteCh[i].formul, 'U', number, delta) && fits;
    renumberSources(*this, KindSite, number, delta);
    update();
    return fits;
}

bool Vorna3Device::isPrimChFree(int number) const
{
    if (number < 1)
        return false;
    for (int i = 0; i < inUse(KindPipe); ++i)
        for (quint8 PipeChImage::*ref : pipeChannelRefs)
            if (pipeCh[i].*ref == number)
                return false;
    for (int i = 0; i < inUse(KindSite); ++i) {
        const SiteCh &s = siteCh[i];
        if (isFormulaNode(s)) {
            if (formulaRefers(s.formul, 'K', number))
                return false;
        } else {
            for (quint8 SiteChImage::*ref : siteChannelRefs)
                if (s.*ref == number)
                    return false;
        }
    }
    return !isSourceOf(*this, KindPrimCh, number);
}

bool Vorna3Device::isPipeFree(int number) const
{
    if (number < 1)
        return false;
    for (int i = 0; i < inUse(KindSite); ++i) {
        const SiteCh &s = siteCh[i];
        if (isFormulaNode(s)) {
            if (formulaRefers(s.formul, 'T', number))
                return false;
        } else {
            for (quint8 SiteChImage::*ref : sitePipeRefs)
                if (s.*ref == number)
                    return false;
        }
    }
    return !isSourceOf(*this, KindPipe, number);
}

bool Vorna3Device::isSiteFree(int number) const
{
    if (number < 1)
        return false;
    for (int i = 0; i < inUse(KindSite); ++i)
        if (isFormulaNode(siteCh[i]) && formulaRefers(siteCh[i].formul, 'U', number))
            return false;
    return !isSourceOf(*this, KindSite, number);
}
