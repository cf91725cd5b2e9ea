/*
 * Maps the unit enum to and from its stored texts: the setting's name and each entry's code. Each
 * lookup falls back to miles for any text it does not know.
 */
#include "DistanceUnit.h"

#include "BookVocabulary.h"

namespace DistanceUnit {

Unit fromSettings(const RecordSetPtr& settings)
{
    // The first row whose column 0 is the DistanceUnit name supplies the value in column 1. A null
    // record set counts as having no rows.
    for (int row = 0; settings && row < settings->rowCount(); ++row) {
        if (settings->value(row, 0).toString() == BookVocabulary::kDistanceUnit)
            return named(settings->value(row, 1).toString());
    }
    return Unit::Miles;
}

QString name(Unit unit)
{
    return unit == Unit::Kilometres ? BookVocabulary::kKilometres : BookVocabulary::kMiles;
}

Unit named(const QString& name)
{
    return name == BookVocabulary::kKilometres ? Unit::Kilometres : Unit::Miles;
}

QString code(Unit unit)
{
    return unit == Unit::Kilometres ? BookVocabulary::kKilometresUnit : BookVocabulary::kMilesUnit;
}

Unit fromCode(const QString& code)
{
    return code == BookVocabulary::kKilometresUnit ? Unit::Kilometres : Unit::Miles;
}

QString ratePer(Unit unit)
{
    return unit == Unit::Kilometres ? QStringLiteral("Rate per km") : QStringLiteral("Rate per mile");
}

} // namespace DistanceUnit
