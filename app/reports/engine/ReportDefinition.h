#pragma once

#include "ReportBand.h"
#include "ReportGroup.h"

#include <QList>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

// The design of a banded report: page geometry and bands, from top to bottom. Every page gets the page header at
// the top of its body and the page footer at the bottom; between them come the report header (first page), for
// each row the headers of the groups that start there, the detail band, and the footers of the groups that end
// there, then the report footer.
//
// A report is laid out once into pages by ReportDocument, which paints any page on any paint device.
struct ReportDefinition {
    // Printed by the %i label code.
    QString title;
    QPageSize paper = QPageSize(QPageSize::Letter);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Twips from the paper's edges; the body (report width wide) starts at the left margin.
    QMarginsF margins = QMarginsF(1440, 1440, 1440, 1440);
    qreal width = 10000; // twips
    QString fontFamily = QStringLiteral("DejaVu Sans");

    ReportBand reportHeader;
    ReportBand pageHeader;
    QList<ReportGroup> groups; // outermost first
    ReportBand detail;
    ReportBand pageFooter;
    ReportBand reportFooter;

    // Letter where the locale measures in US units (and in the plain C locale, which names no country), A4
    // elsewhere, Britain included.
    static QPageSize paperFor(const QLocale& locale)
    {
        const bool letter = locale.language() == QLocale::C || locale.measurementSystem() == QLocale::ImperialUSSystem;
        return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
    }
    // The paper a report is laid out on before a printer is chosen: the default printer's when there is one
    // (defaultPrinterPaper valid), otherwise the locale's.
    static QPageSize paperFor(const QPageSize& defaultPrinterPaper, const QLocale& locale)
    {
        return defaultPrinterPaper.isValid() ? defaultPrinterPaper : paperFor(locale);
    }

    // The paper in the given orientation, without margins: the report draws its own.
    QPageLayout pageLayout() const { return QPageLayout(paper, orientation, QMarginsF()); }
};
