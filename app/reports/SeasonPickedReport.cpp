/*
 * Runs a report window in which a season combo box picks what the layout function builds. The
 * constructor shows the all-seasons document and fills the box. Each change of selection calls the
 * layout again with the picked season, or with none for the first item. offerCsv adds an export
 * button; csv() converts the rows of the document currently shown, and exportCsv() asks for a path
 * and writes that text.
 */
#include "SeasonPickedReport.h"

#include "ProgramInfo.h"
#include "ReportDocument.h"
#include "ReportFormat.h"

#include "Csv.h"
#include "FileChooser.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

SeasonPickedReport::SeasonPickedReport(const QString& name, const QString& reportCaption, const QList<int>& seasons,
                                       const SeasonCalendar& calendar, Layout layout, QWidget* parent)
    : ReportWindow(layout(std::nullopt), ProgramInfo::title() + QStringLiteral("  -  ") + reportCaption,
                   reportCaption + QStringLiteral(".pdf"), parent),
      m_layout(std::move(layout)), m_seasons(new QComboBox(this)), m_caption(reportCaption)
{
    setObjectName(name);
    m_seasons->setObjectName(QStringLiteral("cboSeason"));
    // The first item carries no data, which season() reads as all seasons.
    m_seasons->addItem(QStringLiteral("All Seasons"));
    for (const int season : seasons)
        m_seasons->addItem(calendar.name(season), season);
    addChoice(QStringLiteral("S&eason:"), m_seasons);
    connect(m_seasons, &QComboBox::currentIndexChanged, this, &SeasonPickedReport::showSeason);
}

std::optional<int> SeasonPickedReport::season() const
{
    const QVariant season = m_seasons->currentData();
    return season.isValid() ? std::optional<int>(season.toInt()) : std::nullopt;
}

void SeasonPickedReport::showSeason()
{
    setDocument(m_layout(season()));
}

void SeasonPickedReport::offerCsv(const QList<CsvColumn>& columns)
{
    m_csvColumns = columns;
    auto* button = new QPushButton(QStringLiteral("Export CSV..."), this);
    button->setObjectName(QStringLiteral("cmdExportCsv"));
    button->setAccessibleName(QStringLiteral("Export CSV"));
    // Not auto-default, so pressing Enter in the window does not start an export.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this] { exportCsv(); });
    addCommand(button);
}

QByteArray SeasonPickedReport::csv() const
{
    // A byte order mark comes first, then the heading line, then one line per report row. A null
    // rows pointer gives the headings only.
    QByteArray out = Csv::byteOrderMark();
    QStringList headings;
    for (const CsvColumn& column : m_csvColumns)
        headings.append(column.heading);
    Csv::appendLine(out, headings);
    const RecordSetPtr& rows = document().rows();
    for (int row = 0; rows && row < rows->rowCount(); ++row) {
        QStringList fields;
        for (const CsvColumn& column : m_csvColumns) {
            const QVariant value = rows->value(row, rows->columnIndex(column.field));
            // Null cells become empty fields and dates become ISO text. With decimals 2 the
            // pattern is "0.00" and with 0 it is "0"; -1 keeps the value's own text.
            if (value.isNull())
                fields.append(QString());
            else if (value.typeId() == QMetaType::QDate)
                fields.append(value.toDate().toString(Qt::ISODate));
            else if (column.decimals >= 0)
                // Rounded as the report prints it.
                fields.append(ReportFormat::formatNumber(
                    value.toDouble(), column.decimals > 0
                                          ? QStringLiteral("0.") + QString(column.decimals, QLatin1Char('0'))
                                          : QStringLiteral("0")));
            else
                fields.append(value.toString());
        }
        Csv::appendLine(out, fields);
    }
    return out;
}

bool SeasonPickedReport::exportCsv()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system reports no Documents folder or that folder
    // does not exist.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const FileChooser::Choice choice =
        FileChooser::save(this, QStringLiteral("Export CSV"), QDir(folder).filePath(m_caption + QStringLiteral(".csv")),
                          {QStringLiteral("CSV files (*.csv)")});
    // An empty path means the chooser was cancelled, and nothing is written.
    if (choice.path.isEmpty())
        return false;
    QSaveFile file(choice.path);
    const QByteArray text = csv();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed commit leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        MessageBox::show(QStringLiteral("The CSV file could not be written: \r\n\r\n") +
                             QDir::toNativeSeparators(choice.path) + QStringLiteral("\r\n") + file.errorString(),
                         ProgramInfo::title(), MessageBox::Icon::Error, MessageBox::Buttons::Ok, MessageBox::Answer::Ok,
                         this);
        return false;
    }
    return true;
}
