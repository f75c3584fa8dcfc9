#include "model/configcheck.h"
#include "model/formulaparser.h"
#include "model/vorna3device.h"

// The formula of a formula node is read once from left to right: the tokenizer checks
// each token and the record numbers it names, the parser arranges the operators into
// output order in the node's tokens field, which the device would evaluate from. The
// first finding of either ends the run.

namespace
{

std::optional<MessageCode> parse(FormulaTokenizer &tokenizer, FormulaParser &parser)
{
    for (;;) {
        const FormulaToken token = tokenizer.next();
        if (token.kind == FormulaToken::End)
            return parser.finish();
        if (token.kind == FormulaToken::Fault)
            return token.fault;
        if (const std::optional<MessageCode> finding = parser.take(token))
            return finding;
    }
}

} // namespace

void Vorna3Device::compileFormula(quint8 site, QString &text)
{
    if (site >= MaxSiteCh)
        return;
    FormulaTokenizer tokenizer(siteCh[site].formul,
                               {inUse(KindPrimCh), inUse(KindPipe), inUse(KindSite)});
    FormulaParser parser(siteCh[site].tokens);
    if (const std::optional<MessageCode> finding = parse(tokenizer, parser))
        addFinding(text, {ErrorFinding, *finding, 0}, KindSite, site);
}
