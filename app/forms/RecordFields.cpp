#include "forms/RecordFields.h"

#include <QStringList>

namespace RecordFields {

QList<FieldSpec> contestant()
{
    return {
        {QStringLiteral(" * First Name"), 35, TextCasing::AsTyped,
         QStringLiteral("Enter the contestants's first name! ")},
        {QStringLiteral(" Mid Name / Initial"), 35},
        {QStringLiteral(" * Last Name"), 35, TextCasing::AsTyped,
         QStringLiteral("Enter the contestants's last name! ")},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" City"), 35},
        {QStringLiteral(" State / Province"), 35, TextCasing::Upper},
        {QStringLiteral(" Country"), 35, TextCasing::Upper},
        {QStringLiteral(" Telephone"), 35},
        {QStringLiteral(" Twitter"), 45},
        {QStringLiteral(" My Space"), 45},
        {QStringLiteral(" Face Book"), 45},
    };
}

QList<FieldSpec> address(int socialNetworkMaxLength)
{
    return {
        {QStringLiteral(" * First Name"), 35, TextCasing::AsTyped, QStringLiteral("First Name is missing! ")},
        {QStringLiteral(" Mid Name / Initial"), 35},
        {QStringLiteral(" * Last Name"), 35, TextCasing::AsTyped, QStringLiteral("Last Name is missing! ")},
        {QStringLiteral(" Address"), 35, TextCasing::AsTyped, QStringLiteral("Main address is missing! ")},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" City"), 35, TextCasing::AsTyped, QStringLiteral("City Name is missing! ")},
        {QStringLiteral(" State / Province"), 35, TextCasing::Upper, QStringLiteral("State / Province is missing! ")},
        {QStringLiteral(" Postal Code"), 35, TextCasing::Upper},
        {QStringLiteral(" Country"), 35, TextCasing::Upper, QStringLiteral("Country is missing! ")},
        {QStringLiteral(" Home Phone"), 35},
        {QStringLiteral(" Cell Phone"), 35},
        {QStringLiteral(" Work Phone"), 35},
        {QStringLiteral(" Email Address"), 65, TextCasing::Lower},
        {QStringLiteral(" Twitter"), socialNetworkMaxLength},
        {QStringLiteral(" MySpace"), socialNetworkMaxLength},
        {QStringLiteral(" Face Book"), socialNetworkMaxLength},
    };
}

QList<FieldSpec> owner()
{
    return {
        {QStringLiteral(" * First Name"), 35, TextCasing::AsTyped, QStringLiteral("First Name is missing! ")},
        {QStringLiteral(" Middle Name or Initial"), 35},
        {QStringLiteral(" * Last Name"), 35, TextCasing::AsTyped, QStringLiteral("Last Name is missing! ")},
        {QStringLiteral(" * Address"), 35, TextCasing::AsTyped, QStringLiteral("Address is missing! ")},
        {QStringLiteral(" Address"), 35},
        {QStringLiteral(" * City"), 35, TextCasing::AsTyped, QStringLiteral("City Name is missing! ")},
        {QStringLiteral(" * State / Province"), 35, TextCasing::Upper, QStringLiteral("State/Province is missing! ")},
        {QStringLiteral(" * Country"), 35, TextCasing::Upper, QStringLiteral("Country is missing! ")},
        {QStringLiteral(" Telephone"), 35},
        {QStringLiteral(" Email Address"), 65, TextCasing::Lower},
        {QStringLiteral(" Twitter"), 45, TextCasing::AsTyped, {}, QStringLiteral(" Twitter address")},
        {QStringLiteral(" My Space"), 45, TextCasing::AsTyped, {}, QStringLiteral(" My Space address")},
        {QStringLiteral(" Face Book"), 45, TextCasing::AsTyped, {}, QStringLiteral(" Face Book address")},
        {QStringLiteral(" Web Site"), 65, TextCasing::Lower, {}, QStringLiteral(" Web site URL (www.example.com)")},
    };
}

QStringList ownerColumns()
{
    return {QStringLiteral("FName"),    QStringLiteral("MName"), QStringLiteral("LName"),   QStringLiteral("Add1"),
            QStringLiteral("Add2"),     QStringLiteral("City"),  QStringLiteral("State"),   QStringLiteral("Country"),
            QStringLiteral("Phone1"),   QStringLiteral("Email"), QStringLiteral("Twitter"), QStringLiteral("MySpace"),
            QStringLiteral("FaceBook"), QStringLiteral("URL")};
}

QList<RecordListModel::Column> contestantColumns()
{
    return {
        {QStringLiteral("Control"), QStringLiteral("ContestantID")},
        {QStringLiteral("Contestant"), QStringLiteral("Contestant")},
        {QStringLiteral("First Name"), QStringLiteral("FName")},
        {QStringLiteral("Mid Name"), QStringLiteral("MName")},
        {QStringLiteral("Last Name"), QStringLiteral("LName")},
        {QStringLiteral("Address"), QStringLiteral("Add1")},
        {QStringLiteral("Address"), QStringLiteral("Add2")},
        {QStringLiteral("City"), QStringLiteral("City")},
        {QStringLiteral("State"), QStringLiteral("State")},
        {QStringLiteral("Country"), QStringLiteral("Country")},
        {QStringLiteral("Phone"), QStringLiteral("Phone1")},
        {QStringLiteral("Twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("My Space"), QStringLiteral("MySpace")},
        {QStringLiteral("Face Book"), QStringLiteral("FaceBook")},
    };
}

QList<RecordListModel::Column> addressColumns()
{
    return {
        {QStringLiteral("Control"), QStringLiteral("AddressID")},
        {QStringLiteral("First Name"), QStringLiteral("FName")},
        {QStringLiteral("Mid Name"), QStringLiteral("MName")},
        {QStringLiteral("Last Name"), QStringLiteral("LName")},
        {QStringLiteral("Address"), QStringLiteral("Add1")},
        {QStringLiteral("Address"), QStringLiteral("Add2")},
        {QStringLiteral("City"), QStringLiteral("City")},
        {QStringLiteral("State"), QStringLiteral("State")},
        {QStringLiteral("Post Code"), QStringLiteral("Zip")},
        {QStringLiteral("Country"), QStringLiteral("Country")},
        {QStringLiteral("Home Phone"), QStringLiteral("Phone1")},
        {QStringLiteral("Cell Phone"), QStringLiteral("Phone2")},
        {QStringLiteral("Alternate"), QStringLiteral("Phone3")},
        {QStringLiteral("Email"), QStringLiteral("Email")},
        {QStringLiteral("Twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("My Space"), QStringLiteral("MySpace")},
        {QStringLiteral("Face Book"), QStringLiteral("FaceBook")},
    };
}

QString displayName(const QStringList& storedTexts)
{
    return storedTexts.value(0) + QLatin1Char(' ') + storedTexts.value(2);
}

} // namespace RecordFields
