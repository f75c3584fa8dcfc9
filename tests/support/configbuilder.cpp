/*
 * Wraps the device's own add calls for tests: each builder copies its name into a local string,
 * passes the other arguments through and returns the number the device hands back. typicalConfig
 * adds everything in a fixed order, so the numbers of its channels, pipelines and sites follow
 * from that order.
 */
#include "support/configbuilder.h"

#include "model/vorna3device.h"

namespace ConfigBuilder
{

int pipe(Vorna3Device &dev, int medium, int metod, int dpCount, const QString &name)
{
    QString text = name;
    return dev.addPipe(medium, text, metod, dpCount);
}

int steamPipe(Vorna3Device &dev)
{
    return pipe(dev, SuperheatedSteam);
}

int naturalGasPipe(Vorna3Device &dev)
{
    return pipe(dev, NaturalGas, OrificeMethod, 2);
}

int gasMixturePipe(Vorna3Device &dev)
{
    return pipe(dev, GasMixture, MassFlowMethod);
}

int heatSite(Vorna3Device &dev, int siteType, int supplyCount, int returnCount, int feedCount,
             const QString &name)
{
    QString text = name;
    return dev.addHeatSite(siteType, text, supplyCount, returnCount, feedCount);
}

int formulaNode(Vorna3Device &dev, const QString &formula, const QString &name)
{
    QString text = name;
    QString formulaText = formula;
    return dev.addFormulaSite(text, formulaText);
}

// The way the control-channel dialog does it: add, edit a copy, write it back.
int control(Vorna3Device &dev, int type, int sourceKind, int sourceNumber, int param)
{
    QString name;
    const int number = dev.addControl(type, name);
    // Control numbers start at 1, so the record sits at index number - 1; it is changed as a copy
    // and written back with setControl.
    ControlCh record = dev.controlCh[number - 1];
    record.packch = packSource(sourceKind, param, sourceNumber);
    dev.setControl(number - 1, &record);
    return number;
}

void typicalConfig(Vorna3Device &dev)
{
    steamPipe(dev);
    naturalGasPipe(dev);
    heatSite(dev, HeatSiteClosed, 1, 1, 0, QStringLiteral("Heat"));
    formulaNode(dev, QStringLiteral("K3+T1Q+U1"), QStringLiteral("Sum"));
    formulaNode(dev, QStringLiteral("U2/t4q"), QStringLiteral("Ratio"));
    // These sources name pipeline 1, primary channel 12 and site 2, so they must come after the
    // pipes and sites above.
    control(dev, 2, KindPipe, 1);
    control(dev, 0, KindPrimCh, 12);
    control(dev, 1, KindSite, 2);
}

} // namespace ConfigBuilder
